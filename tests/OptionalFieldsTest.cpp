#include "model/OptionalFields.h"

#include <gtest/gtest.h>

#include "model/HeaderModel.h"

namespace quorvel {
namespace {

// The editor stores a field with the description's width, so a default
// field of another width would change its tag on the first commit; and the
// reader takes a field a 0 does not remove as always in the header.
TEST(OptionalFieldsTest, TheDefaultFieldsAgreeWithTheDescription) {
  const HeaderModel model;
  for (const OptionalField& field : kOptionalFields) {
    const std::int32_t index = model.FindField(field.kind);
    if (!field.zeroRemoves) {
      EXPECT_GE(index, 0) << field.name << " is always in the header";
    }
    if (index >= 0) {
      EXPECT_EQ(model.fields[index].tag, field.kind | field.width) << field.name;
    }
  }
}

TEST(OptionalFieldsTest, ACommittedZeroRemovesEveryOptionalFieldButRevisionAndBuild) {
  const struct {
    FieldKind kind;
    std::uint32_t value;
    bool removes;
  } cases[] = {
      {kFieldRevision, 0, false},      {kFieldBuild, 0, false},
      {kFieldExpiration, 0, true},     {kFieldOveruse, 0, true},
      {kFieldNoSplash, 0, true},       {kFieldMaxHardware, 0, true},
      {kFieldLowestBasecode, 0, true}, {kFieldOveruse, 1, false},
      {kFieldPages, 0, false},         {kFieldDeveloperKey, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommitRemovesField(c.kind, c.value), c.removes)
        << std::hex << c.kind << " with " << std::dec << c.value;
  }
}

}  // namespace
}  // namespace quorvel

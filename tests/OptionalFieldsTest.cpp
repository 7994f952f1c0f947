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

// What a commit leaves in the model: removed, kept at 0, or stored with the
// table's width and limited to what that width holds.
TEST(OptionalFieldsTest, ACommitRemovesOrStoresWithTheTablesWidth) {
  const struct {
    FieldKind kind;
    std::uint32_t value;
    bool removed;
    std::uint32_t tag;
    std::uint32_t stored;
  } cases[] = {
      {kFieldOveruse, 0, true, 0, 0},
      {kFieldBuild, 0, false, kFieldBuild | 1, 0},
      {kFieldBuild, 300, false, kFieldBuild | 1, 255},
      {kFieldLowestBasecode, 0x12345, false, kFieldLowestBasecode | 2, 0xFFFF},
      {kFieldExpiration, 0xFFFFFFFF, false, kFieldExpiration | 4, 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    HeaderModel model;
    model.SetField(c.kind, 7, 3);  // present beforehand, with a width the table does not give
    CommitOptionalField(model, *FindOptionalField(c.kind), c.value);
    const std::int32_t index = model.FindField(c.kind);
    EXPECT_EQ(index < 0, c.removed) << std::hex << c.kind << " with " << c.value;
    if (index < 0 || c.removed) continue;
    EXPECT_EQ(model.fields[index].tag, c.tag) << std::hex << c.kind << " with " << c.value;
    EXPECT_EQ(model.fields[index].value, c.stored) << std::hex << c.kind << " with " << c.value;
  }
}

}  // namespace
}  // namespace quorvel

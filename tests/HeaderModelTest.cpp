/*
 * Exercises HeaderModel as a sorted table of tagged fields and a list of jump entries, comparing
 * the exact tags, values, texts and indices that its operations leave behind. Most tests build a
 * new model, change it through the setters and then read the public arrays directly, so they
 * depend on slot positions as well as on results. The global allocation functions are replaced for
 * the whole test program; they count only between the points where a test switches counting on and
 * off. Fields are addressed by kind and jump entries by index, and a refused operation has to
 * leave the table or list as it was.
 */
#include "model/HeaderModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "tests/HostileTexts.h"
#include "tests/TestSupport.h"

// Counts the allocations of this test program while counting is switched on,
// so that a test can check that the field operations allocate nothing.
namespace {
// Raised by both replaced forms of operator new, but only while countingAllocations is set. A test
// resets it before it switches counting on. Neither variable is synchronised, so a count means
// something only while a single thread allocates.
int allocationCount = 0;
bool countingAllocations = false;
}  // namespace

// Replaces the global operator new; the default operator new[] forwards to it, so arrays are
// counted too. A request for 0 bytes becomes 1, because malloc(0) may return null, which here
// would be taken for exhausted memory and throw.
void* operator new(std::size_t size) {
  if (countingAllocations) ++allocationCount;
  if (void* memory = std::malloc(size > 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}
// Library code that can manage without a buffer may ask through this form, so it has to count as
// well. It reports failure by returning null and must not throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (countingAllocations) ++allocationCount;
  return std::malloc(size > 0 ? size : 1);
}
// Not inlined, so that the compiler never sees free() meet a pointer from new.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
// Compilers may call this form when they know the object's size. Since the memory came from
// malloc, each replaced delete has to end in free; the size is not needed for that.
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace quorvel {
namespace {

// Lists the tags in slot order, so comparing the result checks the sorting along with the
// contents. Only the first fieldCount slots are read: the signature and the trailer sit in fixed
// slots outside that run and are checked separately.
std::vector<std::uint32_t> CountedTags(const HeaderModel& model) {
  std::vector<std::uint32_t> tags;
  for (std::uint32_t i = 0; i < model.fieldCount; ++i) tags.push_back(model.fields[i].tag);
  return tags;
}

using Tags = std::vector<std::uint32_t>;

TEST(HeaderModelTest, NewModelHoldsTheDefaultFields) {
  const HeaderModel model;
  // The low digit of a numeric field's tag is its width in bytes and the rest is its kind: 0x8012
  // is kind 0x8010 with two bytes, 0x8090 a kind with none. The date stamp comes last.
  EXPECT_EQ(CountedTags(model),
            (Tags{0x800F, 0x8012, 0x8021, 0x8031, 0x8048, 0x8081, 0x8090, kDateStampTag}));
  EXPECT_EQ(model.fields[1].value, 0x0104u);
  EXPECT_EQ(model.fields[1].text, "0104");
  EXPECT_EQ(model.fields[4].text, "MYAPP");
  EXPECT_EQ(model.fields[kSignatureSlot].tag, kSignatureTag);
  EXPECT_EQ(model.fields[kTrailerSlot].tag, 0x807Fu);
  EXPECT_EQ(model.fields[kTrailerSlot].value, 0u);
  EXPECT_EQ(model.jumpCount, 0u);
  EXPECT_EQ(model.byteCount, 0u);
  EXPECT_EQ(model.includeFile, "zentrix.inc");
  // Both formats stay empty until they are set. Passing an empty text to their setters does not
  // bring this state back; it stores the default format.
  EXPECT_EQ(model.jumpTableFileFormat, "");
  EXPECT_EQ(model.pageFileFormat, "");

  EXPECT_EQ(model.GetFieldValue(kFieldPages), 1);
  EXPECT_EQ(model.GetFieldValue(kFieldNoSplash), 0);
  EXPECT_EQ(model.GetFieldValue(kFieldRevision), 1);
  EXPECT_EQ(model.GetFieldValue(kFieldName), -1) << "the name has no value";
  // A new model has no expiration field. GetFieldValue answers -1 for an absent field just as for
  // one without a value, so only FindField tells whether a field is there.
  EXPECT_EQ(model.GetFieldValue(kFieldExpiration), -1);
  EXPECT_EQ(model.FindField(0x8012), -1) << "a tag is not a kind";
  EXPECT_EQ(model.FindField(kFieldDeveloperKey), 1);
}

TEST(HeaderModelTest, CreationStampIsTakenAtConstructionAndCanBeReplaced) {
  // The clock may advance while the model is built, so the stamp is bracketed between two readings
  // and not compared with one.
  const DateStamp before = CurrentDateStamp();
  HeaderModel model;
  const DateStamp after = CurrentDateStamp();
  EXPECT_GE(model.fields[7].value, before);
  EXPECT_LE(model.fields[7].value, after);

  // The added field moves the stamp from slot 7 to slot 8. SetCreationStamp therefore has to find
  // the last counted slot, not a fixed index.
  model.SetField(kFieldExpiration, 5, 4);
  model.SetCreationStamp(123456789);
  EXPECT_EQ(model.fields[model.fieldCount - 1].tag, kDateStampTag);
  EXPECT_EQ(model.fields[model.fieldCount - 1].value, 123456789u);
  EXPECT_EQ(model.GetFieldValue(kFieldExpiration), 5) << "only the stamp slot changes";
}

TEST(HeaderModelTest, SetFieldLimitsTheValueToItsWidth) {
  // Values too large for the width saturate and are not cut: 0x12345 in two bytes is stored as
  // 0xFFFF, not 0x2345, and 300 in one byte as 255, not 44. With width 0 nothing but 0 remains.
  // Overuse has a lower limit of its own, 16, although its byte could hold more.
  struct Case {
    FieldKind kind;
    std::uint32_t value, width;
    std::uint32_t tag, stored;
  } const cases[] = {
      {kFieldExpiration, 157766400, 4, 0x8054, 157766400},
      {kFieldExpiration, 0xFFFFFFFF, 4, 0x8054, 0xFFFFFFFF},
      {kFieldOveruse, 200, 1, 0x8061, 16},
      {kFieldOveruse, 17, 1, 0x8061, 16},
      {kFieldOveruse, 16, 1, 0x8061, 16},
      {kFieldOveruse, 5, 1, 0x8061, 5},
      {kFieldRevision, 300, 1, 0x8021, 255},
      {kFieldRevision, 0, 1, 0x8021, 0},
      {kFieldLowestBasecode, 0x12345, 2, 0x80C2, 0xFFFF},
      {kFieldMaxHardware, 255, 1, 0x80A1, 255},
      {kFieldNoSplash, 7, 0, 0x8090, 0},
      {kFieldDeveloperKey, 0x12345678, 3, 0x8013, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    HeaderModel model;
    model.SetField(c.kind, c.value, c.width);
    const std::int32_t index = model.FindField(c.kind);
    // FindField gives -1 for an absent field, so the test must stop here before index is used on
    // the array.
    ASSERT_GE(index, 0) << std::hex << c.kind;
    EXPECT_EQ(model.fields[index].tag, c.tag) << std::hex << c.kind << " " << c.value;
    EXPECT_EQ(model.fields[index].value, c.stored) << std::hex << c.kind << " " << c.value;
  }
}

// Without a width, a field takes its own: the one its tag always has.
TEST(HeaderModelTest, SetFieldWithoutAWidthTakesTheFieldsOwnWidth) {
  struct Case {
    FieldKind kind;
    std::uint32_t value;
    std::uint32_t tag, stored;
  } const cases[] = {
      {kFieldRevision, 300, 0x8021, 255},
      {kFieldBuild, 7, 0x8031, 7},
      {kFieldExpiration, 0xFFFFFFFF, 0x8054, 0xFFFFFFFF},
      {kFieldOveruse, 200, 0x8061, 16},
      {kFieldNoSplash, 7, 0x8090, 0},
      {kFieldMaxHardware, 300, 0x80A1, 255},
      {kFieldLowestBasecode, 0x12345, 0x80C2, 0xFFFF},
      {kFieldPages, 3, 0x8081, 3},
  };
  for (const Case& c : cases) {
    HeaderModel model;
    // Some of these kinds are among the default fields. Removing them first makes SetField add the
    // field afresh, so the width in the resulting tag cannot have been taken over from an existing
    // one.
    model.RemoveField(c.kind);
    EXPECT_TRUE(model.SetField(c.kind, c.value)) << std::hex << c.kind;
    const std::int32_t index = model.FindField(c.kind);
    ASSERT_GE(index, 0) << std::hex << c.kind;
    EXPECT_EQ(model.fields[index].tag, c.tag) << std::hex << c.kind;
    EXPECT_EQ(model.fields[index].value, c.stored) << std::hex << c.kind;
  }

  // The fixed fields and unknown kinds have no width of their own.
  for (const FieldKind kind : {kFieldHeaderStart, kFieldDeveloperKey, kFieldName, kFieldTrailer,
                               FieldKind{0x80B0}, KindOf(kDateStampTag)}) {
    HeaderModel model;
    const Tags before = CountedTags(model);
    // A refusal has to come before anything is written. The tags alone would not show a changed
    // value, so the developer key's 0x0104 is checked as well: it would read 1 if the call had
    // gone through.
    EXPECT_FALSE(model.SetField(kind, 1)) << std::hex << kind;
    EXPECT_EQ(CountedTags(model), before) << std::hex << kind;
    EXPECT_EQ(model.fields[1].value, 0x0104u) << std::hex << kind;
  }

  HeaderModel full;
  // The eight default fields and these six kinds, none of them a default, fill the table. The
  // maximum hardware field would need one slot more, while the page count already has its slot and
  // can still change.
  for (const FieldKind kind : {0x80B0u, 0x80D0u, 0x80E0u, 0x80F0u, 0x8050u, 0x8060u}) {
    full.SetField(kind, 1, 1);
  }
  ASSERT_EQ(full.fieldCount, kMaxCountedFields);
  EXPECT_FALSE(full.SetField(kFieldMaxHardware, 1)) << "no room left";
  EXPECT_EQ(full.FindField(kFieldMaxHardware), -1);
  EXPECT_TRUE(full.SetField(kFieldPages, 2)) << "a present field is replaced in place";
  EXPECT_EQ(full.GetFieldValue(kFieldPages), 2);
}

TEST(HeaderModelTest, SetFieldKeepsTheTableSorted) {
  HeaderModel model;
  model.SetField(kFieldExpiration, 157766400, 4);
  EXPECT_EQ(model.fieldCount, 9u);
  EXPECT_EQ(model.FindField(kFieldExpiration), 5) << "between the name and the page count";
  model.SetField(kFieldLowestBasecode, 0x010D, 2);
  EXPECT_EQ(CountedTags(model), (Tags{0x800F, 0x8012, 0x8021, 0x8031, 0x8048, 0x8054, 0x8081,
                                      0x8090, 0x80C2, kDateStampTag}));

  model.SetField(kFieldMaxHardware, 3, 1);
  model.SetField(kFieldOveruse, 10, 1);
  // The key grows from two bytes to three, so its tag turns from 0x8012 into 0x8013. It is still
  // the same kind and keeps slot 1, which leaves the count at 8 + 4 = 12.
  model.SetDeveloperKey("10000");
  EXPECT_EQ(CountedTags(model), (Tags{0x800F, 0x8013, 0x8021, 0x8031, 0x8048, 0x8054, 0x8061,
                                      0x8081, 0x8090, 0x80A1, 0x80C2, kDateStampTag}));

  // Replacing a present field changes its slot in place.
  model.SetField(kFieldExpiration, 42, 4);
  EXPECT_EQ(model.fieldCount, 12u);
  EXPECT_EQ(model.fields[5].value, 42u);
  EXPECT_EQ(model.fields[4].text, "MYAPP") << "texts move with their slots";
  EXPECT_EQ(model.fields[1].text, "10000");
}

TEST(HeaderModelTest, RemoveFieldClosesTheGapAndKeepsTheOrder) {
  HeaderModel model;
  model.RemoveField(kFieldNoSplash);
  EXPECT_EQ(CountedTags(model),
            (Tags{0x800F, 0x8012, 0x8021, 0x8031, 0x8048, 0x8081, kDateStampTag}));
  model.RemoveField(kFieldNoSplash);
  EXPECT_EQ(model.fieldCount, 7u) << "removing an absent field changes nothing";
  model.SetField(kFieldNoSplash, 0, 0);
  EXPECT_EQ(CountedTags(model),
            (Tags{0x800F, 0x8012, 0x8021, 0x8031, 0x8048, 0x8081, 0x8090, kDateStampTag}));

  // Add every optional field, then take them away in another order.
  model.SetField(kFieldLowestBasecode, 1, 2);
  model.SetField(kFieldOveruse, 1, 1);
  model.SetField(kFieldMaxHardware, 1, 1);
  model.SetField(kFieldExpiration, 1, 4);
  for (const FieldKind kind :
       {kFieldOveruse, kFieldLowestBasecode, kFieldNoSplash, kFieldExpiration}) {
    model.RemoveField(kind);
    EXPECT_EQ(model.FindField(kind), -1) << std::hex << kind;
  }
  EXPECT_EQ(CountedTags(model), (Tags{0x800F, 0x8012, 0x8021, 0x8031, 0x8048, 0x8081, 0x80A1,
                                      kDateStampTag}));
  EXPECT_EQ(model.fields[kSignatureSlot].tag, kSignatureTag);
  EXPECT_EQ(model.fields[kTrailerSlot].tag, 0x807Fu);
}

TEST(HeaderModelTest, FullTableRefusesAFurtherField) {
  HeaderModel model;  // 8 fields
  for (const FieldKind kind : {0x80B0u, 0x80D0u, 0x80E0u, 0x80F0u, 0x8050u, 0x8060u}) {
    model.SetField(kind, 1, 1);
  }
  ASSERT_EQ(model.fieldCount, kMaxCountedFields);
  EXPECT_EQ(model.AppendField(kFieldMaxHardware), -1);
  // The result is not looked at here; the unchanged count and the failed search below show that
  // the form with a width refuses too.
  model.SetField(kFieldMaxHardware, 1, 1);
  EXPECT_EQ(model.fieldCount, kMaxCountedFields);
  EXPECT_EQ(model.FindField(kFieldMaxHardware), -1);
  EXPECT_EQ(model.fields[kSignatureSlot].tag, kSignatureTag) << "fixed slots untouched";
  EXPECT_EQ(model.fields[kTrailerSlot].tag, 0x807Fu);
}

TEST(HeaderModelTest, FieldOperationsAllocateNothing) {
  HeaderModel model;  // the texts are short enough to live inside their strings
  // Counting starts after the model is built and stops before the first check, because CountedTags
  // and the test macros may allocate themselves. Anything added between the two switches is
  // measured as well.
  allocationCount = 0;
  countingAllocations = true;
  model.SetField(kFieldExpiration, 157766400, 4);  // appended and sorted into place
  model.SetField(kFieldLowestBasecode, 0x010D, 2);
  model.SetField(kFieldPages, 3, 1);               // replaced in place
  model.RemoveField(kFieldNoSplash);
  model.SetDeveloperKey("10000");
  const std::int32_t found = model.FindField(kFieldExpiration);
  countingAllocations = false;
  EXPECT_EQ(allocationCount, 0);
  EXPECT_EQ(found, 5);
  EXPECT_EQ(CountedTags(model), (Tags{0x800F, 0x8013, 0x8021, 0x8031, 0x8048, 0x8054, 0x8081,
                                      0x80C2, kDateStampTag}));
}

TEST(HeaderModelTest, AllOnesReadsAsMinusOne) {
  HeaderModel model;
  model.SetField(kFieldExpiration, 0xFFFFFFFF, 4);
  EXPECT_EQ(model.fields[model.FindField(kFieldExpiration)].value, 0xFFFFFFFFu);
  // Values are returned as signed 32-bit numbers, so 0xFFFFFFFF cannot be told from the -1 of an
  // absent field. The slot itself, reached through FindField, still holds the full value.
  EXPECT_EQ(model.GetFieldValue(kFieldExpiration), -1);
}

TEST(HeaderModelTest, DeveloperKeyTakesTwoOrThreeBytes) {
  // The limit lies between 0xFFFF, which takes two bytes, and 0x10000, which takes three. An empty
  // key counts as 0 but keeps its empty text. Unlike SetField with width 3, which would limit it
  // to 0xFFFFFF, SetDeveloperKey stores 0x1000000 whole under the three-byte tag.
  struct Case {
    const char* text;
    std::uint32_t tag, value;
  } const cases[] = {
      {"FFFF", 0x8012, 0xFFFF}, {"10000", 0x8013, 0x10000}, {"", 0x8012, 0},
      {"0102", 0x8012, 0x102},  {"1000000", 0x8013, 0x1000000},
  };
  for (const Case& c : cases) {
    HeaderModel model;
    model.SetDeveloperKey(c.text);
    EXPECT_EQ(model.fields[1].tag, c.tag) << c.text;
    EXPECT_EQ(model.fields[1].value, c.value) << c.text;
    EXPECT_EQ(model.fields[1].text, c.text);
  }
}

TEST(HeaderModelTest, ParseHexNeitherValidatesNorLimits) {
  struct Case {
    const char* text;
    std::uint32_t value;
  } const cases[] = {
      {"", 0},         {"0104", 0x104},       {"FFFFF", 0xFFFFF}, {"a", 42},
      {"1A", 0x1A},    {"123456789", 0x23456789},  // wraps at 32 bits
      {"G", 16},       {" ", 0xFFFFFFF0},     // space is 32 - 48
      {"\xC4", static_cast<std::uint32_t>(-60 - 48)},  // a byte above 127 is negative
  };
  for (const Case& c : cases) {
    // Each character adds its digit to sixteen times the value so far: "1A" gives 1 * 16 + 10 =
    // 26. Letters count as their code less 55, so 'G' gives 71 - 55 = 16 and a lower-case 'a'
    // gives 97 - 55 = 42, not 10.
    EXPECT_EQ(HeaderModel::ParseHex(c.text), c.value) << c.text;
  }
}

TEST(HeaderModelTest, NameIsStoredUnchanged) {
  HeaderModel model;
  // The spaces at both ends show that the name is neither trimmed nor padded.
  model.SetName("  A LONG NAME ");
  EXPECT_EQ(model.fields[4].text, "  A LONG NAME ");
  EXPECT_EQ(model.fields[4].tag, 0x8048u);
  EXPECT_EQ(model.fieldCount, 8u);
}

TEST(HeaderModelTest, NameFormatsFallBackToTheDefaultsWhenUnsupported) {
  HeaderModel model;
  model.SetJumpTableFileFormat("%s.jt");
  model.SetPageFileFormat("page%s%d.asm");
  EXPECT_EQ(model.jumpTableFileFormat, "%s.jt");
  EXPECT_EQ(model.pageFileFormat, "page%s%d.asm");
  // A jump-table format takes one string, a page format a string and then a number. "%d%s" has
  // them the wrong way round and "%s%s" asks for a second string. A rejected format also discards
  // the good one set before it: the first round ends with the default, not with "%s.jt".
  for (const char* bad : {"%n", "%d%s", "", "%s%s", "%x"}) {
    model.SetJumpTableFileFormat(bad);
    model.SetPageFileFormat(bad);
    EXPECT_EQ(model.jumpTableFileFormat, "%s-JumpTable.inc") << bad;
    EXPECT_EQ(model.pageFileFormat, "%s-P%02d.asm") << bad;
  }
  model.SetIncludeFile("ovalin.inc");
  EXPECT_EQ(model.includeFile, "ovalin.inc");
  // The include line cannot quote these; the jump-table file's name stands
  // in an include line too, so neither format may hold them either.
  for (const char* bad : {"", "a\"b.inc", "a\tb.inc"}) {
    model.SetIncludeFile(bad);
    EXPECT_EQ(model.includeFile, "zentrix.inc") << bad;
  }
}

// Every text reaches the model as a one-line edit would give it, a file name
// that the include line cannot quote falls back to its default, and every
// line of every output stays one line.
TEST(HeaderModelTest, NoTextCanBreakALineOfAnyOutput) {
  for (const test::HostileText& hostile : test::HostileTexts()) {
    // With a letter on either side, the hostile part stays inside the text, where trimming the
    // ends could not remove it.
    const std::string text = "A" + hostile.text + "B";
    HeaderModel model = test::MakeTwoPageModel();
    model.SetName(text);
    model.SetDeveloperKey(text);
    model.ReplaceJumpEntry(0, text, 0);
    // The two-page model already has two entries, so this one gets index 2. Adding and replacing
    // are separate ways in, and both have to reduce a label to one line.
    model.AddJumpEntry(text, 1);
    model.SetIncludeFile(text);
    model.SetJumpTableFileFormat("%s" + hostile.text + ".inc");
    model.SetPageFileFormat("%s" + hostile.text + "%d.asm");

    EXPECT_EQ(model.fields[model.FindField(kFieldName)].text, hostile.oneLine) << hostile.what;
    EXPECT_EQ(model.fields[model.FindField(kFieldDeveloperKey)].text, hostile.oneLine) << hostile.what;
    EXPECT_EQ(model.jumpEntries[0].label, hostile.oneLine) << hostile.what;
    EXPECT_EQ(model.jumpEntries[2].label, hostile.oneLine) << hostile.what;
    // File names are not reduced to one line as the other texts are: a name is kept exactly as
    // given or replaced as a whole by the default.
    EXPECT_EQ(model.includeFile, hostile.quotable ? text : "zentrix.inc") << hostile.what;
    EXPECT_EQ(model.jumpTableFileFormat, hostile.quotable ? "%s" + hostile.text + ".inc"
                                                          : "%s-JumpTable.inc") << hostile.what;

    std::string source, include, page, summary;
    model.WriteHeaderSource(source);
    model.WriteJumpTableInclude(include);
    model.WritePagePrologue(page, 1);
    model.WriteSummary(summary);
    for (const std::string* out : {&source, &include, &page, &summary})
      EXPECT_EQ(test::FirstBrokenLine(*out), 0) << hostile.what;
    // The quotes of the include lines and of the name line's runs pair up.
    std::string previous;
    // The walk needs each line, the last one included, to end in "\r\n". Without that, find
    // returns npos and end + 2 wraps round to 1, which starts the walk again near the beginning.
    for (std::size_t at = 0; at < source.size();) {
      const std::size_t end = source.find("\r\n", at);
      const std::string line = source.substr(at, end - at);
      // The name's text has no mark of its own; it is the line after the one that holds the two
      // bytes of its tag, 0x8048. For this reason previous is updated only after the check.
      if (line.rfind(" include ", 0) == 0 || previous == " db 080h, 048h") {
        EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << hostile.what << ": " << line;
      }
      previous = line;
      at = end + 2;
    }
  }
}

// What undo relies on: one change of any part makes models differ, and what
// no output holds does not.
TEST(HeaderModelTest, SameContentsComparesEverythingAHeaderHolds) {
  HeaderModel base;
  // A known stamp makes sure that the case which sets it to 1 really changes it.
  base.SetCreationStamp(0x12345678);
  base.AddJumpEntry("First", 0);
  const struct {
    const char* change;
    void (*apply)(HeaderModel&);
    bool same;
  } cases[] = {
      {"nothing", [](HeaderModel&) {}, true},
      {"a rendering", [](HeaderModel& m) { std::string s; m.WriteHeaderSource(s); }, true},
      {"name", [](HeaderModel& m) { m.SetName("OTHER"); }, false},
      {"a field added", [](HeaderModel& m) { m.SetField(kFieldOveruse, 3); }, false},
      {"a field removed", [](HeaderModel& m) { m.RemoveField(kFieldNoSplash); }, false},
      {"stamp", [](HeaderModel& m) { m.SetCreationStamp(1); }, false},
      {"entry deleted", [](HeaderModel& m) { m.ClearJumpEntry(0); }, false},
      {"entry added", [](HeaderModel& m) { m.AddJumpEntry("Second", 0); }, false},
      {"include file", [](HeaderModel& m) { m.SetIncludeFile("ovalin.inc"); }, false},
      {"page format", [](HeaderModel& m) { m.SetPageFileFormat("%s_%d.asm"); }, false},
      {"removed and added back",
       [](HeaderModel& m) {
         // Afterwards the count is 8 again, but slot 8 still holds old contents. The comparison
         // has to stop at fieldCount; over the whole array these two models would differ.
         m.SetField(kFieldOveruse, 3);
         m.RemoveField(kFieldOveruse);  // leaves the slot beyond the count as it was
       },
       true},
  };
  for (const auto& c : cases) {
    HeaderModel changed = base;
    c.apply(changed);
    EXPECT_EQ(changed.SameContents(base), c.same) << c.change;
    // Asked both ways round, since a comparison that walks only one model's fields or entries
    // could overlook what the other has in addition.
    EXPECT_EQ(base.SameContents(changed), c.same) << c.change;
  }
}

TEST(JumpTableTest, EntriesAreHandedOutOnceUpToTheLimit) {
  HeaderModel model;
  std::string label = "unchanged";
  std::int32_t page = 7;
  EXPECT_FALSE(model.GetJumpEntry(0, label, page));
  EXPECT_EQ(label, "unchanged");
  EXPECT_EQ(page, 7);

  // Indices 0 to 62 are handed out and 13 of them, 0, 5 and so on up to 60, are cleared. The next
  // add still fails, so the limit applies to entries ever added, not to those that still have a
  // label. Entry 62 is not among the cleared ones and can be read back below.
  for (std::int32_t i = 0; i < 63; ++i) {
    const std::string name = std::to_string(i) + "L";
    ASSERT_EQ(model.AddJumpEntry(name, i % 16), i);
    if (i % 5 == 0) {
      ASSERT_TRUE(model.ClearJumpEntry(i));  // deleted entries still count
    }
  }
  EXPECT_EQ(model.AddJumpEntry("More", 0), -1);
  EXPECT_EQ(model.jumpCount, 63u);
  EXPECT_TRUE(model.jumpEntries[63].label.empty()) << "slot 63 is never used";
  ASSERT_TRUE(model.GetJumpEntry(62, label, page));
  EXPECT_EQ(label, "62L");
  EXPECT_EQ(page, 62 % 16);
}

TEST(JumpTableTest, ClearingKeepsThePlaceAndThePage) {
  HeaderModel model;
  model.AddJumpEntry("First", 0);
  model.AddJumpEntry("Second", 2);
  model.AddJumpEntry("First", 1);  // duplicates are kept
  ASSERT_TRUE(model.ClearJumpEntry(1));
  EXPECT_EQ(model.jumpCount, 3u);

  std::string label = "x";
  std::int32_t page = -1;
  ASSERT_TRUE(model.GetJumpEntry(1, label, page));
  EXPECT_EQ(label, "");
  EXPECT_EQ(page, 2);
  EXPECT_EQ(model.AddJumpEntry("Fourth", 3), 3) << "a cleared index is not handed out again";

  // A cleared entry still lies below jumpCount, so replacing it is allowed and brings it back
  // under its old index.
  ASSERT_TRUE(model.ReplaceJumpEntry(1, "Back", 5));
  ASSERT_TRUE(model.GetJumpEntry(1, label, page));
  EXPECT_EQ(label, "Back");
  EXPECT_EQ(page, 5);
  // Unlike ClearJumpEntry, this also stores the page it is given. Entry 2 has the same label as
  // entry 0 and stays as it was, because entries are matched by index, not by label.
  ASSERT_TRUE(model.ReplaceJumpEntry(0, "", 9));  // an empty label deletes too
  EXPECT_EQ(model.jumpEntries[0].label, "");
  EXPECT_EQ(model.jumpEntries[0].page, 9);
  EXPECT_EQ(model.jumpEntries[2].label, "First");
  EXPECT_EQ(model.jumpEntries[2].page, 1);
}

TEST(JumpTableTest, IndicesOutsideTheHandedOutRangeAreRefused) {
  HeaderModel model;
  model.AddJumpEntry("A", 0);
  model.AddJumpEntry("B", 1);
  // Slots 2 and 63 exist in the array but have not been handed out, so an index must be checked
  // against jumpCount and not against the array's size. The negative ones must be refused as well.
  for (const std::int32_t index : {2, -1, 63, 64, INT32_MIN}) {
    std::string label = "kept";
    std::int32_t page = 4;
    EXPECT_FALSE(model.GetJumpEntry(index, label, page)) << index;
    EXPECT_EQ(label, "kept") << index;
    EXPECT_EQ(page, 4) << index;
    EXPECT_FALSE(model.ReplaceJumpEntry(index, "X", 0)) << index;
    EXPECT_FALSE(model.ClearJumpEntry(index)) << index;
  }
  EXPECT_EQ(model.jumpCount, 2u);
  // Slot 2 would now hold "X" if the refused replacement had written before it checked the index.
  EXPECT_EQ(model.jumpEntries[2].label, "");
}

}  // namespace
}  // namespace quorvel

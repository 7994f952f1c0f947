#include "output/HeaderSourceReader.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "model/HeaderModel.h"
#include "output/FileSystem.h"
#include "output/HeaderImport.h"
#include "output/NumberText.h"
#include "tests/HostileTexts.h"

namespace quorvel {
namespace {

using test::Fresh;
using test::MakeModel;
using test::Source;
using namespace std::string_literals;


// One saved model for the round trip; what labels it in failure messages, since the loop over the
// shapes has no other way to tell them apart.
struct Shape {
  const char* what;
  HeaderModel model;
};

// The order matters: other tests pick shapes by position, [1] for the 16 pages and [2] for the
// deleted entry. Add new shapes at the end, or change those indexes as well.
std::vector<Shape> SavedShapes() {
  std::vector<Shape> shapes;
  shapes.push_back({"the default model", MakeModel()});

  HeaderModel sixteen = MakeModel();
  sixteen.SetField(kFieldPages, 16);
  for (int page = 0; page < 16; ++page) sixteen.AddJumpEntry("Entry" + std::to_string(page), page);
  sixteen.AddJumpEntry("Stale", 20);  // left from a higher page count
  shapes.push_back({"16 pages with an entry on every page", sixteen});

  // Entries are numbered from 0 in the order they were added, so clearing entry 1 drops Gone and
  // leaves First and Third on either side of the gap.
  HeaderModel deleted = MakeModel();
  deleted.SetField(kFieldPages, 3);
  deleted.AddJumpEntry("First", 0);
  deleted.AddJumpEntry("Gone", 1);
  deleted.AddJumpEntry("Third", 2);
  deleted.ClearJumpEntry(1);
  shapes.push_back({"a deleted entry between two others", deleted});

  HeaderModel every = test::MakeEveryFieldModel();
  every.SetName("ALLFIELD");
  every.SetField(kFieldRevision, 7);
  every.SetField(kFieldBuild, 0);
  // Lies above 2147483647, so the value survives the round trip only when all 32 bits are kept
  // unsigned.
  every.SetField(kFieldExpiration, 4291660800u);
  every.SetField(kFieldOveruse, 16);
  every.SetField(kFieldMaxHardware, 255);
  every.SetIncludeFile("ovalin.inc");
  shapes.push_back({"every optional field, 128 bytes without fill", every});

  // Five hex digits need three bytes, 01 F0 0A, one more than a key of four digits. That pushes
  // the full header from 128 to 129 bytes, so there is no fill and the jump padding differs from
  // that of a 128-byte header.
  HeaderModel wide = every;
  wide.SetDeveloperKey("1F00A");
  wide.SetField(kFieldPages, 2);
  wide.AddJumpEntry("Menu", 1);
  shapes.push_back({"a 3-byte key, 129 bytes, two pages", wide});

  HeaderModel plain = MakeModel();
  plain.SetName("");
  plain.RemoveField(kFieldNoSplash);
  plain.SetDeveloperKey("0");
  shapes.push_back({"an empty name, the splash screen on, key 0", plain});

  // The quote cannot stand inside a quoted run, so the name line is written in pieces around the
  // byte 022h and the reader has to join them again. Page -1 matches no real page, but has to come
  // back as it was written.
  HeaderModel odd = MakeModel();
  odd.SetName("A\"B C?");
  odd.SetField(kFieldPages, 2);
  odd.AddJumpEntry("Neg", -1);
  shapes.push_back({"a name with a quote and a space, a negative page", odd});
  return shapes;
}

TEST(HeaderSourceReaderTest, EverySavedShapeReadsBackToTheSameSource) {
  for (const Shape& shape : SavedShapes()) {
    const std::string text = Source(shape.model);
    HeaderModel model = Fresh();
    std::string error;
    ASSERT_TRUE(ReadHeaderSource(text, model, error)) << shape.what << ": " << error;
    // Comparing the written text covers whatever the source shows. The checks below look into the
    // model itself, so that a failure there points at the value that was read wrongly.
    EXPECT_EQ(Source(model), text) << shape.what;
    EXPECT_EQ(model.includeFile, shape.model.includeFile) << shape.what;
    // The stamp has to come from the text: Fresh sets none, and a reader that put in a new one
    // would fail here.
    EXPECT_EQ(model.fields[model.fieldCount - 1].value, test::kFixtureStamp) << shape.what;
  }
}

TEST(HeaderSourceReaderTest, ReadsFieldsTextsAndLiveJumpEntriesInOrder) {
  HeaderModel saved = SavedShapes()[2].model;  // the deleted entry
  saved.SetDeveloperKey("0102");
  HeaderModel model = Fresh();
  std::string error;
  ASSERT_TRUE(ReadHeaderSource(Source(saved), model, error)) << error;
  EXPECT_EQ(model.fields[model.FindField(kFieldDeveloperKey)].text, "0102");
  EXPECT_EQ(model.fields[model.FindField(kFieldName)].text, "MYAPP");
  EXPECT_EQ(model.GetFieldValue(kFieldPages), 3);
  // The deleted entry is not written, so the reader sees two entries and numbers them without a
  // gap: Third was entry 2 in the saved model and is entry 1 here.
  ASSERT_EQ(model.jumpCount, 2u) << "a deleted entry leaves nothing to read";
  std::string label;
  std::int32_t page = 0;
  ASSERT_TRUE(model.GetJumpEntry(1, label, page));
  EXPECT_EQ(label, "Third");
  EXPECT_EQ(page, 2);

  HeaderModel withoutJumps = Fresh();
  // With false as the fourth argument the same text, jump table included, is still accepted, but
  // its entries are not taken into the model.
  ASSERT_TRUE(ReadHeaderSource(Source(saved), withoutJumps, error, false)) << error;
  EXPECT_EQ(withoutJumps.jumpCount, 0u);
}

TEST(HeaderSourceReaderTest, ThreeByteKeyTextHasFiveDigits) {
  HeaderModel saved = MakeModel();
  saved.SetDeveloperKey("10000");
  HeaderModel model = Fresh();
  std::string error;
  ASSERT_TRUE(ReadHeaderSource(Source(saved), model, error)) << error;
  // The low digit of the tag is the number of value bytes: 8013h announces three. They are 01 00
  // 00, and the text must come back as 10000, without the leading zero that printing whole bytes
  // would give (010000).
  EXPECT_EQ(model.fields[1].tag, 0x8013u);
  EXPECT_EQ(model.fields[1].text, "10000");
}

TEST(HeaderSourceReaderTest, TakesTheJumpTableFormatThatTheIncludeLineShows) {
  // Fresh carries %s-JumpTable.inc, which yields none of these names, so the reader has to derive
  // a format from the include line. The second case has the most traps: the space in MY APP is
  // written as ~ in the file name, and the doubled percent sign comes out as a single one, which a
  // derived format must double again. The third holds no program name at all.
  const struct {
    const char* saved;
    const char* name;
  } cases[] = {
      {"%s.jt.inc", "MYAPP"},
      {"jumps-%s-100%%.inc", "MY APP"},
      {"table.inc", "MYAPP"},
  };
  for (const auto& c : cases) {
    HeaderModel saved = MakeModel();
    saved.SetName(c.name);
    saved.SetField(kFieldPages, 2);
    saved.SetJumpTableFileFormat(c.saved);
    // Makes sure the setter took the format unchanged; otherwise the case would test another
    // format than the one it lists.
    ASSERT_EQ(saved.jumpTableFileFormat, c.saved);
    HeaderModel model = Fresh();
    std::string error;
    ASSERT_TRUE(ReadHeaderSource(Source(saved), model, error)) << c.saved << ": " << error;
    // Compares the names the formats build and not the formats themselves, because different
    // formats can give the same name and the include line shows nothing but the name.
    EXPECT_EQ(model.BuildFileName(model.jumpTableFileFormat, 0), saved.BuildFileName(c.saved, 0))
        << c.saved;
  }
}

// Drops every CR, wherever it stands, so text passed in should use CR only as part of its line
// ends.
std::string WithLineFeeds(const std::string& text) {
  std::string bare;
  for (char c : text)
    if (c != '\r') bare += c;
  return bare;
}

// Everything after the header's last line is page 0's code, kept byte for
// byte; the header's own lines may end in CR LF or LF, each on its own, after
// a UTF-8 byte-order mark.
TEST(HeaderSourceReaderTest, KeepsTheCodeAfterTheHeaderInAnyForm) {
  const std::string single = Source(MakeModel());
  const std::string multi = Source(SavedShapes()[1].model);
  std::string mixed = multi;  // every other line ends in LF
  // at points at the CR of a line end, and n counts the line ends from 0. Those with an odd n lose
  // their CR, so the first line keeps CR LF, the second ends in LF, the third in CR LF again.
  for (std::size_t at = mixed.find("\r\n"), n = 0; at != std::string::npos;
       at = mixed.find("\r\n", at + 1), ++n)
    if (n % 2 == 1) mixed.erase(at, 1);
  const std::string code = "Start:\n\tld a,\x01\r\n db 000h, 000h\r\n\0 ret";
  const std::string bom = "\xEF\xBB\xBF";
  // The second case adds a line that looks just like the four fill lines before it. The header is
  // complete after 128 bytes, so the reader must stop counting there and hand the fifth such line
  // over as code. The last case cuts off the final CR LF, which the model writes back.
  const struct {
    const char* what;
    std::string text;
    std::string header;  // as the model read writes it
    std::string code;
    bool mark;
    const char* lineEnd;
  } cases[] = {
      {"one page, no code", single, single, "", false, "\r\n"},
      {"one page, code like fill lines", single + " db 000h, 000h, 000h, 000h\r\n",
       single, " db 000h, 000h, 000h, 000h\r\n", false, "\r\n"},
      {"16 pages and code", multi + code, multi, code, false, "\r\n"},
      {"LF lines", WithLineFeeds(multi) + code, multi, code, false, "\n"},
      {"mixed lines", mixed + code, multi, code, false, "\r\n"},
      {"mixed lines, an LF first", mixed.substr(0, mixed.find("\r\n")) + "\n" +
                                        mixed.substr(mixed.find("\r\n") + 2) + code,
       multi, code, false, "\n"},
      {"a byte-order mark", bom + single + code, single, code, true, "\r\n"},
      {"no line end after StartApp", multi.substr(0, multi.size() - 2), multi, "", false, "\r\n"},
  };
  for (const auto& c : cases) {
    HeaderModel model = Fresh();
    std::string error;
    HeaderSourceText parts;
    ASSERT_TRUE(ReadHeaderSource(c.text, model, error, true, &parts)) << c.what << ": " << error;
    // The header is compared in the model's own form, with CR LF and without a mark; how the file
    // really looked is reported through parts.form alone.
    EXPECT_EQ(Source(model), c.header) << c.what;
    // The mixed cases show why the code must not go through the header's checks: it holds a tab, a
    // 01h byte and both kinds of line end, and has to come out unchanged.
    EXPECT_EQ(parts.code, c.code) << c.what;
    EXPECT_EQ(parts.form.byteOrderMark, c.mark) << c.what;
    EXPECT_EQ(parts.form.lineEnd, c.lineEnd) << c.what;
  }
}

// Render, read back, render again: the same bytes, for every combination of
// the removable fields with 1, 2 and 16 pages, 0, 1 and 63 jump entries (some
// of them deleted) and keys of 2 and 3 bytes. Names, labels and values come
// from a fixed seed, so every run checks the same models.
TEST(HeaderSourceReaderTest, EveryGeneratedModelReadsBackToTheSameBytes) {
  std::mt19937 random(11);
  // Gives 0 to n - 1, so n must not be 0, and a range that starts at 1 is written as 1 + below(n):
  // 1 + below(16) gives 1 to 16.
  const auto below = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  std::string printable;  // Latin-1 without control characters
  // Leaves 0x20 to 0x7E and 0xA0 to 0xFF, 191 characters. Control characters have to stay out
  // because the reader refuses them in a header. The loop counts in int, as a char could not count
  // past 0xFF to end it.
  for (int c = 0x20; c <= 0xFF; ++c)
    if (c < 0x7F || c >= 0xA0) printable += static_cast<char>(c);
  const auto text = [&](std::uint32_t length) {
    std::string out;
    for (std::uint32_t i = 0; i < length; ++i) out += printable[below(printable.size())];
    return out;
  };

  // The five low bits of fields each switch one optional field, so 0 to 31 covers every
  // combination. Together with three page counts, three entry counts and three keys this makes 32
  // * 27 = 864 models.
  for (std::uint32_t fields = 0; fields < 32; ++fields) {
    for (const std::uint32_t pages : {1u, 2u, kMaxPages}) {
      for (const std::uint32_t entries : {0u, 1u, kMaxJumpEntries}) {
        for (const char* key : {"0104", "1F00A", "0"}) {
          HeaderModel model = MakeModel();
          model.SetName(text(below(kMaxNameChars + 1)));
          model.SetDeveloperKey(key);
          model.SetField(kFieldPages, pages);
          model.SetField(kFieldRevision, below(256));
          model.SetField(kFieldBuild, below(256));
          if (fields & 1) model.SetField(kFieldExpiration, static_cast<std::uint32_t>(random()));
          if (fields & 2) model.SetField(kFieldOveruse, 1 + below(16));
          // This bit works the other way round: it takes a field away that MakeModel sets, while
          // the other four bits put a value in.
          if (fields & 4) model.RemoveField(kFieldNoSplash);
          if (fields & 8) model.SetField(kFieldMaxHardware, 1 + below(255));
          if (fields & 16) model.SetField(kFieldLowestBasecode, 1 + below(0xFFFF));
          for (std::uint32_t i = 0; i < entries; ++i)
            model.AddJumpEntry(text(1 + below(12)), static_cast<std::int32_t>(below(pages)));
          // Starts at entry 1 to 4 and moves on by 1 to 8, so entry 0 is never cleared and the
          // models with no entry or a single one lose nothing.
          for (std::uint32_t i = 1 + below(4); i < entries; i += 1 + below(8))
            model.ClearJumpEntry(static_cast<std::int32_t>(i));

          const std::string what = "fields " + std::to_string(fields) + ", " +
                                   std::to_string(pages) + " pages, " + std::to_string(entries) +
                                   " entries, key " + key;
          const std::string saved = Source(model);
          HeaderModel read = Fresh();
          std::string error;
          ASSERT_TRUE(ReadHeaderSource(saved, read, error)) << what << ": " << error;
          // The bytes are compared, not the models: with one page the jump entries are left out of
          // the source, so the model read back rightly has none of them.
          ASSERT_EQ(Source(read), saved) << what;
        }
      }
    }
  }
}

// Replaces line `number` (from 1) of text, or removes it when replacement is null.
std::string EditLine(const std::string& text, int number, const char* replacement) {
  std::string out;
  int line = 1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start) + 2;
    if (line == number) {
      if (replacement != nullptr) out += std::string(replacement) + "\r\n";
    } else {
      out += text.substr(start, end - start);
    }
    start = end;
    ++line;
  }
  return out;
}

TEST(HeaderSourceReaderTest, RefusesAnEditedFileNamingTheLine) {
  const std::string single = Source(MakeModel());
  HeaderModel two = MakeModel();
  two.SetField(kFieldPages, 2);
  two.AddJumpEntry("MainMenu", 0);
  two.AddJumpEntry("DrawScreen", 1);
  const std::string multi = Source(two);
  const struct {
    const char* what;
    std::string text;
    const char* expected;  // start of the error
  } cases[] = {
      {"an empty file", "", "line 1: the file is empty"},
      {"another assembly file", " org 0\r\n nop\r\n", "line 1: expected an include line"},
      {"a lower-case hex byte", EditLine(single, 4, " db 000h, 000h, 000h, 00ah"), "line 4:"},
      {"an unknown tag", EditLine(single, 7, " db 080h, 0E1h"), "line 7: unknown field tag 80E1h"},
      {"fields out of order", EditLine(EditLine(single, 7, " db 080h, 031h"), 9, " db 080h, 021h"),
       "line 9: the program revision field is repeated or out of order"},
      {"a missing build field", EditLine(EditLine(single, 10, nullptr), 9, nullptr),
       "line 14: the header has no build number field"},
      {"a short name padding", EditLine(single, 12, " db \"MYAPP\", 000h, 000h"), "line 12:"},
      {"another signature lead", EditLine(single, 18, " db 002h, 00Dh, 041h, 0, 0, 0, 0, 0, 0, 0"),
       "line 18: expected the signature block after the creation date stamp, 002h, 00Dh, 040h "
       "and 64 bytes in lines of 10"},
      {"a signature line of nine bytes",
       EditLine(single, 19, " db 000h, 000h, 000h, 000h, 000h, 000h, 000h, 000h, 000h"),
       "line 19: expected the signature block"},
      {"a missing fill line", EditLine(single, 30, nullptr), "line 30: the header ends early"},
      {"an extra fill line before the jump table", EditLine(multi, 38, " db 000h\r\n db 0"),
       "line 38: does not match"},
      {"a revision value of two bytes", EditLine(single, 8, " db 000h, 001h"), "line 8: expected 1 value byte"},
      {"an overuse count above 16",
       EditLine(single, 13, " db 080h, 061h\r\n db 011h\r\n db 080h, 081h"), "line 14: does not match"},
      {"a page count of 0", EditLine(single, 14, " db 000h"), "line 14: the page count 0 is outside 1 to 16"},
      {"a page count of 17", EditLine(single, 14, " db 011h"), "line 14: the page count 17"},
      {"a missing public line", EditLine(multi, 5, nullptr), "line 5:"},
      {"a jump entry without page", EditLine(multi, 44, nullptr), "line 44: expected the page"},
      {"StartApp without its empty line before", EditLine(multi, 45, nullptr), "line 45:"},
      {"a page file as header", " DEFINE PAGE1, SPACE=ROM\r\n SEGMENT PAGE1\r\n\r\n\r\n",
       "line 1: expected an include line"},
      {"a quote in the include line", EditLine(single, 1, " include \"a\"b.inc\""),
       "line 1: the name of the device include file \"a\"b.inc\" is empty or holds a double quote"},
      {"an empty include name", EditLine(multi, 7, " include \"\""), "line 7: the name of the device"},
      {"a quote in the jump-table include", EditLine(multi, 8, " include \"M\"-JT.inc\""),
       "line 8: the name of the jump-table include file"},
      {"a quote inside the quoted name",
       EditLine(single, 12, " db \"A\"B\", 000h, 000h, 000h, 000h, 000h"),
       "line 12: expected the name line"},
      {"a byte-order mark of UTF-16", "\xFF\xFE \0i\0n\0c\0"s,
       "line 1: the file starts with the byte-order mark FF FE of a text of two or four bytes"},
      {"a byte-order mark of UTF-16, big-endian", "\xFE\xFF\0 \0i\0n\0c"s,
       "line 1: the file starts with the byte-order mark FE FF"},
      {"a byte-order mark of UTF-8 before another file", "\xEF\xBB\xBF org 0\r\n",
       "line 1: expected an include line"},
      {"a control character after the first bad line", " org 0\r\n\x01\r\n",
       "line 1: expected an include line"},
      {"a control character before the first bad line",
       EditLine(EditLine(multi, 4, " extern Draw\x7F"), 6, " org 0"),
       "line 4: holds a control character (07Fh)"},
      {"a quote as a byte, cut otherwise",
       EditLine(single, 12, " db \"A\", 022h, 042h, 000h, 000h, 000h, 000h, 000h"), "line 12:"},
  };
  for (const auto& c : cases) {
    HeaderModel model = Fresh();
    std::string error;
    EXPECT_FALSE(ReadHeaderSource(c.text, model, error)) << c.what;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
  }
}

// Every program that writes headers signs them with 64 bytes of its own
// after the block's lead: a header of Quorvel's layout with any of them is
// read, and the model writes them back, code and line ends kept.
TEST(HeaderSourceReaderTest, AnySignatureIsReadAndWrittenBack) {
  std::string text = Source(SavedShapes()[1].model);  // 16 pages
  const std::string ours = Source(test::MakeModel());
  DateSignature other{};
  std::string block;
  for (std::size_t i = 0; i < other.size(); ++i) {
    other[i] = static_cast<std::uint8_t>(0xFF - 3 * i);
    const std::size_t at = i + 3;  // the lead's three bytes come first
    block += at % 10 == 0 ? "\r\n db " : ", ";
    AppendHexByte(block, other[i]);
  }
  block = " db 002h, 00Dh, 040h" + block + "\r\n";
  const std::size_t start = text.find(" db 002h, 00Dh, 040h");
  const std::size_t end = text.find(" db 080h, 07Fh");
  ASSERT_EQ(text.substr(start, end - start).size(), block.size());
  text.replace(start, end - start, block);
  ASSERT_EQ(ours.find(block), std::string::npos);

  const std::string code = "Start:\n ret\n";
  for (const std::string& form : {text, WithLineFeeds(text)}) {
    HeaderModel model = Fresh();
    std::string error;
    HeaderSourceText parts;
    ASSERT_TRUE(ReadHeaderSource(form + code, model, error, true, &parts)) << error;
    EXPECT_EQ(model.signature, other);
    EXPECT_EQ(Source(model), text);
    EXPECT_EQ(parts.code, code);
    HeaderModel same = SavedShapes()[1].model;
    EXPECT_FALSE(model.SameContents(same)) << "the signature is part of the header";
    same.signature = other;
    EXPECT_TRUE(model.SameContents(same));
  }
  EXPECT_EQ(HeaderModel().signature, kDateSignature) << "a new header is signed as Quorvel signs";
}

// A header read from a file decides nothing outside its folder: a
// jump-table include name with a folder part is taken only when the user's
// own format gives it.
TEST(HeaderSourceReaderTest, AJumpTableIncludeNameWithAFolderComesOnlyFromTheUsersFormat) {
  HeaderModel saved = MakeModel();
  saved.SetField(kFieldPages, 2, 1);
  const std::string text = Source(saved);
  // Has to be exactly what MakeModel's name and format give. If it were not found, replace would
  // throw on the position npos.
  const std::string line = " include \"MYAPP-JumpTable.inc\"";
  // The names cover the separate ways to leave the folder: a parent, an absolute path, a
  // backslash, a drive letter, and .. alone with no separator.
  for (const char* name : {"../MYAPP-JumpTable.inc", "/home/me/.profile", "inc\\MYAPP.inc",
                           "C:MYAPP.inc", ".."}) {
    std::string edited = text;
    edited.replace(edited.find(line), line.size(), std::string(" include \"") + name + "\"");
    HeaderModel model = Fresh();
    std::string error;
    EXPECT_FALSE(ReadHeaderSource(edited, model, error)) << name;
    EXPECT_EQ(error, "line 6: the jump-table include name \"" + std::string(name) +
                         "\" names a folder (with /, \\, : or ..), but a header decides no file "
                         "outside its own folder; only your own jump-table format can place the "
                         "file elsewhere");
  }
  HeaderModel mine = MakeModel();
  mine.SetField(kFieldPages, 2, 1);
  mine.SetJumpTableFileFormat("../inc/%s.inc");
  ASSERT_EQ(mine.jumpTableFileFormat, "../inc/%s.inc");
  HeaderModel model = Fresh();
  // The reading model already holds the same format, so the folder comes from the user's side and
  // the file merely agrees with it. Without this line the include name would be refused like those
  // above.
  model.SetJumpTableFileFormat("../inc/%s.inc");
  std::string error;
  EXPECT_TRUE(ReadHeaderSource(Source(mine), model, error)) << error;
  EXPECT_EQ(Source(model), Source(mine));
}

// Why the address space of a test cannot be limited here, or nullptr when
// it can: the address sanitizer reserves terabytes of it.
const char* WhyNoAddressSpaceLimit() {
#if defined(_WIN32)
  return "Windows has no limit on a process's address space";
#elif defined(__SANITIZE_ADDRESS__)
  return "the address sanitizer needs more address space than any limit leaves";
#else
  return nullptr;
#endif
}

#ifndef _WIN32
// In a child process: limits the address space to what it has now and room
// more, reads path as quorvel-cli reads --from and the dialog a file, and
// exits with status 0 when the reader refused it at line 1 within that room,
// and the import after it too.
[[noreturn]] void ReadWithinRoom(const char* path, std::size_t room) {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;  // the address space as it is, in pages
  struct rlimit limit {};
  limit.rlim_cur = limit.rlim_max =
      static_cast<rlim_t>(pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + room);
  if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  DiskFileSystem disk;
  std::string text;
  std::string error;
  HeaderModel model;
  const bool refused = disk.Read(path, kMaxHeaderSourceBytes, text) &&
                       !ReadHeaderSource(text, model, error) && error.rfind("line 1:", 0) == 0 &&
                       !ReadOrImportHeaderSource(text, model, error);
  std::_Exit(refused ? 0 : 1);
}
#endif

// The reader stops at its first bad line and holds no more than it looked
// at, and the import holds no line it has passed, so their memory stays
// within a small multiple of their input: 16 MiB of line ends are read from
// their file and refused within 64 MiB.
TEST(HeaderSourceReaderTest, ReadsAndRefusesWithinASmallMultipleOfItsInput) {
  if (const char* why = WhyNoAddressSpaceLimit()) GTEST_SKIP() << why;
#ifndef _WIN32
  test::ScopedTempDir dir;
  test::WriteFile("newlines.asm", std::string(kMaxHeaderSourceBytes, '\n'));
  // The limit is set in the child process that EXPECT_EXIT starts, so it does not bind the tests
  // that follow. 64u << 20 is 64 MiB, four times the size of the file.
  EXPECT_EXIT(ReadWithinRoom("newlines.asm", 64u << 20), ::testing::ExitedWithCode(0), "");
#endif
}

// A text as an older program or an editor may have left it: one with a
// control character is refused at its line (a line feed ends the line
// early), every other label is read as it stands, also one that will not
// assemble.
TEST(HeaderSourceReaderTest, RefusesControlCharactersAtTheirLineAndReadsAnyOtherLabel) {
  HeaderModel model = MakeModel();
  model.SetField(kFieldPages, 2);
  model.AddJumpEntry("AXB", 1);
  const std::string clean = Source(model);
  for (const test::HostileText& hostile : test::HostileTexts()) {
    std::string text = clean;
    // The label stands in the extern line and again in the jump table, and both have to change
    // alike. The search starts over after each replacement, so it ends only because no hostile
    // text makes AXB again; a text of X would loop forever.
    for (std::size_t at; (at = text.find("AXB")) != std::string::npos;)
      text.replace(at, 3, "A" + hostile.text + "B");
    HeaderModel read = Fresh();
    std::string error;
    const bool ok = ReadHeaderSource(text, read, error);
    EXPECT_EQ(ok, !hostile.control) << hostile.what << ": " << error.substr(0, 100);
    if (!hostile.control) {
      EXPECT_EQ(read.jumpEntries[0].label, "A" + hostile.text + "B") << hostile.what;
      EXPECT_EQ(Source(read), text) << hostile.what;
    } else if (hostile.text.find('\n') == std::string::npos) {
      EXPECT_EQ(error.rfind("line 4: holds a control character (0", 0), 0u)
          << hostile.what << ": " << error;
    } else {
      EXPECT_EQ(error.rfind("line 5:", 0), 0u) << hostile.what << ": " << error;
    }
  }
}

TEST(HeaderSourceReaderTest, AVeryLongLabelIsCutInTheMessage) {
  HeaderModel model = MakeModel();
  model.SetField(kFieldPages, 2);
  // Long enough that quoting it whole would swamp any message. Both the error about its page line
  // and the one about its extern line have to shorten it to stay under 200 characters.
  const std::string label(100000, 'L');
  model.AddJumpEntry(label, 1);
  const std::string text = Source(model);
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      {"its page line edited", EditLine(text, 41, " db one"), "line 41: expected the page of jump entry \"LLL"},
      {"its extern line edited", EditLine(text, 4, " extern Other"), "line 4: does not match"},
  };
  for (const auto& c : cases) {
    HeaderModel read = Fresh();
    std::string error;
    EXPECT_FALSE(ReadHeaderSource(c.text, read, error)) << c.what;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error.substr(0, 200);
    EXPECT_LT(error.size(), 200u) << c.what;
    EXPECT_NE(error.find("...\""), std::string::npos) << c.what << ": " << error.substr(0, 200);
  }
}

TEST(HeaderSourceReaderTest, ReplacesTheModelButItsFormatsOrLeavesItAsItWas) {
  HeaderModel model = MakeModel();
  model.SetName("BEFORE");
  model.SetField(kFieldExpiration, 157766400);
  model.SetField(kFieldPages, 2);
  model.AddJumpEntry("Old", 1);
  model.SetPageFileFormat("%s-page%d.asm");
  // What the model must still write after each refusal. The three cases run on the same model, so
  // a change left behind by one would also show in the next.
  const std::string before = Source(model);

  const std::string single = Source(MakeModel());
  std::string huge = single;
  huge.resize(kMaxHeaderSourceBytes + 1, ' ');
  // The cases fail at different points: the first while a field is decoded, the second when the
  // values are read but would not be written the same way, the third on the size alone, one byte
  // above the bound.
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } refused[] = {
      {"a field that does not decode", EditLine(single, 14, " db 011h"), "line 14: the page count"},
      {"a header that would not come out the same",
       EditLine(single, 13, " db 080h, 061h\r\n db 011h\r\n db 080h, 081h"), "line 14: does not match"},
      {"a text over the bound", huge, "the text is larger than 16 MiB"},
  };
  for (const auto& c : refused) {
    std::string error;
    EXPECT_FALSE(ReadHeaderSource(c.text, model, error)) << c.what;
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(Source(model), before) << c.what;
    // Checked apart from the text, as is the count of 0 after the successful read: a header of one
    // page does not show its jump entries, so leftovers would go unnoticed in the source.
    EXPECT_EQ(model.jumpCount, 1u) << c.what;
  }

  std::string error;
  ASSERT_TRUE(ReadHeaderSource(single, model, error)) << error;
  EXPECT_EQ(Source(model), single);
  EXPECT_EQ(model.jumpCount, 0u) << "the entries are the file's";
  EXPECT_EQ(model.pageFileFormat, "%s-page%d.asm") << "the file does not name the page files";
}

}  // namespace
}  // namespace quorvel

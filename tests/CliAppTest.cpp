/*
 * Runs the command-line tool inside the test process: each test hands RunCli an argument list,
 * settings and an optional SOURCE_DATE_EPOCH value, then checks the exit status, the two output
 * texts and the files left on disk. The yardstick for the bytes is HeaderModel itself, which is
 * set up by hand to match the options and then saved or written as text. ScopedTempDir gives a
 * test its own current folder, so the relative paths in the arguments, in ReadFile and in FilesIn
 * meet there; it has to be created before the first run that writes. Status 1 stands for a save
 * that failed or needs an answer, status 2 for input that is refused.
 */
#include "cli/CliApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Version.h"
#include "TestSupport.h"
#include "settings/Settings.h"
#include "tests/ExistingFileCases.h"
#include "tests/HostileTexts.h"
#include "model/HeaderModel.h"
#include "output/HeaderImport.h"
#include "output/HeaderSourceReader.h"

namespace quorvel::cli {
namespace {

namespace fs = std::filesystem;
using test::MakeModel;
using test::ReadFile;
using test::ScopedTempDir;
using Args = std::vector<std::string>;
using test::Files;

// What one run leaves behind apart from files. The status starts at -1, which none of the tests
// expects, and Invoke replaces it with what RunCli returns.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// The epoch is passed as an argument and not read from the environment, so a SOURCE_DATE_EPOCH set
// on the build machine does not reach the tests. Invoke hands over a Settings object in each case;
// a test for settings that were not read at all has to call RunCli itself with std::nullopt.
Result Invoke(const Args& args, const std::optional<std::string>& epoch = std::nullopt,
           const Settings& settings = Settings()) {
  std::ostringstream out, err;
  Result result;
  // The streams are read only after RunCli has returned, so out and err hold the complete texts of
  // the run.
  result.status = RunCli(args, settings, epoch, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// Every file in folder, name to bytes.
Files FilesIn(const fs::path& folder) {
  Files files;
  // Subfolders are skipped and not entered. Tests that put a folder where a page file belongs rely
  // on this: the folder does not show up in the map.
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
  return files;
}

// What the core itself saves for model under the name "MYAPP.asm".
Files CoreFiles(HeaderModel model, const std::string& name = "MYAPP.asm") {
  // The model saves under a relative name, so the files land in this temporary folder. The
  // caller's current folder is back once the function returns, which lets a test compare these
  // files with its own by relative name.
  ScopedTempDir folder;
  EXPECT_TRUE(model.SaveFiles(name));
  return FilesIn(folder.path());
}

// Settings that differ from the built-in defaults in every value.
Settings ColleagueSettings() {
  Settings settings;
  settings.includeFile = "ovalin.inc";
  // The %s takes the header's name and the %d the page number: MYAPP with two pages gives MYAPP.jt
  // and MYAPP_1.s.
  settings.jumpTableFileFormat = "%s.jt";
  settings.pageFileFormat = "%s_%d.s";
  settings.lastDevKey = "0102";
  return settings;
}

// The creation date that the models from MakeModel carry. Without it the stamp would differ from
// the model's, and a comparison byte for byte would fail.
const Args kFixedStamp = {"--created", "2002-04-26"};

Args With(Args args) {
  // Goes in front, so the options under test keep their order and stay last, where callers append
  // -o or --print.
  args.insert(args.begin(), kFixedStamp.begin(), kFixedStamp.end());
  return args;
}

// Builds each header twice, once from options and once by calls on the model, and compares the
// complete set of files. A file too many or too few fails as well as a wrong byte.
TEST(CliAppTest, OptionsGiveWhatTheCoreSavesForTheSameModel) {
  HeaderModel twoPages = test::MakeTwoPageModel();
  HeaderModel every = test::MakeEveryFieldModel();
  every.SetName("DEMO");
  // The option gives the same key as 1f00a in small letters, so the case also shows that the case
  // of the digits does not matter.
  every.SetDeveloperKey("1F00A");
  every.SetField(kFieldPages, 3);
  // Matches --splash on: the field says that there is no splash screen, so switching the splash on
  // means that the field is absent.
  every.RemoveField(kFieldNoSplash);
  every.SetIncludeFile("ovalin.inc");
  every.AddJumpEntry("Menu", 2);
  every.AddJumpEntry("Draw", 0);
  const struct {
    const char* what;
    Args args;
    HeaderModel model;
    const char* saveName;
  } cases[] = {
      {"the default model", With({}), MakeModel(), "MYAPP.asm"},
      {"two pages, two entries", With({"-p", "2", "-j", "MainMenu:0", "-j", "DrawScreen:1"}), twoPages,
       "MYAPP.asm"},
      {"every field, a 3-byte key, three pages",
       With({"--name", "DEMO", "--key", "1f00a", "--pages", "3", "--revision", "2", "--build", "5",
             "--expiration", "2002-01-01", "--overuse", "10", "--max-hardware", "3", "--basecode",
             "1.13", "--splash", "on", "--include", "ovalin.inc", "--jump", "Menu:2", "--jump",
             "Draw:0"}),
       every, "DEMO.asm"},
  };
  for (const auto& c : cases) {
    // The expected files are made before the test's own folder exists, and in a folder of their
    // own, so the two sets cannot mix.
    const Files expected = CoreFiles(c.model, c.saveName);
    ScopedTempDir folder;
    Args args = c.args;
    args.insert(args.end(), {"-o", c.saveName});
    const Result result = Invoke(args);
    ASSERT_EQ(result.status, kExitSuccess) << c.what << ": " << result.err;
    EXPECT_EQ(result.err, "") << c.what;
    // Compares names as well as bytes, which also covers the jump-table include file and the page
    // files of the cases with more than one page.
    EXPECT_EQ(FilesIn(folder.path()), expected) << c.what;
  }
}

// Checks the summary as fixed text, with its CRLF line ends. No date is fixed here, because the
// summary holds no creation date.
TEST(CliAppTest, PrintsTheSummaryOfTheWorkedExample) {
  const Result result = Invoke({"--name", "DEMO", "--key", "0102", "--pages", "3", "--revision", "2",
                             "--build", "5", "--expiration", "2010-06-01", "--overuse", "10",
                             "--max-hardware", "3", "--basecode", "1.13", "--splash", "on",
                             "--print", "summary"});
  ASSERT_EQ(result.status, kExitSuccess) << result.err;
  EXPECT_EQ(result.out,
            "Application:  DEMO.\r\nDeveloper ID: 0102 (Ovalin Freeware).\r\n"
            "Multi-page application.\r\n\r\nRevision:  2\r\nBuild No:  5\r\nNum Pages: 3\r\n"
            "Max HW:    3\r\nLowest Basecode: 1.13\r\n");
}

TEST(CliAppTest, PrintSourceWritesNoFile) {
  ScopedTempDir folder;
  const Result result = Invoke(With({"--print", "source"}));
  ASSERT_EQ(result.status, kExitSuccess) << result.err;
  // The expected text comes from WriteHeaderSource on the default model, so printing has to give
  // the same bytes as the core and not a variant for the screen.
  std::string expected;
  HeaderModel model = MakeModel();
  model.WriteHeaderSource(expected);
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(folder.Listing(), "");
}

// The first run takes the include file, both name formats and the key from the settings; the
// second gives an option for each of the four and must show no trace of the settings.
TEST(CliAppTest, DefaultsComeFromTheSettingsAndOptionsOverrideThem) {
  const Settings settings = ColleagueSettings();
  ScopedTempDir folder;
  ASSERT_EQ(Invoke(With({"-p", "2", "-o", "MYAPP.asm"}), std::nullopt, settings).status, kExitSuccess);
  EXPECT_EQ(folder.Listing(), "MYAPP.asm\nMYAPP.jt\nMYAPP_1.s\n");
  const std::string source = ReadFile("MYAPP.asm");
  // The jump-table include line shows the file name that the stored format yields, %s.jt with
  // MYAPP, so the header and the file on disk agree.
  EXPECT_NE(source.find(" include \"ovalin.inc\"\r\n include \"MYAPP.jt\"\r\n"), std::string::npos);
  // The stored key 0102 is written as two bytes, 001h and 002h, after its tag line.
  EXPECT_NE(source.find(" db 080h, 012h\r\n db 001h, 002h\r\n"), std::string::npos) << "LastDevKey";

  fs::remove_all("x");
  // The tool creates no folder for its output, so x has to be there before the run.
  fs::create_directory("x");
  ASSERT_EQ(Invoke(With({"-p", "2", "--include", "zentrix.inc", "--jump-table-format", "J-%s.inc",
                      "--page-format", "%s-%02d.asm", "--key", "0104", "-o", "x/MYAPP.asm"}),
                std::nullopt, settings)
                .status,
            kExitSuccess);
  // The expected model sets neither an include file nor a key: zentrix.inc and 0104 are the
  // built-in values, so giving them as options has to cancel the stored ones. The page format
  // %s-%02d.asm pads the number, which makes page 1 MYAPP-01.asm.
  EXPECT_EQ(FilesIn("x"), CoreFiles([] {
              HeaderModel model = MakeModel();
              model.SetField(kFieldPages, 2);
              model.SetJumpTableFileFormat("J-%s.inc");
              model.SetPageFileFormat("%s-%02d.asm");
              return model;
            }()));
}

// Walks through the order of precedence with files that build on one another: both.asm is written
// first and then read with --from, and renewed.asm is compared with epoch.asm. The steps cannot be
// reordered freely.
TEST(CliAppTest, TheCreationStampComesFromCreatedThenFromThenSourceDateEpoch) {
  ScopedTempDir folder;
  // Returns the line with the four value bytes, or an empty string if the tag line is absent.
  auto stampOf = [](const std::string& file) {
    std::string text = ReadFile(file);
    // The stamp's value line follows its tag line.
    const std::size_t at = text.find(" db 003h, 026h, 009h, 004h\r\n");
    // The tag line is 28 characters long with its CRLF, and four bytes written as 009h with
    // separators take 26, so the result ends just before the value line's own CRLF.
    return at == std::string::npos ? std::string() : text.substr(at + 28, 26);
  };
  // 2002-04-26T00:00:00Z and 2002-04-26 wall clock give the same stamp.
  ASSERT_EQ(Invoke({"-o", "epoch.asm"}, "1019779200").status, kExitSuccess);
  ASSERT_EQ(Invoke({"-o", "created.asm", "--created", "2002-04-26T00:00:00"}).status, kExitSuccess);
  // Whole files are equal although their names differ, so the output's file name does not enter a
  // header of one page.
  EXPECT_EQ(ReadFile("epoch.asm"), ReadFile("created.asm"));
  // The bytes 09FEEF80h are 167702400, which is 1019779200 less 852076800. The stamp therefore
  // counts seconds from 1997-01-01 and not from 1970, with the high byte first.
  EXPECT_EQ(stampOf("epoch.asm"), " db 009h, 0FEh, 0EFh, 080h");

  ASSERT_EQ(Invoke({"-o", "both.asm", "--created", "2010-01-01"}, "1019779200").status, kExitSuccess);
  EXPECT_NE(stampOf("both.asm"), stampOf("epoch.asm")) << "--created wins over SOURCE_DATE_EPOCH";

  // The epoch is given here as well and must lose against the stamp in the file: a header that is
  // read and saved again keeps its date even in a build that sets the variable.
  ASSERT_EQ(Invoke({"--from", "both.asm", "-o", "kept.asm"}, "1019779200").status, kExitSuccess);
  EXPECT_EQ(ReadFile("kept.asm"), ReadFile("both.asm")) << "--from keeps the file's stamp";
  ASSERT_EQ(Invoke({"--from", "both.asm", "-o", "renewed.asm", "--created", "2002-04-26"}).status,
            kExitSuccess);
  // Apart from the stamp both files are the default header, so renewing the date has to make them
  // equal byte for byte.
  EXPECT_EQ(ReadFile("renewed.asm"), ReadFile("epoch.asm"));

  // Only the status counts here; an empty epoch that was parsed as a number would end in status 2,
  // as the text "soon" does.
  ASSERT_EQ(Invoke({"-o", "empty.asm"}, "").status, kExitSuccess) << "an empty value counts as unset";
}

// Saves model as MYAPP.asm with its companions, then runs --from on it.
struct RoundTrip {
  const char* what;
  HeaderModel model;
};

// Reading a header and saving it without a change must be the identity on the whole folder. The
// cases gather what a reader could lose or normalise: entry order, a cleared entry, values at
// their limits and a file name format of the header's own.
TEST(CliAppTest, FromGivesBackTheSameFilesWhenNothingChanges) {
  HeaderModel sixteen = MakeModel();
  sixteen.SetField(kFieldPages, 16);
  // Label and page run in opposite directions, L0 on page 15 down to L15 on page 0, so a reader
  // that sorted the entries by page would give other bytes.
  for (int page = 0; page < 16; ++page) sixteen.AddJumpEntry("L" + std::to_string(page), 15 - page);
  HeaderModel deleted = test::MakeTwoPageModel();
  deleted.AddJumpEntry("Later", 1);
  // The entry added last stays behind the cleared one, so the table is cleared inside and not at
  // its end.
  deleted.ClearJumpEntry(1);
  HeaderModel every = test::MakeEveryFieldModel();
  // The largest key that five hexadecimal digits can hold.
  every.SetDeveloperKey("FFFFF");
  // Lies above 2147483647, so it has the top bit set and would come out negative where a signed
  // 32-bit value is used on the way.
  every.SetField(kFieldExpiration, 4291660800u);
  every.SetField(kFieldOveruse, 16);
  every.SetField(kFieldMaxHardware, 9);
  // The high byte holds the whole part and the low byte the hundredths, so 0264h is 2 and 100
  // hundredths. Written as a decimal number and read again it would turn into 3.00 and other
  // bytes; the round trip has to keep the raw value.
  every.SetField(kFieldLowestBasecode, 0x0264);
  every.SetField(kFieldPages, 4);
  every.AddJumpEntry("Far", 3);
  HeaderModel custom = test::MakeTwoPageModel();
  // The settings of the run know nothing of this format, so it has to be recovered from the
  // include line of the header that is read.
  custom.SetJumpTableFileFormat("jt-%s.inc");
  custom.SetName("MY APP");
  const RoundTrip cases[] = {
      {"single page", MakeModel()},
      {"16 pages", sixteen},
      {"a deleted entry", deleted},
      {"every optional field and a 3-byte key", every},
      {"a jump-table format other than the settings'", custom},
  };
  for (const RoundTrip& c : cases) {
    ScopedTempDir folder;
    HeaderModel model = c.model;
    ASSERT_TRUE(model.SaveFiles("MYAPP.asm")) << c.what;
    const Files saved = FilesIn(folder.path());
    // Neither --created nor an epoch is given, so the bytes can match only if the stamp is taken
    // from the file. The run writes over the very files that it reads.
    const Result result = Invoke({"--from", "MYAPP.asm", "-o", "MYAPP.asm"});
    ASSERT_EQ(result.status, kExitSuccess) << c.what << ": " << result.err;
    EXPECT_EQ(FilesIn(folder.path()), saved) << c.what;
  }
}

// Guards the rest of the header when one field is edited: the sizes stay the same and one single
// character differs.
TEST(CliAppTest, AChangedBuildNumberChangesExactlyItsByte) {
  ScopedTempDir folder;
  HeaderModel model = test::MakeTwoPageModel();
  ASSERT_TRUE(model.SaveFiles("MYAPP.asm"));
  const Files before = FilesIn(folder.path());
  const Result result = Invoke({"--from", "MYAPP.asm", "--build", "8", "-o", "MYAPP.asm"});
  ASSERT_EQ(result.status, kExitSuccess) << result.err;
  const Files after = FilesIn(folder.path());
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before) {
    const std::string& now = after.at(name);
    // Must hold before the loop below, which uses the index of the old text for both strings.
    ASSERT_EQ(now.size(), bytes.size()) << name;
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] != now[i]) changed.push_back(i);
    if (name != "MYAPP.asm") {
      // The jump-table include file and the page file do not depend on the build number.
      EXPECT_TRUE(changed.empty()) << name;
      continue;
    }
    ASSERT_EQ(changed.size(), 1u) << "one byte of the header source";
    // " db 001h" after the build tag becomes " db 008h".
    const std::size_t tag = bytes.find(" db 080h, 031h\r\n db 001h");
    // The tag line takes 16 characters with its CRLF and " db 00" another 6, so the changed digit
    // stands 22 characters after the start of the tag, where 001h becomes 008h.
    EXPECT_EQ(changed[0], tag + std::string(" db 080h, 031h\r\n db 00").size());
    EXPECT_EQ(now[changed[0]], '8');
  }
}

TEST(CliAppTest, FromThenOptionsChangeTheHeader) {
  ScopedTempDir folder;
  HeaderModel model = test::MakeTwoPageModel();
  ASSERT_TRUE(model.SaveFiles("MYAPP.asm"));
  // The new name goes into the names of the companion files too, so this save leaves the MYAPP
  // files alone and writes a second set next to them.
  ASSERT_EQ(Invoke({"--from", "MYAPP.asm", "-j", "Extra:1", "--name", "NEW", "-o", "NEW.asm"}).status,
            kExitSuccess);
  HeaderModel expected = test::MakeTwoPageModel();
  expected.AddJumpEntry("Extra", 1);
  expected.SetName("NEW");
  const Files core = CoreFiles(expected, "NEW.asm");
  // Goes through the core's files only and does not compare the folders, because the old MYAPP
  // files are still here.
  for (const auto& [name, bytes] : core) EXPECT_EQ(ReadFile(name), bytes) << name;

  // The two entries read from the file are dropped, while the one given with -j stays. The
  // expected model is therefore the default one with two pages and a single entry.
  ASSERT_EQ(Invoke({"--from", "MYAPP.asm", "--clear-jumps", "-j", "Only:0", "--print", "source"}).out,
            [] {
              HeaderModel m = MakeModel();
              m.SetField(kFieldPages, 2);
              m.AddJumpEntry("Only", 0);
              std::string text;
              m.WriteHeaderSource(text);
              return text;
            }());
}

// Values above a field's range are cut to the limit and reported, not refused. Zero is treated by
// field: a revision or build number of 0 is stored, while 0 for overuse, hardware, expiration or
// basecode removes the field.
TEST(CliAppTest, LimitedValuesAreStoredAsTheDialogStoresThemAndNoted) {
  // For the basecode, 2.5 becomes 0232h, whole part 2 and 50 hundredths. The limit FFFFh is 255
  // and 255 hundredths, which adds up to the 257.55 in the note.
  const struct {
    Args args;
    FieldKind kind;
    std::int32_t stored;  // -1: removed
    const char* note;     // empty: none
  } cases[] = {
      {{"--build", "300"}, kFieldBuild, 255, "build number 300 is limited to 255"},
      {{"--revision", "0"}, kFieldRevision, 0, ""},
      {{"--build", "0"}, kFieldBuild, 0, ""},
      {{"--overuse", "200"}, kFieldOveruse, 16, "overuse count 200 is limited to 16"},
      {{"--overuse", "0"}, kFieldOveruse, -1, ""},
      {{"--max-hardware", "256"}, kFieldMaxHardware, 255, "maximum hardware revision 256 is limited to 255"},
      {{"--max-hardware", "0"}, kFieldMaxHardware, -1, ""},
      {{"--expiration", "4294967295"}, kFieldExpiration, -1, ""},  // stored whole, reads as -1
      {{"--expiration", "0"}, kFieldExpiration, -1, ""},
      {{"--basecode", "300"}, kFieldLowestBasecode, 0xFFFF, "lowest basecode 300 is limited to 257.55"},
      {{"--basecode", "2.5"}, kFieldLowestBasecode, 0x0232, ""},
      {{"--basecode", "0.00"}, kFieldLowestBasecode, -1, ""},
  };
  for (const auto& c : cases) {
    Args args = With(c.args);
    args.insert(args.end(), {"--print", "source"});
    const Result result = Invoke(args);
    const std::string what = c.args[0] + " " + c.args[1];
    ASSERT_EQ(result.status, kExitSuccess) << what << ": " << result.err;
    if (std::string(c.note).empty()) {
      EXPECT_EQ(result.err, "") << what;
    } else {
      // Searches for a part of the text, so the program name in front of the note does not matter
      // here.
      EXPECT_NE(result.err.find(std::string("note: ") + c.note), std::string::npos) << result.err;
    }
    HeaderModel model;
    std::string error;
    // Reads the printed header back, which also shows that notes go to standard error alone: a
    // note among the source lines would be in the reader's way.
    ASSERT_TRUE(ReadHeaderSource(result.out, model, error)) << what << ": " << error;
    EXPECT_EQ(model.GetFieldValue(c.kind), c.stored) << what;
    // The value 4294967295 has all 32 bits set and reads as -1, the same as a missing field.
    // FindField tells the two apart, since it looks for the field and not for its value.
    if (c.kind == kFieldExpiration && c.args[1] != "0") {
      EXPECT_NE(model.FindField(c.kind), -1) << "stored whole: " << what;
    }
  }
}

// Each case has one fault and must end with status 2, its own message, no standard output and an
// empty folder.
TEST(CliAppTest, BadInputExitsWithStatusTwoAndWritesNothing) {
  Args tooMany = With({"-p", "2"});
  // Gives the labels L0 to L63. The table holds 63 entries, so the last one, L63, is the first too
  // many and the one that the message has to name.
  for (int i = 0; i < 64; ++i) tooMany.insert(tooMany.end(), {"-j", "L" + std::to_string(i) + ":1"});
  // Several cases fail only through a combination. With three pages, %s-page.asm has no page
  // number and names pages 1 and 2 alike; an output called MYAPP-P01.asm takes the default name of
  // the first page file. 2001-02-29 is well formed but no day of the calendar, and 100 seconds is
  // a whole number but lies before 1997, where the stamp begins to count.
  const struct {
    Args args;
    // A part of standard error, not the full text, so a message can say more around it.
    const char* message;
    // Set only in the two cases without arguments, where the fault lies in the variable itself.
    std::optional<std::string> epoch;
  } cases[] = {
      {{"--colour"}, "unknown option \"--colour\"", {}},
      {{"--build", "x"}, "--build \"x\" is not a whole number", {}},
      {{"--build", "-1"}, "--build \"-1\" is not a whole number", {}},
      {{"--overuse", "4294967296"}, "is larger than 4294967295", {}},
      {{"--pages", "0"}, "--pages \"0\" is not a page count from 1 to 16", {}},
      {{"--pages", "17"}, "is not a page count from 1 to 16", {}},
      {{"--pages", "two"}, "is not a page count from 1 to 16", {}},
      {{"-p", "2", "--jump", ":1"}, "--jump \":1\" has an empty label", {}},
      {{"-p", "2", "--jump", "StartApp:1"}, "uses the label StartApp", {}},
      {{"-p", "2", "--jump", "Menu:2"}, "names page 2, but the header has 2 pages (0 to 1)", {}},
      {{"--jump", "Menu:1"}, "names page 1, but the header has 1 page (page 0)", {}},
      {tooMany, "--jump \"L63:1\" is one entry too many: the jump table holds at most 63 entries", {}},
      {{"--name", "TOOLONGNAME"}, "--name \"TOOLONGNAME\" is longer than 8 characters", {}},
      {{"--name", "A\nB"}, "holds a control character", {}},
      {{"--name", "\xE2\x82\xAC"}, "holds a character outside Latin-1", {}},
      {{"--key", "123456"}, "--key \"123456\" is not 1 to 5 hexadecimal digits", {}},
      {{"--key", ""}, "is not 1 to 5 hexadecimal digits", {}},
      {{"--splash", "maybe"}, "--splash \"maybe\" is neither on nor off", {}},
      {{"--print", "html"}, "--print \"html\" is neither source nor summary", {}},
      {{"--print", "source", "-o", "X.asm"}, "--print writes to standard output and takes no --output", {}},
      {{"--created", "yesterday"}, "--created \"yesterday\" is not a date-time", {}},
      {{}, "SOURCE_DATE_EPOCH \"soon\" is not a whole number of seconds", "soon"},
      {{}, "SOURCE_DATE_EPOCH \"100\" lies outside", "100"},
      {{"--expiration", "2001-02-29"}, "is not a day of the calendar", {}},
      {{"--basecode", "1.123"}, "has more than two decimals", {}},
      {{"--jump-table-format", "%d-%s"}, "is not a supported file-name format", {}},
      {{"--page-format", "%s-%x.asm"}, "is not a supported file-name format", {}},
      {{"--include", ""}, "--include \"\" is empty", {}},
      {{"-o", "dir/"}, "--output \"dir/\" names no file", {}},
      {{"-p", "3", "--page-format", "%s-page.asm"},
       "cannot save: two of the files would get the same name MYAPP-page.asm; change --output, "
       "--name, --jump-table-format or --page-format; nothing written", {}},
      {{"-p", "2", "-o", "MYAPP-P01.asm"}, "two of the files would get the same name", {}},
      {{"--name", ""}, "--name \"\" is empty or only blanks", {}},
      {{"--name", "   "}, "is empty or only blanks", {}},
      {{"--from", "missing.asm"}, "cannot read missing.asm", {}},
      {{"--from", "."}, "cannot read .: it is a folder; --from takes a regular file, or - for "
                        "standard input", {}},
      {{"--from", "/dev/zero"}, "cannot read /dev/zero: it is not a regular file but a pipe, "
                                "device or the like", {}},
  };
  for (const auto& c : cases) {
    ScopedTempDir folder;
    // A place for the files, so that each case fails for its own fault; a
    // later -o in the case wins.
    Args args = c.args;
    args.insert(args.begin(), {"-o", "MYAPP.asm"});
    const Result result = Invoke(args, c.epoch);
    // Names the case in a failure by its last argument, which is mostly the faulty value.
    const std::string what = c.args.empty() ? "SOURCE_DATE_EPOCH" : c.args.back();
    EXPECT_EQ(result.status, kExitBadInput) << what;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << what << ": " << result.err;
    EXPECT_EQ(result.out, "") << what;
    EXPECT_EQ(folder.Listing(), "") << what;
  }
}

// The hostile texts as a jump label, a name and an include file: what holds
// a control character is refused, a label that may not assemble is written
// after a warning and refused with --strict, and every line of every file
// written stays one line.
TEST(CliAppTest, HostileTextsAreRefusedWarnedOrWrittenOnOneLine) {
  for (const test::HostileText& hostile : test::HostileTexts()) {
    if (hostile.text.find('\0') != std::string::npos) continue;  // no argument holds a NUL
    // The letters on both sides put the hostile part inside the text, so it is neither trimmed as
    // an outer blank nor refused as an empty label, and a leading digit is not the fault.
    const std::string text = "A" + hostile.text + "B";
    // A label with a control character is refused outright, so it does not count as a warning as
    // well.
    const bool warned = !hostile.control && !hostile.plainLabel;
    // The same text meets a different rule in each place. A label is warned about or, with
    // --strict, refused; a name is also held to its length, where the A and B count; an include
    // file must not break out of its quotes.
    const struct {
      const char* what;
      Args args;
      bool refused;
      const char* message;  // on standard error; nullptr for none
    } runs[] = {
        {"--jump", {"-p", "2", "--jump", text + ":1"}, hostile.control,
         hostile.control ? "has a label with a control character"
                         : warned ? "quorvel-cli: warning: jump label \"" : nullptr},
        {"--jump --strict", {"-p", "2", "--strict", "--jump", text + ":1"},
         hostile.control || warned,
         hostile.control ? "has a label with a control character"
                         : warned ? "--strict refuses jump labels that may not assemble" : nullptr},
        {"--name", {"-p", "2", "--name", text}, hostile.control || text.size() > kMaxNameChars,
         hostile.control ? "holds a control character"
                         : text.size() > kMaxNameChars ? "is longer than 8 characters" : nullptr},
        {"--include", {"--include", text}, !hostile.quotable,
         hostile.control ? "holds a control character"
                         : !hostile.quotable ? "holds a double quote" : nullptr},
    };
    for (const auto& run : runs) {
      ScopedTempDir folder;
      Args args = With(run.args);
      args.insert(args.end(), {"-o", "MYAPP.asm"});
      const Result result = Invoke(args);
      const std::string what = std::string(hostile.what) + ", " + run.what;
      EXPECT_EQ(result.status, run.refused ? kExitBadInput : kExitSuccess)
          << what << ": " << result.err;
      if (run.message == nullptr) {
        // Without an expected message standard error has to be empty, so a needless warning fails
        // too.
        EXPECT_EQ(result.err, "") << what;
      } else {
        EXPECT_NE(result.err.find(run.message), std::string::npos) << what << ": " << result.err;
      }
      const Files files = FilesIn(folder.path());
      // Files exist exactly when the run was accepted; a refusal after a partial save would show
      // here.
      EXPECT_EQ(files.empty(), run.refused) << what;
      for (const auto& [name, bytes] : files)
        EXPECT_EQ(test::FirstBrokenLine(bytes), 0) << what << ": " << name;
    }
  }
}

// Entries read with --from count as well as those given; of two equal
// labels the later is named; with a single page no label is written or checked.
TEST(CliAppTest, EveryLabelThatMayNotAssembleGetsOneWarning) {
  ScopedTempDir folder;
  HeaderModel model = test::MakeTwoPageModel();
  model.AddJumpEntry("bad label", 1);
  // The header source carries the jump labels itself, so this one file is enough for --from and no
  // companion has to be saved.
  std::string source;
  model.WriteHeaderSource(source);
  test::WriteFile("OLD.asm", source);
  // MainMenu is already in the file that is read, so the second one from -j is the entry that gets
  // the warning. Fine is a proper label and must not appear.
  const Result result = Invoke({"--from", "OLD.asm", "-j", "MainMenu:1", "-j", "9lives:0",
                                "-j", "Fine:0", "--print", "source"});
  EXPECT_EQ(result.status, kExitSuccess) << result.err;
  // Compares the whole text, which fixes the order as well: entries from the file first, then
  // those from -j as given.
  EXPECT_EQ(result.err,
            "quorvel-cli: warning: jump label \"bad label\" may not assemble: use only letters, "
            "digits, _ and ., and no digit first\n"
            "quorvel-cli: warning: jump label \"MainMenu\" is already used by another entry\n"
            "quorvel-cli: warning: jump label \"9lives\" may not assemble: use only letters, "
            "digits, _ and ., and no digit first\n");
  EXPECT_NE(result.out.find(" dw 9lives\r\n"), std::string::npos) << "written all the same";

  // The same label would be refused by --strict with two pages. With one page it is not checked,
  // and the note about unused jump entries is not a warning that --strict acts on.
  const Result single = Invoke({"--strict", "-j", "bad label:0", "--print", "source"});
  EXPECT_EQ(single.status, kExitSuccess) << single.err;
  EXPECT_EQ(single.err, "quorvel-cli: note: jump entries are written only for 2 or more pages\n");
}

// An empty name cannot be given with --name, which refuses it, but it can come from a file. The
// format %s then yields nothing at all for the include file, and the run has to stop before it
// saves.
TEST(CliAppTest, AnEmptyNameReadWithFromGivesNoFileAnEmptyName) {
  ScopedTempDir folder;
  HeaderModel model = test::MakeTwoPageModel();
  model.SetName("");
  std::string source;
  model.WriteHeaderSource(source);
  test::WriteFile("EMPTY.asm", source);
  const Result result = Invoke({"--from", "EMPTY.asm", "--jump-table-format", "%s", "-o", "MYAPP.asm"});
  EXPECT_EQ(result.status, kExitBadInput);
  EXPECT_NE(result.err.find("the jump-table include file would get an empty name"), std::string::npos)
      << result.err;
  // Not even the main output may be there, although its own name is fine.
  EXPECT_EQ(folder.Listing(), "EMPTY.asm\n");
}

// The second case has valid options, so it shows that the missing destination alone leads to the
// usage text, and that this text goes to standard error.
TEST(CliAppTest, WithoutOutputOrPrintItShowsTheUsageAndWritesNothing) {
  for (const Args& args : {Args{}, Args{"--name", "DEMO", "-p", "2"}}) {
    ScopedTempDir folder;
    const Result result = Invoke(args);
    EXPECT_EQ(result.status, kExitBadInput);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "quorvel-cli: say where the header goes: -o PATH, or --print source|summary\n"
              "Usage: quorvel-cli [OPTION]... -o PATH\n"
              "  or:  quorvel-cli [OPTION]... --print source|summary\n"
              "Try 'quorvel-cli --help'.\n");
    EXPECT_EQ(folder.Listing(), "");
  }
}

// A stored value that the settings schema could not use counts as absent,
// and each run that reads the settings says so; --no-settings reads none.
TEST(CliAppTest, StoredSettingsThatCountAsAbsentAreNamedOnStandardError) {
  Settings stored;
  // An entry holds the setting's stored name, the member it belongs to and the reason. The warning
  // is made from the name and the reason.
  stored.ignored = {
      {"IncludeFile", &Preferences::includeFile, "it holds a character beyond Latin-1 (U+20AC)"},
      {"PageFormat", &Preferences::pageFileFormat, "it is longer than 4096 characters"}};
  const Result result = Invoke({"--print", "source"}, std::nullopt, stored);
  EXPECT_EQ(result.status, kExitSuccess);
  EXPECT_EQ(result.err,
            "quorvel-cli: warning: the stored setting IncludeFile counts as absent: it holds a "
            "character beyond Latin-1 (U+20AC)\n"
            "quorvel-cli: warning: the stored setting PageFormat counts as absent: it is longer "
            "than 4096 characters\n");
  // An empty text is expected because this run does not use the stored settings, so there is
  // nothing to report about them.
  EXPECT_EQ(Invoke({"--no-settings", "--print", "source"}, std::nullopt, stored).err, "");
}

TEST(CliAppTest, NoSettingsUsesTheBuiltInDefaults) {
  const Settings settings = ColleagueSettings();
  const Args args = With({"-p", "2", "--print", "source"});
  const std::string builtIn = Invoke(args).out;
  // Proves that the settings change the output at all. If they did not, the comparisons below
  // would hold even with --no-settings ignored.
  ASSERT_NE(Invoke(args, std::nullopt, settings).out, builtIn) << "the settings count without it";

  Args ignoring = args;
  ignoring.push_back("--no-settings");
  EXPECT_EQ(Invoke(ignoring, std::nullopt, settings).out, builtIn);
  std::ostringstream out, err;
  // Settings that were not read and --no-settings must lead to the same defaults. Invoke cannot
  // express this, so RunCli is called directly.
  ASSERT_EQ(RunCli(args, std::nullopt, std::nullopt, out, err), kExitSuccess) << "none read";
  EXPECT_EQ(out.str(), builtIn);
  // The help shows the default in force, so --no-settings has to take effect before the help text
  // is made: ovalin.inc from the settings must not appear.
  EXPECT_NE(Invoke({"--no-settings", "--help"}, std::nullopt, settings).out.find("now \"zentrix.inc\""),
            std::string::npos);
}

// A header read with --from places no file outside its folder: a jump-table
// include name with a folder part is taken only from the user's own format,
// the stored one or --jump-table-format.
TEST(CliAppTest, AnIncludeNameWithAFolderIsTakenOnlyFromTheUsersOwnFormat) {
  ScopedTempDir folder;
  fs::create_directories("project");
  fs::create_directories("inc");
  HeaderModel model = test::MakeTwoPageModel();
  // The file itself names a folder in its include line. Read back, this would let the file decide
  // where the save writes.
  model.SetJumpTableFileFormat("../inc/%s.inc");
  std::string source;
  model.WriteHeaderSource(source);
  test::WriteFile("project/MYAPP.asm", source);
  // The format is resolved against the output's folder, so ../inc/%s.inc from project/ leads to
  // inc/MYAPP.inc.
  const Args args = {"--from", "project/MYAPP.asm", "-o", "project/MYAPP.asm"};

  const Result refused = Invoke(args);
  EXPECT_EQ(refused.status, kExitBadInput);
  EXPECT_NE(refused.err.find("project/MYAPP.asm: line 8: the jump-table include name "
                             "\"../inc/MYAPP.inc\" names a folder"),
            std::string::npos)
      << refused.err;
  Args given = args;
  given.insert(given.end(), {"--jump-table-format", "../inc/%s.inc"});
  Settings stored;
  stored.jumpTableFileFormat = "../inc/%s.inc";
  // Both runs are finished before the loop body starts, since the list is built first. The second
  // writes over the files of the first, so the checks below see the state after both.
  for (const Result& result : {Invoke(given), Invoke(args, std::nullopt, stored)}) {
    EXPECT_EQ(result.status, kExitSuccess) << result.err;
  }
  EXPECT_EQ(ReadFile("project/MYAPP.asm"), source);
  // Only the header was on disk before, so this file was made anew from the labels that the header
  // holds.
  EXPECT_EQ(ReadFile("inc/MYAPP.inc"), test::ReadFixture("two-pages-JumpTable.inc"));
}

TEST(CliAppTest, AFileThatDoesNotDecodeIsRefusedWithItsLine) {
  ScopedTempDir folder;
  HeaderModel model = MakeModel();
  ASSERT_TRUE(model.SaveFiles("MYAPP.asm"));
  std::string text = ReadFile("MYAPP.asm");
  text.replace(text.find(" db 080h, 031h"), 14, " db 080h, 032h");
  test::WriteFile("EDITED.asm", text);
  // Output and input are the same file, so a save that began before the reading had succeeded
  // would destroy the user's text.
  const Result result = Invoke({"--from", "EDITED.asm", "--build", "8", "-o", "EDITED.asm"});
  EXPECT_EQ(result.status, kExitBadInput);
  EXPECT_NE(result.err.find("EDITED.asm: line 9: unknown field tag 8032h"), std::string::npos)
      << result.err;
  EXPECT_EQ(ReadFile("EDITED.asm"), text) << "nothing written";
  EXPECT_EQ(folder.Listing(), "EDITED.asm\nMYAPP.asm\n");
}

// Companions go into the folder of -o, not the current one, and take their names from the header's
// name: the output is APP.asm, but the others start with MYAPP.
TEST(CliAppTest, CompanionFilesLandBesideTheOutput) {
  ScopedTempDir folder;
  fs::create_directories("out/deep");
  const fs::path before = fs::current_path();
  ASSERT_EQ(Invoke(With({"-p", "3", "-o", "out/deep/APP.asm"})).status, kExitSuccess);
  // A save that switches the current folder and does not switch back would make later relative
  // paths point elsewhere.
  EXPECT_EQ(fs::current_path(), before) << "the current folder is restored";
  // Shows only the top level, so a companion that landed in the current folder would appear here.
  EXPECT_EQ(folder.Listing(), "out\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("out/deep")) names.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"APP.asm", "MYAPP-JumpTable.inc", "MYAPP-P01.asm",
                                             "MYAPP-P02.asm"}));

  // A name format that gives an absolute path is taken as it is.
  const std::string shared = (folder.path() / "%s.inc").string();
  ASSERT_EQ(Invoke(With({"-p", "2", "--jump-table-format", shared, "-o", "out/deep/APP.asm"})).status,
            kExitSuccess);
  EXPECT_EQ(folder.Listing(), "MYAPP.inc\nout\n");
  // A header of one page names it all the same: back at two pages with
  // another jump table, that include is the header's own, not a foreign file.
  ASSERT_EQ(Invoke(With({"--jump-table-format", shared, "-o", "out/deep/APP.asm"})).status,
            kExitSuccess);
  const Result twoAgain = Invoke(
      With({"-p", "2", "-j", "Main:1", "--jump-table-format", shared, "-o", "out/deep/APP.asm"}));
  EXPECT_EQ(twoAgain.status, kExitSuccess) << twoAgain.err;
  // The earlier two-page save had no jump entry, so the label shows that the include file was
  // really replaced and not just left in place.
  EXPECT_NE(test::ReadFile(folder.path() / "MYAPP.inc").find("_Main"), std::string::npos);
}

// Three obstacles are met in turn: a missing output folder, a folder in the place of a page file
// and a missing folder for the include file. In each the save must change nothing, not even files
// that it could have written.
TEST(CliAppTest, AFailedSaveExitsWithStatusOneAndKeepsTheOldFiles) {
  ScopedTempDir folder;
  const Result missing = Invoke(With({"-o", "nowhere/MYAPP.asm"}));
  EXPECT_EQ(missing.status, kExitSaveFailed);
  EXPECT_EQ(missing.err,
            "quorvel-cli: cannot create nowhere/MYAPP.asm: its folder nowhere/ does not exist; no "
            "file was changed\n");
  EXPECT_EQ(folder.Listing(), "");

  // The last page file's name is taken by a folder: the files before it,
  // saved by an earlier run, are not replaced either.
  fs::create_directory("out");
  ASSERT_EQ(Invoke(With({"-p", "3", "-o", "out/MYAPP.asm"})).status, kExitSuccess);
  const Files old = FilesIn("out");
  fs::remove("out/MYAPP-P02.asm");
  fs::create_directory("out/MYAPP-P02.asm");
  // The new build number makes a header that was replaced too early differ from the old one.
  const Result blocked = Invoke(With({"-p", "3", "--build", "9", "-o", "out/MYAPP.asm"}));
  EXPECT_EQ(blocked.status, kExitSaveFailed);
  EXPECT_EQ(blocked.err,
            "quorvel-cli: cannot replace out/MYAPP-P02.asm: it is a folder; no file was changed\n");
  // Expects the old set without the page file, which the test itself removed; the folder of that
  // name does not count as a file.
  EXPECT_EQ(FilesIn("out"), [&] {
    Files kept = old;
    kept.erase("MYAPP-P02.asm");
    return kept;
  }());
  EXPECT_TRUE(fs::is_directory("out/MYAPP-P02.asm"));

  // The jump-table include file would go into a folder that is not there.
  fs::remove_all("out/MYAPP-P02.asm");
  const Result noFolder = Invoke(
      With({"-p", "3", "--build", "9", "--jump-table-format", "inc/%s.inc", "-o", "out/MYAPP.asm"}));
  EXPECT_EQ(noFolder.status, kExitSaveFailed);
  EXPECT_NE(
      noFolder.err.find("cannot create out/inc/MYAPP.inc: its folder out/inc/ does not exist"),
      std::string::npos)
      << noFolder.err;
  EXPECT_EQ(ReadFile("out/MYAPP.asm"), old.at("MYAPP.asm"));
  // The page file could have been created here, since its name is free; it must still be absent
  // after the failed save.
  EXPECT_FALSE(fs::exists("out/MYAPP-P02.asm"));
}

// Page files left under the page-file format that the dialog's setting (or
// the default) gives, where a save names them otherwise: a warning, and the
// old files stay; --strict refuses, --rename-companions carries the code over.
TEST(CliAppTest, PageFilesUnderAnotherFormatAreWarnedAboutAndStay) {
  ScopedTempDir folder;
  const Args two = With({"-p", "2", "-j", "MainMenu:0", "-j", "DrawScreen:1", "-o", "MYAPP.asm"});
  ASSERT_EQ(Invoke(two).status, kExitSuccess);
  const std::string code = "DrawScreen:\r\n ret\r\n";
  // The code goes below the prologue that the tool wrote, so the file is still known as the
  // header's own page file, now with content worth keeping.
  test::WriteFile("MYAPP-P01.asm", ReadFile("MYAPP-P01.asm") + code);
  Args other = two;
  // Page 1 is now called MYAPP_P1.asm, so the save no longer touches MYAPP-P01.asm and the code in
  // it would be left out of the new page file.
  other.insert(other.end(), {"--page-format", "%s_P%d.asm"});

  Args strict = other;
  strict.push_back("--strict");
  const Files before = FilesIn(folder.path());
  const Result refused = Invoke(strict);
  EXPECT_EQ(refused.status, kExitBadInput);
  EXPECT_NE(refused.err.find("MYAPP-P01.asm holds page code under a page-file format used before"),
            std::string::npos) << refused.err;
  EXPECT_EQ(FilesIn(folder.path()), before);

  const Result warned = Invoke(other);
  EXPECT_EQ(warned.status, kExitSuccess) << warned.err;
  EXPECT_EQ(warned.err,
            "quorvel-cli: warning: MYAPP-P01.asm holds page code under a page-file format used "
            "before; it stays as it is (--rename-companions carries it over to MYAPP_P1.asm)\n");
  EXPECT_EQ(ReadFile("MYAPP-P01.asm"), before.at("MYAPP-P01.asm"));
  EXPECT_TRUE(fs::exists("MYAPP_P1.asm"));

  // Removes what the run with the warning wrote, so the old page file is again the only one and
  // the new name is free for the code.
  fs::remove("MYAPP_P1.asm");
  Args carry = other;
  carry.push_back("--rename-companions");
  const Result carried = Invoke(carry);
  EXPECT_EQ(carried.status, kExitSuccess) << carried.err;
  EXPECT_FALSE(fs::exists("MYAPP-P01.asm"));
  // The end of the new file has to be the user's code; the prologue above it is not compared.
  EXPECT_EQ(ReadFile("MYAPP_P1.asm").substr(ReadFile("MYAPP_P1.asm").size() - code.size()), code);
}

// A header written by hand, with code below it: a save over it asks (status
// 1) and says what --keep-code would keep; --keep-code replaces the lines of
// its header alone, every other line kept byte for byte.
TEST(CliAppTest, KeepCodeReplacesOnlyTheLinesOfAHeaderWrittenByHand) {
  ScopedTempDir folder;
  // The code is added with LF and a tab, unlike the CRLF lines that the tool writes, so a change
  // of line ends would show.
  const std::string hand = test::ReadFixture("hand-written.asm");
  const std::string code = "MainMenu:\n\tret\n";
  test::WriteFile("MYAPP.asm", hand + code);
  const Args save = With({"--from", "MYAPP.asm", "--build", "2", "-o", "MYAPP.asm"});
  const Result asked = Invoke(save);
  EXPECT_EQ(asked.status, kExitSaveFailed);
  EXPECT_NE(asked.err.find("MYAPP.asm: it is a header that Quorvel did not write"),
            std::string::npos) << asked.err;
  EXPECT_NE(asked.err.find("or give --keep-code to replace only its header, lines 14 to "),
            std::string::npos) << asked.err;
  EXPECT_EQ(ReadFile("MYAPP.asm"), hand + code);

  Args keep = save;
  keep.push_back("--keep-code");
  const Result kept = Invoke(keep);
  ASSERT_EQ(kept.status, kExitSuccess) << kept.err;
  const std::string after = ReadFile("MYAPP.asm");
  // Everything before the first data line of the header. The build number and the header's form
  // change below this point.
  const std::string above = hand.substr(0, hand.find("\t.db\t$80"));
  EXPECT_EQ(after.substr(0, above.size()), above) << "the lines above the header are kept";
  EXPECT_EQ(after.substr(after.size() - code.size()), code) << "the code is kept";
  // The replaced lines take on the LF of the file around them, so the result does not mix line
  // ends.
  EXPECT_NE(after.find(" db 080h, 031h\n db 002h\n"), std::string::npos)
      << "the header in Quorvel's form, with the new build number, in the file's LF";
  HeaderModel model;
  std::string error;
  // The file now has foreign lines above and below the header, so it is read with the import and
  // not with ReadHeaderSource.
  ASSERT_TRUE(ImportHeaderSource(after, model, error)) << error;
  EXPECT_EQ(model.GetFieldValue(kFieldBuild), 2);
}

// Tells two kinds of page file apart by how they start: one with the tool's prologue gets a new
// prologue and keeps the code below it, one without is foreign and blocks the save until --force
// is given.
TEST(CliAppTest, PageFilesKeepTheirCodeAndForeignFilesNeedForce) {
  ScopedTempDir folder;
  ASSERT_EQ(Invoke(With({"-p", "3", "-j", "Menu:1", "-o", "MYAPP.asm"})).status, kExitSuccess);
  const std::string code = "Menu:\r\n ret\r\n";
  test::WriteFile("MYAPP-P01.asm", ReadFile("MYAPP-P01.asm") + code);
  ASSERT_EQ(Invoke(With({"-p", "3", "-j", "Menu:1", "-j", "Draw:2", "-o", "MYAPP.asm"})).status, kExitSuccess);
  // The label on page 2 has come in, so the prologue of page 1 gains a line for Draw, while Menu,
  // which lives on page 1, stays public.
  EXPECT_EQ(ReadFile("MYAPP-P01.asm"),
            " DEFINE PAGE1, SPACE=ROM\r\n SEGMENT PAGE1\r\n\r\n"
            " extern Draw\r\n public Menu\r\n\r\n" + code);

  test::WriteFile("MYAPP-P02.asm", code);  // written by hand, no prologue
  const Files before = FilesIn(folder.path());
  // The jump entries are left out on purpose: page 1 would get a shorter prologue, so the
  // unchanged files below also show that the acceptable page file was not rewritten.
  const Result refused = Invoke(With({"-p", "3", "--build", "2", "-o", "MYAPP.asm"}));
  EXPECT_EQ(refused.status, kExitSaveFailed);
  EXPECT_EQ(refused.err,
            "quorvel-cli: MYAPP-P02.asm: it does not start with a prologue that Quorvel writes "
            "for page 2\n"
            "quorvel-cli: this file is not the header's own; give --force to replace it, which "
            "discards its content; nothing written\n");
  EXPECT_EQ(FilesIn(folder.path()), before);

  const Result forced = Invoke(With({"-p", "3", "--build", "2", "--force", "-o", "MYAPP.asm"}));
  ASSERT_EQ(forced.status, kExitSuccess) << forced.err;
  EXPECT_EQ(ReadFile("MYAPP-P02.asm"),
            " DEFINE PAGE2, SPACE=ROM\r\n SEGMENT PAGE2\r\n\r\n\r\n");
  // With no jump entries the extern and public lines are gone, but the code that follows stays.
  EXPECT_EQ(ReadFile("MYAPP-P01.asm"),
            " DEFINE PAGE1, SPACE=ROM\r\n SEGMENT PAGE1\r\n\r\n\r\n" + code)
      << "--force keeps the code of page files Quorvel wrote";
}

// The table of saves over existing files that the save plan runs too: the
// same bytes on disk, the files listed on standard error, status 1 until the
// option that answers it is given.
TEST(CliAppTest, SavesOverExistingFilesLeaveTheBytesOfTheTable) {
  // A case gives the files before the save, the options and the result to expect; where an answer
  // is needed it also gives that option and the files after it.
  for (const test::ExistingFilesCase& c : test::ExistingFilesCases()) {
    ScopedTempDir folder;
    for (const auto& [name, bytes] : c.before) test::WriteFile(name, bytes);
    Args args = With(c.options);
    args.insert(args.end(), {"-o", "MYAPP.asm"});
    const Result result = Invoke(args);
    EXPECT_EQ(result.status, c.status == SaveStatus::kSaved ? kExitSuccess : kExitSaveFailed)
        << c.what << ": " << result.err;
    for (const std::string& name : c.listed)
      EXPECT_NE(result.err.find("quorvel-cli: " + name + ": "), std::string::npos)
          << c.what << ": " << result.err;
    for (const std::string& part : c.warnings)
      EXPECT_NE(result.err.find("quorvel-cli: warning: " + part), std::string::npos)
          << c.what << ": " << result.err;
    // Silence is required only for a plain save. A save with warnings has been checked for its
    // parts above.
    if (c.status == SaveStatus::kSaved && c.warnings.empty()) {
      EXPECT_EQ(result.err, "") << c.what;
    }
    // An empty map in the table means that the save must leave the files as they were.
    EXPECT_EQ(FilesIn(folder.path()), c.after.empty() ? c.before : c.after) << c.what;
    // No answer option in the table, so the case ends with the first run.
    if (*c.answer == '\0') continue;

    // The last two arguments are -o and its path, so the answer goes in just before them. The
    // second run starts from the files that the first one left.
    args.insert(args.end() - 2, c.answer);
    const Result answered = Invoke(args);
    EXPECT_EQ(answered.status, kExitSuccess) << c.what << ": " << answered.err;
    EXPECT_EQ(FilesIn(folder.path()), c.answered) << c.what;
  }
}

// --strict makes a warning of the save an error: status 2, nothing written.
TEST(CliAppTest, StrictRefusesASaveWithWarnings) {
  ScopedTempDir folder;
  ASSERT_EQ(Invoke(With({"-p", "3", "-j", "Third:2", "-o", "MYAPP.asm"})).status, kExitSuccess);
  const Files before = FilesIn(folder.path());
  // The entry Third sits on page 2, which no longer exists once the header has two pages, 0 and 1.
  // A plain save would warn about it.
  const Result strict = Invoke(With({"--from", "MYAPP.asm", "-p", "2", "--strict", "-o", "MYAPP.asm"}));
  EXPECT_EQ(strict.status, kExitBadInput);
  EXPECT_EQ(strict.err,
            "quorvel-cli: jump entry \"Third\" is on page 2, but the header has 2 pages (0 to 1)\n"
            "quorvel-cli: --strict refuses a save with warnings; nothing written\n");
  EXPECT_EQ(FilesIn(folder.path()), before);
}

TEST(CliAppTest, HelpAndVersion) {
  const Result help = Invoke({"--help"});
  EXPECT_EQ(help.status, kExitSuccess);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(help.out.rfind("Usage: quorvel-cli", 0), 0u);
  const Result version = Invoke({"--version"});
  EXPECT_EQ(version.status, kExitSuccess);
  EXPECT_EQ(version.out, std::string("quorvel-cli ") + kVersion + "\n");
}

// A run whose result got lost must not report success, not even for --help or --version.
TEST(CliAppTest, StandardOutputThatCannotBeWrittenExitsWithStatusOne) {
  for (const Args& args : {Args{"--help"}, Args{"--version"}, With({"--print", "source"})}) {
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);  // as a full disk leaves it
    // The third case shows up as --created in a failure, because With puts the date in front.
    EXPECT_EQ(RunCli(args, Settings(), std::nullopt, out, err), kExitSaveFailed) << args[0];
    EXPECT_EQ(err.str(), "quorvel-cli: cannot write to standard output\n") << args[0];
  }
}

}  // namespace
}  // namespace quorvel::cli

/*
 * Tests the command-line parser and the texts that describe its options. Two tests pass argument
 * lists to ParseCommandLine and compare the filled CommandLine, or the start of the error message,
 * with what the case expects. The other three take the table from Options() as the reference and
 * look for its names in the help text, the manual page and two shell completion files. LongNames
 * and LongOptionsIn both return names with the leading "--", so a set from the table compares
 * directly with one collected from a text. An option added to the table has to appear in all these
 * texts before the tests pass.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "settings/Settings.h"

namespace quorvel::cli {
namespace {

using Args = std::vector<std::string>;

// Serves the failure messages only. Nothing is quoted, so {"-n", "A B"} and {"-n", "A", "B"} print
// alike.
std::string Shown(const Args& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

std::set<std::string> LongNames() {
  std::set<std::string> names;
  for (const Option& option : Options()) names.insert(std::string("--") + option.longName);
  return names;
}

// Every "--word" in text.
std::set<std::string> LongOptionsIn(const std::string& text) {
  // At least two letters must follow the dashes and the last character must be a letter:
  // "--name=DEMO" yields "--name", "--jump-table-format" is taken whole, and a bare "--" yields
  // nothing.
  static const std::regex kLong("--[a-z][a-z-]*[a-z]");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kLong); it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

std::string ReadSource(const std::string& path) {
  return test::ReadFile(std::string(QUORVEL_SOURCE_DIR) + "/" + path);
}

TEST(CommandLineTest, AcceptsTheUsualForms) {
  CommandLine line;
  std::string error;
  // An error in the middle of a bundle must not leave getopt_long's scan half
  // done for the next command line.
  ASSERT_FALSE(ParseCommandLine({"-xn", "A"}, line, error));

  // An abbreviation counts when one option fits, so "--bu" is --build, while "--jump" is an exact
  // name although --jump-table-format starts with it too. A repeated option replaces or collects:
  // build ends as "7" after 5, 6 and 7, but jumps keeps A:0, B:2 and C:1 in order. A needed value
  // is taken even when it starts with a dash, as in "--name --x".
  const struct {
    Args args;
    void (*expect)(CommandLine&);  // the fields that the arguments set
  } cases[] = {
      {{}, [](CommandLine&) {}},
      {{"-n", "DEMO"}, [](CommandLine& l) { l.name = "DEMO"; }},
      {{"-nDEMO"}, [](CommandLine& l) { l.name = "DEMO"; }},
      {{"--name", "DEMO"}, [](CommandLine& l) { l.name = "DEMO"; }},
      {{"--name=DEMO"}, [](CommandLine& l) { l.name = "DEMO"; }},
      {{"--na", "DEMO"}, [](CommandLine& l) { l.name = "DEMO"; }},
      {{"--na=DEMO"}, [](CommandLine& l) { l.name = "DEMO"; }},
      {{"-hnX"}, [](CommandLine& l) { l.help = true; l.name = "X"; }},
      {{"--build", "5", "--build=6", "--bu", "7"}, [](CommandLine& l) { l.build = "7"; }},
      {{"-j", "A:0", "--jump", "B:2", "--jump=C:1", "--jump-t", "%s.inc"},
       [](CommandLine& l) { l.jumps = {"A:0", "B:2", "C:1"}; l.jumpTableFormat = "%s.inc"; }},
      {{"--no-s", "--clear-jumps", "--vers"},
       [](CommandLine& l) { l.noSettings = l.clearJumps = l.version = true; }},
      {{"--from", "-", "-o", "x.asm", "--"}, [](CommandLine& l) { l.from = "-"; l.output = "x.asm"; }},
      {{"--name", "--x", "--include=", "-k", "-1"},
       [](CommandLine& l) { l.name = "--x"; l.includeFile = ""; l.key = "-1"; }},
      {{"-p2", "--print", "summary", "--splash=on"},
       [](CommandLine& l) { l.pages = "2"; l.print = "summary"; l.splash = "on"; }},
  };
  for (const auto& c : cases) {
    // line outlives the case, so it goes back to its defaults first. expected starts from the same
    // defaults, which makes the comparison fail as well when parsing touches a field the case does
    // not name.
    line = CommandLine();
    CommandLine expected;
    c.expect(expected);
    ASSERT_TRUE(ParseCommandLine(c.args, line, error)) << Shown(c.args) << ": " << error;
    EXPECT_TRUE(line == expected) << Shown(c.args);
  }
}

TEST(CommandLineTest, RefusesUnknownAndAmbiguousOptionsBadValuesAndOperands) {
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"--colour", "red"}, "unknown option \"--colour\""},
      {{"--colour=red"}, "unknown option \"--colour\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"-hx"}, "unknown option \"-x\""},
      {{"--ju", "A:1"}, "ambiguous option \"--ju\": it could be --jump or --jump-table-format"},
      {{"--p=2"}, "ambiguous option \"--p\": it could be --pages, --page-format or --print"},
      {{"--help=yes"}, "option --help takes no value"},
      {{"--cl=1"}, "option --clear-jumps takes no value"},
      {{"--name"}, "option --name needs a value"},
      {{"-p", "2", "--na"}, "option --name needs a value"},
      {{"-o"}, "option -o needs a value"},
      {{"MYAPP.asm"}, "unexpected argument \"MYAPP.asm\"; every value follows its option"},
      {{"-"}, "unexpected argument \"-\""},
      {{"-o", "x.asm", "--", "-p", "2"}, "unexpected argument \"-p\""},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, line, error)) << Shown(c.args);
    // rfind from position 0 tests for a prefix, so a case may give just the start of a message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << Shown(c.args) << ": " << error;
  }
}

TEST(CommandLineTest, HelpListsEveryOptionWithItsDefault) {
  Settings settings;
  settings.includeFile = "ovalin.inc";
  settings.lastDevKey = "0102";
  const std::string help = HelpText(settings);
  for (const char* shown : {"now \"0102\"", "now \"ovalin.inc\"", "now \"%s-JumpTable.inc\"",
                            "now \"%s-P%02d.asm\"", "SOURCE_DATE_EPOCH", "QUORVEL_NO_SETTINGS"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown;

  // Each option's entry, from its line to the next option's, names it as the
  // table does and gives its default.
  std::istringstream lines(help);
  // An entry is the option's own line plus the deeper-indented lines after it, joined by spaces. A
  // heading pushes an empty entry, so that indented text below it is not added to the last option
  // and cannot supply a missing "(default".
  std::vector<std::string> entries;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    if (indent <= 6 && line[indent] == '-') entries.push_back(line);
    else if (indent > 6 && !entries.empty()) entries.back() += " " + line;
    else entries.push_back("");  // a heading or the closing text
  }
  for (const Option& option : Options()) {
    // "  -n, " is six characters wide, so an option without a short name is padded with six
    // spaces. Both forms stay within the indent limit of 6 used above.
    std::string names = option.shortName != 0 ? std::string("  -") + option.shortName + ", " : "      ";
    names += std::string("--") + option.longName;
    if (option.valueName != nullptr) names += std::string(" ") + option.valueName;
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
      // The space after the names keeps --jump from matching the entry of --jump-table-format. It
      // is also there when the description starts on the next line, because the lines were joined
      // with one.
      return e.rfind(names + " ", 0) == 0;
    });
    ASSERT_NE(entry, entries.end()) << names;
    if (option.longName != std::string("help") && option.longName != std::string("version")) {
      EXPECT_TRUE(entry->find("(default") != std::string::npos ||
                  entry->find("(required") != std::string::npos)
          << *entry;
    }
  }
}

// The manual page's OPTIONS section has one entry per option of the table,
// with the same short name, and a value exactly where the option takes one.
TEST(CommandLineTest, TheManualPageDescribesTheOptionsOfTheTable) {
  std::string page = ReadSource("res/man/quorvel-cli.1");
  page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
  const std::size_t begin = page.find(".SH OPTIONS\n");
  // Searching from begin + 1 passes over the section's own heading. If OPTIONS is the last
  // section, end is npos and the substr below runs to the end of the page.
  const std::size_t end = page.find("\n.SH ", begin + 1);
  ASSERT_NE(begin, std::string::npos);
  std::istringstream section(page.substr(begin, end - begin));
  std::set<std::string> described;
  // previous is updated in the loop header, so it also advances on continue. Only the line right
  // after a .TP macro, the one that names the option, is examined.
  for (std::string line, previous; std::getline(section, line); previous = line) {
    if (previous != ".TP") continue;
    const std::set<std::string> names = LongOptionsIn(line);
    ASSERT_EQ(names.size(), 1u) << line;
    const std::string name = *names.begin();
    described.insert(name);
    const auto option = std::find_if(Options().begin(), Options().end(), [&](const Option& o) {
      return name == std::string("--") + o.longName;
    });
    if (option == Options().end()) continue;  // the comparison below names it
    std::smatch shortName;
    const bool hasShort = std::regex_search(line, shortName, std::regex("(^| )-([a-z])( |$)"));
    EXPECT_EQ(hasShort ? shortName[2].str()[0] : 0, option->shortName) << line;
    // What is left after the macro, the names and the separators is the value.
    const std::string rest = std::regex_replace(line, std::regex(R"(^\.[A-Z]+ |--?[a-z-]+|", "| |")"), "");
    EXPECT_EQ(!rest.empty(), option->valueName != nullptr) << line;
  }
  EXPECT_EQ(described, LongNames());
}

TEST(CommandLineTest, TheShellCompletionsOfferTheOptionsOfTheTable) {
  for (const char* file : {"res/completion/quorvel-cli", "res/completion/_quorvel-cli"}) {
    const std::string text = ReadSource(file);
    ASSERT_FALSE(text.empty()) << file;
    EXPECT_EQ(LongOptionsIn(text), LongNames()) << file;
    for (const Option& option : Options()) {
      if (option.shortName == 0) continue;
      // The word boundary keeps -n from being found at the start of --name, where a letter follows
      // the n.
      EXPECT_TRUE(std::regex_search(text, std::regex(std::string("-") + option.shortName + "\\b")))
          << file << ": -" << option.shortName;
    }
  }
}

}  // namespace
}  // namespace quorvel::cli

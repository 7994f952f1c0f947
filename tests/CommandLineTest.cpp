#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/StoredSettings.h"

namespace quorvel::cli {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, ReadsLongShortAndInlineValues) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"-n", "DEMO", "--key=0102", "-p", "3", "--build", "5", "--build=6",
                                "-j", "A:0", "--jump", "B:2", "--jump=C:1", "--clear-jumps", "-o",
                                "out/DEMO.asm", "--splash", "on", "--print=summary"},
                               line, error))
      << error;
  EXPECT_EQ(line.name, "DEMO");
  EXPECT_EQ(line.key, "0102");
  EXPECT_EQ(line.pages, "3");
  EXPECT_EQ(line.build, "6") << "the last value wins";
  EXPECT_EQ(line.jumps, (std::vector<std::string>{"A:0", "B:2", "C:1"})) << "jumps add up in order";
  EXPECT_TRUE(line.clearJumps);
  EXPECT_EQ(line.output, "out/DEMO.asm");
  EXPECT_EQ(line.splash, "on");
  EXPECT_EQ(line.print, "summary");
  EXPECT_FALSE(line.revision.has_value());
  EXPECT_FALSE(line.help);
}

TEST(CommandLineTest, AValueMayLookLikeAnOptionOrBeEmpty) {
  CommandLine line;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--name", "--x", "--include="}, line, error)) << error;
  EXPECT_EQ(line.name, "--x");
  EXPECT_EQ(line.includeFile, "");
}

TEST(CommandLineTest, RefusesUnknownOptionsMissingValuesAndStrayArguments) {
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"--colour", "red"}, "unknown option \"--colour\""},
      {{"--colour=red"}, "unknown option \"--colour\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"--help=yes"}, "option --help takes no value"},
      {{"--name"}, "option --name needs a value"},
      {{"-o"}, "option -o needs a value"},
      {{"MYAPP.asm"}, "unexpected argument \"MYAPP.asm\""},
      {{"-"}, "unexpected argument \"-\""},
      {{"-nDEMO"}, "unexpected argument \"-nDEMO\""},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, line, error)) << c.args[0];
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.args[0] << ": " << error;
  }
}

TEST(CommandLineTest, HelpListsEveryOptionWithItsDefault) {
  StoredSettings settings;
  settings.includeFile = "ovalin.inc";
  settings.lastDevKey = "0102";
  const std::string help = HelpText(settings);
  for (const char* option :
       {"--name", "--key", "--pages", "--revision", "--build", "--expiration", "--overuse", "--splash",
        "--max-hardware", "--basecode", "--jump", "--clear-jumps", "--created", "--from", "--include",
        "--jump-table-format", "--page-format", "--output", "--print", "--help", "--version",
        "SOURCE_DATE_EPOCH"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
  for (const char* fallback :
       {"(default: MYAPP)", "now \"0102\"", "now \"ovalin.inc\"", "now \"%s-JumpTable.inc\"",
        "now \"%s-P%02d.asm\"", "(default: 1)", "(default: off)"})
    EXPECT_NE(help.find(fallback), std::string::npos) << fallback;

  // Each option's entry, from its line to the next option's, gives its default.
  std::istringstream lines(help);
  std::vector<std::string> entries;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos) continue;
    if (indent <= 6 && line[indent] == '-') entries.push_back(line);
    else if (indent > 6 && !entries.empty()) entries.back() += " " + line;
    else entries.push_back("");  // a heading or the closing text
  }
  ASSERT_GE(entries.size(), 20u);
  for (const std::string& entry : entries) {
    if (entry.empty() || entry.find("--help") != std::string::npos ||
        entry.find("--version") != std::string::npos)
      continue;
    EXPECT_NE(entry.find("(default"), std::string::npos) << entry;
  }
}

}  // namespace
}  // namespace quorvel::cli

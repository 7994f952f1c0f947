#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace quorvel {
struct Settings;
}

namespace quorvel::cli {

// The options as given; values stay text until the program reads them.
// An option given twice keeps the last value, except --jump, which adds up.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool clearJumps = false;              // drop the entries read with --from
  bool noSettings = false;              // the built-in defaults instead of the dialog's settings
  bool force = false;                   // replace foreign files; leave page code under old names
  bool renameCompanions = false;        // carry page code under old names over to the new ones
  bool keepCode = false;                // over a header Quorvel did not write: replace its header lines only
  bool strict = false;                  // a jump label that may not assemble is an error
  std::optional<std::string> name;
  std::optional<std::string> key;
  std::optional<std::string> pages;
  std::optional<std::string> revision;
  std::optional<std::string> build;
  std::optional<std::string> expiration;
  std::optional<std::string> overuse;
  std::optional<std::string> splash;    // "on" or "off"
  std::optional<std::string> maxHardware;
  std::optional<std::string> basecode;
  std::optional<std::string> includeFile;
  std::optional<std::string> jumpTableFormat;
  std::optional<std::string> pageFormat;
  std::optional<std::string> created;
  std::optional<std::string> from;      // "-" is standard input
  std::optional<std::string> output;
  std::optional<std::string> print;     // "source" or "summary"
  std::vector<std::string> jumps;       // LABEL:PAGE, in the order given

  bool operator==(const CommandLine&) const = default;
};

// Where an option puts what it is given: a flag is set, a value replaces the
// one before it, a list takes every value in order.
using OptionTarget = std::variant<bool CommandLine::*, std::optional<std::string> CommandLine::*,
                                  std::vector<std::string> CommandLine::*>;

// One option of quorvel-cli. The parser, --help, the manual page and the
// shell completions all follow the table of these; adding an option is one
// entry there and its field in CommandLine.
struct Option {
  const char* longName;   // without the leading "--"
  char shortName;         // 0 for none
  const char* valueName;  // the value's placeholder in --help; nullptr for a flag
  const char* heading;    // the --help section it is listed under; "" for none
  const char* help;       // what it does, then its default; "{}" stands for the setting's value
  OptionTarget target;
  const std::string Settings::*setting = nullptr;  // the setting that gives its default
};

// Every option, in the order that --help lists them.
std::span<const Option> Options();

// Fills line from the arguments after the program name, by the usual rules:
// "--name=X" or "--name X", a long name shortened to a unique prefix, "-nX"
// or "-n X", flags bundled ("-h"), "--" ends the options. Returns false with a
// message in error for an unknown or ambiguous option, a missing or
// unexpected value, or an argument that belongs to no option (the program
// takes no operands). Uses getopt_long, so it is not reentrant.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error);

// The two forms of a run, as --help and a run without -o or --print show them.
std::string UsageText();

// The --help text: every option with its default, the settings' values shown.
std::string HelpText(const Settings& settings);

}  // namespace quorvel::cli

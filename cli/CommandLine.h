#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvel::cli {

struct StoredSettings;

// The options as given; values stay text until the program reads them.
// An option given twice keeps the last value, except --jump, which adds up.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool clearJumps = false;              // drop the entries read with --from
  bool force = false;                   // replace page and include files Quorvel did not write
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
  std::optional<std::string> from;
  std::optional<std::string> output;
  std::optional<std::string> print;     // "source" or "summary"
  std::vector<std::string> jumps;       // LABEL:PAGE, in the order given
};

// Fills line from the arguments after the program name. Returns false with a
// message in error for an unknown option, a missing value or a stray argument.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error);

// The --help text: every option with its default, the settings' values shown.
std::string HelpText(const StoredSettings& settings);

}  // namespace quorvel::cli

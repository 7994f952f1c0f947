// quorvel-cli: generates the header files without the dialog, for builds.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "settings/Settings.h"

namespace {

// The value of the environment variable name, when it is set and not empty.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // QUORVEL_NO_SETTINGS (any value but 0) does what --no-settings does, for a
  // whole build at once.
  std::optional<quorvel::Settings> settings;
  if (Variable("QUORVEL_NO_SETTINGS").value_or("0") == "0") settings = quorvel::ReadSettings();
  return quorvel::cli::RunCli(args, settings, Variable("SOURCE_DATE_EPOCH"), std::cout, std::cerr);
}

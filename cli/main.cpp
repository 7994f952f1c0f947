// quorvel-cli: generates the header files without the dialog, for builds.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "cli/StoredSettings.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> sourceDateEpoch;
  if (const char* value = std::getenv("SOURCE_DATE_EPOCH")) sourceDateEpoch = value;
  return quorvel::cli::RunCli(args, quorvel::cli::ReadStoredSettings(), sourceDateEpoch, std::cout,
                              std::cerr);
}

#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "settings/Settings.h"

namespace quorvel::cli {

// Exit statuses of the program.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitSaveFailed = 1;  // files could not be written
inline constexpr int kExitBadInput = 2;    // nothing was written

// Runs the program on the arguments after its name: builds the header from
// the defaults (or --from), the settings and the options, then prints it or
// saves it through the save plan (output/SavePlan.h), with the companion
// files beside the header source. settings are the dialog's stored settings,
// or none when the environment asks for the built-in defaults (as
// --no-settings does). sourceDateEpoch is the value of SOURCE_DATE_EPOCH when
// it is set. Messages go to err. Returns the exit status.
int RunCli(const std::vector<std::string>& args, const std::optional<Settings>& settings,
           const std::optional<std::string>& sourceDateEpoch, std::ostream& out, std::ostream& err);

}  // namespace quorvel::cli

#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>
#include <string>

#include "cli/CliApp.h"
#include "settings/Settings.h"

namespace quorvel::cli {
namespace {

// A whole run without files: options read, the model built, the source printed.
void BM_RunCliPrintSource(benchmark::State& state) {
  const Settings settings;
  const std::optional<std::string> epoch = "1019779200";
  for (auto _ : state) {
    std::ostringstream out, err;
    benchmark::DoNotOptimize(RunCli({"--name", "DEMO", "--pages", "16", "--build", "7", "--basecode",
                                     "1.13", "--jump", "Menu:0", "--jump", "Draw:15", "--print",
                                     "source"},
                                    settings, epoch, out, err));
  }
}
BENCHMARK(BM_RunCliPrintSource)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel::cli

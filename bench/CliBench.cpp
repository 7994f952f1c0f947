#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>
#include <string>

#include "bench/LargestModel.h"
#include "cli/CliApp.h"
#include "cli/HeaderSourceReader.h"
#include "cli/StoredSettings.h"
#include "model/HeaderModel.h"

namespace quorvel::cli {
namespace {

// The header source of the largest model.
std::string LargestSource() {
  HeaderModel model = bench::MakeLargestModel();
  std::string text;
  model.WriteHeaderSource(text);
  return text;
}

// Decoding and the check that the model writes the same text again.
void BM_ReadHeaderSourceLargest(benchmark::State& state) {
  const std::string text = LargestSource();
  for (auto _ : state) {
    HeaderModel model;
    model.SetJumpTableFileFormat("%s-JumpTable.inc");
    std::string error;
    benchmark::DoNotOptimize(ReadHeaderSource(text, model, error));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadHeaderSourceLargest)->Unit(benchmark::kMicrosecond);

// A whole run without files: options read, the model built, the source printed.
void BM_RunCliPrintSource(benchmark::State& state) {
  const StoredSettings settings;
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

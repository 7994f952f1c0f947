#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/LargestModel.h"
#include "model/HeaderModel.h"
#include "output/HeaderImport.h"
#include "output/HeaderSourceReader.h"
#include "output/FileSystem.h"
#include "output/SavePlan.h"
#include "output/SaveTransaction.h"

namespace quorvel {
namespace {

// A fresh folder that is the current directory while the object lives.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~BenchFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

void BM_WriteHeaderSourceDefault(benchmark::State& state) {
  HeaderModel model;
  std::string out;
  for (auto _ : state) {
    model.WriteHeaderSource(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_WriteHeaderSourceDefault);

void BM_WriteHeaderSourceLargest(benchmark::State& state) {
  HeaderModel model = bench::MakeLargestModel();
  std::string out;
  for (auto _ : state) {
    model.WriteHeaderSource(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_WriteHeaderSourceLargest);

// Decoding and the check that the model writes the same text again.
void BM_ReadHeaderSourceLargest(benchmark::State& state) {
  HeaderModel largest = bench::MakeLargestModel();
  std::string text;
  largest.WriteHeaderSource(text);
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

// The largest header as a person writes it (tabs, .db, LF line ends, a
// comment on every data line), opened as File > Open and --from open it:
// Quorvel's layout tried first, then the import.
void BM_ImportHeaderSourceLargest(benchmark::State& state) {
  HeaderModel largest = bench::MakeLargestModel();
  std::string quorvel;
  largest.WriteHeaderSource(quorvel);
  std::string text;
  for (std::size_t at = 0; at < quorvel.size();) {
    const std::size_t end = quorvel.find("\r\n", at);
    std::string line = quorvel.substr(at, end - at);
    at = end + 2;
    if (line.rfind(" db ", 0) == 0) line = "\t.db\t" + line.substr(4) + "\t; header";
    text += line + "\n";
  }
  for (auto _ : state) {
    HeaderModel model;
    model.SetJumpTableFileFormat("%s-JumpTable.inc");
    std::string error;
    OpenedHeader opened;
    if (!ReadOrImportHeaderSource(text, model, error, &opened) ||
        opened.origin != HeaderOrigin::kImported)
      state.SkipWithError(error.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ImportHeaderSourceLargest)->Unit(benchmark::kMicrosecond);

// The save both front ends make, over files that an earlier save left: the
// folder's save lock taken, every target checked, the include and page files
// read (a page file keeps the code below its prologue), all 17 staged and
// flushed, each examined again for a change by another program and renamed
// into place, the lock released. Each round renames the first jump entry,
// which every one of the 17 files names, so that none is left as it was.
void BM_SaveFilesLargest(benchmark::State& state) {
  BenchFolder folder;
  HeaderModel models[2] = {bench::MakeLargestModel(), bench::MakeLargestModel()};
  models[1].ReplaceJumpEntry(0, "Renamed", 0);
  DiskFileSystem disk;
  int round = 0;
  for (auto _ : state) {
    HeaderModel& model = models[round++ % 2];
    const SaveResult result = SavePlannedFiles(PlanSave(model, "MYAPP.asm", ""), disk, SaveChoices());
    if (result.status != SaveStatus::kSaved || !result.upToDate.empty())
      state.SkipWithError(result.message.c_str());
  }
  state.counters["files"] = 17;
}
BENCHMARK(BM_SaveFilesLargest)->Unit(benchmark::kMicrosecond);

// The same 17 files' bytes written in place with open, write, fsync and close
// only: what the file system costs without rendering, checks, reads and renames.
void BM_PlainWriteLargest(benchmark::State& state) {
  BenchFolder folder;
  HeaderModel model = bench::MakeLargestModel();
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("MYAPP.asm", std::string());
  model.WriteHeaderSource(files.back().second);
  files.emplace_back(model.BuildFileName(model.jumpTableFileFormat, 0), std::string());
  model.WriteJumpTableInclude(files.back().second);
  for (int page = 1; page < 16; ++page) {
    files.emplace_back(model.BuildFileName(model.pageFileFormat, page), std::string());
    model.WritePagePrologue(files.back().second, page);
  }
  for (auto _ : state) {
    for (const auto& [name, bytes] : files) {
      const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      const bool written =
          file >= 0 &&
          ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
          ::fsync(file) == 0;
      if (!written) {
        state.SkipWithError("plain write failed");
      }
      if (file >= 0) ::close(file);
    }
  }
  state.counters["files"] = 17;
}
BENCHMARK(BM_PlainWriteLargest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvel

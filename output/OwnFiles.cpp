#include "output/OwnFiles.h"

#include <algorithm>

#include "model/HeaderModel.h"
#include "output/HeaderImport.h"
#include "output/HeaderSourceReader.h"
#include "output/SavePlan.h"

namespace quorvel {
namespace {

// The 1-based number of the line that starts at or holds offset pos of text.
int LineAt(const std::string& text, std::size_t pos) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

// True when the lines a bounded import keeps above the header (its include
// lines and page-0 prologue) were written for a header that differs from the
// new one in what they state: the include file, the page count, the labels.
bool KeptLinesMayBeStale(const HeaderModel& read, const std::string& headerSource) {
  HeaderModel written;
  std::string error;
  if (!ReadHeaderSource(headerSource, written, error)) return true;
  bool same = read.includeFile == written.includeFile &&
              read.GetFieldValue(kFieldPages) == written.GetFieldValue(kFieldPages) &&
              read.jumpCount == written.jumpCount;
  for (std::uint32_t i = 0; same && i < read.jumpCount; ++i) {
    same = read.jumpEntries[i].label == written.jumpEntries[i].label &&
           read.jumpEntries[i].page == written.jumpEntries[i].page;
  }
  return !same;
}

}  // namespace

std::string FindOwnPart(const PlannedFile& planned, const std::string& bytes, HeaderModel* header,
                    std::size_t& end, TextForm& form) {
  form = FormOf(bytes);
  switch (planned.kind) {
    case PlannedFileKind::kHeaderSource: {
      HeaderSourceText parts;
      std::string error;
      if (header == nullptr || !ReadHeaderSource(bytes, *header, error, true, &parts))
        return "it is not a header source that Quorvel wrote (" + error + ")";
      form = parts.form;
      end = bytes.size() - parts.code.size();
      return std::string();
    }
    case PlannedFileKind::kJumpTableInclude:
      end = bytes.size();
      return IsGeneratedJumpTableInclude(bytes)
                 ? std::string()
                 : "it is not a jump-table include file that Quorvel wrote";
    case PlannedFileKind::kPageFile:
      break;
  }
  end = GeneratedPrologueLength(bytes, planned.page, nullptr);
  return end != std::string::npos ? std::string()
                                  : "it does not start with a prologue that Quorvel writes for "
                                    "page " + std::to_string(planned.page);
}

bool JudgeImportedHeader(const std::string& bytes, const PlannedFile& planned, const SavePlan& plan,
                         bool keep, ImportedHeader& imported, std::string& text,
                         std::string& warning) {
  HeaderModel read;
  read.SetJumpTableFileFormat(plan.jumpTableFileFormat);
  read.SetPageFileFormat(plan.pageFileFormat);
  HeaderImport import;
  std::string error;
  imported = ImportedHeader();
  if (!ImportHeaderSource(bytes, read, error, true, &import)) return false;
  imported.found = true;
  imported.bounded = import.bounded;
  imported.whyNotBounded = import.unbounded;
  if (!import.bounded) return false;
  imported.firstLine = LineAt(bytes, import.begin);
  imported.lastLine = LineAt(bytes, import.end - 1);
  imported.commentLines = static_cast<int>(import.commentLines);
  if (!keep) return false;
  text = ReplaceImportedHeader(bytes, import, planned.text);
  if (KeptLinesMayBeStale(read, planned.text)) {
    warning = "the lines kept above the header in " + planned.name +
              " (include lines, the page-0 prologue) were written for the header as it was, and "
              "the include file, the page count or the jump table has changed since: check them";
  }
  return true;
}

}  // namespace quorvel

#include "output/SavePlan.h"

#include <filesystem>

#include "model/HeaderModel.h"

namespace quorvel {

std::string CompanionName(const HeaderModel& model, PlannedFileKind kind, int page,
                          const std::string& folder) {
  const std::string name =
      kind == PlannedFileKind::kJumpTableInclude
          ? model.BuildFileName(model.jumpTableFileFormat, 0)
          : model.BuildFileName(model.pageFileFormat, page);
  // A format that names no file gives no name at all, not the bare folder;
  // one that names an absolute path keeps it.
  return name.empty() || std::filesystem::path(name).is_absolute() ? name : folder + name;
}

SavePlan PlanSave(HeaderModel& model, const std::string& path, const std::string& folder) {
  SavePlan plan;
  plan.folder = folder;
  plan.jumpTableFileFormat = model.jumpTableFileFormat;
  plan.pageFileFormat = model.pageFileFormat;
  PlannedFile header;
  header.name = path;
  model.WriteHeaderSource(header.text);  // also sets byteCount for the include file
  plan.files.push_back(std::move(header));

  const std::int32_t pages = model.GetFieldValue(kFieldPages);
  plan.pages = pages;
  for (std::uint32_t i = 0; i < model.jumpCount; ++i) {
    const JumpEntry& entry = model.jumpEntries[i];
    if (entry.label.empty() || entry.page < pages) continue;
    plan.warnings.push_back("jump entry \"" + entry.label + "\" is on page " +
                            std::to_string(entry.page) + ", but the header has " +
                            PageRange(pages));
  }
  if (pages >= 2) {
    PlannedFile include;
    include.kind = PlannedFileKind::kJumpTableInclude;
    include.name = CompanionName(model, include.kind, 0, folder);
    model.WriteJumpTableInclude(include.text);
    plan.files.push_back(std::move(include));
  }
  for (std::int32_t page = 1; page < static_cast<std::int32_t>(kMaxPages); ++page) {
    PlannedFile file;
    file.kind = PlannedFileKind::kPageFile;
    file.page = page;
    file.name = CompanionName(model, file.kind, page, folder);
    if (page >= pages) {
      plan.laterPages.push_back(std::move(file));
      continue;
    }
    model.WritePagePrologue(file.text, page);
    plan.files.push_back(std::move(file));
  }
  return plan;
}

}  // namespace quorvel

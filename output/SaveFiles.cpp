/*
 * Plans the model's files and writes them to disk under the save lock.
 */
#include "model/HeaderModel.h"

#include "output/FileOutput.h"
#include "output/SavePlan.h"

namespace quorvel {

bool HeaderModel::SaveFiles(const std::string& path) {
  DiskFileOutput disk;
  // The result's message and warnings are dropped here, so false comes without a reason.
  return SavePlannedFiles(PlanSave(*this, path, ""), disk, SaveChoices()).status ==
         SaveStatus::kSaved;
}

}  // namespace quorvel

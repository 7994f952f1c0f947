#include "model/HeaderModel.h"

#include "output/FileSystem.h"
#include "output/SavePlan.h"
#include "output/SaveTransaction.h"

namespace quorvel {

bool HeaderModel::SaveFiles(const std::string& path) {
  DiskFileSystem disk;
  return SavePlannedFiles(PlanSave(*this, path, ""), disk, SaveChoices()).status ==
         SaveStatus::kSaved;
}

}  // namespace quorvel

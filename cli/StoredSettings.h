#pragma once

#include <string>

namespace quorvel::cli {

// The dialog's per-user settings, read only: the program never writes them.
struct StoredSettings {
  std::string includeFile = "zentrix.inc";        // "IncludeFile"
  std::string jumpTableFormat = "%s-JumpTable.inc";  // "MPIFormat"
  std::string pageFormat = "%s-P%02d.asm";         // "PageFormat"
  std::string lastDevKey = "0104";                // "LastDevKey"
};

// Reads group "Settings" of the store the dialog uses (organisation "Calmora",
// application "quorvel"); an absent key keeps its default.
StoredSettings ReadStoredSettings();

}  // namespace quorvel::cli

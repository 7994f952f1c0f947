#pragma once

#include <string>

#include "model/FileNameFormat.h"

namespace quorvel::cli {

// The dialog's per-user settings, read only: the program never writes them.
struct StoredSettings {
  std::string includeFile = kDefaultIncludeFile;  // "IncludeFile"
  std::string jumpTableFormat = kDefaultJumpTableFileFormat;  // "MPIFormat"
  std::string pageFormat = kDefaultPageFileFormat;            // "PageFormat"
  std::string lastDevKey = "0104";                // "LastDevKey"
};

// Reads group "Settings" as the dialog reads it from its store (organisation "Calmora",
// application "quorvel"): an absent key keeps its default, a stored developer
// key goes through the key field's rule (MapDeveloperKey).
StoredSettings ReadStoredSettings();

}  // namespace quorvel::cli

#pragma once

// The settings the Preferences dialog edits, as the settings store holds them:
// texts exactly as typed, which need not be usable (the dialog says so). A
// default-constructed one holds the defaults of absent keys.

#include <QString>

#include "model/FileNameFormat.h"

namespace quorvel {

struct Preferences {
  QString includeFile = QString::fromLatin1(kDefaultIncludeFile);           // "IncludeFile"
  QString jumpTableFileFormat = QString::fromLatin1(kDefaultJumpTableFileFormat);  // "MPIFormat"
  QString pageFileFormat = QString::fromLatin1(kDefaultPageFileFormat);     // "PageFormat"

  bool operator==(const Preferences&) const = default;
};

}  // namespace quorvel

#pragma once

// The per-user settings that the dialog and quorvel-cli share: each one's key
// in section "Settings" of the store (SettingsStore.h), its default, which an
// absent key gives, and how its text is read and written. The texts are the
// model's single-byte Latin-1 texts: a stored character that Latin-1 cannot
// hold reads as '?'. A default is never written.
//
//   Settings stored = ReadSettings();
//   ApplyPreferences(stored, model);
//   model.SetDeveloperKey(stored.lastDevKey);
//   ...
//   WriteChangedPreferences(stored, edited);   // only the values the user changed
//   WriteLastDevKey(key);
//
// A new setting that the Preferences dialog edits is a member of Preferences
// and a row of the key table in Settings.cpp.

#include <string>

#include "model/FileNameFormat.h"

namespace quorvel {

class HeaderModel;

inline constexpr const char* kDefaultDeveloperKey = "0104";

// The settings the Preferences dialog edits, each the text as stored, which
// need not be usable (the model takes its default instead of an unusable
// one). A default-constructed one holds the defaults.
struct Preferences {
  std::string includeFile = kDefaultIncludeFile;                  // "IncludeFile"
  std::string jumpTableFileFormat = kDefaultJumpTableFileFormat;  // "MPIFormat"
  std::string pageFileFormat = kDefaultPageFileFormat;            // "PageFormat"

  bool operator==(const Preferences&) const = default;
};

// Every setting: the preferences and the developer key the dialog was last
// closed with.
struct Settings : Preferences {
  // "LastDevKey", as the Developer Key field takes a typed key (MapDeveloperKey).
  std::string lastDevKey = kDefaultDeveloperKey;
};

// Every setting as stored; an absent key gives its default. Writes nothing.
Settings ReadSettings();

// Hands every preference to the model.
void ApplyPreferences(const Preferences& values, HeaderModel& model);
// Hands the model only the values that differ from applied, the values last
// handed to it, so that the model keeps what a header opened from a file set.
void ApplyChangedPreferences(const Preferences& applied, const Preferences& values,
                             HeaderModel& model);

// Stores, exactly, each value that differs from stored; false when the store
// could not be written.
bool WriteChangedPreferences(const Preferences& stored, const Preferences& values);
// Stores the developer key; false when the store could not be written.
bool WriteLastDevKey(const std::string& key);

}  // namespace quorvel

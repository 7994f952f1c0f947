#pragma once

// The per-user settings that the dialog and quorvel-cli share: each one's key
// in section "Settings" of the store (SettingsStore.h), its default, which an
// absent key gives, and how its text is read and written. The texts are the
// model's single-byte Latin-1 texts. A stored value that is not one (a
// character beyond Latin-1, or more than kMaxSettingChars of them), and an
// IncludeFile that the include line cannot quote, counts as absent and is
// listed in Settings::ignored, so that each front end can say so. A store
// that cannot be read at all (SettingsStore::Unusable) gives every default and
// is named in Settings::unread. A preference is written only when its value
// is changed, and never as its default: a value changed back to its default
// removes its key, which then reads as that default again. LastDevKey is the
// key the dialog was last closed with, whatever it is.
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
//
// Beside them the dialog keeps what belongs to its window, not to a header:
// the files last opened or saved (paths are not single-byte texts: they are
// stored as they are) and the window's size and place.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "model/FileNameFormat.h"
#include "settings/SettingsStore.h"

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

// The longest stored value that is read: no name or format comes near it,
// and reading stays quick whatever the settings file holds.
inline constexpr std::size_t kMaxSettingChars = 4096;

// A stored value that counts as absent, and why.
struct IgnoredSetting {
  std::string key;                                   // as stored: "IncludeFile"
  std::string Preferences::*preference = nullptr;    // the value it would be; none for LastDevKey
  std::string reason;  // "it holds a character beyond Latin-1 (U+20AC)"
};

// Every setting: the preferences and the developer key the dialog was last
// closed with.
struct Settings : Preferences {
  // "LastDevKey", as the Developer Key field takes a typed key (MapDeveloperKey).
  std::string lastDevKey = kDefaultDeveloperKey;
  std::vector<IgnoredSetting> ignored;  // in the order of the keys; each value is its default
  // The settings file for which nothing was read, and why; every value is
  // then its default.
  std::optional<UnusableStore> unread = std::nullopt;
};

// Every setting as stored; an absent key gives its default. Writes nothing.
Settings ReadSettings();

// Hands every preference to the model.
void ApplyPreferences(const Preferences& values, HeaderModel& model);
// Hands the model only the values that differ from applied, the values last
// handed to it, so that the model keeps what a header opened from a file set.
void ApplyChangedPreferences(const Preferences& applied, const Preferences& values,
                             HeaderModel& model);

// Stores, exactly, each value that differs from stored, and removes the key
// of one that is its default; false when the store could not be written.
bool WriteChangedPreferences(const Preferences& stored, const Preferences& values);
// Stores the developer key; false when the store could not be written.
bool WriteLastDevKey(const std::string& key);

// The number of files the recent-file list holds.
inline constexpr int kMaxRecentFiles = 8;

// The files last opened or saved, newest first: "File1" to "File8" of section
// "Recent File List", absolute paths as stored; an empty one is skipped.
QStringList ReadRecentFiles();
// Stores files as the list, newest first, the first kMaxRecentFiles of them,
// in place of the list stored. False when the store could not be written.
bool WriteRecentFiles(const QStringList& files);
// files with path first and no other copy of it, cut to kMaxRecentFiles.
QStringList WithRecentFile(QStringList files, const QString& path);

// The main window's size and place as QWidget::saveGeometry() gave them
// ("Geometry" of section "Window"); empty when none is stored or the stored
// text is not one.
QByteArray ReadWindowGeometry();
// Stores what QWidget::saveGeometry() gave; false when the store could not
// be written.
bool WriteWindowGeometry(const QByteArray& geometry);

}  // namespace quorvel

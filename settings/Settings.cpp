#include "settings/Settings.h"

#include <algorithm>
#include <cstdio>

#include <QString>

#include "model/DeveloperKey.h"
#include "model/HeaderModel.h"
#include "settings/SettingsStore.h"

namespace quorvel {
namespace {

const char kSection[] = "Settings";
const char kLastDevKeyKey[] = "LastDevKey";

// Each preference: its key, its member, and the model's setter for it, in the
// order they are read.
struct PreferenceKey {
  const char* key;
  std::string Preferences::*value;
  void (HeaderModel::*apply)(const std::string&);
};
const PreferenceKey kPreferenceKeys[] = {
    {"IncludeFile", &Preferences::includeFile, &HeaderModel::SetIncludeFile},
    {"MPIFormat", &Preferences::jumpTableFileFormat, &HeaderModel::SetJumpTableFileFormat},
    {"PageFormat", &Preferences::pageFileFormat, &HeaderModel::SetPageFileFormat},
};

QString FromLatin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Why value is no text of the model: "" when it is one.
std::string NoModelText(const QString& value) {
  if (static_cast<std::size_t>(value.size()) > kMaxSettingChars) {
    return "it is longer than " + std::to_string(kMaxSettingChars) + " characters";
  }
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i].unicode() <= 0xFF) continue;
    const char32_t point = value[i].isHighSurrogate() && i + 1 < value.size()
                               ? QChar::surrogateToUcs4(value[i], value[i + 1])
                               : value[i].unicode();
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
    return std::string("it holds a character beyond Latin-1 (") + code + ")";
  }
  return std::string();
}

// The stored text of key, or fallback when it is absent or, noted in
// ignored, is no text of the model.
std::string Read(const char* key, const std::string& fallback, std::string Preferences::*preference,
                 std::vector<IgnoredSetting>& ignored) {
  // No stored value equals it that would not be ignored anyway: a non-character.
  const QString absent(QChar(0xFFFF));
  const QString value = SettingsStore::GetProfileString(QString::fromLatin1(kSection),
                                                        QString::fromLatin1(key), absent);
  if (value == absent) return fallback;
  const std::string reason = NoModelText(value);
  if (reason.empty()) return value.toLatin1().toStdString();
  ignored.push_back({key, preference, reason});
  return fallback;
}

bool Write(const char* key, const std::string& value) {
  return SettingsStore::WriteProfileString(QString::fromLatin1(kSection),
                                           QString::fromLatin1(key), FromLatin1(value));
}

}  // namespace

Settings ReadSettings() {
  Settings settings;
  settings.unread = SettingsStore::Unusable();
  if (settings.unread) return settings;
  for (const PreferenceKey& k : kPreferenceKeys) {
    settings.*k.value = Read(k.key, settings.*k.value, k.value, settings.ignored);
  }
  // The model would take the default instead, without a word.
  if (!IsSupportedIncludeFile(settings.includeFile)) {
    settings.ignored.insert(settings.ignored.begin(),
                            {kPreferenceKeys[0].key, &Preferences::includeFile,
                             "the include line cannot quote it, as it is empty or holds a "
                             "double quote or a control character"});
    settings.includeFile = Preferences().includeFile;
  }
  // As the Developer Key field takes it, so that "01ab" gives the key "01AB"
  // and the field, the model and the next stored key agree.
  settings.lastDevKey =
      MapDeveloperKey(Read(kLastDevKeyKey, settings.lastDevKey, nullptr, settings.ignored));
  return settings;
}

void ApplyPreferences(const Preferences& values, HeaderModel& model) {
  for (const PreferenceKey& k : kPreferenceKeys) (model.*k.apply)(values.*k.value);
}

void ApplyChangedPreferences(const Preferences& applied, const Preferences& values,
                             HeaderModel& model) {
  for (const PreferenceKey& k : kPreferenceKeys) {
    if (values.*k.value != applied.*k.value) (model.*k.apply)(values.*k.value);
  }
}

// Only the values changed, so that absent keys keep following their
// defaults; a value set back to its default is no longer stored either, so
// that it follows its default again, also one that a later version changes.
bool WriteChangedPreferences(const Preferences& stored, const Preferences& values) {
  const Preferences defaults;
  const QString section = QString::fromLatin1(kSection);
  bool written = true;
  for (const PreferenceKey& k : kPreferenceKeys) {
    if (values.*k.value == stored.*k.value) continue;
    written &= values.*k.value == defaults.*k.value
                   ? SettingsStore::RemoveProfileString(section, QString::fromLatin1(k.key))
                   : Write(k.key, values.*k.value);
  }
  return written;
}

// The key the dialog was last closed with, also the default one, as the
// earlier Windows program stored it.
bool WriteLastDevKey(const std::string& key) { return Write(kLastDevKeyKey, key); }

namespace {

const char kRecentSection[] = "Recent File List";
const char kWindowSection[] = "Window";
const char kGeometryKey[] = "Geometry";

QString RecentKey(int number) { return QStringLiteral("File%1").arg(number); }

}  // namespace

QStringList ReadRecentFiles() {
  QStringList files;
  for (int number = 1; number <= kMaxRecentFiles; ++number) {
    const QString file =
        SettingsStore::GetProfileString(QString::fromLatin1(kRecentSection), RecentKey(number),
                                        QString());
    if (!file.isEmpty()) files.append(file);
  }
  return files;
}

bool WriteRecentFiles(const QStringList& files) {
  QList<std::pair<QString, QString>> values;
  for (int number = 1; number <= std::min<int>(kMaxRecentFiles, files.size()); ++number) {
    values.append({RecentKey(number), files[number - 1]});
  }
  return SettingsStore::WriteProfileSection(QString::fromLatin1(kRecentSection), values);
}

QStringList WithRecentFile(QStringList files, const QString& path) {
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  return files;
}

// Kept as Base64 text: the store holds texts.
QByteArray ReadWindowGeometry() {
  const QString text = SettingsStore::GetProfileString(
      QString::fromLatin1(kWindowSection), QString::fromLatin1(kGeometryKey), QString());
  const auto decoded = QByteArray::fromBase64Encoding(
      text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

bool WriteWindowGeometry(const QByteArray& geometry) {
  return SettingsStore::WriteProfileString(QString::fromLatin1(kWindowSection),
                                           QString::fromLatin1(kGeometryKey),
                                           QString::fromLatin1(geometry.toBase64()));
}

}  // namespace quorvel

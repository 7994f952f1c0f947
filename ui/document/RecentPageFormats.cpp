/*
 * Looks up a saved file's page format among numbered key pairs in one settings section. Reading
 * goes by rising number and the first matching path wins; writing reads the pairs, puts the new
 * one in front and hands the store the list, numbered from 1 again.
 */
#include "ui/document/RecentPageFormats.h"

#include <algorithm>
#include <utility>

#include <QList>

#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "ui/platform/ModelText.h"

namespace quorvel {
namespace {

const char kSection[] = "Recent Page Formats";

QString FileKey(int number) { return QStringLiteral("File%1").arg(number); }
QString FormatKey(int number) { return QStringLiteral("Format%1").arg(number); }

// The pairs kept, newest first; one without a path or a format is skipped.
QList<std::pair<QString, QString>> ReadPairs() {
  const QString section = QString::fromLatin1(kSection);
  QList<std::pair<QString, QString>> pairs;
  for (int number = 1; number <= kMaxRecentFiles; ++number) {
    const QString file = SettingsStore::GetProfileString(section, FileKey(number), QString());
    const QString format = SettingsStore::GetProfileString(section, FormatKey(number), QString());
    // A skipped number leaves no gap in the list: with File2 empty, the pair numbered 3 becomes
    // the second.
    if (!file.isEmpty() && !format.isEmpty()) pairs.append({file, format});
  }
  return pairs;
}

bool IsLatin1(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

}  // namespace

std::string ReadLastPageFormat(const QString& path) {
  for (const auto& [file, format] : ReadPairs()) {
    // One character above U+00FF makes the whole format count as not kept, and no older pair is
    // tried.
    if (file == path) return IsLatin1(format) ? ToModelText(format) : std::string();
  }
  return std::string();
}

bool WriteLastPageFormat(const QString& path, const std::string& format) {
  QList<std::pair<QString, QString>> pairs = ReadPairs();
  // Taken out first, so that a path saved again moves to the front without costing the oldest pair
  // its place.
  pairs.removeIf([&path](const auto& pair) { return pair.first == path; });
  pairs.prepend({path, FromModelText(format)});
  QList<std::pair<QString, QString>> values;
  for (int i = 0; i < std::min<int>(kMaxRecentFiles, pairs.size()); ++i) {
    values.append({FileKey(i + 1), pairs[i].first});
    values.append({FormatKey(i + 1), pairs[i].second});
  }
  return SettingsStore::WriteProfileSection(QString::fromLatin1(kSection), values);
}

}  // namespace quorvel

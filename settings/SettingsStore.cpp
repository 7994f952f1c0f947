#include "settings/SettingsStore.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#ifndef Q_OS_WIN
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#endif

namespace quorvel {

#ifdef Q_OS_WIN

// The registry holds values, not files that could be anything.
std::optional<UnusableStore> SettingsStore::Unusable() { return std::nullopt; }

#else

namespace {

// Why a file of this type is no settings file.
std::string NotAFile(mode_t mode) {
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

}  // namespace

// Each file that QSettings reads for the store, in its order: the program's
// and the organisation's, in the user's folder and then in each system
// folder. A link is followed, as QSettings follows it; a file that cannot be
// looked at cannot be read either, and QSettings takes it as empty.
std::optional<UnusableStore> SettingsStore::Unusable() {
  const QString organisation = QString::fromLatin1(kSettingsOrganisation);
  const QStringList names = {organisation + u'/' + QString::fromLatin1(kSettingsApplication) +
                                 QStringLiteral(".conf"),
                             organisation + QStringLiteral(".conf")};
  for (const QString& folder :
       QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
    for (const QString& name : names) {
      const QString file = QDir(folder).filePath(name);
      struct stat status {};
      if (stat(QFile::encodeName(file).constData(), &status) != 0) continue;
      if (!S_ISREG(status.st_mode)) {
        return UnusableStore{file.toStdString(), NotAFile(status.st_mode)};
      }
      if (status.st_size > kMaxSettingsFileBytes) {
        return UnusableStore{file.toStdString(),
                             "it is larger than " + std::to_string(kMaxSettingsFileBytes >> 20) +
                                 " MiB, which no settings file is"};
      }
    }
  }
  return std::nullopt;
}

#endif

// The store is opened by its names rather than by the application object's,
// so that the dialog, quorvel-cli and a renamed executable share it.

namespace {

QString Organisation() { return QString::fromLatin1(kSettingsOrganisation); }
QString Application() { return QString::fromLatin1(kSettingsApplication); }

// Makes change to the store and writes it; false when it could not be written.
template <typename Change>
bool ChangeStore(const Change& change) {
  if (SettingsStore::Unusable()) return false;
  QSettings settings(Organisation(), Application());
  change(settings);
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace

QString SettingsStore::GetProfileString(const QString& section, const QString& key,
                                        const QString& defaultValue) {
  if (Unusable()) return defaultValue;
  QSettings settings(Organisation(), Application());
  settings.beginGroup(section);
  const QVariant value = settings.value(key);
  if (!value.isValid()) return defaultValue;
  // The settings file splits a value typed by hand with an unquoted comma
  // into a list; the text was its items joined by commas.
  if (value.typeId() == QMetaType::QStringList) {
    return value.toStringList().join(QLatin1Char(','));
  }
  return value.toString();
}

bool SettingsStore::WriteProfileString(const QString& section, const QString& key,
                                       const QString& value) {
  return ChangeStore([&](QSettings& settings) {
    settings.setValue(section + u'/' + key, value);
  });
}

// A key that is not there is not written away again, so that removing it
// creates no file.
bool SettingsStore::RemoveProfileString(const QString& section, const QString& key) {
  return ChangeStore([&](QSettings& settings) {
    if (settings.contains(section + u'/' + key)) settings.remove(section + u'/' + key);
  });
}

bool SettingsStore::WriteProfileSection(const QString& section,
                                        const QList<std::pair<QString, QString>>& values) {
  return ChangeStore([&](QSettings& settings) {
    settings.remove(section);
    settings.beginGroup(section);
    for (const auto& [key, value] : values) settings.setValue(key, value);
    settings.endGroup();
  });
}

}  // namespace quorvel

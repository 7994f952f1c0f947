#include "ui/SettingsStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace quorvel {
namespace {

// Where the command-line tool and the dialog both look.
QString StoreFile() {
  return QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
      .filePath(QStringLiteral("Calmora/%1.conf").arg(QCoreApplication::applicationName()));
}

TEST(SettingsStoreTest, AbsentKeysGiveTheirDefaultAndWriteNothing) {
  QSettings().clear();
  QSettings().sync();
  QFile::remove(StoreFile());
  EXPECT_EQ(SettingsStore::GetProfileString("Settings", "IncludeFile", "zentrix.inc"),
            "zentrix.inc");
  EXPECT_FALSE(QFile::exists(StoreFile()));
}

TEST(SettingsStoreTest, WrittenStringsLandInTheSharedFileUnderTheSection) {
  ASSERT_TRUE(SettingsStore::WriteProfileString("Settings", "LastDevKey", "0102"));
  EXPECT_EQ(SettingsStore::GetProfileString("Settings", "LastDevKey", "0104"), "0102");
  ASSERT_TRUE(QFile::exists(StoreFile())) << StoreFile().toStdString();
  QSettings file(StoreFile(), QSettings::IniFormat);
  EXPECT_EQ(file.value("Settings/LastDevKey").toString(), "0102");
  EXPECT_EQ(SettingsStore::GetProfileString("Other", "LastDevKey", "none"), "none")
      << "sections are apart";
}

}  // namespace
}  // namespace quorvel

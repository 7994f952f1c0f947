/*
 * Checks SettingsStore against the settings file itself: what it writes is read back with a
 * separate QSettings on that file, and what it reads is first put there as raw bytes. The tests
 * share one file, so each starts with ClearStore, and each skips where the store is no file.
 */
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "tests/SettingsLocation.h"

namespace quorvel {
namespace {

// The sync comes before the removal, because a pending clear would be written when store is
// destroyed and could bring the file back.
void ClearStore() {
  QSettings store(QString::fromLatin1(kSettingsOrganisation),
                  QString::fromLatin1(kSettingsApplication));
  store.clear();
  store.sync();
  QFile::remove(test::StoreFile());
}

TEST(SettingsStoreTest, AbsentKeysGiveTheirDefaultAndWriteNothing) {
  if (const char* why = test::WhyTheStoreIsNoFile()) GTEST_SKIP() << why;
  ClearStore();
  EXPECT_EQ(SettingsStore::GetProfileString("Settings", "IncludeFile", "zentrix.inc"),
            "zentrix.inc");
  EXPECT_FALSE(QFile::exists(test::StoreFile()));
}

// Whatever the program is called: the dialog's executable may be renamed,
// and quorvel-cli must still find what it stored.
TEST(SettingsStoreTest, WrittenStringsLandInTheSharedFileUnderTheSection) {
  if (const char* why = test::WhyTheStoreIsNoFile()) GTEST_SKIP() << why;
  ClearStore();
  // These names stay set for the rest of the process; the store must not follow them.
  QCoreApplication::setOrganizationName(QStringLiteral("Elsewhere"));
  QCoreApplication::setApplicationName(QStringLiteral("quorvel-renamed"));
  ASSERT_TRUE(SettingsStore::WriteProfileString("Settings", "LastDevKey", "0102"));
  // The default differs from the stored text, so a failed lookup cannot pass for a hit.
  EXPECT_EQ(SettingsStore::GetProfileString("Settings", "LastDevKey", "0104"), "0102");
  ASSERT_TRUE(QFile::exists(test::StoreFile())) << test::StoreFile().toStdString();
  QSettings file(test::StoreFile(), QSettings::IniFormat);
  EXPECT_EQ(file.value("Settings/LastDevKey").toString(), "0102");
  // A second file beside the expected one would fail here.
  EXPECT_EQ(QDir(QFileInfo(test::StoreFile()).path()).entryList(QDir::Files),
            QStringList{"quorvel.conf"});
  EXPECT_EQ(SettingsStore::GetProfileString("Other", "LastDevKey", "none"), "none")
      << "sections are apart";
}

// Settings put into the file by hand, as a user would type them: an unquoted
// comma must not turn the value into something else.
TEST(SettingsStoreTest, HandWrittenValuesReadBackAsTyped) {
  if (const char* why = test::WhyTheStoreIsNoFile()) GTEST_SKIP() << why;
  ClearStore();
  // Opening a QFile for writing creates no folders, and nothing may have been stored yet.
  QDir().mkpath(QFileInfo(test::StoreFile()).path());
  QFile file(test::StoreFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // QSettings alone would read the unquoted "%s,P%02d.asm" as a list of two strings, "%s" and
  // "P%02d.asm". The last value is quoted, and its quotes must not come back.
  file.write("[Settings]\n"
             "PageFormat=%s,P%02d.asm\n"
             "MPIFormat=%s,Jumps,inc\n"
             "IncludeFile=ovalin.inc\n"
             "LastDevKey=\"01,2\"\n");
  // Closing flushes the text to the file before SettingsStore reads it.
  file.close();
  const struct {
    const char* key;
    const char* text;
  } cases[] = {{"PageFormat", "%s,P%02d.asm"},
               {"MPIFormat", "%s,Jumps,inc"},
               {"IncludeFile", "ovalin.inc"},
               {"LastDevKey", "01,2"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsStore::GetProfileString("Settings", c.key, "default").toStdString(), c.text)
        << c.key;
  }
  QFile::remove(test::StoreFile());
}

}  // namespace
}  // namespace quorvel

#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "settings/SettingsStore.h"

namespace quorvel {
namespace {

QString StoreFile() {
  return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Calmora/quorvel.conf"));
}

// Replaces the store with text, as a user would type it; empty text: no file.
void PutStoreFile(const std::string& text) {
  QSettings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsApplication))
      .clear();
  QFile::remove(StoreFile());
  if (text.empty()) return;
  QDir().mkpath(QFileInfo(StoreFile()).path());
  QFile file(StoreFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string StoreFileBytes() {
  QFile file(StoreFile());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void ExpectSettings(const Settings& read, const Settings& expected, const std::string& context) {
  EXPECT_EQ(read.includeFile, expected.includeFile) << context;
  EXPECT_EQ(read.jumpTableFileFormat, expected.jumpTableFileFormat) << context;
  EXPECT_EQ(read.pageFileFormat, expected.pageFileFormat) << context;
  EXPECT_EQ(read.lastDevKey, expected.lastDevKey) << context;
}

// What the dialog and quorvel-cli start from, for files as a user leaves them.
TEST(SettingsTest, StoredTextsReadByTheSchemasRules) {
  const struct {
    const char* file;
    Settings expected;
  } cases[] = {
      {"", {}},
      {"[Other]\nIncludeFile=ovalin.inc\n", {}},
      // Texts as stored, usable or not; an unquoted comma splits nothing.
      {"[Settings]\nIncludeFile=ovalin,v2.inc\nMPIFormat=%s-%x.inc\nPageFormat=\n",
       {{"ovalin,v2.inc", "%s-%x.inc", ""}, kDefaultDeveloperKey}},
      // The file is UTF-8; the texts are Latin-1, '?' for what it cannot hold.
      {"[Settings]\nIncludeFile=zentrix-\xC3\xA9.inc\nMPIFormat=%s-\xE2\x82\xAC.inc\n",
       {{"zentrix-\xE9.inc", "%s-?.inc", kDefaultPageFileFormat}, kDefaultDeveloperKey}},
      // The key as the Developer Key field takes a typed one.
      {"[Settings]\nLastDevKey=01ab\n", {{}, "01AB"}},
      {"[Settings]\nLastDevKey=1a2b3c4\n", {{}, "1A2B3"}},
      {"[Settings]\nLastDevKey=\" 0x1f\"\n", {{}, "01F"}},
      {"[Settings]\nLastDevKey=Key\n", {{}, "E"}},
  };
  for (const auto& c : cases) {
    PutStoreFile(c.file);
    ExpectSettings(ReadSettings(), c.expected, c.file);
  }
  PutStoreFile("");
  ReadSettings();
  EXPECT_FALSE(QFile::exists(StoreFile())) << "reading writes no default";
}

// The Preferences dialog's OK: only what changed is written, exactly as
// typed, and reads back the same; the characters the file treats specially
// are quoted or escaped by the store, a Latin-1 one stored as that character.
TEST(SettingsTest, ChangedPreferencesAreWrittenExactlyAndReadBackTheSame) {
  PutStoreFile("");
  const Settings stored = ReadSettings();
  Preferences edited = stored;
  edited.includeFile = "..\\inc\\zentrix-\xE9.inc";
  edited.pageFileFormat = "  %s;P%02d,\"x\".asm";
  ASSERT_TRUE(WriteChangedPreferences(stored, edited));
  ASSERT_TRUE(WriteLastDevKey("01AB"));
  const QSettings file(StoreFile(), QSettings::IniFormat);
  EXPECT_EQ(file.allKeys(), (QStringList{"Settings/IncludeFile", "Settings/LastDevKey",
                                         "Settings/PageFormat"}))
      << "an unchanged value stays unwritten";
  EXPECT_NE(StoreFileBytes().find("zentrix-\xC3\xA9.inc"), std::string::npos) << StoreFileBytes();
  Settings expected;
  static_cast<Preferences&>(expected) = edited;
  expected.lastDevKey = "01AB";
  ExpectSettings(ReadSettings(), expected, StoreFileBytes());

  Preferences again = edited;
  again.jumpTableFileFormat = "%s.jt";
  ASSERT_TRUE(WriteChangedPreferences(edited, again));
  EXPECT_EQ(ReadSettings().jumpTableFileFormat, "%s.jt");
  EXPECT_EQ(ReadSettings().includeFile, edited.includeFile) << "left as it was";
}

}  // namespace
}  // namespace quorvel

#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "settings/SettingsStore.h"
#include "tests/SettingsLocation.h"
#include "tests/TestSupport.h"

namespace quorvel {
namespace {

// Replaces the store with text in the settings file's form, as a user would
// type it; empty text: no file. On Windows, where the store is the
// registry, each Key=Value line becomes that string value in its section's
// key, the value as it stands after '=', as typed into the registry.
void PutStore(const std::string& text) {
  QSettings store(QString::fromLatin1(kSettingsOrganisation),
                  QString::fromLatin1(kSettingsApplication));
  store.clear();
#ifdef _WIN32
  QString section;
  for (const QString& line : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                 .split(u'\n')) {
    const qsizetype equals = line.indexOf(u'=');
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      section = line.mid(1, line.size() - 2);
    } else if (equals > 0) {
      store.setValue(section + u'/' + line.left(equals), line.mid(equals + 1));
    }
  }
  store.sync();
#else
  store.sync();
  QFile::remove(test::StoreFile());
  if (text.empty()) return;
  QDir().mkpath(QFileInfo(test::StoreFile()).path());
  QFile file(test::StoreFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
#endif
}

// Every key stored, as "Section/Key".
QStringList StoredKeys() {
  return QSettings(QString::fromLatin1(kSettingsOrganisation),
                   QString::fromLatin1(kSettingsApplication))
      .allKeys();
}

std::string StoreFileBytes() {
  QFile file(test::StoreFile());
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
  if (const char* why = test::WhyTheStoreIsNoFile()) GTEST_SKIP() << why;
  const struct {
    const char* file;
    Settings expected;
  } cases[] = {
      {"", {}},
      {"[Other]\nIncludeFile=ovalin.inc\n", {}},
      // Texts as stored, usable or not; an unquoted comma splits nothing.
      {"[Settings]\nIncludeFile=ovalin,v2.inc\nMPIFormat=%s-%x.inc\nPageFormat=\n",
       {{"ovalin,v2.inc", "%s-%x.inc", ""}, kDefaultDeveloperKey, {}}},
      // The file is UTF-8; the texts are Latin-1.
      {"[Settings]\nIncludeFile=zentrix-\xC3\xA9.inc\n",
       {{"zentrix-\xE9.inc", kDefaultJumpTableFileFormat, kDefaultPageFileFormat},
        kDefaultDeveloperKey, {}}},
      // The key as the Developer Key field takes a typed one.
      {"[Settings]\nLastDevKey=01ab\n", {{}, "01AB", {}}},
      {"[Settings]\nLastDevKey=1a2b3c4\n", {{}, "1A2B3", {}}},
      {"[Settings]\nLastDevKey=\" 0x1f\"\n", {{}, "01F", {}}},
      {"[Settings]\nLastDevKey=Key\n", {{}, "E", {}}},
  };
  for (const auto& c : cases) {
    PutStore(c.file);
    const Settings read = ReadSettings();
    ExpectSettings(read, c.expected, c.file);
    EXPECT_TRUE(read.ignored.empty()) << c.file;
  }
  PutStore("");
  ReadSettings();
  EXPECT_FALSE(QFile::exists(test::StoreFile())) << "reading writes no default";
}

// A stored value that is no text of the model, one that is too long to be
// a name or format, and an include file that its line cannot quote count
// as absent, each listed with its reason; a value at the limit is read.
TEST(SettingsTest, ValuesThatCannotBeUsedCountAsAbsentAndAreListed) {
  const std::string longest(kMaxSettingChars, 'x');
  const struct {
    std::string file;
    const char* ignored;  // "Key: reason" of each, one a line
  } cases[] = {
      {"IncludeFile=\xE2\x82\xAC.inc\n",
       "IncludeFile: it holds a character beyond Latin-1 (U+20AC)\n"},
      {"MPIFormat=%s-\xF0\x9F\x98\x80.inc\nLastDevKey=\xE2\x82\xAC\n",
       "MPIFormat: it holds a character beyond Latin-1 (U+1F600)\n"
       "LastDevKey: it holds a character beyond Latin-1 (U+20AC)\n"},
      {"PageFormat=x" + longest + "\n", "PageFormat: it is longer than 4096 characters\n"},
      {"PageFormat=" + std::string(kMaxSettingsFileBytes / 2, 'x') + "\n",
       "PageFormat: it is longer than 4096 characters\n"},
      {"IncludeFile=\n",
       "IncludeFile: the include line cannot quote it, as it is empty or holds a double quote or "
       "a control character\n"},
      {"IncludeFile=\"a\\\"b.inc\"\n",
       "IncludeFile: the include line cannot quote it, as it is empty or holds a double quote or "
       "a control character\n"},
      {"PageFormat=" + longest + "\n", ""},
  };
  for (const auto& c : cases) {
    const std::string what = c.file.substr(0, 40);
    PutStore("[Settings]\n" + c.file);
    const Settings read = ReadSettings();
    std::string ignored;
    for (const IgnoredSetting& setting : read.ignored) {
      ignored += setting.key + ": " + setting.reason + "\n";
      if (setting.preference) {
        EXPECT_EQ(read.*setting.preference, Preferences().*setting.preference) << what;
      }
    }
    EXPECT_EQ(ignored, c.ignored) << what;
    if (ignored.empty()) {
      EXPECT_EQ(read.pageFileFormat, longest);
    }
    if (ignored.find("LastDevKey") != std::string::npos) {
      EXPECT_EQ(read.lastDevKey, kDefaultDeveloperKey);
    }
  }
}

// The Preferences dialog's OK: only what changed is written, exactly as
// typed, and reads back the same; the characters the file treats specially
// are quoted or escaped by the store, a Latin-1 one stored as that character.
TEST(SettingsTest, ChangedPreferencesAreWrittenExactlyAndReadBackTheSame) {
  if (const char* why = test::WhyTheStoreIsNoFile()) GTEST_SKIP() << why;
  PutStore("");
  const Settings stored = ReadSettings();
  Preferences edited = stored;
  edited.includeFile = "..\\inc\\zentrix-\xE9.inc";
  edited.pageFileFormat = "  %s;P%02d,\"x\".asm";
  ASSERT_TRUE(WriteChangedPreferences(stored, edited));
  ASSERT_TRUE(WriteLastDevKey("01AB"));
  const QSettings file(test::StoreFile(), QSettings::IniFormat);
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

// Paths are kept as they are, whatever the file treats specially (commas,
// quotes, leading spaces, backslashes, characters beyond Latin-1); the list
// holds the eight newest, and a shorter list leaves no older key behind.
TEST(SettingsTest, RecentFilesKeepTheNewestEightExactly) {
  PutStore("");
  const QStringList awkward = {QStringLiteral("/src/a,b \"c\";d.asm"),
                               QStringLiteral(" /src/lead.asm"),
                               QStringLiteral("C:\\src\\win.asm"),
                               QString::fromUtf8("/src/M\u00dcNZE-\u20ac.asm")};
  ASSERT_TRUE(WriteRecentFiles(awkward));
  EXPECT_EQ(ReadRecentFiles(), awkward) << StoreFileBytes();

  QStringList files;
  for (int i = 1; i <= 10; ++i) files = WithRecentFile(files, QStringLiteral("/f%1.asm").arg(i));
  files = WithRecentFile(files, QStringLiteral("/f5.asm"));
  const QStringList newest = {"/f5.asm", "/f10.asm", "/f9.asm", "/f8.asm",
                              "/f7.asm", "/f6.asm",  "/f4.asm", "/f3.asm"};
  EXPECT_EQ(files, newest) << "one copy, moved to the top, eight at most";
  ASSERT_TRUE(WriteRecentFiles(files));
  EXPECT_EQ(ReadRecentFiles(), newest);
  ASSERT_TRUE(WriteRecentFiles({QStringLiteral("/only.asm")}));
  EXPECT_EQ(ReadRecentFiles(), QStringList{"/only.asm"});
  EXPECT_EQ(StoredKeys(), QStringList{"Recent File List/File1"});

  PutStore("[Recent File List]\nFile2=/two.asm\nFile9=/nine.asm\n");
  EXPECT_EQ(ReadRecentFiles(), QStringList{"/two.asm"}) << "a gap is skipped, File9 is not one";
}

TEST(SettingsTest, WindowGeometryReadsBackAndGarbageReadsAsNone) {
  PutStore("");
  EXPECT_TRUE(ReadWindowGeometry().isEmpty());
  const QByteArray geometry("\x01\xD9\xD0\xCB\x00\x03 any bytes\xFF", 17);
  ASSERT_TRUE(WriteWindowGeometry(geometry));
  EXPECT_EQ(ReadWindowGeometry(), geometry);
  PutStore("[Window]\nGeometry=not base64!\n");
  EXPECT_TRUE(ReadWindowGeometry().isEmpty());
}

// A preference set back to its default removes its key instead of storing
// the default, so that the file holds only the preferences that differ from
// the defaults; the developer key is stored as it is.
TEST(SettingsTest, APreferenceIsNeverStoredAsItsDefault) {
  if (const char* why = test::WhyTheStoreIsNoFile()) GTEST_SKIP() << why;
  PutStore("[Settings]\nIncludeFile=ovalin.inc\nPageFormat=%s_%d.s\nLastDevKey=01AB\n");
  const Settings stored = ReadSettings();
  Preferences typedBack = stored;
  typedBack.includeFile = kDefaultIncludeFile;
  ASSERT_TRUE(WriteChangedPreferences(stored, typedBack));
  ASSERT_TRUE(WriteLastDevKey(kDefaultDeveloperKey));
  EXPECT_EQ(StoredKeys(), (QStringList{"Settings/LastDevKey", "Settings/PageFormat"}))
      << StoreFileBytes();
  const Settings read = ReadSettings();
  EXPECT_EQ(read.includeFile, kDefaultIncludeFile);
  EXPECT_EQ(read.lastDevKey, kDefaultDeveloperKey);
  EXPECT_EQ(read.pageFileFormat, "%s_%d.s");
}

// A settings file that is not a regular file (reading a named pipe would wait
// for ever) or larger than any settings file keeps the whole store unread and
// unwritten: every value is its default, the file is named with the reason,
// and it stays as it was. A link to a settings file is read, and so is a file
// at the limit.
TEST(SettingsTest, AStoreThatIsNoSettingsFileIsNeitherReadNorWritten) {
#ifdef _WIN32
  GTEST_SKIP() << test::WhyTheStoreIsNoFile();
#else
  const QString organisationFile = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                       .filePath(QString::fromLatin1(kSettingsOrganisation) +
                                                 QStringLiteral(".conf"));
  const std::string values = "[Settings]\nIncludeFile=ovalin.inc\n";
  const auto settingsFile = [&](const QString& path, long long size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(values.data(), static_cast<qint64>(values.size()));
    ASSERT_TRUE(file.resize(size));  // the rest is zero bytes
  };
  const struct {
    const char* what;
    bool organisations;  // the organisation's file rather than the program's
    std::function<void(const QString&)> make;
    const char* reason;  // "" when the store is read
  } cases[] = {
      {"a named pipe", false, [](const QString& f) { test::MakePipe(f.toStdString()); },
       "it is a named pipe, not a file"},
      {"the organisation's file a named pipe", true,
       [](const QString& f) { test::MakePipe(f.toStdString()); },
       "it is a named pipe, not a file"},
      {"a folder", false, [](const QString& f) { QDir().mkpath(f); }, "it is a folder, not a file"},
      {"a link to a device", false,
       [](const QString& f) { QFile::link(QStringLiteral("/dev/zero"), f); },
       "it is a device, not a file"},
      {"a byte too large", false,
       [&](const QString& f) { settingsFile(f, kMaxSettingsFileBytes + 1); },
       "it is larger than 1 MiB, which no settings file is"},
      {"at the limit", false, [&](const QString& f) { settingsFile(f, kMaxSettingsFileBytes); },
       ""},
      {"a link to a settings file", false,
       [&](const QString& f) {
         settingsFile(f + QStringLiteral(".real"), static_cast<long long>(values.size()));
         QFile::link(f + QStringLiteral(".real"), f);
       },
       ""},
  };
  for (const auto& c : cases) {
    PutStore("");
    const QString file = c.organisations ? organisationFile : test::StoreFile();
    QDir().mkpath(QFileInfo(test::StoreFile()).path());
    c.make(file);
    const QFileInfo before(file);
    const Settings read = ReadSettings();
    if (*c.reason) {
      ASSERT_TRUE(read.unread) << c.what;
      EXPECT_EQ(read.unread->file, file.toStdString()) << c.what;
      EXPECT_EQ(read.unread->reason, c.reason) << c.what;
      EXPECT_EQ(read.includeFile, kDefaultIncludeFile) << c.what;
      EXPECT_TRUE(ReadRecentFiles().isEmpty()) << c.what;
      EXPECT_FALSE(WriteLastDevKey("01AB")) << c.what;
      EXPECT_FALSE(WriteRecentFiles({QStringLiteral("/a.asm")})) << c.what;
      EXPECT_FALSE(WriteChangedPreferences(read, Preferences{"other.inc", "%s.jt", "%s_%d"}))
          << c.what;
      const QFileInfo after(file);
      EXPECT_EQ(after.isFile(), before.isFile()) << c.what << ": left as it was";
      EXPECT_EQ(after.size(), before.size()) << c.what << ": left as it was";
    } else {
      EXPECT_FALSE(read.unread) << c.what << ": " << read.unread->reason;
      EXPECT_EQ(read.includeFile, "ovalin.inc") << c.what;
    }
    QFile::remove(file);
    QFile::remove(file + QStringLiteral(".real"));
    QDir(file).removeRecursively();
  }
#endif
}

}  // namespace
}  // namespace quorvel

#include "ui/GeneratorApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Version.h"
#include "output/FileSystem.h"
#include "settings/SettingsStore.h"
#include "tests/SettingsLocation.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/platform/FileClaim.h"

namespace quorvel {
namespace {

// A line of text on standard output, as the system ends it.
#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

#ifdef _WIN32
// What a program started from here finds under key of the user's registry:
// whether it is there, and its values, as reg.exe lists them. (This process's
// own HKEY_CURRENT_USER is its test store, SettingsLocation.h.)
struct RegistryKey {
  bool exists = false;
  QStringList values;
};
RegistryKey Reg(const QStringList& arguments) {
  QProcess reg;
  reg.start(QStringLiteral("reg"), arguments);
  EXPECT_TRUE(reg.waitForFinished(test::kGiveUpMs)) << "reg did not end";
  RegistryKey key;
  key.exists = reg.exitCode() == 0;
  for (const QString& line : QString::fromLocal8Bit(reg.readAllStandardOutput()).split(u'\n')) {
    if (line.startsWith(u' ')) key.values << line.trimmed();
  }
  return key;
}
RegistryKey QueryKey(const QString& key) {
  return Reg({QStringLiteral("query"), key, QStringLiteral("/s")});
}
void DeleteKey(const QString& key) { Reg({QStringLiteral("delete"), key, QStringLiteral("/f")}); }
#endif

// The program as a user starts it, closed by its start-up hook once painted.
// On Windows it reads the registry of the user, whose settings stay as they
// were; the key that reading them creates, as the system's functions do,
// goes again when it was not there before.
TEST(GeneratorAppTest, ProgramShowsTheDialogAndEndsWhenItCloses) {
  QTemporaryDir config;
#ifdef _WIN32
  const QString maker = QStringLiteral("HKCU\\Software\\Calmora");
  const QString settings = maker + QStringLiteral("\\quorvel");
  const bool makerWasThere = QueryKey(maker).exists;
  const RegistryKey before = QueryKey(settings);
#endif
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  environment.insert(QString::fromLatin1(CGeneratorApp::kExitWhenShownVariable),
                     QStringLiteral("1"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(QUORVEL_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(test::kGiveUpMs)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(QDir(config.path()).isEmpty()) << "closing without \"&Close\" stores nothing";
#ifdef _WIN32
  EXPECT_EQ(QueryKey(settings).values, before.values)
      << "closing without \"&Close\" stores nothing";
  if (!makerWasThere) {
    DeleteKey(maker);
  } else if (!before.exists) {
    DeleteKey(settings);
  }
#endif
}

// Answered before any window system is reached: no display, no platform.
TEST(GeneratorAppTest, HelpAndVersionNeedNoDisplay) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(variable));
  }
  const struct {
    const char* option;
    const char* starts;
  } cases[] = {
      {"--version", "quorvel "},
      {"--help", "Usage: "},
      {"-h", "Usage: "},
  };
  for (const auto& c : cases) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVEL_PROGRAM), {QString::fromLatin1(c.option)});
    ASSERT_TRUE(program.waitForFinished(test::kGiveUpMs))
        << c.option << ": the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.option;
    EXPECT_EQ(program.exitCode(), 0) << c.option;
    const std::string out = program.readAllStandardOutput().toStdString();
    EXPECT_EQ(out.rfind(c.starts, 0), 0u) << c.option << ": " << out;
    if (std::string(c.option) == "--version") {
      EXPECT_EQ(out, std::string("quorvel ") + kVersion + kLineEnd);
    } else {
      EXPECT_NE(out.find("--version"), std::string::npos) << out;
    }
  }
}

// The program speaks the user's language, Qt's own texts too: the first of
// LANGUAGE's that Quorvel has (English counts), else LC_ALL's, else LANG's.
TEST(GeneratorAppTest, HelpIsInTheUsersLanguage) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows the language is the user's display language of Windows, "
                  "which no environment variable sets";
#endif
  const struct {
    const char* lcAll;
    const char* language;
    const char* lang;
    const char* usage;        // Qt's text
    const char* description;  // Quorvel's
  } cases[] = {
      {"", "", "de_DE.UTF-8", "Aufruf: ", "Füllt den Anwendungs-Header"},
      {"", "", "fr_FR.UTF-8", "Utilisation : ", "Remplit l'en-tête"},
      {"fr_FR.UTF-8", "", "de_DE.UTF-8", "Utilisation : ", "Remplit l'en-tête"},
      {"", "es:de", "es_ES.UTF-8", "Aufruf: ", "Füllt den Anwendungs-Header"},
      {"", "en:de", "de_DE.UTF-8", "Usage: ", "Fills in the application header"},
      {"", "", "es_ES.UTF-8", "Usage: ", "Fills in the application header"},
  };
  for (const auto& c : cases) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"}) {
      environment.remove(QString::fromLatin1(name));
    }
    if (*c.lcAll) environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.lcAll));
    if (*c.language) {
      environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(c.language));
    }
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVEL_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(test::kGiveUpMs)) << "the program did not end";
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    const std::string where = std::string("LC_ALL=") + c.lcAll + " LANGUAGE=" + c.language +
                              " LANG=" + c.lang + ":\n" + help.toStdString();
    EXPECT_TRUE(help.startsWith(QString::fromUtf8(c.usage))) << where;
    EXPECT_TRUE(help.contains(QString::fromUtf8(c.description))) << where;
  }
}

// What the running dialog showed once ready() held, or when that wait gave up
// (test::kGiveUpMs); it is then closed.
struct Seen {
  QString title;
  std::string source;
};
Seen RunUntil(CGeneratorApp& app, const QStringList& arguments,
              const std::function<bool(CMainDialog&)>& ready) {
  Seen seen;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<CMainDialog*>(window);
      if (!dialog || !dialog->isVisible()) continue;
      if (!ready(*dialog) && clock.elapsed() < test::kGiveUpMs) continue;
      seen.title = test::ShownTitle(*dialog);
      HeaderModel copy = dialog->Model();
      copy.WriteHeaderSource(seen.source);
      dialog->EndDialog(kIdCancel);
    }
  });
  poll.start();
  DiskFileSystem disk;
  EXPECT_FALSE(app.InitInstance(arguments, disk));
  return seen;
}

// quorvel FILE opens FILE, a relative name too, as "&Open..." does once the
// window shows; a file that does not open is named in a message over it.
TEST(GeneratorAppTest, FileOnTheCommandLineOpensOnceTheWindowShows) {
  test::ScopedTempDir folder;
  const std::string text = test::ReadFixture("two-pages.asm");
  test::WriteFile(folder.path() / "MYAPP.asm", text);
  {
    CGeneratorApp app;
    const Seen seen = RunUntil(app, {QStringLiteral("quorvel"), QStringLiteral("MYAPP.asm")},
                               [](CMainDialog& d) {
                                 return !d.Document().CurrentFile().isEmpty();
                               });
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_EQ(seen.title, "MYAPP.asm - Quorvel");
    EXPECT_EQ(seen.source, text);
  }
  {
    QString message;
    test::ModalWatcher<QMessageBox> box([&](QMessageBox* shown) {
      message = shown->text();
      test::PressOk(shown);
    });
    CGeneratorApp app;
    const Seen seen = RunUntil(app, {QStringLiteral("quorvel"), QStringLiteral("gone.asm")},
                               [&](CMainDialog&) { return box.seen(); });
    const std::string gone = (folder.path() / "gone.asm").string();
    EXPECT_EQ(message, QString::fromStdString("Cannot open " + gone + ": there is no such file."));
    EXPECT_EQ(seen.title, "Quorvel");
  }
}

// A settings file that is none, a named pipe (which would hold the program
// for ever) or one larger than any settings file, is not read: the window
// shows with the defaults and names the file, with the reason, over it.
TEST(GeneratorAppTest, ASettingsFileThatIsNoneIsNamedAndTheDefaultsApply) {
#ifdef _WIN32
  GTEST_SKIP() << test::WhyTheStoreIsNoFile();
#else
  const QString store = test::StoreFile();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
  const struct {
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {[&] { ASSERT_TRUE(test::MakePipe(store.toStdString())); },
       "it is a named pipe, not a file"},
      {[&] {
         QFile file(store);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("[Settings]\nIncludeFile=ovalin.inc\n");
         ASSERT_TRUE(file.resize(kMaxSettingsFileBytes + 1));
       },
       "it is larger than 1 MiB, which no settings file is"},
  };
  for (const auto& c : cases) {
    QFile::remove(store);  // what the tests before stored
    c.make();
    QString message;
    test::ModalWatcher<QMessageBox> box([&](QMessageBox* shown) {
      message = shown->text();
      test::PressOk(shown);
    });
    CGeneratorApp app;
    const Seen seen = RunUntil(app, {QStringLiteral("quorvel")}, [&](CMainDialog&) {
      return box.seen() && !QApplication::activeModalWidget();
    });
    EXPECT_EQ(message, "The settings file " + store + " is not read: " + c.reason +
                           ".\n\nThe defaults apply, and no setting can be stored until that "
                           "file is removed or replaced by an ordinary settings file.");
    EXPECT_NE(seen.source.find("include \"zentrix.inc\""), std::string::npos) << seen.source;
    QFile::remove(store);
  }
#endif
}

// A command line it cannot follow ends the program before any window shows.
TEST(GeneratorAppTest, CommandLineWithMoreThanOneFileOrAnUnknownOptionIsRefused) {
  const struct {
    QStringList arguments;
    int exitCode;
  } cases[] = {
      {{"quorvel", "A.asm", "B.asm"}, 2},
      {{"quorvel", "--bogus"}, 2},
      {{"quorvel", "--version"}, 0},
  };
  for (const auto& c : cases) {
    CGeneratorApp app;
    bool shown = false;
    RunUntil(app, c.arguments, [&](CMainDialog&) { return shown = true; });
    EXPECT_FALSE(shown) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(app.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
  }
}

// One file, one window, across processes: a Quorvel started for a file that
// another window shows brings that window to the front and ends without a
// window of its own; a window that would open a file another Quorvel shows
// leaves it there, until that Quorvel has ended.
TEST(GeneratorAppTest, AFileShownByAnotherQuorvelStaysThere) {
  test::ScopedTempDir folder;
  const std::string text = test::ReadFixture("two-pages.asm");
  test::WriteFile(folder.path() / "MYAPP.asm", text);
  const QString path = QString::fromStdString((folder.path() / "MYAPP.asm").string());
  QTemporaryDir config;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  DiskFileSystem disk;
  {
    CMainDialog here(disk);
    ASSERT_TRUE(here.Create());
    ASSERT_TRUE(test::ShowActive(&here));
    ASSERT_TRUE(here.OpenFile(path));
    QWidget other;
    ASSERT_TRUE(test::ShowActive(&other));
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(QUORVEL_PROGRAM), {path});
    ASSERT_TRUE(second.waitForStarted(test::kGiveUpMs)) << second.errorString().toStdString();
    // This process answers the other one's connection while it waits.
    ASSERT_TRUE(test::WaitFor([&] { return second.state() == QProcess::NotRunning; }))
        << "the second Quorvel showed a window of its own";
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(test::WaitFor([&] { return here.isActiveWindow(); })) << "raised";
  }
  QProcess first;
  first.setProcessEnvironment(environment);
  first.start(QStringLiteral(QUORVEL_PROGRAM), {path});
  ASSERT_TRUE(first.waitForStarted(test::kGiveUpMs)) << first.errorString().toStdString();
  ASSERT_TRUE(test::WaitFor([&] { return FileClaim::RaiseHolder(path, nullptr); }))
      << "the other Quorvel claims the file once it shows it";
  CMainDialog here(disk);
  ASSERT_TRUE(here.Create());
  ASSERT_TRUE(test::ShowActive(&here));
  EXPECT_FALSE(here.OpenFile(path));
  EXPECT_EQ(here.Document().CurrentFile(), "");
  first.kill();  // no chance to give up its claim
  ASSERT_TRUE(first.waitForFinished(test::kGiveUpMs));
  EXPECT_TRUE(here.OpenFile(path)) << "a claim left behind holds nothing";
  EXPECT_EQ(QDir::toNativeSeparators(here.Document().CurrentFile()), path);
}

// Across processes too: a Quorvel that shows a file of the same name in
// another folder makes this window's title name its folder, until it has
// ended; and its window, restored from the place this one was stored at,
// lies aside from this one. (On Windows the program's stored place is the
// user's, in the registry, which this test leaves alone.)
TEST(GeneratorAppTest, AnotherQuorvelsFileOfTheSameNameIsToldApartAndItsWindowLiesAside) {
  test::ScopedTempDir folder;
  const std::string text = test::ReadFixture("two-pages.asm");
  std::filesystem::create_directories(folder.path() / "work");
  std::filesystem::create_directories(folder.path() / "work2");
  test::WriteFile(folder.path() / "work" / "DEMO.asm", text);
  test::WriteFile(folder.path() / "work2" / "DEMO.asm", text);
  const QString here = test::Native(folder.path() / "work" / "DEMO.asm");
  const QString there = test::Native(folder.path() / "work2" / "DEMO.asm");
  DiskFileSystem disk;
  CMainDialog window(disk);
  ASSERT_TRUE(window.Create());
  ASSERT_TRUE(test::ShowActive(&window));
  const QPoint place = window.screen()->availableGeometry().topLeft() + QPoint(40, 30);
  window.move(place);
  ASSERT_TRUE(test::WaitFor([&] { return window.pos() == place; }));
  ASSERT_TRUE(window.OpenFile(here));
  ASSERT_EQ(test::ShownTitle(window), "DEMO.asm - Quorvel");

  QTemporaryDir config;
  QSettings stored(QDir(config.path()).filePath(QStringLiteral("Calmora/quorvel.conf")),
                   QSettings::IniFormat);
  stored.setValue(QStringLiteral("Window/Geometry"),
                  QString::fromLatin1(window.saveGeometry().toBase64()));
  stored.sync();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  QProcess other;
  other.setProcessEnvironment(environment);
  other.start(QStringLiteral(QUORVEL_PROGRAM), {there});
  ASSERT_TRUE(other.waitForStarted(test::kGiveUpMs)) << other.errorString().toStdString();
  EXPECT_TRUE(test::WaitFor([&] {
    return test::ShownTitle(window) == QStringLiteral("DEMO.asm - work - Quorvel");
  })) << test::ShownTitle(window).toStdString();
#ifndef _WIN32
  std::optional<QPoint> placed;
  EXPECT_TRUE(test::WaitFor([&] {
    for (const FileClaim::Peer& peer : FileClaim::Peers(&window)) {
      if (QDir::toNativeSeparators(peer.path) == there) placed = peer.place;
    }
    return placed.has_value();
  })) << "the other window records where it is";
  if (placed) {
    const QPoint at = window.geometry().topLeft();
    EXPECT_GT(placed->x(), at.x()) << "aside";
    EXPECT_EQ(placed->x() - at.x(), placed->y() - at.y()) << "down as far as right";
  }
#endif

  other.kill();  // no chance to take its record away
  ASSERT_TRUE(other.waitForFinished(test::kGiveUpMs));
  QWidget elsewhere;
  ASSERT_TRUE(test::ShowActive(&elsewhere));
  ASSERT_TRUE(test::ShowActive(&window));  // back in front, it looks again
  EXPECT_TRUE(test::WaitFor([&] { return test::ShownTitle(window) == "DEMO.asm - Quorvel"; }))
      << test::ShownTitle(window).toStdString();
}

}  // namespace
}  // namespace quorvel

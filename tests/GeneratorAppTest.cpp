#include "ui/GeneratorApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "Version.h"
#include "tests/TestSupport.h"
#include "tests/UiTestSupport.h"
#include "ui/dialogs/MainDialog.h"

namespace quorvel {
namespace {

// The program as a user starts it, closed by its start-up hook once painted.
TEST(GeneratorAppTest, ProgramShowsTheDialogAndEndsWhenItCloses) {
  QTemporaryDir config;
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  environment.insert(QString::fromLatin1(CGeneratorApp::kExitWhenShownVariable),
                     QStringLiteral("1"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(QUORVEL_PROGRAM), {});
  ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_TRUE(QDir(config.path()).isEmpty()) << "closing without \"&Close\" stores nothing";
}

TEST(GeneratorAppTest, VersionIsTheBuilds) {
  QProcess program;
  program.start(QStringLiteral(QUORVEL_PROGRAM), {QStringLiteral("--version")});
  ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(program.readAllStandardOutput().toStdString(), std::string("quorvel ") + kVersion + "\n");
}

// What the running dialog showed once ready() held, or after 5 s; it is then closed.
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
      if (!ready(*dialog) && clock.elapsed() < 5000) continue;
      seen.title = test::ShownTitle(*dialog);
      HeaderModel copy = dialog->model;
      copy.WriteHeaderSource(seen.source);
      dialog->EndDialog(kIdCancel);
    }
  });
  poll.start();
  EXPECT_FALSE(app.InitInstance(arguments));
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
                               [](CMainDialog& d) { return !d.currentFile.isEmpty(); });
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

}  // namespace
}  // namespace quorvel

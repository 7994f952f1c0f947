#include "ui/GeneratorApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace quorvel

// Entry point of the widget tests: an offscreen application in English and in
// Qt's own look, whose settings store is the test process's own
// (SettingsLocation.h), and whose windows meet only one another and those of
// the programs it starts. The application object carries the store's names,
// so that QSettings() in a test opens the store the dialog uses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/SettingsStore.h"
#include "tests/SettingsLocation.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The tests read the texts in English, in which they are written, whatever
  // the language of the session that runs them; so do the programs they start.
  qputenv("LC_ALL", "C.UTF-8");
  qunsetenv("LANGUAGE");
  // Qt's own style, font and file dialog whatever the session's desktop
  // theme (a platform theme such as qt6ct, a style override): the tests
  // measure places and sizes, and drive Qt's file dialog.
  qunsetenv("QT_QPA_PLATFORMTHEME");
  qunsetenv("QT_STYLE_OVERRIDE");
  quorvel::test::SettingsLocation settings;
  // The windows of the test processes that CTest runs side by side must not
  // meet (a title names the folder where another window's file has the same
  // name): each has a runtime folder of its own, where the windows' claims
  // and records are, and on Windows a temporary folder of its own. The
  // programs a test starts share it, as a user's do.
  // A short name: the tests' files lie in it on Windows, and some names of
  // them are shown whole only up to a length.
  QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/q-XXXXXX"));
  if (!runtime.isValid()) qFatal("the tests' own runtime folder cannot be made");
#ifdef _WIN32
  qputenv("TMP", QDir::toNativeSeparators(runtime.path()).toLocal8Bit());
  qputenv("TEMP", QDir::toNativeSeparators(runtime.path()).toLocal8Bit());
#else
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
#endif
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QString::fromLatin1(quorvel::kSettingsOrganisation));
  QCoreApplication::setApplicationName(QString::fromLatin1(quorvel::kSettingsApplication));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

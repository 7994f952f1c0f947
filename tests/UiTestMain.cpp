// Entry point of the widget tests: an offscreen application whose settings
// live in a temporary folder for the run. The application object carries the
// store's names, so that QSettings() in a test opens the store the dialog uses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "settings/SettingsStore.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QString::fromLatin1(quorvel::kSettingsOrganisation));
  QCoreApplication::setApplicationName(QString::fromLatin1(quorvel::kSettingsApplication));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

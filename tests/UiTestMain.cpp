// Entry point of the widget tests: an offscreen application whose settings
// live in a temporary folder for the run, keyed as the program keys them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ui/platform/SettingsStore.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  quorvel::SettingsStore::SetRegistryKey(QStringLiteral("Calmora"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

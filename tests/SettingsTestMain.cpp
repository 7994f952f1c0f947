// Entry point of the settings tests: the store lives in a temporary folder
// for the run, set before the first QSettings reads where it is.

#include <gtest/gtest.h>

#include <QTemporaryDir>

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

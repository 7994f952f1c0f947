// Entry point of the settings tests: the store is the test process's own
// (SettingsLocation.h), chosen before the first QSettings.

#include <gtest/gtest.h>

#include "tests/SettingsLocation.h"

int main(int argc, char** argv) {
  quorvel::test::SettingsLocation settings;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

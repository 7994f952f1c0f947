#pragma once

// The application object: reads the command line, runs the main dialog as a
// window of its own and lets the program end when it closes.

#include <QStringList>

namespace quorvel {

class CGeneratorApp {
 public:
  // Environment variable that makes the dialog close itself once it has
  // been painted, for the start-up benchmark.
  static constexpr const char* kExitWhenShownVariable = "QUORVEL_EXIT_WHEN_SHOWN";

  // arguments: the program's name, then at most one FILE, which the dialog
  // opens once it shows, as "&Open..." would; --help and --version print
  // their text instead of running. Runs the main dialog; returns false, so
  // that the program ends with exitCode.
  bool InitInstance(const QStringList& arguments);

  int exitCode = 0;  // 2 after a command line that was refused
};

}  // namespace quorvel

#pragma once

// The application object: keys the settings store by the maker name, runs
// the main dialog as a window of its own and lets the program end when it
// closes.

namespace quorvel {

class CGeneratorApp {
 public:
  // Environment variable that makes the dialog close itself once it has
  // been painted, for the start-up benchmark.
  static constexpr const char* kExitWhenShownVariable = "QUORVEL_EXIT_WHEN_SHOWN";

  // Runs the main dialog; returns false, so that the program ends.
  bool InitInstance();
};

}  // namespace quorvel

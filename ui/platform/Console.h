#pragma once

// Where a window program's text output goes. On Windows the dialog is a
// window program, which Windows starts without a console: started from a
// console window, its --help and --version would go nowhere. Elsewhere
// this does nothing.
//
//   int main(...) { AttachToParentConsole(); ... }

namespace quorvel {

// Standard output and standard error that have no destination of their own
// (no file or pipe given them) go to the console of the program that started
// this one, when that has one.
void AttachToParentConsole();

}  // namespace quorvel

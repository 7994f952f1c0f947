#pragma once

// The application object: installs the translations of the user's language,
// reads the command line, runs the main dialog as a window of its own on the
// file layer that main gives it, and lets the program end when it closes.

#include <QCoreApplication>
#include <QStringList>

namespace quorvel {

class FileSystem;

class CGeneratorApp {
  Q_DECLARE_TR_FUNCTIONS(quorvel::CGeneratorApp)

 public:
  // Environment variable that makes the dialog close itself once it has
  // been painted, for the start-up benchmark.
  static constexpr const char* kExitWhenShownVariable = "QUORVEL_EXIT_WHEN_SHOWN";

  // Answers --help and --version from arguments as the program got them,
  // in the user's language, before a window system is needed (Qt's own
  // options are still among them); true when it did, the program then
  // ending with exitCode. Anything else waits for InitInstance.
  bool AnswerWithoutDisplay(const QStringList& arguments);

  // Installs the translations of the user's language (QLocale(), the
  // system's unless a default was set) for as long as it runs. arguments:
  // the program's name, then at most one FILE, which the dialog opens once
  // it shows, as "&Open..." would; when another Quorvel window shows FILE,
  // that window comes to the front and no other opens. --help and --version
  // print their text instead of running. Runs the main dialog, which opens
  // and saves through files, saying once over it when the settings could not
  // be read at all; returns false, so that the program ends with exitCode.
  bool InitInstance(const QStringList& arguments, FileSystem& files);

  int exitCode = 0;  // 2 after a command line that was refused
};

}  // namespace quorvel

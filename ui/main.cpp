// Quorvel: the application header generator.

#include <QApplication>

#include "output/FileSystem.h"
#include "ui/GeneratorApp.h"
#include "ui/platform/Console.h"

// The one application object; it holds no data, so it may live before Qt starts.
static quorvel::CGeneratorApp theApp;

// Only an option can ask for --help or --version: a start without one, as
// from a menu or a file manager, goes straight to the window.
static bool HasOption(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') return true;
  }
  return false;
}

int main(int argc, char* argv[]) {
  quorvel::AttachToParentConsole();  // for --help and --version
  if (HasOption(argc, argv)) {
    // --help and --version need no display.
    QCoreApplication plain(argc, argv);
    if (theApp.AnswerWithoutDisplay(QCoreApplication::arguments())) return theApp.exitCode;
  }
  QApplication app(argc, argv);
  // Lets desktops match the window to the installed menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.calmora.Quorvel"));
  // The disk that every open and save goes through.
  quorvel::DiskFileSystem disk;
  theApp.InitInstance(QApplication::arguments(), disk);
  return theApp.exitCode;
}

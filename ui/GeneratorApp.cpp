#include "ui/GeneratorApp.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>

#include "Version.h"
#include "ui/dialogs/MainDialog.h"

namespace quorvel {
namespace {

// Ends the dialog after its first paint (the start-up benchmark's hook).
class CloseWhenPainted : public QObject {
 public:
  explicit CloseWhenPainted(CDialog& dialog) : QObject(&dialog), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Paint) {
      dialog_.removeEventFilter(this);
      QTimer::singleShot(0, &dialog_, [this] { dialog_.EndDialog(kIdCancel); });
    }
    return false;
  }

 private:
  CDialog& dialog_;
};

}  // namespace

// Qt's own options (-style, -platform, ...) are gone from arguments by now.
bool CGeneratorApp::InitInstance(const QStringList& arguments) {
  const QString program =
      arguments.isEmpty() ? QStringLiteral("quorvel") : QFileInfo(arguments.first()).fileName();
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Fills in the application header of a Zentrix or Ovalin ROM application."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help and exits."));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("Shows the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("A header source to open, as Open... does."),
                               QStringLiteral("[FILE]"));
  if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
    const QString error = parser.errorText().isEmpty()
                              ? QStringLiteral("Only one FILE can be opened.")
                              : parser.errorText();
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(program), qPrintable(error),
                 qPrintable(program));
    exitCode = 2;
    return false;
  }
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return false;
  }
  if (parser.isSet(version)) {
    std::printf("%s %s\n", qPrintable(program), kVersion);
    return false;
  }

  CMainDialog dialog(nullptr);
  if (qEnvironmentVariableIsSet(kExitWhenShownVariable)) {
    dialog.installEventFilter(new CloseWhenPainted(dialog));
  }
  if (!parser.positionalArguments().isEmpty()) {
    // Once the window shows, so that a message about the file has its window.
    const QString file = parser.positionalArguments().first();
    QTimer::singleShot(0, &dialog, [&dialog, file] { dialog.OpenFile(file); });
  }
  dialog.RunAsMainWindow();
  return false;
}

}  // namespace quorvel

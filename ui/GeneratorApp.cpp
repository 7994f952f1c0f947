#include "ui/GeneratorApp.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>

#include "Version.h"
#include "ui/Translators.h"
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
  const Translators translators{QLocale()};
  const QString program =
      arguments.isEmpty() ? QStringLiteral("quorvel") : QFileInfo(arguments.first()).fileName();
  QCommandLineParser parser;
  parser.setApplicationDescription(
      tr("Fills in the application header of a Zentrix or Ovalin ROM application."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                tr("Shows this help and exits."));
  const QCommandLineOption version(QStringLiteral("version"), tr("Shows the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  //: FILE is the name of the argument, as in "[FILE]".
  parser.addPositionalArgument(QStringLiteral("FILE"),
                               tr("A header source to open, as Open... does."),
                               QStringLiteral("[FILE]"));
  if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
    const QString error =
        parser.errorText().isEmpty() ? tr("Only one FILE can be opened.") : parser.errorText();
    const QString tryHelp = tr("Try '%1 --help'.").arg(program);
    std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(program), qPrintable(error),
                 qPrintable(tryHelp));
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

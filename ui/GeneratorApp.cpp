#include "ui/GeneratorApp.h"

#include <cstdio>
#include <optional>

#include <QCommandLineParser>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>

#include "Version.h"
#include "settings/SettingsStore.h"
#include "ui/Translators.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/platform/FileClaim.h"
#include "ui/platform/MessageBox.h"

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

// The program's options, the same before and after the window system starts,
// their texts in the language of the translators installed.
struct CommandLine {
  QCommandLineParser parser;
  const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                CGeneratorApp::tr("Shows this help and exits.")};
  const QCommandLineOption version{QStringLiteral("version"),
                                   CGeneratorApp::tr("Shows the version and exits.")};

  CommandLine() {
    parser.setApplicationDescription(CGeneratorApp::tr(
        "Fills in the application header of a Zentrix or Ovalin ROM application."));
    parser.addOption(help);
    parser.addOption(version);
    //: FILE is the name of the argument, as in "[FILE]".
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        CGeneratorApp::tr("A header source to open, as File > Open... does."),
        QStringLiteral("[FILE]"));
  }
};

// As its users call it: on Windows without ".exe".
QString ProgramName(const QStringList& arguments) {
  if (arguments.isEmpty()) return QStringLiteral("quorvel");
#ifdef Q_OS_WIN
  return QFileInfo(arguments.first()).completeBaseName();
#else
  return QFileInfo(arguments.first()).fileName();
#endif
}

// Prints what --help or --version asks for; false when neither is set.
bool PrintHelpOrVersion(CommandLine& line, const QString& program) {
  if (line.parser.isSet(line.help)) {
    std::fputs(qPrintable(line.parser.helpText()), stdout);
    return true;
  }
  if (line.parser.isSet(line.version)) {
    std::printf("%s %s\n", qPrintable(program), kVersion);
    return true;
  }
  return false;
}

// Says, over the window, that the settings were not read. The reason is the
// settings' own (English, as quorvel-cli gives it).
void WarnOfUnusableSettings(CDialog& dialog, const UnusableStore& unusable) {
  ShowMessageBox(&dialog,
                 CGeneratorApp::tr("The settings file %1 is not read: %2.\n\nThe defaults apply, "
                                   "and no setting can be stored until that file is removed or "
                                   "replaced by an ordinary settings file.")
                     .arg(QString::fromStdString(unusable.file),
                          QString::fromStdString(unusable.reason)),
                 CGeneratorApp::tr("Settings"), MessageIcon::Warning);
}

}  // namespace

// A command line that does not parse may hold Qt's own options, which only
// the application object takes out; InitInstance judges it then.
bool CGeneratorApp::AnswerWithoutDisplay(const QStringList& arguments) {
  const Translators translators{QLocale()};
  CommandLine line;
  if (!line.parser.parse(arguments)) return false;
  exitCode = 0;
  return PrintHelpOrVersion(line, ProgramName(arguments));
}

// Qt's own options (-style, -platform, ...) are gone from arguments by now.
bool CGeneratorApp::InitInstance(const QStringList& arguments, FileSystem& files) {
  const Translators translators{QLocale()};
  const QString program = ProgramName(arguments);
  CommandLine line;
  QCommandLineParser& parser = line.parser;
  if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
    const QString error =
        parser.errorText().isEmpty() ? tr("Only one FILE can be opened.") : parser.errorText();
    const QString tryHelp = tr("Try '%1 --help'.").arg(program);
    std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(program), qPrintable(error),
                 qPrintable(tryHelp));
    exitCode = 2;
    return false;
  }
  if (PrintHelpOrVersion(line, program)) return false;
  if (!parser.positionalArguments().isEmpty() &&
      FileClaim::RaiseHolder(QFileInfo(parser.positionalArguments().first()).absoluteFilePath(),
                             nullptr)) {
    return false;  // shown in another window, which has come to the front
  }

  CMainDialog dialog(files);
  if (qEnvironmentVariableIsSet(kExitWhenShownVariable)) {
    dialog.installEventFilter(new CloseWhenPainted(dialog));
  }
  if (const std::optional<UnusableStore> unusable = SettingsStore::Unusable()) {
    // Once, when the window shows: the dialog reads and writes no setting.
    QTimer::singleShot(0, &dialog, [&dialog, unusable = *unusable] {
      WarnOfUnusableSettings(dialog, unusable);
    });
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

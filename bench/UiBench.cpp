// The user interface's costs a user feels: a keystroke in the Name edit
// until the preview shows the new header, beside its floor; opening the
// largest header until the preview shows it; and the time from process start
// to the shown dialog, beside its floor.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "bench/LargestModel.h"
#include "output/FileSystem.h"
#include "res/ResourceIds.h"
#include "ui/GeneratorApp.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/platform/ModelText.h"

extern char** environ;

namespace {

using quorvel::CMainDialog;

quorvel::DiskFileSystem disk;  // as main hands it to the window

QPlainTextEdit* PreviewOf(const CMainDialog& dialog) {
  return dialog.Item<QPlainTextEdit>(quorvel::kMainPreviewEdit);
}

// One keystroke in the Name edit: typing a letter and deleting it in turn,
// each running pull, the change pushed onto the undo stack (the deletion
// merges with the letter), rendering, push and the preview's mark of the
// changed line.
void BM_KeystrokeInNameUntilPreview(benchmark::State& state) {
  CMainDialog dialog(disk);
  dialog.Create();
  dialog.show();
  auto* name = dialog.Item<QLineEdit>(quorvel::kMainNameEdit);
  name->setFocus();
  name->end(false);
  bool typed = false;
  for (auto _ : state) {
    if (typed) {
      QTest::keyClick(name, Qt::Key_Backspace);
    } else {
      QTest::keyClick(name, 'A');
    }
    typed = !typed;
  }
  const QString expected = typed ? QStringLiteral("\"MYAPPA\"") : QStringLiteral("\"MYAPP\"");
  if (!PreviewOf(dialog)->toPlainText().contains(expected)) state.SkipWithError("stale preview");
}
BENCHMARK(BM_KeystrokeInNameUntilPreview);

// The floor: the same two texts put straight into the same preview control.
void BM_SetPlainTextFloor(benchmark::State& state) {
  CMainDialog dialog(disk);
  dialog.Create();
  dialog.show();
  QString texts[2];
  for (int i = 0; i < 2; ++i) {
    quorvel::HeaderModel model = dialog.Model();
    model.SetName(i == 0 ? "MYAPPA" : "MYAPP");
    std::string source;
    model.RenderPreview(source, false);
    texts[i] = quorvel::FromModelText(source).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  }
  int next = 0;
  for (auto _ : state) {
    PreviewOf(dialog)->setPlainText(texts[next]);
    next = 1 - next;
  }
}
BENCHMARK(BM_SetPlainTextFloor);

// Opening the largest header (every optional field, 16 pages, 63 entries)
// from its file: read, decode, replace the model, rebuild the jump list and
// render the preview. Two such files with different names take turns, so
// that every open changes the preview; nothing is unsaved between them, so
// no question is asked.
void BM_OpenLargestHeaderUntilPreview(benchmark::State& state) {
  QTemporaryDir folder;
  QString paths[2];
  QString shown[2];
  for (int i = 0; i < 2; ++i) {
    quorvel::HeaderModel model = quorvel::bench::MakeLargestModel();
    model.SetName(i == 0 ? "LARGEST" : "LARGER");
    std::string source;
    model.WriteHeaderSource(source);
    paths[i] = folder.filePath(QString::number(i) + QStringLiteral(".asm"));
    QFile file(paths[i]);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(source.data(), static_cast<qint64>(source.size())) !=
            static_cast<qint64>(source.size())) {
      state.SkipWithError("cannot write the header");
      return;
    }
    shown[i] = quorvel::FromModelText(source).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  }
  CMainDialog dialog(disk);
  dialog.Create();
  dialog.show();
  int next = 0;
  for (auto _ : state) {
    if (!dialog.OpenFile(paths[next])) {
      state.SkipWithError("the header did not open");
      return;
    }
    next = 1 - next;
  }
  if (PreviewOf(dialog)->toPlainText() != shown[1 - next]) state.SkipWithError("stale preview");
}
BENCHMARK(BM_OpenLargestHeaderUntilPreview)->Unit(benchmark::kMicrosecond);

// A value typed into the optional-field editor, committed by the focus
// leaving the value field: pull, parse, model, rendering and push.
void BM_CommitFieldValueUntilPreview(benchmark::State& state) {
  CMainDialog dialog(disk);
  dialog.Create();
  dialog.show();
  dialog.activateWindow();
  if (!QTest::qWaitForWindowActive(&dialog)) state.SkipWithError("window not active");
  auto* fields = dialog.Item<QComboBox>(quorvel::kMainFieldList);
  fields->setFocus();
  QTest::keyClick(fields, Qt::Key_Down);  // "Program Revision"
  auto* valueCombo = dialog.Item<QComboBox>(quorvel::kMainValueCombo);
  int value = 0;
  for (auto _ : state) {
    valueCombo->setFocus();
    valueCombo->setEditText(QString::number(++value % 200));
    fields->setFocus();
  }
  if (dialog.Model().GetFieldValue(quorvel::kFieldRevision) != value % 200) {
    state.SkipWithError("value not committed");
  }
}
BENCHMARK(BM_CommitFieldValueUntilPreview);

// Starts program with the hook that closes its dialog once painted, and waits.
void RunUntilShown(benchmark::State& state, const char* program) {
  QTemporaryDir config;
  std::vector<std::string> variables;
  for (char** v = environ; *v; ++v) variables.emplace_back(*v);
  variables.emplace_back("QT_QPA_PLATFORM=offscreen");
  variables.emplace_back("XDG_CONFIG_HOME=" + config.path().toStdString());
  variables.emplace_back(std::string(quorvel::CGeneratorApp::kExitWhenShownVariable) + "=1");
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      return;
    }
  }
}

void BM_StartToShownQuorvel(benchmark::State& state) {
  RunUntilShown(state, QUORVEL_PROGRAM);
}
BENCHMARK(BM_StartToShownQuorvel)->Unit(benchmark::kMillisecond)->Iterations(20);

// The floor: a bare Qt dialog with as many controls, built in code.
void BM_StartToShownBareDialog(benchmark::State& state) {
  RunUntilShown(state, QUORVEL_BARE_DIALOG);
}
BENCHMARK(BM_StartToShownBareDialog)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

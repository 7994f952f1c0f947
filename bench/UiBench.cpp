// The user interface's costs a user feels: a keystroke in the Name edit
// until the preview shows the new header, beside its floor; opening the
// largest header until the preview shows it, and until the window is idle
// again; and the time from process start to the shown dialog, beside its
// floor, the two started in turns.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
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
// no question is asked. With untilIdle, each open also waits for what the
// window does once it is idle again (the recent files' list written).
void OpenLargestHeaders(benchmark::State& state, bool untilIdle) {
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
    if (untilIdle) QCoreApplication::processEvents();
    next = 1 - next;
  }
  if (PreviewOf(dialog)->toPlainText() != shown[1 - next]) state.SkipWithError("stale preview");
}

void BM_OpenLargestHeaderUntilPreview(benchmark::State& state) { OpenLargestHeaders(state, false); }
BENCHMARK(BM_OpenLargestHeaderUntilPreview)->Unit(benchmark::kMicrosecond);

void BM_OpenLargestHeaderUntilIdle(benchmark::State& state) { OpenLargestHeaders(state, true); }
BENCHMARK(BM_OpenLargestHeaderUntilIdle)->Unit(benchmark::kMicrosecond);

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

// The environment of a start: the hook that closes the dialog once painted,
// the offscreen platform and settings of its own.
class StartEnvironment {
 public:
  StartEnvironment() {
    for (char** v = environ; *v; ++v) variables_.emplace_back(*v);
    variables_.emplace_back("QT_QPA_PLATFORM=offscreen");
    variables_.emplace_back("XDG_CONFIG_HOME=" + config_.path().toStdString());
    variables_.emplace_back(std::string(quorvel::CGeneratorApp::kExitWhenShownVariable) + "=1");
    for (std::string& v : variables_) pointers_.push_back(v.data());
    pointers_.push_back(nullptr);
  }
  char** get() { return pointers_.data(); }

 private:
  QTemporaryDir config_;
  std::vector<std::string> variables_;
  std::vector<char*> pointers_;
};

// Seconds from starting program (with arguments) until it has ended after
// its first paint; negative when it could not start or failed.
double SecondsUntilShown(StartEnvironment& environment, std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environment.get()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// From process start to the shown dialog: Quorvel (the time measured),
// beside its floor, a bare Qt dialog with as many controls, started in turns
// with it so that both meet the same load of the machine; the counters give
// the medians, their ratio, and the floor with a menu bar like Quorvel's,
// which the floor itself lacks.
void BM_StartToShownBesideBareDialog(benchmark::State& state) {
  StartEnvironment environment;
  std::vector<double> quorvel, bare, withMenuBar;
  for (auto _ : state) {
    const double program = SecondsUntilShown(environment, {QUORVEL_PROGRAM});
    const double floor = SecondsUntilShown(environment, {QUORVEL_BARE_DIALOG});
    const double floorWithMenuBar =
        SecondsUntilShown(environment, {QUORVEL_BARE_DIALOG, "--menu-bar"});
    if (program < 0 || floor < 0 || floorWithMenuBar < 0) {
      state.SkipWithError("a program did not start, or failed");
      return;
    }
    state.SetIterationTime(program);
    quorvel.push_back(program);
    bare.push_back(floor);
    withMenuBar.push_back(floorWithMenuBar);
  }
  state.counters["quorvel_ms"] = Median(quorvel) * 1e3;
  state.counters["bare_ms"] = Median(bare) * 1e3;
  state.counters["ratio"] = Median(quorvel) / Median(bare);
  state.counters["bare_menu_bar_ms"] = Median(withMenuBar) * 1e3;
}
BENCHMARK(BM_StartToShownBesideBareDialog)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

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

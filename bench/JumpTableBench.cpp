// The jump table's costs a user feels: opening the Jump Table Entry dialog,
// and one edit of a row in a full table from the click on Edit until the
// preview shows the changed source. Linked into quorvel_ui_bench.

#include <benchmark/benchmark.h>

#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "output/FileSystem.h"
#include "res/ResourceIds.h"
#include "ui/platform/ButtonST.h"
#include "ui/dialogs/JumpEntryDialog.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace {

using quorvel::CJumpEntryDialog;
using quorvel::CMainDialog;

// Once the next entry dialog runs, types label over its label (unless
// empty) and presses OK.
void AnswerNextEntryDialog(const QString& label) {
  QTimer::singleShot(0, [label] {
    auto* entry = qobject_cast<CJumpEntryDialog*>(QApplication::activeModalWidget());
    if (!entry) {
      AnswerNextEntryDialog(label);
      return;
    }
    if (!label.isEmpty()) entry->Item<QLineEdit>(quorvel::kJumpEntryLabelEdit)->setText(label);
    entry->Item<QPushButton>(quorvel::kIdOk)->click();
  });
}

// From construction to the shown dialog with 16 pages to offer.
void BM_OpenJumpEntryDialog(benchmark::State& state) {
  for (auto _ : state) {
    CJumpEntryDialog entry;
    entry.SetPageCount(16);
    QString label = QStringLiteral("DrawScreen");
    int page = 7;
    entry.ExchangeEntry(label, page, true);
    entry.Create();
    entry.show();
    benchmark::DoNotOptimize(entry.pageCombo->count());
  }
}
BENCHMARK(BM_OpenJumpEntryDialog)->Unit(benchmark::kMicrosecond);

// A click on Edit with the last of 62 rows selected, answered with OK and a
// new label: pull, entry dialog, replace, row texts, rendering and push.
void BM_EditRowOfFullTableUntilPreview(benchmark::State& state) {
  quorvel::DiskFileSystem disk;
  CMainDialog dialog(disk);
  dialog.Create();
  dialog.show();
  dialog.Item<quorvel::CSpinButtonCtrl>(quorvel::kMainPagesSpin)->Step(1);
  auto* addButton = dialog.Item<quorvel::CButtonST>(quorvel::kMainAddButton);
  for (int i = 0; i < 62; ++i) {
    AnswerNextEntryDialog(QStringLiteral("Label%1").arg(i));
    addButton->click();
  }
  QTreeWidget* list = dialog.Item<QTreeWidget>(quorvel::kMainJumpList);
  auto* editButton = dialog.Item<quorvel::CButtonST>(quorvel::kMainEditButton);
  auto* preview = dialog.Item<QPlainTextEdit>(quorvel::kMainPreviewEdit);
  list->topLevelItem(list->topLevelItemCount() - 1)->setSelected(true);
  int round = 0;
  for (auto _ : state) {
    AnswerNextEntryDialog(QStringLiteral("Edited%1").arg(round++ % 2));
    editButton->click();
  }
  const QString last = QStringLiteral(" dw Edited%1").arg((round - 1) % 2);
  if (list->topLevelItemCount() != 62 || !preview->toPlainText().contains(last)) {
    state.SkipWithError("the edit did not reach the preview");
  }
}
BENCHMARK(BM_EditRowOfFullTableUntilPreview)->Unit(benchmark::kMicrosecond);

}  // namespace

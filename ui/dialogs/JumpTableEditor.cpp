#include "ui/dialogs/JumpTableEditor.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "model/HeaderModel.h"
#include "model/JumpLabel.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "ui/dialogs/EditorHost.h"
#include "ui/dialogs/JumpEntryDialog.h"
#include "ui/platform/ButtonST.h"
#include "ui/platform/Dialog.h"
#include "ui/platform/DialogUnits.h"
#include "ui/platform/Icons.h"
#include "ui/platform/MessageBox.h"
#include "ui/platform/ModelText.h"

namespace quorvel {
namespace {

constexpr int kIndexRole = Qt::UserRole;

// The columns' widths are pixels of the template's font, whose horizontal
// base unit is this wide.
constexpr int kTemplateBaseX = 6;

// Reports every left double click on a list's viewport, also one on empty
// space, with the row under the pointer (-1 for none), and consumes it.
// QTreeWidget itself reports double clicks on rows only.
class DoubleClickReporter : public QObject {
 public:
  DoubleClickReporter(QTreeWidget* list, std::function<void(int)> report)
      : QObject(list->viewport()), list_(list), report_(std::move(report)) {
    list->viewport()->installEventFilter(this);
  }

 protected:
  // Looks at the event's type before anything else: the viewport still sends
  // events while the list is being destroyed around it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    QTreeWidgetItem* item = list_->itemAt(mouse->position().toPoint());
    report_(item ? list_->indexOfTopLevelItem(item) : -1);
    return true;
  }

 private:
  QTreeWidget* list_;
  std::function<void(int)> report_;
};

// The list's keys. Insert adds an entry, Delete deletes the selected one,
// Enter and F2 edit it (Enter never reaches the dialog's default button from
// here). The keys that move always leave a row selected: with no row
// selected the current row is selected first, then the list moves on from
// there; Qt selects the row it moves to, but nothing when the move stays
// where it is, as on a single row that Qt made current, unselected, when the
// list took the focus. Left and Right move between a row's label and page,
// the row staying selected, so that a screen reader reads either cell.
class JumpListKeys : public QObject {
 public:
  JumpListKeys(QTreeWidget* list, std::function<void()> addEntry,
               std::function<void()> deleteEntry, std::function<void()> editEntry)
      : QObject(list),
        list_(list),
        addEntry_(std::move(addEntry)),
        deleteEntry_(std::move(deleteEntry)),
        editEntry_(std::move(editEntry)) {
    list->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key->key()) {
      case Qt::Key_Insert:
        addEntry_();
        return true;
      case Qt::Key_Delete:
        deleteEntry_();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_F2:
        editEntry_();
        return true;
      case Qt::Key_Left:
      case Qt::Key_Right:
        SelectCurrentRow();
        MoveAcross(key->key() == Qt::Key_Right);
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        SelectCurrentRow();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void SelectCurrentRow() {
    if (QTreeWidgetItem* current = list_->currentItem();
        current && list_->selectedItems().isEmpty()) {
      current->setSelected(true);
    }
  }

  // To the next cell of the current row towards the right (rightwards:
  // true) as the list is shown, mirrored right to left; none past the ends.
  void MoveAcross(bool rightwards) {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid()) return;
    const int step = rightwards == list_->isLeftToRight() ? 1 : -1;
    const int column = std::clamp(current.column() + step, 0, list_->columnCount() - 1);
    list_->selectionModel()->setCurrentIndex(current.siblingAtColumn(column),
                                             QItemSelectionModel::NoUpdate);
  }

  QTreeWidget* list_;
  std::function<void()> addEntry_;
  std::function<void()> deleteEntry_;
  std::function<void()> editEntry_;
};

// Takes the second click of a double click on a button, so that a double
// click on Delete, which keeps a row selected, deletes one entry.
class SecondClickEater : public QObject {
 public:
  explicit SecondClickEater(QWidget* button) : QObject(button) {
    button->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::MouseButtonDblClick;
  }
};

const char* const kAddTip = QT_TRANSLATE_NOOP("quorvel::CMainDialog", "Add a jump table entry");

// Add's tooltip, which also names the button for screen readers: once the
// table is full it says so, before anyone types an entry in vain.
void ShowAddState(CButtonST& addButton, const HeaderModel& model) {
  const QString tip =
      model.IsJumpTableFull()
          ? JumpTableEditor::tr("The jump table is full: %1 entries, deleted ones included")
                .arg(kMaxJumpEntries)
          : JumpTableEditor::tr(kAddTip);
  addButton.SetTooltipText(tip, true);
  addButton.setAccessibleName(tip);
}

void ShowTableFull(QWidget* owner) {
  ShowMessageBox(owner, JumpTableEditor::tr("Could not add another jump table entry."),
                 JumpTableEditor::tr("Error"), MessageIcon::Warning);
}

// The labels are assembler identifiers in Latin-1: drawn and measured
// without text shaping (kerning and ligatures), which for a full table took
// most of an open's time for nothing a user sees. Only that is the labels'
// own; the rest of their font is the list's.
QFont LabelFont() {
  QFont font;
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

void SetRowTexts(QTreeWidgetItem& item, const QString& label, int page) {
  static const QFont labelFont = LabelFont();
  item.setText(0, label);
  item.setFont(0, labelFont);
  item.setText(1, QString::number(page));
  item.setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

QWidget* JumpTableEditor::CreateControl(const ControlTemplate& control) {
  const bool jumpButton = control.id == kMainAddButton || control.id == kMainDeleteButton ||
                          control.id == kMainEditButton;
  if (control.kind == ControlKind::PushButton && jumpButton) {
    return new CButtonST;
  }
  return nullptr;
}

JumpTableEditor::JumpTableEditor(CDialog& window, EditorHost& host)
    : window(window),
      host(host),
      jumpList(window.Item<QTreeWidget>(kMainJumpList)),
      editButton(window.Item<CButtonST>(kMainEditButton)),
      deleteButton(window.Item<CButtonST>(kMainDeleteButton)),
      addButton(window.Item<CButtonST>(kMainAddButton)) {
  ConfigureJumpButtons();
  jumpList->setColumnCount(2);
  // The header stays hidden; its labels name the columns to assistive technology.
  jumpList->setHeaderLabels({
      //: The jump list's column of labels, as a screen reader names it.
      tr("Label"),
      //: The jump list's column of pages, as a screen reader names it.
      tr("Page")});
  jumpList->headerItem()->setTextAlignment(1, Qt::AlignRight);
  //: The jump list's tooltip, which a screen reader reads as its description.
  const QString keys =
      tr("Insert adds an entry, Delete deletes the selected one, Enter or F2 edits it.");
  jumpList->setToolTip(keys);
  jumpList->setAccessibleDescription(keys);  // a list's is not its tooltip
  SizeJumpColumns();
  ConnectJumpList();
}

void JumpTableEditor::ConfigureJumpButtons() {
  const struct {
    CButtonST* button;
    int icon;
    const char* tip;
  } buttons[] = {
      {addButton, kIconAdd, kAddTip},
      {deleteButton, kIconDelete, QT_TR_NOOP("Delete a jump table entry")},
      {editButton, kIconEdit, QT_TR_NOOP("Edit a jump table entry")},
  };
  for (const auto& t : buttons) {
    t.button->SetIcon(t.icon, 0);
    t.button->SetTooltipText(tr(t.tip), true);
    // The buttons show no text; screen readers read the tooltip's.
    t.button->setAccessibleName(tr(t.tip));
  }
}

// The page stays beside its label: the label column is as wide as its
// longest label needs, at least the template's width, and takes more of the
// list's width only for a label that needs it. Unshaped, a label is as wide
// as its characters' advances: only the widest label's row is measured as
// its item is drawn, margins and all.
void JumpTableEditor::SizeJumpColumns() {
  const int baseX = window.Units().ToPixelsX(4);
  const int pageWidth = MulDiv(kPageColumnWidth, baseX, kTemplateBaseX);
  const int room = jumpList->viewport()->width() - pageWidth;
  const int least = MulDiv(kLabelColumnWidth, baseX, kTemplateBaseX);
  const QFontMetrics metrics(LabelFont().resolve(jumpList->font()));
  int widestRow = -1;
  int widest = -1;
  for (int row = 0; row < jumpList->topLevelItemCount(); ++row) {
    const int width = metrics.horizontalAdvance(jumpList->topLevelItem(row)->text(0));
    if (width > widest) {
      widest = width;
      widestRow = row;
    }
  }
  const int needed =
      widestRow < 0 ? 0
                    : jumpList->sizeHintForIndex(jumpList->model()->index(widestRow, 0)).width();
  jumpList->setColumnWidth(0, std::max(least, std::min(needed, room)));
  jumpList->setColumnWidth(1, pageWidth);
}

void JumpTableEditor::ConnectJumpList() {
  window.Connect(addButton, &QPushButton::clicked, this, &JumpTableEditor::OnAddJumpEntry);
  window.Connect(deleteButton, &QPushButton::clicked, this, &JumpTableEditor::OnDeleteJumpEntry);
  window.Connect(editButton, &QPushButton::clicked, this, &JumpTableEditor::OnEditJumpEntry);
  new SecondClickEater(deleteButton);
  new JumpListKeys(
      jumpList,
      [this] {
        if (!window.InExchange()) OnAddJumpEntry();
      },
      [this] {
        if (!window.InExchange()) OnDeleteJumpEntry();
      },
      [this] {
        if (!window.InExchange()) OnEditJumpEntry();
      });
  new DoubleClickReporter(jumpList, [this](int row) {
    if (!window.InExchange()) OnDblClkJumpList(row);
  });
}

int JumpTableEditor::FindSelectedJumpRow() const {
  for (int row = 0; row < jumpList->topLevelItemCount(); ++row) {
    if (jumpList->topLevelItem(row)->isSelected()) return row;
  }
  return -1;
}

void JumpTableEditor::SelectRow(int row) {
  const int column = std::max(0, jumpList->currentColumn());
  jumpList->setCurrentItem(jumpList->topLevelItem(row), column,
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void JumpTableEditor::RebuildJumpList() {
  const HeaderModel& model = host.Model();
  const int selected = FindSelectedJumpRow();
  const int selectedIndex =
      selected < 0 ? -1 : jumpList->topLevelItem(selected)->data(0, kIndexRole).toInt();
  jumpList->clear();
  for (std::uint32_t i = 0; i < model.jumpCount; ++i) {
    const auto index = static_cast<std::int32_t>(i);
    std::string label;
    std::int32_t page = 0;
    if (!model.GetJumpEntry(index, label, page) || label.empty()) continue;
    auto* item = new QTreeWidgetItem;
    SetRowTexts(*item, FromModelText(label), page);
    item->setData(0, kIndexRole, index);
    jumpList->insertTopLevelItem(0, item);
    if (index == selectedIndex) {
      jumpList->setCurrentItem(item);
      item->setSelected(true);
    }
  }
  ShowAddState(*addButton, model);  // a header read may have a full table
  SizeJumpColumns();
}

// A full table says so at once: the entry dialog would only collect an
// entry that cannot be added.
void JumpTableEditor::OnAddJumpEntry() {
  window.UpdateData(true);
  const HeaderModel& model = host.Model();
  if (model.IsJumpTableFull()) {
    ShowTableFull(&window);
    host.RefreshPreview();
    return;
  }
  CJumpEntryDialog dialog(&window);
  dialog.SetPageCount(PageCount());
  dialog.SetOtherLabels(OtherJumpLabels(model, -1));
  if (dialog.DoModal() != kIdOk) {
    host.RefreshPreview();
    return;
  }
  QString label;
  int page = 0;
  dialog.ExchangeEntry(label, page, false);
  HeaderModel changed = model;
  const std::int32_t index = changed.AddJumpEntry(ToModelText(label), page);
  if (index == -1) {
    ShowTableFull(&window);
    host.RefreshPreview();
    return;
  }
  host.PushChange(tr("Add Jump Entry"), -1, changed);
  auto* item = new QTreeWidgetItem;
  SetRowTexts(*item, label, page);
  item->setData(0, kIndexRole, index);
  jumpList->insertTopLevelItem(0, item);
  // The new entry is the one the list's keys work on next.
  SelectRow(0);
  ShowAddState(*addButton, host.Model());
  SizeJumpColumns();
}

// Deletes without a pull: the push of RefreshPreview shows the members as
// they stand.
void JumpTableEditor::OnDeleteJumpEntry() {
  const int row = FindSelectedJumpRow();
  if (row == -1) return;
  HeaderModel changed = host.Model();
  QTreeWidgetItem* item = jumpList->topLevelItem(row);
  const QString label = item->text(0);
  changed.ClearJumpEntry(item->data(0, kIndexRole).toInt());
  delete jumpList->takeTopLevelItem(row);
  // The row that takes its place, or the new last one, is current and
  // selected, so that Delete, Enter and F2 go on from there.
  if (const int rows = jumpList->topLevelItemCount(); rows > 0) SelectRow(std::min(row, rows - 1));
  host.PushChange(tr("Delete Jump Entry"), -1, changed);
  //: The status line after an entry of the jump list was deleted; %1 is its label.
  host.ShowStatus(tr("Deleted %1.").arg(label));
}

void JumpTableEditor::OnEditJumpEntry() {
  const int row = FindSelectedJumpRow();
  if (row == -1) return;
  window.UpdateData(true);
  const HeaderModel& model = host.Model();
  QTreeWidgetItem* item = jumpList->topLevelItem(row);
  const std::int32_t index = item->data(0, kIndexRole).toInt();
  std::string stored;
  std::int32_t page = 0;
  model.GetJumpEntry(index, stored, page);
  QString label = FromModelText(stored);
  CJumpEntryDialog dialog(&window);
  dialog.SetPageCount(PageCount());
  dialog.SetOtherLabels(OtherJumpLabels(model, index));
  dialog.ExchangeEntry(label, page, true);
  if (dialog.DoModal() != kIdOk) {
    host.RefreshPreview();
    return;
  }
  dialog.ExchangeEntry(label, page, false);
  HeaderModel changed = model;
  changed.ReplaceJumpEntry(index, ToModelText(label), page);
  SetRowTexts(*item, label, page);
  SizeJumpColumns();
  host.PushChange(tr("Edit Jump Entry"), -1, changed);
}

void JumpTableEditor::OnDblClkJumpList(int row) {
  if (row == -1) {
    OnAddJumpEntry();
  } else {
    OnEditJumpEntry();
  }
}

// The spin accepts only counts in the model's range, and every count it
// accepts is the model's.
int JumpTableEditor::PageCount() const {
  return std::clamp<int>(host.Model().GetFieldValue(kFieldPages), kMinPages, kMaxPages);
}

}  // namespace quorvel

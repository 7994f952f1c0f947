#pragma once

// The main dialog's jump table: the list kMainJumpList with its Add, Delete
// and Edit buttons (Insert, Delete, Enter and F2 in the list do the same),
// and the Jump Table Entry dialog they open. Its texts are the main dialog's.
//
// The list is rebuilt from the model only when a file is opened, a new
// header is started or a change is undone or redone. Each row keeps the model
// index of its entry, which stays valid for the model's life because the
// model never renumbers entries; a new row goes to the top, so the list shows
// the newest entry first while the model keeps the order of addition.

#include <QCoreApplication>

class QTreeWidget;
class QWidget;

namespace quorvel {

class CButtonST;
class CDialog;
class EditorHost;
struct ControlTemplate;

class JumpTableEditor {
  Q_DECLARE_TR_FUNCTIONS(quorvel::CMainDialog)

 public:
  // Widths of the list's label and page columns in pixels of the template's
  // font; they grow with the dialog's font, and the label column takes more
  // of a wider list only for a label that needs it.
  static constexpr int kLabelColumnWidth = 100;
  static constexpr int kPageColumnWidth = 50;

  // The widget of a jump button (CButtonST), for the dialog's
  // CreateControl; nullptr for any other control.
  static QWidget* CreateControl(const ControlTemplate& control);

  // The jump table of window, whose controls are built; host is the same
  // window. Its handlers are connected as the window's controls are.
  JumpTableEditor(CDialog& window, EditorHost& host);
  JumpTableEditor(const JumpTableEditor&) = delete;
  JumpTableEditor& operator=(const JumpTableEditor&) = delete;

  // The columns' widths for the dialog's font and width.
  void SizeJumpColumns();
  // Fills the list from the model's entries, as adding them in order does;
  // deleted entries get no row. The entry selected stays selected where it
  // still has a row.
  void RebuildJumpList();

 private:
  void ConfigureJumpButtons();
  void ConnectJumpList();
  // The first row, from the top, that is selected; -1 for none.
  int FindSelectedJumpRow() const;
  // Makes row current, in the current column, and the one row selected.
  void SelectRow(int row);
  void OnAddJumpEntry();
  void OnDeleteJumpEntry();
  void OnEditJumpEntry();
  // row: the row under the pointer, -1 for empty space.
  void OnDblClkJumpList(int row);
  // The page count the entry dialog offers pages of.
  int PageCount() const;

  CDialog& window;  // the main dialog
  EditorHost& host;
  QTreeWidget* jumpList;   // kMainJumpList
  CButtonST* editButton;   // kMainEditButton
  CButtonST* deleteButton; // kMainDeleteButton
  CButtonST* addButton;    // kMainAddButton
};

}  // namespace quorvel

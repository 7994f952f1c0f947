#pragma once

// CDialog: the base of every dialog, built from a template in res/.
//
// A dialog derives from CDialog, passes its template id to the constructor
// and overrides what it needs; the ids are named in res/ResourceIds.h:
//
//   class CJumpEntryDialog : public CDialog {
//    public:
//     explicit CJumpEntryDialog(QWidget* owner) : CDialog(kJumpEntryTemplate, owner) {}
//    protected:
//     void DoDataExchange(DataExchange& dx) override {
//       dx.Control(kJumpEntryPageCombo, pageCombo);     // binds on the first exchange
//       dx.Text(kJumpEntryLabelEdit, labelText);        // QString member
//       dx.ComboIndex(kJumpEntryPageCombo, pageIndex);  // int member, -1 for none
//     }
//     bool OnInitDialog() override {
//       CDialog::OnInitDialog();            // list items from the template, first push
//       Connect(Item<QLineEdit>(kJumpEntryLabelEdit), &QLineEdit::textChanged,
//               &CJumpEntryDialog::OnChangeLabel);
//       ...
//       return true;                        // focus to the first tab stop
//     }
//     void OnOK() override { UpdateData(true); CDialog::OnOK(); }
//   };
//
//   CJumpEntryDialog dialog(this);
//   if (dialog.DoModal() == kIdOk) ...
//
// DoModal builds the widgets (Create), runs OnInitDialog and the modal loop,
// and returns kIdOk (1) or kIdCancel (2). RunAsMainWindow does the same for
// the program's own window, which is modal to nothing. Button 1 runs OnOK,
// button 2, Escape and the close box run OnCancel. Tests call Create() and
// show() instead and drive the widgets; EndDialog then hides the dialog and
// sets result().
//
// A sizable template's controls follow the edges its styles name (see
// DialogLayout): on every resize they take the room beyond the layout size,
// the template's (with the bars below), where they stand as the template
// puts them. The smallest size is the layout size unless the dialog lowers it.
//
// A window may have a menu bar above the template's controls, as a
// template's menu lies above its client area: the controls move down by its
// height, and the window, the layout size and the smallest size grow by it.
// In a right-to-left layout direction (a right-to-left language, or
// -reverse) every control's place is mirrored.
//
// The template's texts are shown translated (TemplateText in DialogBuilder.h);
// a dialog's own texts go through its tr(), whose context, the dialog's
// class, is the template's.
//
// UpdateData(true) pulls (controls to members, with checks), UpdateData(false)
// pushes. While either runs, handlers connected with Connect() are not called;
// a push leaves a text that is already equal alone (caret and selection stay);
// a pull stops at the first failing check, shows a message and focuses that
// control; the first exchange binds the Control() members.
//
// Shift+F10 and the Menu key open the context menu of the control with the
// focus, as a right click on it does: an edit's own, or the dialog's.
//
// Each control's object name is its id in decimal; GetDlgItem(id) and
// Item<T>(id) find it.

#include <vector>

#include <QDialog>
#include <QSize>

#include "res/DialogTemplate.h"
#include "ui/platform/DialogLayout.h"
#include "ui/platform/DialogUnits.h"

namespace quorvel {

class DataExchange;

class CDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CDialog(int templateId, QWidget* owner = nullptr);
  ~CDialog() override;

  // Builds the widgets and runs OnInitDialog, once; false for an unknown template.
  bool Create();
  // Create() if needed, then the modal loop; kIdOk or kIdCancel.
  int DoModal();
  // Create() if needed, then shows the dialog modal to nothing and runs
  // until it ends; kIdOk or kIdCancel.
  int RunAsMainWindow();
  // Pull (true) or push (false); false when a check failed.
  bool UpdateData(bool saveAndValidate = true);
  // True while a pull or push runs.
  bool InExchange() const { return exchanging_ > 0; }

  // The control with that id, or nullptr.
  QWidget* GetDlgItem(int id) const;
  template <typename T>
  T* Item(int id) const {
    return qobject_cast<T*>(GetDlgItem(id));
  }
  const DialogTemplate* Template() const { return template_; }
  // The template's caption in the user's language, as the title shows it.
  QString Caption() const;
  // Dialog units of the font the dialog uses (valid after Create()).
  const DialogUnits& Units() const { return units_; }

  // Ends the modal run (or hides a shown dialog) with that result.
  void EndDialog(int result);

  // Connects a control's signal to a handler of receiver, a part of the
  // dialog that outlives the connection, which does not run while an
  // exchange runs. The handler may take the first arguments of the signal,
  // or none.
  template <typename Sender, typename Signal, typename Receiver, typename... Args>
  QMetaObject::Connection Connect(Sender* sender, Signal signal, Receiver* receiver,
                                  void (Receiver::*handler)(Args...)) {
    return QObject::connect(sender, signal, this, [this, receiver, handler](Args... args) {
      if (!InExchange()) (receiver->*handler)(args...);
    });
  }

  // After Create(): bar above the controls, which move down by its height.
  void SetMenuBar(QWidget* bar);
  // After Create(): shows or hides every control whose top lies at or below
  // y dialog units in the template, such as an area below the window's edge.
  // A hidden control takes no focus and is not showing to assistive
  // technology. Controls the template hides are left alone.
  void ShowControlsBelow(int y, bool shown);
  // Pixels above the template's controls: the menu bar's height, else 0.
  int ClientTop() const { return menuHeight_; }
  // The size at which every control stands where the template puts it
  // (the template's, with the menu bar).
  QSize LayoutSize() const { return layoutSize_; }

 protected:
  // Adds the template's list items, pushes, and returns true: the focus then
  // goes to the first enabled control with a tab stop.
  virtual bool OnInitDialog();
  // Pulls with checks and ends with kIdOk when they pass.
  virtual void OnOK();
  // Ends with kIdCancel, without a pull.
  virtual void OnCancel();
  // Lists the dialog's bindings, in order. The base binds nothing.
  virtual void DoDataExchange(DataExchange& dx);
  // Sees key and mouse events for this dialog's widgets before they do;
  // true discards the event.
  virtual bool PreTranslateMessage(QObject* receiver, QEvent* event);
  // Lets a dialog make its own widget for a control of its template; the
  // builder then places, names and styles it. nullptr: the standard widget.
  virtual QWidget* CreateControl(const ControlTemplate& control);

  // Connects a control's signal to a handler of the dialog that does not
  // run while an exchange runs. The handler may take the first arguments of
  // the signal, or none.
  template <typename Sender, typename Signal, typename Dialog, typename... Args>
  QMetaObject::Connection Connect(Sender* sender, Signal signal,
                                  void (Dialog::*handler)(Args...)) {
    return Connect(sender, signal, static_cast<Dialog*>(this), handler);
  }

  // Places the controls for the dialog's current size and layout direction.
  virtual void LayOutControls();
  // Moves the layout size's bottom edge by dy pixels, as the smallest size's.
  void MoveLayoutBottom(int dy);

  // QDialog's accept() and reject() lead to OnOK() and OnCancel().
  void accept() override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ExecuteDlgInit();
  void FocusFirstTabStop();
  // True when watched is a label whose control cannot take the focus now;
  // the focus has then gone to the next control that can.
  bool ForwardMnemonic(QObject* watched);

  // Puts the menu bar along the top edge.
  void PlaceMenuBar();

  const DialogTemplate* template_;
  std::vector<QWidget*> controls_;  // the template's controls, in its order
  DialogUnits units_{4, 8};
  DialogLayout layout_;
  QSize layoutSize_;
  QWidget* menuBar_ = nullptr;
  int menuHeight_ = 0;
  bool created_ = false;
  int exchanging_ = 0;
};

}  // namespace quorvel

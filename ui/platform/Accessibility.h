#pragma once

// What a dialog tells assistive technology (a screen reader) beyond what its
// controls tell by themselves: descriptions that go with a field, a status
// line whose messages are announced, and a way to make a widget's accessible
// object anew once a factory of this layer stands for it.
//
//   ShowNote(noteLabel, formatEdit, tr("Not a supported format."));
//   MakeStatusLine(statusLabel);                  // once
//   ShowStatusLine(statusLabel, tr("Saved %1.").arg(name));

#include <functional>

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

namespace quorvel {

// An accessible object with no object of its own, a child of owner's (a
// calendar's day, a status line's message): it has no children, and takes
// no text; its text, place, role and state are the derived class's.
class AccessibleChildOf : public QAccessibleInterface {
 public:
  explicit AccessibleChildOf(QWidget* owner) : owner_(owner) {}

  bool isValid() const override { return !owner_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QPointer<QWidget> owner_;
};

// Drops widget's accessible object, when one was made already and has
// another role than role, so that the next one asked for comes from the
// factory that now stands for widget; assistive technology is told that
// the parent's children changed.
void RenewAccessibleObject(QWidget* widget, int role);

// Makes text control's description to assistive technology (an editable
// combo box's edit field's too), and tells of the change.
void SetDescription(QWidget* control, const QString& text);

// Shows text in note, a label that goes with field, and makes it field's description.
void ShowNote(QLabel* note, QWidget* field, const QString& text);

// From now on field's description is describe(its text): after every change
// of the text (typed, chosen or pushed) and when it takes the focus.
void DescribeText(QComboBox* field, std::function<QString(const QString&)> describe);

// Makes label a status line: to assistive technology a status bar named by
// its whole message, which announces each message shown with ShowStatusLine.
void MakeStatusLine(QLabel* label);

// Shows text in the status line label ("" clears it, and announces
// nothing), cut short with an ellipsis where the label is too narrow, also
// after it is resized; the whole text is then its tooltip.
void ShowStatusLine(QLabel* label, const QString& text);

}  // namespace quorvel

/*
 * Gives assistive technology descriptions for fields and announcements for status lines. A status
 * line's state hangs as a named child object on its label, where the accessible factory, the
 * label's accessible object and the functions that show a message look it up. Showing a message
 * shortens the visible text, then sends hide and show events for an accessible child that stands
 * for the message. A described combo box gets a helper object that recomputes its description on
 * text changes and focus.
 */
#include "ui/platform/Accessibility.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

namespace quorvel {
namespace {

// The message of a status line as assistive technology meets it: a
// notification inside the status bar, shown while there is a message. A
// screen reader speaks a notification when it comes to show.
class AccessibleStatusMessage : public AccessibleChildOf {
 public:
  using AccessibleChildOf::AccessibleChildOf;

  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? message : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!owner_) return QRect();
    return QRect(owner_->mapToGlobal(QPoint(0, 0)), owner_->size());
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    // Computed from message when asked, so message has to change before the hide or show event
    // that reports it.
    state.invisible = message.isEmpty() || !owner_ || !owner_->isVisible();
    state.readOnly = true;
    return state;
  }

  QString message;  // the message announced last; "" while the line is clear
};

// The status line's state, a child of its label: the whole message, which
// it shows shortened to the label's width whenever that changes.
class StatusLine : public QObject {
 public:
  explicit StatusLine(QLabel* label) : QObject(label), label_(label) {
    setObjectName(QStringLiteral("quorvelStatusLine"));
    label->installEventFilter(this);
    message_ = new AccessibleStatusMessage(label);
    // Registering hands the message object to Qt's accessible cache. It has no QObject whose end
    // would remove it there, so the destructor has to.
    QAccessible::registerAccessibleInterface(message_);
  }
  ~StatusLine() override {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(message_));
  }

  // StatusLine has no Q_OBJECT macro, so the type matches any QObject child and only the name
  // tells it apart; nothing else may put that name on a child of the label.
  static StatusLine* Of(const QObject* label) {
    return label->findChild<StatusLine*>(QStringLiteral("quorvelStatusLine"),
                                         Qt::FindDirectChildrenOnly);
  }

  const QString& Text() const { return text_; }
  AccessibleStatusMessage* Message() const { return message_; }

  // The same message shown twice passes through hide and show again, so it is announced twice. An
  // empty text stops after the hide.
  void Show(const QString& text) {
    text_ = text;
    Elide();
    // A notification that is showing already would not come to show again.
    if (!message_->message.isEmpty()) {
      message_->message.clear();
      QAccessibleEvent hidden(message_, QAccessible::ObjectHide);
      QAccessible::updateAccessibility(&hidden);
    }
    if (text.isEmpty()) return;
    message_->message = text;
    QAccessibleEvent shown(message_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
      Elide();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Elide() {
    const QString shown = label_->fontMetrics().elidedText(text_, Qt::ElideRight, label_->width());
    // Setting the text can make the layout resize the label, which leads back here; the comparison
    // ends that once the shortened text stays the same.
    if (label_->text() != shown) label_->setText(shown);
    label_->setToolTip(shown == text_ ? QString() : text_);
  }

  QLabel* label_;
  QString text_;
  AccessibleStatusMessage* message_;  // in the accessible cache, which deletes it with this object
};

// The status line's label: a status bar named by its whole message, with
// the message as its one child.
class AccessibleStatusLine : public QAccessibleWidget {
 public:
  explicit AccessibleStatusLine(QLabel* label)
      : QAccessibleWidget(label, QAccessible::StatusBar) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (StatusLine* line = StatusLine::Of(object())) return line->Text();
    }
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return Message() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? Message() : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child == Message() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 private:
  AccessibleStatusMessage* Message() const {
    StatusLine* line = StatusLine::Of(object());
    return line ? line->Message() : nullptr;
  }
};

// Null for other objects leaves them to Qt's other factories. The label's state must exist before
// its accessible object is asked for, or the label gets the ordinary one.
QAccessibleInterface* StatusLineFactory(const QString&, QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  return label && StatusLine::Of(label) ? new AccessibleStatusLine(label) : nullptr;
}

// Keeps a combo box's description at what its text stands for.
class TextDescriber : public QObject {
 public:
  TextDescriber(QComboBox* field, std::function<QString(const QString&)> describe)
      : QObject(field), field_(field), describe_(std::move(describe)) {
    connect(field, &QComboBox::currentTextChanged, this, &TextDescriber::Update);
    if (field->isEditable()) {
      connect(field, &QComboBox::editTextChanged, this, &TextDescriber::Update);
      field->lineEdit()->installEventFilter(this);
    }
    field->installEventFilter(this);
    Update(field->currentText());
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Recomputed on focus as well, since describe may draw on something that changed while the
    // text did not.
    if (event->type() == QEvent::FocusIn) Update(field_->currentText());
    return false;
  }

 private:
  void Update(const QString& text) { SetDescription(field_, describe_(text)); }

  QComboBox* field_;
  std::function<QString(const QString&)> describe_;
};

void SetOneDescription(QWidget* widget, const QString& text) {
  if (widget->accessibleDescription() != text) widget->setAccessibleDescription(text);
}

}  // namespace

QWindow* AccessibleChildOf::window() const {
  return owner_ ? owner_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleChildOf::parent() const {
  return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
}

// Qt caches a widget's accessible object, so one made before the factory was installed would go on
// being returned. A label met earlier as static text has another role than StatusBar and is
// dropped; if none was made yet, the query itself makes one through the factory, and its role
// already matches.
void RenewAccessibleObject(QWidget* widget, int role) {
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
  if (!made || made->role() == role) return;
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  if (QWidget* parent = widget->parentWidget()) {
    QAccessibleEvent reordered(parent, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
  }
}

void SetDescription(QWidget* control, const QString& text) {
  SetOneDescription(control, text);
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
    SetOneDescription(combo->lineEdit(), text);
  }
}

void ShowNote(QLabel* note, QWidget* field, const QString& text) {
  note->setText(text);
  SetDescription(field, text);
}

void DescribeText(QComboBox* field, std::function<QString(const QString&)> describe) {
  // Owned by field, which deletes it. describe is first called at once and kept as long as field
  // lives, so what it captures must last that long.
  new TextDescriber(field, std::move(describe));
}

void MakeStatusLine(QLabel* label) {
  if (StatusLine::Of(label)) return;
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(StatusLineFactory);
    return true;
  }();
  (void)factoryInstalled;
  // Order matters: the factory has to be installed and the state in place before the accessible
  // object is renewed, as StatusLineFactory accepts only a label that has one. The label owns the
  // state and deletes it.
  new StatusLine(label);
  RenewAccessibleObject(label, QAccessible::StatusBar);
}

void ShowStatusLine(QLabel* label, const QString& text) {
  MakeStatusLine(label);
  StatusLine::Of(label)->Show(text);
}

}  // namespace quorvel

/*
 * Arrow clicks, wheel turns, keys and assistive technology all go through Step, which asks the
 * DeltaPos handlers before it calls SetPos. SetBuddy installs the event filter that brings the
 * buddy's wheel and key events here, and stores the control in a property of the buddy, where the
 * accessibility code finds it. With setBuddyInt the buddy's text is the position while it reads as
 * a number; otherwise pos_ is.
 */
#include "ui/platform/SpinButtonCtrl.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

namespace quorvel {
namespace {

// The buddy's property that leads to its up-down control.
constexpr char kSpinProperty[] = "quorvelSpinButtonCtrl";

// Null for an object without the property, which is how the factory tells buddies from other
// edits.
CSpinButtonCtrl* SpinOf(QObject* buddy) {
  return qobject_cast<CSpinButtonCtrl*>(buddy->property(kSpinProperty).value<QObject*>());
}

// The buddy edit as assistive technology sees it: a spin box.
class AccessibleSpinBuddy : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleSpinBuddy(QLineEdit* buddy)
      : QAccessibleWidget(buddy, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the conversion to void*, since the value interface is a second
    // base with an address of its own.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return static_cast<QLineEdit*>(widget())->text();
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return Spin() ? Spin()->GetPos() : 0; }
  // As the arrows step: the handler may refuse.
  void setCurrentValue(const QVariant& value) override {
    if (CSpinButtonCtrl* spin = Spin(); spin && spin->isEnabled()) {
      // Step takes a difference: setting 42 at position 40 emits DeltaPos(40, 2).
      spin->Step(value.toInt() - spin->GetPos());
    }
  }
  QVariant minimumValue() const override {
    return Spin() ? std::min(Spin()->lower(), Spin()->upper()) : 0;
  }
  QVariant maximumValue() const override {
    return Spin() ? std::max(Spin()->lower(), Spin()->upper()) : 0;
  }
  QVariant minimumStepSize() const override { return 1; }

  QStringList actionNames() const override {
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    CSpinButtonCtrl* spin = Spin();
    if (spin && spin->isEnabled() && (name == increaseAction() || name == decreaseAction())) {
      spin->Step(name == increaseAction() ? 1 : -1);
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  CSpinButtonCtrl* Spin() const { return SpinOf(widget()); }
};

QAccessibleInterface* SpinBuddyFactory(const QString&, QObject* object) {
  auto* edit = qobject_cast<QLineEdit*>(object);
  // Null leaves the object to Qt's other factories, so an ordinary edit keeps its usual interface.
  return edit && SpinOf(edit) ? new AccessibleSpinBuddy(edit) : nullptr;
}

}  // namespace

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), upButton_(new QToolButton(this)), downButton_(new QToolButton(this)) {
  setFocusPolicy(Qt::NoFocus);
  for (QToolButton* button : {upButton_, downButton_}) {
    button->setFocusPolicy(Qt::NoFocus);
    // A button held down sends clicked again and again, one step each time.
    button->setAutoRepeat(true);
    button->setAutoRaise(false);
  }
  upButton_->setArrowType(Qt::UpArrow);
  downButton_->setArrowType(Qt::DownArrow);
  upButton_->setAccessibleName(tr("Up"));
  downButton_->setAccessibleName(tr("Down"));
  // A press puts the focus into the buddy edit, so a field being typed in
  // elsewhere loses the focus (and commits) before the position moves.
  for (QToolButton* button : {upButton_, downButton_}) {
    connect(button, &QToolButton::pressed, this, [this] {
      if (buddy_ && buddy_->isEnabled()) buddy_->setFocus(Qt::MouseFocusReason);
    });
  }
  connect(upButton_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(downButton_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool alignRight,
                               bool arrowKeys) {
  buddy_ = buddy;
  setBuddyInt_ = setBuddyInt;
  arrowKeys_ = arrowKeys;
  if (!buddy_) return;
  // The static's initialiser runs once, so further controls do not install the factory again.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(SpinBuddyFactory);
    return true;
  }();
  (void)factoryInstalled;
  buddy_->setProperty(kSpinProperty, QVariant::fromValue<QObject*>(this));
  buddy_->installEventFilter(this);
  if (alignRight) {
    QRect edit = buddy_->geometry();
    // The control takes its width out of the edit: with an edit at x 10, 60 wide, and a control 16
    // wide, the edit shrinks to 44, ends at 53, and the control starts at 54.
    edit.setWidth(std::max(0, edit.width() - width()));
    buddy_->setGeometry(edit);
    setGeometry(edit.right() + 1, edit.top(), width(), edit.height());
  }
}

// The position is not limited here; the next SetPos does that.
void CSpinButtonCtrl::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
}

int CSpinButtonCtrl::Clamp(int pos) const {
  // std::clamp needs its bounds in order, and lower may be the greater one. A range of 10 to 0
  // limits to 0..10, and up still adds.
  return std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
}

int CSpinButtonCtrl::GetPos() const {
  if (setBuddyInt_ && buddy_) {
    bool ok = false;
    const int shown = buddy_->text().trimmed().toInt(&ok);
    // A typed number counts even outside the range: with 150 typed in 0..100, a step up emits
    // DeltaPos(150, 1) and SetPos then gives 100.
    if (ok) return shown;
  }
  return pos_;
}

void CSpinButtonCtrl::SetPos(int pos) {
  // Read before setText below, which replaces the number GetPos may read.
  const int before = GetPos();
  pos_ = Clamp(pos);
  if (setBuddyInt_ && buddy_) buddy_->setText(QString::number(pos_));
  if (buddy_ && pos_ != before && QAccessible::isActive()) {
    QAccessibleValueChangeEvent changed(buddy_, pos_);
    QAccessible::updateAccessibility(&changed);
  }
}

void CSpinButtonCtrl::Step(int delta) {
  const int pos = GetPos();
  bool refuse = false;
  // The handler answers through a reference, so it must run within the emit, as a direct
  // connection does.
  emit DeltaPos(pos, delta, refuse);
  if (refuse) return;
  SetPos(pos + delta);
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event) {
  // While the control is disabled, the buddy handles its wheel and keys itself.
  if (watched != buddy_ || !isEnabled()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) return Wheel(static_cast<QWheelEvent*>(event));
  if (event->type() == QEvent::KeyPress && arrowKeys_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      Step(key->key() == Qt::Key_Up ? 1 : -1);
      return true;
    }
    // A page that would leave the range goes as far as it allows.
    if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
      const int pos = GetPos();
      // At 95 in 0..100, PageUp gives Clamp(105) - 95 = 5, so the handler sees the real distance.
      // At the limit delta is 0 and no DeltaPos is emitted.
      const int delta =
          Clamp(pos + (key->key() == Qt::Key_PageUp ? kPageStep : -kPageStep)) - pos;
      if (delta != 0) Step(delta);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CSpinButtonCtrl::wheelEvent(QWheelEvent* event) {
  // QWidget ignores the event, which lets it go on to the parent.
  if (!isEnabled() || !Wheel(event)) QWidget::wheelEvent(event);
}

bool CSpinButtonCtrl::Wheel(QWheelEvent* event) {
  const int turned = event->angleDelta().y();
  if (turned == 0) return false;
  event->accept();
  wheelTurned_ += turned;
  constexpr int kNotch = 120;  // eighths of a degree
  // Fine wheels send less than a notch at a time: three turns of 50 make 150, which is one step
  // with 30 kept for the next event.
  while (wheelTurned_ >= kNotch || wheelTurned_ <= -kNotch) {
    const int step = wheelTurned_ > 0 ? 1 : -1;
    wheelTurned_ -= step * kNotch;
    Step(step);
  }
  return true;
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  upButton_->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 21 splits into 10 and 11.
  downButton_->setGeometry(0, half, width(), height() - half);
}

}  // namespace quorvel

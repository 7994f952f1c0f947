#include "ui/platform/SpinButtonCtrl.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include "ui/platform/Accessibility.h"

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

  // A spin box takes no typing, whatever the edit under it would say.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = false;
    state.readOnly = false;
    return state;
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

// The arrows, which the spin box's increase and decrease stand for: no
// object a screen reader lands on, as a spin box's arrows are none.
class AccessibleSpinArrows : public QAccessibleWidget {
 public:
  explicit AccessibleSpinArrows(QWidget* arrows) : QAccessibleWidget(arrows) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    state.focusable = false;
    return state;
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* SpinFactory(const QString&, QObject* object) {
  if (auto* edit = qobject_cast<QLineEdit*>(object); edit && SpinOf(edit)) {
    return new AccessibleSpinBuddy(edit);
  }
  if (auto* arrows = qobject_cast<CSpinButtonCtrl*>(object)) return new AccessibleSpinArrows(arrows);
  return nullptr;
}

}  // namespace

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), upButton_(new QToolButton(this)), downButton_(new QToolButton(this)) {
  // Before any buddy or arrow has an accessible object.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(SpinFactory);
    return true;
  }();
  (void)factoryInstalled;
  setFocusPolicy(Qt::NoFocus);
  for (QToolButton* button : {upButton_, downButton_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRaise(false);
  }
  upButton_->setArrowType(Qt::UpArrow);
  downButton_->setArrowType(Qt::DownArrow);
  // A press puts the focus into the buddy edit, so a field being typed in
  // elsewhere loses the focus (and commits) before the position moves.
  for (QToolButton* button : {upButton_, downButton_}) {
    connect(button, &QToolButton::pressed, this, [this] {
      if (buddy_ && buddy_->isEnabled()) buddy_->setFocus(Qt::MouseFocusReason);
    });
  }
  connect(upButton_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(downButton_, &QToolButton::clicked, this, [this] { Step(-1); });
  UpdateToolTip();
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool alignRight,
                               bool arrowKeys) {
  buddy_ = buddy;
  setBuddyInt_ = setBuddyInt;
  arrowKeys_ = arrowKeys;
  UpdateToolTip();
  if (!buddy_) return;
  buddy_->setProperty(kSpinProperty, QVariant::fromValue<QObject*>(this));
  // An accessible object made before (a name given to the edit makes one)
  // is a plain edit's: it goes, and the next one asked for is the spin box.
  RenewAccessibleObject(buddy_, QAccessible::SpinBox);
  buddy_->installEventFilter(this);
  connect(buddy_, &QLineEdit::textChanged, this, &CSpinButtonCtrl::OnPosShown,
          Qt::UniqueConnection);
  posTold_ = GetPos();
  OnPosShown();
  if (alignRight) {
    QRect edit = buddy_->geometry();
    edit.setWidth(std::max(0, edit.width() - width()));
    buddy_->setGeometry(edit);
    setGeometry(edit.right() + 1, edit.top(), width(), edit.height());
  }
}

void CSpinButtonCtrl::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  OnPosShown();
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
  pos_ = Clamp(pos);
  if (setBuddyInt_ && buddy_) buddy_->setText(QString::number(pos_));
  OnPosShown();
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

// The event goes out whether or not a screen reader listens: it costs
// little, and a bridge that starts listening later has missed nothing.
void CSpinButtonCtrl::OnPosShown() {
  const int pos = GetPos();
  upButton_->setEnabled(pos < std::max(lower_, upper_));
  downButton_->setEnabled(pos > std::min(lower_, upper_));
  if (!buddy_ || pos == posTold_) return;
  posTold_ = pos;
  QAccessibleValueChangeEvent changed(buddy_, pos);
  QAccessible::updateAccessibility(&changed);
}

void CSpinButtonCtrl::UpdateToolTip() {
  const QString tip = arrowKeys_
                          //: %1 is the step of PageUp and PageDown, 10.
                          ? tr("Change it with the arrows beside it, the mouse wheel, Up and Down, "
                               "or PageUp and PageDown by %1.")
                                .arg(kPageStep)
                          : tr("Change it with the arrows beside it or the mouse wheel.");
  setToolTip(tip);
  if (buddy_) buddy_->setToolTip(tip);
}

void CSpinButtonCtrl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) UpdateToolTip();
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

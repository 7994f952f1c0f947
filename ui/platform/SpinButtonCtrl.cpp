#include "ui/platform/SpinButtonCtrl.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace quorvel {

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), upButton_(new QToolButton(this)), downButton_(new QToolButton(this)) {
  setFocusPolicy(Qt::NoFocus);
  for (QToolButton* button : {upButton_, downButton_}) {
    button->setFocusPolicy(Qt::NoFocus);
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
  if (!buddy_) return;
  if (alignRight) {
    QRect edit = buddy_->geometry();
    edit.setWidth(std::max(0, edit.width() - width()));
    buddy_->setGeometry(edit);
    setGeometry(edit.right() + 1, edit.top(), width(), edit.height());
  }
  if (arrowKeys) buddy_->installEventFilter(this);
}

void CSpinButtonCtrl::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
}

int CSpinButtonCtrl::Clamp(int pos) const {
  return std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
}

int CSpinButtonCtrl::GetPos() const {
  if (setBuddyInt_ && buddy_) {
    bool ok = false;
    const int shown = buddy_->text().trimmed().toInt(&ok);
    if (ok) return shown;
  }
  return pos_;
}

void CSpinButtonCtrl::SetPos(int pos) {
  pos_ = Clamp(pos);
  if (setBuddyInt_ && buddy_) buddy_->setText(QString::number(pos_));
}

void CSpinButtonCtrl::Step(int delta) {
  const int pos = GetPos();
  bool refuse = false;
  emit DeltaPos(pos, delta, refuse);
  if (refuse) return;
  SetPos(pos + delta);
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      Step(key->key() == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  upButton_->setGeometry(0, 0, width(), half);
  downButton_->setGeometry(0, half, width(), height() - half);
}

}  // namespace quorvel

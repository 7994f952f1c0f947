#pragma once

// An up-down control: two arrow buttons that step a position within a range,
// beside a buddy edit that shows the position as a decimal number. Built by
// the dialog builder for ControlKind::UpDown with the control before it in
// the template as its buddy.
//
// Before every step the control emits DeltaPos(pos, delta, refuse); a
// handler that sets refuse to true keeps the position. Otherwise the
// position moves by delta, limited to the range, and the buddy shows it.
// SetPos and SetRange never emit DeltaPos. Pressing an arrow focuses the buddy;
// the arrow towards an end of the range is disabled while the position is there.
//
// The mouse wheel over the control or its buddy steps it, one step a notch;
// with arrow keys, PageUp and PageDown step by kPageStep within the range.
// The buddy's tooltip names these ways.
//
// To assistive technology the buddy is a spin box (role, minimum, maximum,
// value, increase and decrease), whose value set steps the control as the
// arrows do, and which tells of every change of the number it shows, also
// one a dialog's push writes. The arrows are no objects of their own there,
// as a spin box's arrows are none: the spin box's increase and decrease are
// theirs.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace quorvel {

class CSpinButtonCtrl : public QWidget {
  Q_OBJECT

 public:
  // Steps of PageUp and PageDown.
  static constexpr int kPageStep = 10;

  explicit CSpinButtonCtrl(QWidget* parent = nullptr);

  // The edit that shows the position; with alignRight the control moves to
  // the buddy's right edge and the buddy narrows by the control's width;
  // with arrowKeys the Up and Down keys in the buddy step the position.
  // The buddy is a spin box to assistive technology from then on, also
  // when its accessible object was made before.
  void SetBuddy(QLineEdit* buddy, bool setBuddyInt, bool alignRight, bool arrowKeys);
  void SetRange(int lower, int upper);
  int lower() const { return lower_; }
  int upper() const { return upper_; }
  // The current position, read from the buddy's number when the control writes it.
  int GetPos() const;
  // Moves to pos, limited to the range, and writes it into the buddy.
  void SetPos(int pos);
  // Steps as a click on an arrow does: +1 up, -1 down.
  void Step(int delta);

 signals:
  void DeltaPos(int pos, int delta, bool& refuse);

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int Clamp(int pos) const;
  // Steps one a notch of the wheel; true when the event was the control's.
  bool Wheel(QWheelEvent* event);
  // After the position shown may have changed: the arrows' states, and the
  // value change told to assistive technology.
  void OnPosShown();
  void UpdateToolTip();

  QToolButton* upButton_;
  QToolButton* downButton_;
  QLineEdit* buddy_ = nullptr;
  bool setBuddyInt_ = false;
  bool arrowKeys_ = false;
  int wheelTurned_ = 0;  // eighths of a degree not yet stepped
  int lower_ = 0;
  int upper_ = 100;
  int pos_ = 0;
  int posTold_ = 0;  // the position assistive technology was last told of
};

}  // namespace quorvel

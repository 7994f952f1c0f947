#pragma once

// CButtonST: a flat push button that shows one icon centred on its face and
// a tooltip. It draws no edge while the pointer is elsewhere, a raised edge
// while the pointer is over it and a sunken edge while it is pressed. A click
// is the ordinary QPushButton::clicked of the control; the button consumes
// no input of its own.
//
// A dialog has the builder make one for a template push button (its
// CreateControl), binds it with DataExchange::Control and configures it:
//
//   addButton->SetIcon(kIconAdd, 0);
//   addButton->SetTooltipText("Add a jump table entry", true);

#include <QIcon>
#include <QPushButton>
#include <QString>

namespace quorvel {

class CButtonST : public QPushButton {
  Q_OBJECT

 public:
  // The edge the face shows.
  enum class Edge { None, Raised, Sunken };

  // A flat button without icon and tooltip.
  explicit CButtonST(QWidget* parent = nullptr);

  // Shows icon iconId (0: none) centred at its own size, and icon
  // alternativeId (0: none, the first one stays) while the pointer is over
  // the button. Replaces whatever icons the button showed before.
  void SetIcon(int iconId, int alternativeId);
  // The tooltip text; it shows while the pointer rests on the button only
  // when activate is set.
  void SetTooltipText(const QString& text, bool activate);

  int IconId() const { return iconId_; }
  int AlternativeIconId() const { return alternativeId_; }
  QString TooltipText() const { return tooltipText_; }
  bool TooltipActive() const { return tooltipActive_; }
  // Sunken while pressed, raised while the pointer is over an enabled button.
  Edge FaceEdge() const;
  // Size of the icon on the face in device-independent pixels.
  QSize FaceIconSize() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QIcon icon_;
  QIcon alternativeIcon_;
  bool hovered_ = false;  // the pointer is over the button
  int iconId_ = 0;
  int alternativeId_ = 0;
  QString tooltipText_;
  bool tooltipActive_ = false;
};

}  // namespace quorvel

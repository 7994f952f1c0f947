#include "ui/platform/DialogBuilder.h"

#include <algorithm>
#include <vector>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "ui/platform/DialogLayout.h"
#include "ui/platform/Icons.h"
#include "ui/platform/ModelText.h"
#include "ui/platform/MonthCalCtrl.h"
#include "ui/platform/SpinButtonCtrl.h"

namespace quorvel {
namespace {

bool Has(const ControlTemplate& c, std::uint32_t style) { return (c.style & style) != 0; }

// A one-line edit that takes no typing is drawn on the window's colour, in
// the text's own colour and with its frame, so that it does not pass for a
// field to type in, nor for a disabled one. It keeps doing so when the
// desktop's colours change.
class WindowColourField : public QObject {
 public:
  explicit WindowColourField(QLineEdit* edit) : QObject(edit), edit_(edit) {
    Apply();
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == edit_ && event->type() == QEvent::PaletteChange) Apply();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Apply() {
    QPalette palette = edit_->palette();
    bool changed = false;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      if (palette.brush(group, QPalette::Base) == palette.brush(group, QPalette::Window)) continue;
      palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
      changed = true;
    }
    if (changed) edit_->setPalette(palette);
  }

  QLineEdit* edit_;
};

QWidget* MakeEdit(const ControlTemplate& c) {
  if (Has(c, kStyleMultiLine)) {
    auto* edit = new QPlainTextEdit;
    edit->setReadOnly(Has(c, kStyleReadOnly));
    edit->setUndoRedoEnabled(!Has(c, kStyleReadOnly));
    // Read-only edits keep the look the style gives read-only text; painted
    // in the window's colour they would pass for disabled controls.
    if (Has(c, kStyleReadOnly)) {
      edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    edit->setLineWrapMode(Has(c, kStyleAutoHScroll) || Has(c, kStyleHScroll)
                              ? QPlainTextEdit::NoWrap
                              : QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Has(c, kStyleHScroll) ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAsNeeded);
    edit->setVerticalScrollBarPolicy(Has(c, kStyleVScroll) ? Qt::ScrollBarAlwaysOn
                                                           : Qt::ScrollBarAsNeeded);
    edit->setTabChangesFocus(true);
    if (!Has(c, kStyleBorder)) edit->setFrameShape(QFrame::NoFrame);
    return edit;
  }
  auto* edit = new QLineEdit;
  edit->setFrame(Has(c, kStyleBorder));
  edit->setReadOnly(Has(c, kStyleReadOnly));
  edit->setValidator(new Latin1Validator(Has(c, kStyleUpperCase), edit));
  if (Has(c, kStyleReadOnly)) new WindowColourField(edit);
  return edit;
}

QWidget* MakeCombo(const ControlTemplate& c) {
  auto* combo = new QComboBox;
  if (c.kind == ControlKind::DropDown) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->setValidator(new Latin1Validator(false, combo));
  }
  return combo;
}

QWidget* MakeListView(const ControlTemplate& c) {
  auto* list = new QTreeWidget;
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setHeaderHidden(Has(c, kStyleNoHeader));
  list->header()->setStretchLastSection(false);
  list->setSelectionMode(Has(c, kStyleSingleSel) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
  if (!Has(c, kStyleBorder)) list->setFrameShape(QFrame::NoFrame);
  return list;
}

QWidget* MakeCalendar(const ControlTemplate&) {
  auto* calendar = new CMonthCalCtrl;
  calendar->setSelectionMode(QCalendarWidget::SingleSelection);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setGridVisible(false);
  return calendar;
}

QWidget* MakeStandardControl(const ControlTemplate& c, const QString& caption) {
  switch (c.kind) {
    case ControlKind::PushButton: {
      auto* button = new QPushButton(caption);
      button->setDefault(Has(c, kStyleDefault));
      return button;
    }
    case ControlKind::Label: {
      auto* label = new QLabel(caption);
      label->setTextFormat(Qt::PlainText);
      Qt::Alignment alignment = Qt::AlignTop;
      alignment |= Has(c, kStyleCentre) ? Qt::AlignHCenter : Qt::AlignLeft;
      label->setAlignment(alignment);
      return label;
    }
    case ControlKind::Edit:
      return MakeEdit(c);
    case ControlKind::DropList:
    case ControlKind::DropDown:
      return MakeCombo(c);
    case ControlKind::UpDown:
      return new CSpinButtonCtrl;
    case ControlKind::GroupBox:
      return new QGroupBox(caption);
    case ControlKind::CheckBox:
      return new QCheckBox(caption);
    case ControlKind::ListView:
      return MakeListView(c);
    case ControlKind::MonthCalendar:
      return MakeCalendar(c);
    case ControlKind::Icon: {
      auto* label = new QLabel;
      // 32 x 32 logical pixels, from the image that suits the screen's density.
      const QIcon icon = LoadIcon(QString::fromLatin1(c.text).toInt());
      label->setPixmap(icon.pixmap(QSize(32, 32), label->devicePixelRatioF()));
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
  }
  return new QWidget;
}

// True for a control that shows a text of its own (its caption, or what
// the dialog writes into it), which names it to assistive technology; the
// others are named by the caption before them.
bool ShowsOwnText(const ControlTemplate& c) {
  switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::Label:
    case ControlKind::GroupBox:
    case ControlKind::CheckBox:
    case ControlKind::Icon:
      return true;
    default:
      return false;
  }
}

// A label with a mnemonic, or a group box, names the captionless control
// after it: its caption without '&', spaces and the closing colon.
QString CaptionName(const ControlTemplate& c, const QString& caption) {
  const bool names = (c.kind == ControlKind::Label && !Has(c, kStyleNoPrefix)) ||
                     c.kind == ControlKind::GroupBox;
  if (!names) return QString();
  QString name = StripMnemonic(caption);
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name.trimmed();
}

// Gives a captionless control its name, an editable combo box's own edit field too.
void SetControlName(QWidget* widget, const QString& name) {
  widget->setAccessibleName(name);
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
    combo->lineEdit()->setAccessibleName(name);
  }
}

// Places the widget and applies what the template says of every kind.
void PlaceControl(QWidget* widget, const ControlTemplate& c, const QString& caption,
                  const DialogUnits& units, const QFontMetrics& metrics) {
  QRect rect = units.ToRect(c.x, c.y, c.cx, c.cy);
  if (c.kind == ControlKind::DropList || c.kind == ControlKind::DropDown) {
    // The template gives the height with the list open; closed, a combo box
    // is as tall as an edit line, and the list shows what fits below.
    const int closed = std::min(rect.height(), units.ToPixelsY(14));
    auto* combo = static_cast<QComboBox*>(widget);
    combo->setMaxVisibleItems(std::max(1, (rect.height() - closed) / (metrics.height() + 2)));
    rect.setHeight(closed);
  } else if (c.kind == ControlKind::Icon) {
    rect.setSize(QSize(32, 32));
  } else if (c.kind == ControlKind::GroupBox) {
    // The template draws the title on the frame's top line and lets the
    // contents begin one line of text below its top. Where the style puts
    // the title above the frame, the box moves up, keeping its bottom edge,
    // until the style's content area begins there.
    const int contentsTop = rect.top() + metrics.height();
    rect.setTop(std::min(rect.top(), contentsTop - widget->contentsRect().top()));
  }
  if (c.kind == ControlKind::Label && rect.height() >= 2 * metrics.height()) {
    static_cast<QLabel*>(widget)->setWordWrap(true);
  } else if (c.kind == ControlKind::Label || c.kind == ControlKind::CheckBox) {
    // The template's widths fit its own font; in another font a caption may
    // need more. A single line grows into the free room beside it (a centred
    // one on both sides), so that no text is cut off.
    const int needed = widget->sizeHint().width();
    if (needed > rect.width()) {
      if (Has(c, kStyleCentre)) rect.moveLeft(rect.left() - (needed - rect.width()) / 2);
      rect.setWidth(needed);
    }
  }
  widget->setGeometry(rect);
  if (c.id != kStaticId) widget->setObjectName(QString::number(c.id));
  // A group box's title carries the template's spaces around it. Labels,
  // buttons and check boxes are named by the text they show, and so follow
  // it when the dialog changes it.
  if (c.kind == ControlKind::GroupBox) widget->setAccessibleName(StripMnemonic(caption));
  if (Has(c, kStyleDisabled)) widget->setEnabled(false);
  if (Has(c, kStyleClientEdge)) {
    if (auto* frame = qobject_cast<QFrame*>(widget)) frame->setFrameShadow(QFrame::Sunken);
  }
  if (!Has(c, kStyleTabStop) && widget->focusPolicy() & Qt::TabFocus) {
    widget->setFocusPolicy(Qt::ClickFocus);
  }
  widget->setVisible(!Has(c, kStyleHidden));
}

// A caption that grew into a note or status line to its right on its row (a
// label without a mnemonic, which names no control below it) pushes that
// line on: it starts 3 dialog units after the caption and keeps its right
// end, so that the two never run into each other.
void MakeRoomBesideGrownCaptions(const DialogTemplate& t, const std::vector<QWidget*>& widgets,
                                 const DialogUnits& units) {
  const int gap = units.ToPixelsX(3);
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const ControlTemplate& c = t.controls[i];
    const QRect caption = widgets[i]->geometry();
    if ((c.kind != ControlKind::Label && c.kind != ControlKind::CheckBox) ||
        caption.width() <= units.ToPixelsX(c.cx)) {
      continue;
    }
    for (std::size_t j = 0; j < widgets.size(); ++j) {
      const ControlTemplate& line = t.controls[j];
      if (line.kind != ControlKind::Label || !Has(line, kStyleNoPrefix) || line.x < c.x + c.cx) {
        continue;
      }
      QRect rect = widgets[j]->geometry();
      const bool sameRow = rect.top() <= caption.bottom() && caption.top() <= rect.bottom();
      const int left = caption.right() + 1 + gap;
      if (!sameRow || rect.left() >= left) continue;
      rect.setLeft(std::min(left, rect.right() + 1));
      widgets[j]->setGeometry(rect);
    }
  }
}

// A push button on a combo box's row takes the closed combo box's height, so
// that the two line up.
void AlignButtonsWithCombos(const DialogTemplate& t, const std::vector<QWidget*>& widgets) {
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    if (t.controls[i].kind != ControlKind::PushButton) continue;
    for (std::size_t j = 0; j < widgets.size(); ++j) {
      const ControlTemplate& other = t.controls[j];
      if ((other.kind == ControlKind::DropList || other.kind == ControlKind::DropDown) &&
          other.y == t.controls[i].y) {
        widgets[i]->resize(widgets[i]->width(), widgets[j]->height());
        break;
      }
    }
  }
}

}  // namespace

QString TemplateText(const DialogTemplate& dialogTemplate, const char* text) {
  if (text == nullptr || *text == '\0') return QString();
  return QCoreApplication::translate(dialogTemplate.context, text);
}

QString StripMnemonic(const QString& caption) {
  QString text;
  text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    text.append(caption[i]);
  }
  return text.trimmed();
}

DialogUnits BuildDialog(QDialog& dialog, const DialogTemplate& t, const ControlFactory& factory,
                        DialogLayout& layout) {
  const QFont font = dialog.font();
  const DialogUnits units = DialogUnits::FromFont(font);
  const QFontMetrics metrics(font);

  dialog.setWindowTitle(TemplateText(t, t.caption));
  // A window of its own is a normal window: the window manager gives it a
  // taskbar button and no owner. Any other is a dialog, kept above its owner.
  Qt::WindowFlags flags = (t.style & kDialogAppWindow) ? Qt::Window : Qt::Dialog;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (t.style & kDialogSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (t.style & kDialogMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (t.style & kDialogMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  dialog.setWindowFlags(flags);
  const QSize client(units.ToPixelsX(t.cx), units.ToPixelsY(t.cy));
  if (t.style & kDialogSizable) {
    dialog.setMinimumSize(client);
    dialog.resize(client);
  } else if (t.style & kDialogModalFrame) {
    dialog.setFixedSize(client);
  } else {
    dialog.resize(client);
  }

  // Every caption as the user reads it; an icon's text is no caption.
  std::vector<QString> captions;
  captions.reserve(t.controls.size());
  for (const ControlTemplate& c : t.controls) {
    captions.push_back(c.kind == ControlKind::Icon ? QString() : TemplateText(t, c.text));
  }

  std::vector<QWidget*> widgets;
  widgets.reserve(t.controls.size());
  for (std::size_t i = 0; i < t.controls.size(); ++i) {
    const ControlTemplate& c = t.controls[i];
    QWidget* widget = factory ? factory(c) : nullptr;
    if (!widget) widget = MakeStandardControl(c, captions[i]);
    widget->setParent(&dialog);
    PlaceControl(widget, c, captions[i], units, metrics);
    widgets.push_back(widget);
  }
  MakeRoomBesideGrownCaptions(t, widgets, units);
  AlignButtonsWithCombos(t, widgets);

  // Up-down controls take their buddies first, so that a buddy's accessible
  // object, which its name makes, is the spin box from the start.
  for (std::size_t i = 1; i < widgets.size(); ++i) {
    const ControlTemplate& c = t.controls[i];
    if (c.kind != ControlKind::UpDown) continue;
    static_cast<CSpinButtonCtrl*>(widgets[i])->SetBuddy(
        qobject_cast<QLineEdit*>(widgets[i - 1]), Has(c, kStyleSetBuddyInt),
        Has(c, kStyleAlignRight), Has(c, kStyleArrowKeys));
  }

  QWidget* previousFocusable = nullptr;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    const ControlTemplate& c = t.controls[i];
    QWidget* widget = widgets[i];
    QWidget* next = i + 1 < widgets.size() ? widgets[i + 1] : nullptr;
    if (c.kind == ControlKind::Label && next && !Has(c, kStyleNoPrefix)) {
      static_cast<QLabel*>(widget)->setBuddy(next);
    }
    // A control without a caption is named by the label or group box before
    // it; one that lies in its place (shown instead of it) shares its name.
    if (next && !ShowsOwnText(t.controls[i + 1]) && next->accessibleName().isEmpty()) {
      const ControlTemplate& n = t.controls[i + 1];
      QString name = CaptionName(c, captions[i]);
      if (name.isEmpty() && !ShowsOwnText(c) && c.x == n.x && c.y == n.y && c.cx == n.cx) {
        name = widget->accessibleName();
      }
      if (!name.isEmpty()) SetControlName(next, name);
    }
    if (widget->focusPolicy() != Qt::NoFocus) {
      if (previousFocusable) QWidget::setTabOrder(previousFocusable, widget);
      previousFocusable = widget;
    }
  }
  // Every control is in its place now, the up-down control beside its buddy
  // too; the layout mirrors them all for a right-to-left dialog.
  for (std::size_t i = 0; i < widgets.size(); ++i) layout.Add(widgets[i], t.controls[i].style);
  layout.Apply(0, 0, client.width(), dialog.layoutDirection());
  return units;
}

}  // namespace quorvel

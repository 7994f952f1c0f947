#include "ui/platform/Dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/platform/DataExchange.h"
#include "ui/platform/DialogBuilder.h"

namespace quorvel {
namespace {

bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return true;
    default:
      return false;
  }
}

// Shift+F10 everywhere; the Menu key where the platform does not turn it
// into a context-menu event itself (X11 does, before the key arrives).
bool IsContextMenuKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) return true;
  return key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier &&
         QGuiApplication::platformName() != QLatin1String("xcb");
}

// Sends widget the context-menu event a right click at its text cursor, or
// its middle, would send; a control without a menu of its own passes it on
// to the dialog's.
void OpenContextMenu(QWidget* widget) {
  QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  if (!widget->rect().contains(at)) at = widget->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
}

}  // namespace

CDialog::CDialog(int templateId, QWidget* owner)
    : QDialog(owner), template_(FindDialogTemplate(templateId)) {}

CDialog::~CDialog() {
  if (created_) qApp->removeEventFilter(this);
}

bool CDialog::Create() {
  if (created_) return true;
  if (!template_) return false;
  created_ = true;
  units_ = BuildDialog(
      *this, *template_,
      [this](const ControlTemplate& control) { return CreateControl(control); }, layout_);
  layoutSize_ = size();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) controls_.push_back(child);
  }
  if (auto* ok = Item<QPushButton>(kIdOk)) {
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  }
  if (auto* cancel = Item<QPushButton>(kIdCancel)) {
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  }
  qApp->installEventFilter(this);
  if (OnInitDialog()) FocusFirstTabStop();
  return true;
}

int CDialog::DoModal() {
  if (!Create()) return kIdCancel;
  return exec();
}

// exec() would make the dialog modal to the whole application, and the
// window system would then give it a hidden owner and no taskbar button.
int CDialog::RunAsMainWindow() {
  if (!Create()) return kIdCancel;
  QEventLoop loop;
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  show();
  loop.exec(QEventLoop::DialogExec);
  return result() == kIdOk ? kIdOk : kIdCancel;
}

bool CDialog::UpdateData(bool saveAndValidate) {
  ++exchanging_;
  DataExchange dx(*this, saveAndValidate);
  DoDataExchange(dx);
  --exchanging_;
  return !dx.Failed();
}

QWidget* CDialog::GetDlgItem(int id) const { return FindControl(*this, id); }

void CDialog::EndDialog(int result) { done(result); }

bool CDialog::OnInitDialog() {
  ExecuteDlgInit();
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(kIdOk);
}

void CDialog::OnCancel() { EndDialog(kIdCancel); }

void CDialog::DoDataExchange(DataExchange&) {}

bool CDialog::PreTranslateMessage(QObject*, QEvent*) { return false; }

QWidget* CDialog::CreateControl(const ControlTemplate&) { return nullptr; }

QString CDialog::Caption() const { return TemplateText(*template_, template_->caption); }

void CDialog::LayOutControls() {
  layout_.Apply(width() - layoutSize_.width(), height() - layoutSize_.height(), width(),
                layoutDirection());
}

void CDialog::MoveLayoutBottom(int dy) {
  layoutSize_.rheight() += dy;
  setMinimumHeight(minimumHeight() + dy);
}

// Every control of the template moves, and its place in the layout with it.
void CDialog::SetMenuBar(QWidget* bar) {
  menuBar_ = bar;
  bar->setParent(this);
  menuHeight_ = bar->sizeHint().height();
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child != menuBar_ && !child->isWindow()) {
      child->move(child->x(), child->y() + menuHeight_);
    }
  }
  layout_.Move(menuHeight_);
  const int oldHeight = height();  // a larger smallest height may grow the window already
  MoveLayoutBottom(menuHeight_);
  resize(width(), oldHeight + menuHeight_);
  PlaceMenuBar();
  bar->show();
}

void CDialog::ShowControlsBelow(int y, bool shown) {
  const auto& controls = template_->controls;
  for (std::size_t i = 0; i < controls.size() && i < controls_.size(); ++i) {
    if (controls[i].y >= y && !(controls[i].style & kStyleHidden)) controls_[i]->setVisible(shown);
  }
}

void CDialog::PlaceMenuBar() {
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuHeight_);
}

void CDialog::accept() { OnOK(); }

void CDialog::reject() { OnCancel(); }

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Shortcut && watched->parent() == this && ForwardMnemonic(watched)) {
    return true;
  }
  if (IsInputEvent(event->type()) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this && PreTranslateMessage(watched, event)) {
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this &&
      IsContextMenuKey(*static_cast<QKeyEvent*>(event))) {
    OpenContextMenu(static_cast<QWidget*>(watched));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceMenuBar();
  LayOutControls();
}

void CDialog::ExecuteDlgInit() {
  for (const InitItem& item : template_->initItems) {
    if (auto* combo = Item<QComboBox>(item.controlId)) {
      combo->addItem(TemplateText(*template_, item.text));
      // A filled list starts with nothing chosen; Qt would choose the first item.
      if (!combo->isEditable()) combo->setCurrentIndex(-1);
    }
  }
}

// A label's mnemonic focuses its control; while that control is hidden or
// disabled, it focuses the next control in template order that takes the
// focus, as the platform's dialogs do (the True/False list that lies over the
// hidden value field, for instance).
bool CDialog::ForwardMnemonic(QObject* watched) {
  auto* label = qobject_cast<QLabel*>(watched);
  QWidget* buddy = label ? label->buddy() : nullptr;
  if (!buddy || (buddy->isEnabled() && !buddy->isHidden())) return false;
  const auto& controls = template_->controls;
  std::size_t at = 0;
  while (at < controls.size() && GetDlgItem(controls[at].id) != buddy) ++at;
  if (at == controls.size()) return false;
  for (std::size_t step = 1; step < controls.size(); ++step) {
    const ControlTemplate& control = controls[(at + step) % controls.size()];
    if (!(control.style & kStyleTabStop)) continue;
    QWidget* widget = GetDlgItem(control.id);
    if (widget && widget->isEnabled() && !widget->isHidden()) {
      widget->setFocus(Qt::ShortcutFocusReason);
      break;
    }
  }
  return true;
}

void CDialog::FocusFirstTabStop() {
  for (const ControlTemplate& control : template_->controls) {
    if (!(control.style & kStyleTabStop) || (control.style & (kStyleDisabled | kStyleHidden))) {
      continue;
    }
    QWidget* widget = GetDlgItem(control.id);
    if (widget && widget->isEnabled() && !widget->isHidden()) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace quorvel

#pragma once

// Helpers for the offscreen widget tests: act on a modal window that a click
// opens (file dialog, message box, About box) from inside its own loop, and
// make sure no modal window is ever left open, so that no test can hang.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Readable QStrings in the failure messages of GoogleTest.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace quorvel::test {

// How long a wait goes on before it counts as a hang. Every wait here ends
// on its condition, so that a slow or loaded machine takes longer but fails
// nothing; the limit only keeps a test that hangs from hanging for ever.
inline constexpr int kGiveUpMs = 30000;

// Waits until condition() holds; false if it still does not after kGiveUpMs.
template <typename Condition>
bool WaitFor(Condition condition) {
  return QTest::qWaitFor(condition, kGiveUpMs);
}

// Waits for the next visible modal widget of type T (or popup menu when T is
// QMenu) and runs action on it once. A widget that Appears::Surely and has
// not shown within kGiveUpMs fails the test; one that Appears::Maybe is
// waited for as long as the watcher lives. A widget still open kGiveUpMs
// after its action returned fails the test too. Either failure closes every
// modal window, so that the test goes on. Destroying the watcher stops it.
enum class Appears { Surely, Maybe };

template <typename T>
class ModalWatcher {
 public:
  explicit ModalWatcher(std::function<void(T*)> action, Appears appears = Appears::Surely)
      : action_(std::move(action)),
        appears_(appears),
        alive_(std::make_shared<bool>(true)),
        timer_(std::make_unique<QTimer>()) {
    clock_.start();
    timer_->setInterval(5);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Poll(); });
    timer_->start();
  }

  ~ModalWatcher() { *alive_ = false; }

  // True once the action ran.
  bool seen() const { return seen_; }

 private:
  static QWidget* Active() {
    if constexpr (std::is_same_v<T, QMenu>) {
      return QApplication::activePopupWidget();
    } else {
      return QApplication::activeModalWidget();
    }
  }

  void Poll() {
    if (seen_) {  // the action ran: the widget must go
      if (!acted_ || !acted_->isVisible()) {
        timer_->stop();
      } else if (clock_.elapsed() > kGiveUpMs) {
        timer_->stop();
        ADD_FAILURE() << T::staticMetaObject.className() << " still open after its action";
        CloseAllModal();
      }
      return;
    }
    T* widget = qobject_cast<T*>(Active());
    if (widget && widget->isVisible()) {
      timer_->stop();
      seen_ = true;
      acted_ = widget;
      // The action may end in a test step that destroys this watcher.
      const std::shared_ptr<bool> alive = alive_;
      action_(widget);
      if (!*alive) return;
      clock_.restart();
      timer_->start();
      return;
    }
    if (appears_ == Appears::Surely && clock_.elapsed() > kGiveUpMs) {
      timer_->stop();
      ADD_FAILURE() << "no " << T::staticMetaObject.className() << " appeared";
      CloseAllModal();
    }
  }

  std::function<void(T*)> action_;
  Appears appears_;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<QTimer> timer_;
  QElapsedTimer clock_;
  QPointer<T> acted_;
  bool seen_ = false;

 public:
  // Rejects every modal dialog and closes every popup still open.
  static void CloseAllModal() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (int i = 0; i < 10; ++i) {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) break;
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    }
  }
};

// A path as the user writes it: on Windows with '\' between the folders.
inline QString Native(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.wstring());
#else
  return QString::fromStdString(path.string());
#endif
}

// The same for a path that Qt gives, which always has '/'.
inline QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

// The title the window system shows: the "[*]" marker as "*" while the
// window is modified, else as nothing.
inline QString ShownTitle(const QWidget& window) {
  QString title = window.windowTitle();
  return title.replace(QStringLiteral("[*]"),
                       window.isWindowModified() ? QStringLiteral("*") : QString());
}

// Why the widths and heights of texts here are not those a user's desktop
// gives, or nullptr when they are: on Windows the offscreen platform measures
// with FreeType over the fonts of one folder (QT_QPA_FONTDIR), which neither
// Windows nor Linux does, so that whether a text fits its place says nothing
// there. Use as
//   if (const char* why = test::WhyNoDesktopTextMetrics()) GTEST_SKIP() << why;
inline const char* WhyNoDesktopTextMetrics() {
#ifdef _WIN32
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    return "on Windows the offscreen platform measures texts with FreeType over one folder's "
           "fonts, as no desktop does; only a real Windows shows how its fonts fit";
  }
#endif
  return nullptr;
}

// Shows a created dialog as the program shows it, active but without the
// modal loop, so that a test can drive it; false if it never became active.
inline bool ShowActive(QWidget* dialog) {
  dialog->show();
  dialog->activateWindow();
  return QTest::qWaitForWindowActive(dialog, kGiveUpMs);
}

// Types text into widget key by key, also characters beyond ASCII.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(widget, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Chooses path in a file dialog as a user does: path (absolute, or a name
// in the folder the dialog shows; empty keeps the name it proposes) typed
// into its file-name field, then its Open or Save button clicked once
// enabled. What is typed replaces the files selected in the list (the one
// proposed among them), as a user's typing does. QFileDialog::selectFile is
// no use here: it leaves the field as it is while the field has the focus,
// and whether it has it yet depends on how soon the window became active.
// A button that stays disabled fails the test and rejects the dialog.
inline void ChooseInFileDialog(QFileDialog* files, const QString& path) {
  if (!path.isEmpty()) {
    files->findChild<QAbstractItemView*>(QStringLiteral("listView"))->selectionModel()->clear();
    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
  }
  auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  QPushButton* accept = buttons->button(files->acceptMode() == QFileDialog::AcceptSave
                                            ? QDialogButtonBox::Save
                                            : QDialogButtonBox::Open);
  if (!WaitFor([accept] { return accept->isEnabled(); })) {
    ADD_FAILURE() << "the file dialog's " << accept->text().toStdString()
                  << " button stays disabled for " << path.toStdString();
    files->reject();
    return;
  }
  QTest::mouseClick(accept, Qt::LeftButton);
}

// Clicks the button of a message box that reads text, if it has one.
inline void ClickButton(QMessageBox* box, const QString& text) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == text) {
      button->click();
      return;
    }
  }
}

// Closes a message box with its OK button.
inline void PressOk(QMessageBox* box) {
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->reject();
  }
}

}  // namespace quorvel::test

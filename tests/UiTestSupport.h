#pragma once

// Helpers for the offscreen widget tests: act on a modal window that a click
// opens (file dialog, message box, About box) from inside its own loop, and
// make sure no modal window is ever left open, so that no test can hang.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Readable QStrings in the failure messages of GoogleTest.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace quorvel::test {

// Waits for the next visible modal widget of type T (or popup menu when T is
// QMenu) and runs action on it once. If none shows up within timeoutMs, any
// modal widget still open is closed, and the test fails unless the widget
// only Appears::Maybe. Destroying the watcher stops it.
enum class Appears { Surely, Maybe };

template <typename T>
class ModalWatcher {
 public:
  explicit ModalWatcher(std::function<void(T*)> action, int timeoutMs = 5000,
                        Appears appears = Appears::Surely)
      : action_(std::move(action)),
        timeoutMs_(timeoutMs),
        appears_(appears),
        timer_(std::make_unique<QTimer>()) {
    clock_.start();
    timer_->setInterval(5);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Poll(); });
    timer_->start();
  }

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
    T* widget = qobject_cast<T*>(Active());
    if (widget && widget->isVisible()) {
      timer_->stop();
      seen_ = true;
      action_(widget);
      return;
    }
    if (clock_.elapsed() > timeoutMs_) {
      timer_->stop();
      if (appears_ == Appears::Surely) {
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " appeared";
      }
      CloseAllModal();
    }
  }

  std::function<void(T*)> action_;
  int timeoutMs_;
  Appears appears_;
  std::unique_ptr<QTimer> timer_;
  QElapsedTimer clock_;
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
  return QTest::qWaitForWindowActive(dialog);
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

// Closes a message box with its OK button.
inline void PressOk(QMessageBox* box) {
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->reject();
  }
}

}  // namespace quorvel::test

// The start-up benchmark's floor: a plain Qt dialog with the main dialog's
// 23 controls of the same kinds, laid out in code and shown as the program
// shows its window (a sizable window of its own, modal to nothing), that
// closes itself once painted when QUORVEL_EXIT_WHEN_SHOWN is set, as the
// program does. With --menu-bar it has a menu bar of four menus above them,
// as the program has, to show what that costs.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

namespace {

class BareDialog : public QDialog {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Paint && !closing_ &&
        qEnvironmentVariableIsSet("QUORVEL_EXIT_WHEN_SHOWN")) {
      closing_ = true;
      QTimer::singleShot(0, this, &QDialog::reject);
    }
    return QDialog::event(event);
  }

 private:
  bool closing_ = false;
};

template <typename T, typename... Args>
T* Add(QDialog& dialog, int x, int y, int w, int h, Args&&... args) {
  T* widget = new T(std::forward<Args>(args)..., &dialog);
  widget->setGeometry(x, y, w, h);
  return widget;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Bare"));
  dialog.setWindowFlags(Qt::Window);
  dialog.setMinimumSize(440, 330);
  Add<QPushButton>(dialog, 340, 10, 90, 24, QStringLiteral("&Close"))->setDefault(true);
  Add<QPushButton>(dialog, 340, 40, 90, 24, QStringLiteral("&Save..."));
  Add<QLabel>(dialog, 10, 10, 40, 14, QStringLiteral("&Name:"));
  Add<QLineEdit>(dialog, 10, 28, 110, 24);
  Add<QLabel>(dialog, 135, 10, 90, 14, QStringLiteral("&Developer Key:"));
  Add<QLineEdit>(dialog, 135, 28, 110, 24);
  Add<QLabel>(dialog, 260, 10, 40, 14, QStringLiteral("&Pages:"));
  Add<QLineEdit>(dialog, 260, 28, 40, 24)->setReadOnly(true);
  Add<QSpinBox>(dialog, 300, 28, 18, 24);
  Add<QLabel>(dialog, 10, 60, 130, 14, QStringLiteral("&Optional Header fields:"));
  Add<QComboBox>(dialog, 10, 78, 420, 24)->addItems({"Program Revision", "Build Number",
      "Program Expiration Date", "Overuse Count", "Disable Calmora Splash Screen",
      "Maximum Hardware Revision", "Lowest Basecode"});
  Add<QLabel>(dialog, 10, 106, 40, 14, QStringLiteral("&Value:"));
  Add<QComboBox>(dialog, 10, 124, 360, 24)->setEditable(true);
  Add<QComboBox>(dialog, 10, 124, 360, 24)->hide();
  Add<QPushButton>(dialog, 375, 124, 55, 22, QStringLiteral("D&ate"))->setEnabled(false);
  Add<QGroupBox>(dialog, 10, 155, 420, 170, QStringLiteral(" Preview "));
  Add<QPlainTextEdit>(dialog, 25, 175, 390, 120)->setReadOnly(true);
  Add<QCheckBox>(dialog, 25, 300, 120, 16, QStringLiteral("Display as te&xt"));
  Add<QGroupBox>(dialog, 10, 340, 420, 110, QStringLiteral(" Jump Table Entries "));
  Add<QTreeWidget>(dialog, 25, 360, 350, 80)->setHeaderHidden(true);
  Add<QPushButton>(dialog, 385, 360, 40, 24);
  Add<QPushButton>(dialog, 385, 388, 40, 24);
  Add<QPushButton>(dialog, 385, 416, 40, 24);
  if (QCoreApplication::arguments().contains(QStringLiteral("--menu-bar"))) {
    auto* bar = new QMenuBar(&dialog);
    for (const char* title : {"&File", "&Edit", "Se&ttings", "&Help"}) {
      bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("&Entry"));
    }
    bar->setGeometry(0, 0, 440, 22);
  }
  // Closing the only window ends the application's loop.
  dialog.show();
  return app.exec();
}

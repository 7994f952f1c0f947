#include "ui/GeneratorApp.h"

#include <QEvent>
#include <QTimer>

#include "ui/MainDialog.h"
#include "ui/SettingsStore.h"

namespace quorvel {
namespace {

// Ends the dialog after its first paint (the start-up benchmark's hook).
class CloseWhenPainted : public QObject {
 public:
  explicit CloseWhenPainted(CDialog& dialog) : QObject(&dialog), dialog_(dialog) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Paint) {
      dialog_.removeEventFilter(this);
      QTimer::singleShot(0, &dialog_, [this] { dialog_.EndDialog(kIdCancel); });
    }
    return false;
  }

 private:
  CDialog& dialog_;
};

}  // namespace

bool CGeneratorApp::InitInstance() {
  SettingsStore::SetRegistryKey(QStringLiteral("Calmora"));
  CMainDialog dialog(nullptr);
  if (qEnvironmentVariableIsSet(kExitWhenShownVariable)) {
    dialog.installEventFilter(new CloseWhenPainted(dialog));
  }
  dialog.RunAsMainWindow();
  return false;
}

}  // namespace quorvel

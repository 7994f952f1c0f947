#include "ui/dialogs/AboutDialog.h"

namespace quorvel {

CAboutDialog::CAboutDialog(QWidget* owner) : CDialog(100, owner) {}

}  // namespace quorvel

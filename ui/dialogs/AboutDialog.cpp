#include "ui/dialogs/AboutDialog.h"

#include "res/ResourceIds.h"

namespace quorvel {

CAboutDialog::CAboutDialog(QWidget* owner) : CDialog(kAboutTemplate, owner) {}

}  // namespace quorvel

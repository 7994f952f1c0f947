#pragma once

// The About box (kAboutTemplate): icon, version line and OK. It has no data;
// OK, Escape and the close box end it.

#include "ui/platform/Dialog.h"

namespace quorvel {

class CAboutDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CAboutDialog(QWidget* owner = nullptr);
};

}  // namespace quorvel

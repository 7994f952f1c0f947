#pragma once

// The About box (kAboutTemplate): icon, version line, licence, the project's
// address as a link, and OK. It has no data; OK, Escape and the close box end
// it. The template's version line holds %1 where the build's version goes.

#include "ui/platform/Dialog.h"

namespace quorvel {

class CAboutDialog : public CDialog {
  Q_OBJECT

 public:
  explicit CAboutDialog(QWidget* owner = nullptr);

 protected:
  // Puts the build's version, the licence and the address into their lines.
  bool OnInitDialog() override;
};

}  // namespace quorvel

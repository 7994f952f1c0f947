#pragma once

// Builds a dialog's widgets from its template: measures the base units of
// the dialog's font (the application's, which the desktop sets), sizes the
// dialog and creates every control in template order (which is the tab
// order), named by its id, with its text translated. In a right-to-left
// layout direction the dialog is mirrored, control positions included.
// Labels take the next control as their mnemonic buddy, an up-down control
// the control before it as its buddy edit. CDialog::Create() calls it; a
// dialog normally never does.

#include <functional>

#include "res/DialogTemplate.h"
#include "ui/platform/DialogUnits.h"

class QDialog;
class QWidget;

namespace quorvel {

class DialogLayout;

// Makes a dialog's own widget for a control, or returns nullptr for the standard one.
using ControlFactory = std::function<QWidget*(const ControlTemplate&)>;

// Builds the template's controls into dialog and records in layout those
// that follow the edges of a sizable dialog; returns the dialog units used.
DialogUnits BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                        const ControlFactory& factory, DialogLayout& layout);

// A text of the template (its caption, a control's text, a list item) as the
// user reads it: translated in the template's context by the translators
// installed, the English text itself without one; "" for none.
QString TemplateText(const DialogTemplate& dialogTemplate, const char* text);

// The text as the user reads it: mnemonic '&' removed, "&&" as '&', trimmed.
QString StripMnemonic(const QString& caption);

}  // namespace quorvel

#pragma once

// What the main dialog's editors of parts of the header (the optional
// fields, the jump table) need of the dialog besides its controls and its
// exchange: the model, the one way to change it, and the status line.
//
//   HeaderModel changed = host.Model();
//   changed.AddJumpEntry(label, page);
//   host.PushChange(tr("Add Jump Entry"), -1, changed);

#include <QString>

namespace quorvel {

class HeaderModel;

class EditorHost {
 public:
  // The header as the window shows it.
  virtual const HeaderModel& Model() const = 0;
  // Makes changed the model as one step of the undo stack named text (typing
  // in one edit with the same mergeId merges, -1 for none); when it holds
  // what the model holds, only refreshes the preview.
  virtual void PushChange(const QString& text, int mergeId, const HeaderModel& changed) = 0;
  // Renders the model into the preview and pushes every member to its control.
  virtual void RefreshPreview() = 0;
  // Says what a change did in the window's status line, after PushChange
  // (which clears the line).
  virtual void ShowStatus(const QString& text) = 0;

 protected:
  ~EditorHost() = default;
};

}  // namespace quorvel

#pragma once

// One change of the header as a step of the document's undo stack: the
// model before it and after it, so that undo and redo give back exactly the
// header there was (the order of its fields and the jump slots handed out
// included). Every model operation of the main dialog pushes one, where it
// happens, through HeaderDocument::Change:
//
//   HeaderModel changed = model;
//   changed.SetName(...);
//   undoStack->push(new ModelCommand(tr("Name"), kMergeName, session, model, changed, show));
//
// QUndoStack::push runs the first redo: it hands `after` to show as the
// change the handler has just made (Shown::Made); undo hands `before`, a later
// redo `after`, as a header every control must show again (Shown::Restored).
// Keystrokes of one edit merge: a command with the same merge id and session
// takes in the next one, and once it ends where it began it is dropped.

#include <functional>

#include <QString>
#include <QUndoCommand>

#include "model/HeaderModel.h"

namespace quorvel {

class ModelCommand : public QUndoCommand {
 public:
  enum class Shown {
    Made,      // the handler made the change and shows it in its control
    Restored,  // every control shows the model again
  };
  using Show = std::function<void(const HeaderModel&, Shown)>;

  // mergeId: commands of one edit that merge, -1 for none; session: the
  // edit's uninterrupted stretch of typing, which merging must not cross.
  ModelCommand(const QString& text, int mergeId, int session, HeaderModel before,
               HeaderModel after, Show show);

  void undo() override;
  void redo() override;
  int id() const override { return mergeId_; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  int mergeId_;
  int session_;
  HeaderModel before_;
  HeaderModel after_;
  Show show_;
  bool done_ = false;  // the first redo has run
};

}  // namespace quorvel

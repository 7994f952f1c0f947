/*
 * Steps between two whole header models by handing one of them to the show callback; no difference
 * is computed or applied.
 */
#include "ui/document/ModelCommand.h"

#include <utility>

namespace quorvel {

ModelCommand::ModelCommand(const QString& text, int mergeId, int session, HeaderModel before,
                           HeaderModel after, Show show)
    : QUndoCommand(text),
      mergeId_(mergeId),
      session_(session),
      before_(std::move(before)),
      after_(std::move(after)),
      show_(std::move(show)) {}

void ModelCommand::undo() { show_(before_, Shown::Restored); }

void ModelCommand::redo() {
  show_(after_, done_ ? Shown::Restored : Shown::Made);
  done_ = true;
}

bool ModelCommand::mergeWith(const QUndoCommand* other) {
  // The cast is unchecked: QUndoStack offers only commands with equal ids, so no other command
  // class on the stack may use these merge ids.
  const auto* next = static_cast<const ModelCommand*>(other);
  if (next->mergeId_ != mergeId_ || next->session_ != session_) return false;
  after_ = next->after_;
  setObsolete(after_.SameContents(before_));
  return true;
}

}  // namespace quorvel

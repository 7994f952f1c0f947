/*
 * Renders the model into a string, as summary or as header source.
 */
#include "model/HeaderModel.h"

namespace quorvel {

void HeaderModel::RenderPreview(std::string& out, bool asText) {
  if (asText) {
    WriteSummary(out);
  } else {
    WriteHeaderSource(out);
  }
}

}  // namespace quorvel

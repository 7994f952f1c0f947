#include "res/StringTable.h"

#include "res/ResourceIds.h"

namespace quorvel {

const char* FindString(int id) {
  switch (id) {
    case kIdsAboutBox:
      return "&About Quorvel...";
    default:
      return "";
  }
}

}  // namespace quorvel

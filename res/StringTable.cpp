/*
 * Looks up interface texts by number, giving an untranslated literal or an empty string.
 */
#include "res/StringTable.h"

#include <QtGlobal>

#include "res/ResourceIds.h"

namespace quorvel {

const char* FindString(int id) {
  switch (id) {
    case kIdsAboutBox:
      return QT_TRANSLATE_NOOP("quorvel::StringTable", "&About Quorvel...");
    default:
      return "";
  }
}

}  // namespace quorvel

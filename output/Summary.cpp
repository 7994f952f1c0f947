#include "model/HeaderModel.h"

#include "model/ValueText.h"
#include "output/NumberText.h"

namespace quorvel {
namespace {

void AppendValueLine(std::string& out, const char* label, std::uint32_t value) {
  out += label;
  AppendDecimal(out, static_cast<std::int32_t>(value));
  out += "\r\n";
}

}  // namespace

void HeaderModel::WriteSummary(std::string& out) const {
  const std::int32_t nameIndex = FindField(kFieldName);
  const std::int32_t keyIndex = FindField(kFieldDeveloperKey);
  std::string name = nameIndex >= 0 ? fields[nameIndex].text : std::string();
  std::string key = keyIndex >= 0 ? fields[keyIndex].text : std::string();
  const std::int32_t pages = GetFieldValue(kFieldPages);

  name.erase(name.find_last_not_of(' ') + 1);  // npos + 1 is 0: all spaces go
  if (key == "0104") key += " (Zentrix Freeware)";
  if (key == "0102") key += " (Ovalin Freeware)";

  out = "Application:  " + name + ".\r\n";
  out += "Developer ID: " + key + ".\r\n";
  out += pages >= 2 ? "Multi-page application.\r\n\r\n" : "\r\n";

  for (std::uint32_t i = 0; i < fieldCount; ++i) {
    const HeaderField& field = fields[i];
    switch (field.tag & 0xFFF0) {
      case kFieldRevision: AppendValueLine(out, "Revision:  ", field.value); break;
      case kFieldBuild: AppendValueLine(out, "Build No:  ", field.value); break;
      case kFieldPages: AppendValueLine(out, "Num Pages: ", field.value); break;
      case kFieldNoSplash: out += "Splash screen disabled.\r\n"; break;
      case kFieldMaxHardware: AppendValueLine(out, "Max HW:    ", field.value); break;
      case kFieldLowestBasecode:
        out += "Lowest Basecode: " + FormatBasecodeValue(field.value) + "\r\n";
        break;
      default: break;
    }
  }
}

}  // namespace quorvel

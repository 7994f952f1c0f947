#include "model/HeaderModel.h"

#include "model/OptionalFields.h"
#include "model/ValueText.h"
#include "output/NumberText.h"

namespace quorvel {
namespace {

// A summary line: the label, then the value as its form shows it.
void AppendFieldLine(std::string& out, const char* label, ValueForm form, std::uint32_t value) {
  out += label;
  if (form == ValueForm::Basecode) {
    out += FormatBasecodeValue(value);
  } else if (form != ValueForm::OnOff) {
    AppendDecimal(out, static_cast<std::int32_t>(value));
  }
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

  // The page count, and each optional field that has a summary label.
  for (std::uint32_t i = 0; i < fieldCount; ++i) {
    const HeaderField& field = fields[i];
    const FieldKind kind = KindOf(field.tag);
    const OptionalField* optional = FindOptionalField(kind);
    if (kind == kFieldPages) {
      AppendFieldLine(out, "Num Pages: ", ValueForm::Number, field.value);
    } else if (optional && optional->summaryLabel) {
      AppendFieldLine(out, optional->summaryLabel, optional->form, field.value);
    }
  }
}

}  // namespace quorvel

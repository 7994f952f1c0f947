#include "output/HeaderContent.h"

#include <algorithm>
#include <cstdio>

#include "model/FileNameFormat.h"
#include "model/OptionalFields.h"
#include "output/HeaderFormat.h"
#include "output/NumberText.h"

namespace quorvel {

namespace {

// The key as the user would have typed it: four digits for a 2-byte key, at
// least five for a longer one.
std::string KeyText(const HeaderContent::Field& field) {
  char buffer[16];
  const char* format = field.value > 0xFFFFF ? "%06X" : field.tag == kLongKeyTag ? "%05X" : "%04X";
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(field.value));
  return buffer;
}

void ApplyField(const HeaderContent::Field& field, HeaderModel& model) {
  switch (field.tag) {
    case kHeaderStartTag:
      break;  // always present with value 0
    case kShortKeyTag:
    case kLongKeyTag:
      model.SetDeveloperKey(KeyText(field));
      break;
    case kNameTag:
      model.SetName(field.text);
      break;
    case kDateStampTag:
      model.SetCreationStamp(field.value);
      break;
    default:
      model.SetField(KindOf(field.tag), field.value, WidthCodeOf(field.tag));
      break;
  }
}

// Whether name, read from a file, leads out of the file's folder: a folder
// part on any system, a drive, or a name that is a folder itself.
bool HasFolderPart(const std::string& name) {
  return name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..";
}

// Doubles every % so that the text stands for itself in a file-name format.
std::string Literal(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

// Finds a jump-table format that names the file as the header includes it:
// the one set, or one made from the included name with the application name
// as its %s, or the included name as a fixed name.
bool AdoptJumpTableFormat(HeaderModel& model, const std::string& included) {
  if (model.BuildFileName(model.jumpTableFileFormat, 0) == included) return true;
  std::vector<std::string> candidates;
  const std::string appName = model.BuildFileName("%s", 0);
  const std::size_t at = appName.empty() ? std::string::npos : included.find(appName);
  if (at != std::string::npos)
    candidates.push_back(Literal(included.substr(0, at)) + "%s" +
                         Literal(included.substr(at + appName.size())));
  candidates.push_back(Literal(included));
  for (const std::string& candidate : candidates) {
    model.SetJumpTableFileFormat(candidate);
    if (model.jumpTableFileFormat == candidate && model.BuildFileName(candidate, 0) == included)
      return true;
  }
  return false;
}

}  // namespace

std::string Shown(const std::string& text) {
  constexpr std::size_t kMaxShown = 60;
  return "\"" + (text.size() <= kMaxShown ? text : text.substr(0, kMaxShown - 3) + "...") + "\"";
}

std::string HexTag(std::uint32_t tag, bool wide) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, wide ? "%08Xh" : "%04Xh", static_cast<unsigned>(tag));
  return buffer;
}

std::string IncludeNameProblem(const std::string& name, const char* what) {
  if (IsSupportedIncludeFile(name)) return std::string();
  return std::string("the name of the ") + what + " " + Shown(name) +
         " is empty or holds a double quote, which its quotes cannot hold";
}

std::string SignatureLeadText() {
  std::string text;
  for (const std::uint8_t byte : format::kSignatureLead) {
    if (!text.empty()) text += format::kByteSeparator;
    AppendHexByte(text, byte);
  }
  return text;
}

std::string ValueProblem(std::uint32_t tag, std::uint32_t value) {
  if (tag == kPagesTag && (value < kMinPages || value > kMaxPages))
    return "the page count " + std::to_string(value) + " is outside " + std::to_string(kMinPages) +
           " to " + std::to_string(kMaxPages);
  return std::string();
}

bool MakeModels(const HeaderContent& content, const HeaderModel& base, HeaderModel& read,
                HeaderModel& full, std::size_t& line, std::string& reason) {
  read = HeaderModel();
  read.jumpTableFileFormat = base.jumpTableFileFormat;
  read.pageFileFormat = base.pageFileFormat;
  read.includeFile = base.includeFile;
  if (content.includeFile) read.SetIncludeFile(*content.includeFile);
  for (const HeaderContent::Field& field : content.fields) ApplyField(field, read);
  // A field the defaults hold but the file does not was taken out.
  for (const OptionalField& optional : kOptionalFields) {
    const bool inFile =
        std::any_of(content.fields.begin(), content.fields.end(),
                    [&](const HeaderContent::Field& f) { return KindOf(f.tag) == optional.kind; });
    if (!inFile) read.RemoveField(optional.kind);
  }
  read.signature = content.signature;

  if (content.multiPage && content.jumpTableFile) {
    const std::string& name = *content.jumpTableFile;
    line = content.jumpTableLine;
    // Only the user's own format may name a file in another folder.
    if (HasFolderPart(name) && read.BuildFileName(read.jumpTableFileFormat, 0) != name) {
      reason = "the jump-table include name " + Shown(name) +
               " names a folder (with /, \\, : or ..), but a header decides no file outside its "
               "own folder; only your own jump-table format can place the file elsewhere";
      return false;
    }
    if (!AdoptJumpTableFormat(read, name)) {
      reason = "the jump-table include name " + Shown(name) +
               " follows no file-name format that can be rebuilt";
      return false;
    }
  }

  full = read;
  for (const HeaderContent::Jump& jump : content.jumps) {
    if (full.AddJumpEntry(jump.label, jump.page) < 0) {
      line = jump.line;
      reason = "more than " + std::to_string(kMaxJumpEntries) + " jump entries";
      return false;
    }
  }
  return true;
}

}  // namespace quorvel

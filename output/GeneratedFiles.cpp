/*
 * Recognises generated text by writing it again. The two recognisers gather labels, and for the
 * include file a header size, into a scratch HeaderModel, let that model write its part and
 * compare the result with the text through MatchedLength. Parsing may therefore be loose, since
 * the comparison settles the details. FormOf and InForm carry a file's mark and line end over to
 * newly written text.
 */
#include "output/GeneratedFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "model/HeaderModel.h"
#include "output/HeaderFormat.h"

namespace quorvel {
namespace {

constexpr std::size_t kPrologueHeadLines = 3;  // DEFINE, SEGMENT and the empty line

// The line that starts at pos, without its CR LF or LF, and pos moved past
// it; false when no complete line starts there.
bool NextLine(const std::string& text, std::size_t& pos, std::string& line) {
  const std::size_t end = text.find('\n', pos);
  if (end == std::string::npos) return false;
  line = text.substr(pos, end - pos);
  // One CR at most is dropped, so a line ending in CR CR LF keeps a CR and later fails the
  // comparison.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pos = end + 1;
  return true;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsLiveLabel(const HeaderModel& model, const std::string& label) {
  const auto end = model.jumpEntries.begin() + model.jumpCount;
  return std::any_of(model.jumpEntries.begin(), end,
                     [&](const JumpEntry& entry) { return entry.label == label; });
}

}  // namespace

std::size_t ByteOrderMarkLength(const std::string& text) {
  return text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
}

TextForm FormOf(const std::string& text) {
  TextForm form;
  form.byteOrderMark = ByteOrderMarkLength(text) > 0;
  const std::size_t end = text.find('\n');
  // The end == 0 test keeps text[end - 1] in range when the text starts with LF.
  if (end != std::string::npos && (end == 0 || text[end - 1] != '\r')) form.lineEnd = "\n";
  return form;
}

std::string InForm(const std::string& text, const TextForm& form) {
  std::string out = form.byteOrderMark ? std::string(kByteOrderMark) : std::string();
  if (form.lineEnd == format::kLineEnd) return out + text;
  out.reserve(out.size() + text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // Only a whole CR LF pair is replaced; a lone CR or LF is copied as it stands.
    if (text.compare(pos, format::kLineEnd.size(), format::kLineEnd) == 0) {
      out += form.lineEnd;
      pos += format::kLineEnd.size();
    } else {
      out += text[pos++];
    }
  }
  return out;
}

std::size_t MatchedLength(const std::string& text, const std::string& expected) {
  std::size_t pos = ByteOrderMarkLength(text);
  std::string line;
  for (std::size_t at = 0; at < expected.size();) {
    std::size_t end = expected.find(format::kLineEnd, at);
    if (end == std::string::npos) end = expected.size();
    // Compares whole lines, so a longer or shorter one fails too. With expected "A\r\nB\r\n" and
    // text "A\nB\r\nC", pos goes 0, 2, 5, and 5 is returned.
    if (!NextLine(text, pos, line) || expected.compare(at, end - at, line) != 0)
      return std::string::npos;
    at = end + format::kLineEnd.size();
  }
  return pos;
}

std::size_t GeneratedPrologueLength(const std::string& text, int page, const HeaderModel* known) {
  HeaderModel named;  // the labels the prologue names, on its page or another
  std::size_t pos = ByteOrderMarkLength(text);
  std::string line;
  // These lines are skipped unread; the comparison at the end checks them and the page number in
  // them.
  for (std::size_t i = 0; i < kPrologueHeadLines; ++i) {
    if (!NextLine(text, pos, line)) return std::string::npos;
  }
  // The extern and public lines run up to the empty line that ends the prologue.
  for (;;) {
    if (!NextLine(text, pos, line)) return std::string::npos;
    if (line.empty()) break;
    const bool isExtern = StartsWith(line, format::kExternStart);
    if (!isExtern && !StartsWith(line, format::kPublicStart)) return std::string::npos;
    const std::string label =
        line.substr((isExtern ? format::kExternStart : format::kPublicStart).size());
    if (known != nullptr && !IsLiveLabel(*known, label)) return std::string::npos;
    // An extern line does not say which page its label is on. Any page other than this one makes
    // WritePagePrologue write it as extern again, so page + 1 will do.
    if (named.AddJumpEntry(label, isExtern ? page + 1 : page) < 0) return std::string::npos;
  }
  std::string written;
  named.WritePagePrologue(written, page);
  // The rewritten prologue must end just where the parsing stopped. Public lines before extern
  // lines fail here, as the writer puts all externs first.
  return MatchedLength(text, written) == pos ? pos : std::string::npos;
}

bool IsGeneratedJumpTableInclude(const std::string& text) {
  HeaderModel named;
  std::size_t pos = ByteOrderMarkLength(text);
  std::string line;
  for (int i = 0; i < 2; ++i) {  // the comment and the empty line
    if (!NextLine(text, pos, line)) return false;
  }
  std::int64_t first = -1;
  while (NextLine(text, pos, line)) {
    // "_LABEL equ N * 3"; the label itself may hold " equ ".
    const std::size_t equ = line.rfind(" equ ");
    if (line.empty() || line[0] != '_' || equ == std::string::npos) return false;
    if (first < 0) {
      const char* digits = line.data() + equ + 5;
      const auto parsed = std::from_chars(digits, line.data() + line.size(), first);
      // Below 2 the size would be negative; above the upper bound (first - 2) * 3 would not fit in
      // 32 bits. from_chars stops after the digits, so " * 3" is left to the comparison.
      if (parsed.ec != std::errc() || first < 2 || first > std::int64_t{UINT32_MAX / 3} + 2) {
        return false;
      }
    }
    if (named.AddJumpEntry(line.substr(1, equ - 1), 0) < 0) return false;
  }
  // The first entry's number is byteCount / 3 + 2; the others follow from it.
  if (first >= 0) named.byteCount = static_cast<std::uint32_t>((first - 2) * 3);
  std::string written;
  named.WriteJumpTableInclude(written);
  // The match must reach the end of the text, so a file with anything added after the generated
  // lines is refused.
  return MatchedLength(text, written) == text.size();
}

bool HoldsCode(const std::string& text, std::size_t pos) {
  // A pos at or past the end, std::string::npos included, gives false.
  return pos < text.size() && text.find_first_not_of(" \t\r\n", pos) != std::string::npos;
}

}  // namespace quorvel

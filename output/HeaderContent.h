#pragma once

// What a header source says, as the reader of Quorvel's own layout
// (HeaderSourceReader.cpp) or the importer of headers that other programs or
// people wrote (HeaderImport.cpp) decoded it, and the one way a model is
// made from it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/HeaderModel.h"

namespace quorvel {

struct HeaderContent {
  struct Field {
    std::uint32_t tag = 0;
    std::uint32_t value = 0;  // its value bytes, the most significant first
    std::string text;         // the name's
    std::size_t line = 0;     // the index of the line that holds its tag
  };
  struct Jump {
    std::string label;
    std::int32_t page = 0;
    std::size_t line = 0;  // the index of the line that holds its label
  };

  bool multiPage = false;
  // The device include file; none: the model's own stays.
  std::optional<std::string> includeFile;
  // The jump-table include file as a multi-page header includes it; none:
  // the model's format stays.
  std::optional<std::string> jumpTableFile;
  std::size_t jumpTableLine = 0;
  std::vector<Field> fields;  // in the header's order, the creation stamp last
  DateSignature signature = kDateSignature;
  std::vector<Jump> jumps;  // the live entries, in order
};

// A text of the file, or rendered from it, quoted in a message: a label may
// be of any length, so a long one is cut.
std::string Shown(const std::string& text);

// A field's tag as messages show it: "80E1h", or with wide "03260905h".
std::string HexTag(std::uint32_t tag, bool wide);

// Why name cannot be the include file that what names ("device include
// file"), or "" when it can.
std::string IncludeNameProblem(const std::string& name, const char* what);

// The signature block's lead as messages show it: "002h, 00Dh, 040h".
std::string SignatureLeadText();

// Why value cannot stand in the field of that tag ("the page count 0 is
// outside 1 to 16"), or "" when it can.
std::string ValueProblem(std::uint32_t tag, std::uint32_t value);

// Makes the model that content describes, on base's name formats and, where
// content names none, base's include file: read without the jump entries,
// full with them. False, with the index of the line at fault and the reason,
// for a jump-table include name that leads out of the header's folder or
// follows no file-name format, and for more entries than the table holds.
bool MakeModels(const HeaderContent& content, const HeaderModel& base, HeaderModel& read,
                HeaderModel& full, std::size_t& line, std::string& reason);

}  // namespace quorvel

#pragma once

// How saving recognises the companion files that Quorvel wrote itself, which
// it may change without asking. Each test reads the labels out of the text,
// writes them again with the writer and compares the bytes, so that it never
// drifts from what the writer writes.

#include <cstddef>
#include <string>

namespace quorvel {

// The length of the page prologue that text starts with, when that prologue is
// exactly one that WritePagePrologue writes for page (with any jump table);
// std::string::npos otherwise.
std::size_t GeneratedPrologueLength(const std::string& text, int page);

// True when text is exactly a jump-table include file that
// WriteJumpTableInclude writes (with any jump table and header size).
bool IsGeneratedJumpTableInclude(const std::string& text);

}  // namespace quorvel

#pragma once

// The models that tests and benchmarks start from. Standard library only, so
// that the benchmarks can build them too.

#include <string>

#include "model/HeaderModel.h"

namespace quorvel::test {

// The header source that model writes.
inline std::string SourceOf(HeaderModel model) {
  std::string text;
  model.WriteHeaderSource(text);
  return text;
}

// The creation stamp that the fixtures were written with: 2002-04-26 00:00:00.
inline constexpr DateStamp kFixtureStamp = 167702400;

// A default model with the fixtures' creation stamp and the default name formats.
inline HeaderModel MakeModel() {
  HeaderModel model;
  model.SetCreationStamp(kFixtureStamp);
  model.SetJumpTableFileFormat("%s-JumpTable.inc");
  model.SetPageFileFormat("%s-P%02d.asm");
  return model;
}

// A model as a program starts it before it reads a file: the defaults and
// the default name formats.
inline HeaderModel Fresh() {
  HeaderModel model;
  model.SetJumpTableFileFormat("%s-JumpTable.inc");
  model.SetPageFileFormat("%s-P%02d.asm");
  return model;
}

// The header source that model writes.
inline std::string Source(HeaderModel model) {
  std::string text;
  model.WriteHeaderSource(text);
  return text;
}

// The two-page model: pages 2, "MainMenu" on page 0, "DrawScreen" on page 1.
inline HeaderModel MakeTwoPageModel() {
  HeaderModel model = MakeModel();
  model.SetField(kFieldPages, 2);
  model.AddJumpEntry("MainMenu", 0);
  model.AddJumpEntry("DrawScreen", 1);
  return model;
}

// MakeModel with every optional field in the header, each but the splash
// screen's with a value other than its default: revision 2, build 5, expiration
// 2002-01-01, overuse count 10, maximum hardware revision 3, lowest basecode
// 1.13. With the 2-byte key the header is exactly 128 bytes, without fill.
inline HeaderModel MakeEveryFieldModel() {
  HeaderModel model = MakeModel();
  model.SetField(kFieldRevision, 2);
  model.SetField(kFieldBuild, 5);
  model.SetField(kFieldExpiration, 157766400);
  model.SetField(kFieldOveruse, 10);
  model.SetField(kFieldMaxHardware, 3);
  model.SetField(kFieldLowestBasecode, 0x010D);
  return model;
}

}  // namespace quorvel::test

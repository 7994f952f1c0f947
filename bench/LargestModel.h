#pragma once

#include <string>

#include "model/HeaderModel.h"

namespace quorvel::bench {

// Every optional field, 16 pages and 63 jump entries with 32-character labels.
inline HeaderModel MakeLargestModel() {
  HeaderModel model;
  model.SetJumpTableFileFormat("%s-JumpTable.inc");
  model.SetPageFileFormat("%s-P%02d.asm");
  model.SetDeveloperKey("12345");
  model.SetField(kFieldExpiration, 157766400, 4);
  model.SetField(kFieldOveruse, 10, 1);
  model.SetField(kFieldMaxHardware, 3, 1);
  model.SetField(kFieldLowestBasecode, 0x010D, 2);
  model.SetField(kFieldPages, 16, 1);
  for (int i = 0; i < 63; ++i) {
    std::string label = "Routine_" + std::to_string(100 + i);
    label.resize(32, 'x');
    model.AddJumpEntry(label, i % 16);
  }
  return model;
}

}  // namespace quorvel::bench

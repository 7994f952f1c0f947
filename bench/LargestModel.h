#pragma once

#include <string>

#include "model/HeaderModel.h"
#include "tests/TestModels.h"

namespace quorvel::bench {

// Every optional field, a 3-byte key, 16 pages and 63 jump entries with
// 32-character labels.
inline HeaderModel MakeLargestModel() {
  HeaderModel model = test::MakeEveryFieldModel();
  model.SetDeveloperKey("12345");
  model.SetField(kFieldPages, 16);
  for (int i = 0; i < 63; ++i) {
    std::string label = "Routine_" + std::to_string(100 + i);
    label.resize(32, 'x');
    model.AddJumpEntry(label, i % 16);
  }
  return model;
}

}  // namespace quorvel::bench

#pragma once

// The program's icons by resource id (128 the program, 131 Add, 132 Delete,
// 133 Edit), from the images ":/icons/<id>-<size>.png" compiled into the
// program.
//
//   setWindowIcon(LoadIcon(kIconProgram));           // every size there is

class QIcon;

namespace quorvel {

inline constexpr int kIconProgram = 128;
inline constexpr int kIconAdd = 131;
inline constexpr int kIconDelete = 132;
inline constexpr int kIconEdit = 133;

// An icon holding every size of that id; null when there is none.
QIcon LoadIcon(int id);

}  // namespace quorvel

#pragma once

// The program's icons by resource id (the IconId of res/ResourceIds.h),
// from the images ":/icons/<id>-<size>.png" compiled into the program.
//
//   setWindowIcon(LoadIcon(kIconProgram));           // every size there is

class QIcon;

namespace quorvel {

// An icon holding every size of that id; null when there is none.
QIcon LoadIcon(int id);

}  // namespace quorvel

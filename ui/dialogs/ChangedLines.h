#pragma once

// Which lines of the preview a change touched, for the main dialog to mark.

#include <vector>

#include <QString>

namespace quorvel {

// The numbers of the lines of after (CR LF ends) that before does not have
// in the same order: the lines between the common head and tail, less the
// longest run they share with before's lines there, so that lines added at
// both ends of the text are marked and the unchanged ones between are not.
// Where either middle is long, all of after's middle.
std::vector<int> ChangedLines(const QString& before, const QString& after);

}  // namespace quorvel

#include "ui/dialogs/ChangedLines.h"

#include <algorithm>

#include <QList>
#include <QStringView>

namespace quorvel {

std::vector<int> ChangedLines(const QString& before, const QString& after) {
  const QList<QStringView> old = QStringView(before).split(u'\n');
  const QList<QStringView> now = QStringView(after).split(u'\n');
  qsizetype head = 0;
  while (head < old.size() && head < now.size() && old[head] == now[head]) ++head;
  qsizetype tail = 0;
  while (tail < old.size() - head && tail < now.size() - head &&
         old[old.size() - 1 - tail] == now[now.size() - 1 - tail]) {
    ++tail;
  }
  const qsizetype n = old.size() - head - tail;
  const qsizetype m = now.size() - head - tail;
  std::vector<int> changed;
  constexpr qsizetype kLongest = 400;
  if (n == 0 || n > kLongest || m > kLongest) {
    for (qsizetype j = 0; j < m; ++j) changed.push_back(static_cast<int>(head + j));
    return changed;
  }
  // common[i][j]: the longest common run of old's middle from i and now's from j.
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (qsizetype i = n - 1; i >= 0; --i) {
    for (qsizetype j = m - 1; j >= 0; --j) {
      common[i][j] = old[head + i] == now[head + j]
                         ? common[i + 1][j + 1] + 1
                         : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  qsizetype i = 0, j = 0;
  while (j < m) {
    if (i < n && old[head + i] == now[head + j]) {
      ++i;
      ++j;
    } else if (i < n && common[i + 1][j] >= common[i][j + 1]) {
      ++i;
    } else {
      changed.push_back(static_cast<int>(head + j));
      ++j;
    }
  }
  return changed;
}

}  // namespace quorvel

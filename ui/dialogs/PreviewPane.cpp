#include "ui/dialogs/PreviewPane.h"

#include <algorithm>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "ui/dialogs/ChangedLines.h"

namespace quorvel {

PreviewPane::PreviewPane(QPlainTextEdit& edit, int markMs) : edit(edit) {
  markTimer = new QTimer(this);
  markTimer->setSingleShot(true);
  markTimer->setInterval(markMs);
  connect(markTimer, &QTimer::timeout, this, [this] { this->edit.setExtraSelections({}); });
}

// A system that lacks the font it names (a bare Wine prefix has no Courier
// New) gives a proportional one in its place, and the style hint does not
// help there: then the first fixed-pitch family installed.
QFont PreviewPane::MakeFont(const QFont& dialogFont) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::TypeWriter);
  if (!QFontInfo(font).fixedPitch()) {
    for (const QString& family : QFontDatabase::families()) {
      if (QFontDatabase::isFixedPitch(family)) {
        font.setFamily(family);
        break;
      }
    }
  }
  if (dialogFont.pointSizeF() > 0) {
    font.setPointSizeF(dialogFont.pointSizeF());
  } else {
    font.setPixelSize(dialogFont.pixelSize());
  }
  return font;
}

// The longest line, the widest in the preview's fixed-pitch font.
void PreviewPane::LayOutLongestLine(const QString& text) {
  int longest = 0;
  qsizetype longestLength = -1;
  int line = 0;
  qsizetype start = 0;
  while (start <= text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    const qsizetype length = end - start - (end > start && text[end - 1] == u'\r' ? 1 : 0);
    if (length > longestLength) {
      longestLength = length;
      longest = line;
    }
    ++line;
    start = end + 1;
  }
  QTextDocument* laidOut = edit.document();
  laidOut->documentLayout()->blockBoundingRect(laidOut->findBlockByNumber(longest));
}

// Removed lines leave nothing to mark; the view stays as it is then.
void PreviewPane::MarkChangedLines(const QString& before, const QString& after) {
  if (before == after) return;
  const std::vector<int> lines = ChangedLines(before, after);
  if (lines.empty()) return;
  QTextDocument* document = edit.document();
  QList<QTextEdit::ExtraSelection> marks;
  QColor colour = edit.palette().color(QPalette::Highlight);
  colour.setAlpha(64);
  for (const int line : lines) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document->findBlockByNumber(line));
    mark.format.setBackground(colour);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks.append(mark);
  }
  // The preview scrolls by lines, one a block as it does not wrap: the
  // first changed line comes into view, with the next ones as far as they
  // fit, without laying out the text above it.
  QScrollBar* bar = edit.verticalScrollBar();
  const int margins = 2 * static_cast<int>(document->documentMargin());
  const int shown = std::max(1, (edit.viewport()->height() - margins) /
                                    QFontMetrics(edit.font()).lineSpacing());
  int last = lines.front();
  for (const int line : lines) {
    if (line - lines.front() < shown) last = line;
  }
  if (lines.front() < bar->value()) {
    bar->setValue(lines.front());
  } else if (last >= bar->value() + shown) {
    bar->setValue(last - shown + 1);
  }
  edit.setExtraSelections(marks);
  markTimer->start();
}

}  // namespace quorvel

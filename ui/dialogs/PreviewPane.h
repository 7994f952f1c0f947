#pragma once

// The main window's preview as a view: its font, its longest line laid out
// at once (so that the horizontal scroll bar is there wherever a line is
// wider than the view), and the marks of the lines a change touched, which
// last until markTimer runs out.

#include <QFont>
#include <QObject>
#include <QString>

class QPlainTextEdit;
class QTimer;

namespace quorvel {

class PreviewPane : public QObject {
 public:
  // edit must outlive the pane, which marks changed lines for markMs.
  PreviewPane(QPlainTextEdit& edit, int markMs);

  // The desktop's fixed-pitch font at the size of the dialog's font, so
  // that the preview grows with the rest of the dialog.
  static QFont MakeFont(const QFont& dialogFont);

  // Lays out the longest line of text, the preview's, at once: the preview
  // lays its lines out as they come into view, and its horizontal scroll bar
  // follows the widest line laid out so far.
  void LayOutLongestLine(const QString& text);
  // Scrolls the lines of after (the preview's text) that differ from before
  // into view and marks them until the timer runs out.
  void MarkChangedLines(const QString& before, const QString& after);

  QTimer* markTimer = nullptr;  // ends the mark; a child of the pane

 private:
  QPlainTextEdit& edit;
};

}  // namespace quorvel

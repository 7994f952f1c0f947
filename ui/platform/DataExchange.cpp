/*
 * Moves values between a dialog's Qt controls and its member variables, in the one direction
 * chosen when the DataExchange is constructed. Each exchange that takes an id gets its control
 * through Prepare, which also remembers it. MaxChars and MinMaxUInt take no id and act on that
 * remembered control, so each must directly follow the exchange it checks. The first failed check
 * sets a flag that turns the rest of the pass into no-ops.
 */
#include "ui/platform/DataExchange.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/platform/MessageBox.h"

namespace quorvel {
namespace {

QString ToDisplayLines(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

// Expects bare LF line ends, as PlainEditText delivers them; text that already had CR LF would
// come out with a doubled CR.
QString ToStoredLines(const QString& text) {
  QString lines = text;
  lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return lines;
}

// A multi-line edit's text exactly as it holds it. toPlainText() would give
// a no-break space back as a plain space; the raw text keeps every character
// and ends each line with a paragraph separator.
QString PlainEditText(const QPlainTextEdit* edit) {
  QString lines = edit->document()->toRawText();
  lines.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return lines;
}

// Replaces in edit, which holds current, only the characters that differ
// from lines: the rest keeps its layout, the view its scroll position and
// the selection its place.
void ReplaceChangedText(QPlainTextEdit* edit, const QString& current, const QString& lines) {
  const qsizetype shorter = std::min(current.size(), lines.size());
  qsizetype head = 0;
  while (head < shorter && current[head] == lines[head]) ++head;
  qsizetype tail = 0;
  // The bound keeps the tail from reusing characters the head has matched. From "aa" to "aaa" the
  // head takes 2, so the tail stays 0 and one "a" is inserted; unbounded, the two would overlap
  // and the selection would run backwards.
  while (tail < shorter - head &&
         current[current.size() - 1 - tail] == lines[lines.size() - 1 - tail]) {
    ++tail;
  }
  // Positions in the document are those of its raw text.
  QTextCursor cursor(edit->document());
  cursor.setPosition(static_cast<int>(head));
  // From "abcd" to "abXd", head is 2 and tail is 1: the selection covers positions 2 to 3, and the
  // insertion replaces "c" with "X".
  cursor.setPosition(static_cast<int>(current.size() - tail), QTextCursor::KeepAnchor);
  cursor.insertText(lines.mid(head, lines.size() - tail - head));
}

QString ReadText(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
    return ToStoredLines(PlainEditText(edit));
  }
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
  // Any other kind of widget reads as an empty text.
  return QString();
}

// Writes only what differs, so that the caret and selection of an equal
// text stay where they are.
void WriteText(QWidget* control, const QString& value) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    if (edit->text() != value) edit->setText(value);
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
    const QString lines = ToDisplayLines(value);
    const QString current = PlainEditText(edit);
    if (current != lines) ReplaceChangedText(edit, current, lines);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // A combo box without an edit field is left alone here; ComboText is the exchange that selects
    // in it.
    if (combo->isEditable() && combo->currentText() != value) combo->setEditText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    if (button->text() != value) button->setText(value);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    if (label->text() != value) label->setText(value);
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    if (group->title() != value) group->setTitle(value);
  }
}

}  // namespace

QWidget* FindControl(const QWidget& dialog, int id) {
  // Only direct children are searched, so a widget nested inside another control is not found,
  // even under a matching name.
  return dialog.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

DataExchange::DataExchange(QWidget& dialog, bool saveAndValidate)
    : dialog_(dialog), save_(saveAndValidate) {}

QWidget* DataExchange::Find(int id) const { return FindControl(dialog_, id); }

QWidget* DataExchange::Prepare(int id) {
  if (failed_) return nullptr;
  // Overwritten even when the lookup finds nothing, so a check after a missing control is skipped
  // instead of testing the previous one.
  last_ = Find(id);
  return last_;
}

void DataExchange::Fail(const QString& message) {
  ShowMessageBox(&dialog_, message, dialog_.windowTitle(), MessageIcon::Warning);
  failed_ = true;
  if (last_) {
    last_->setFocus(Qt::OtherFocusReason);
    // With the refused entry selected, the next typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(last_)) edit->selectAll();
  }
}

void DataExchange::Text(int id, QString& value) {
  QWidget* control = Prepare(id);
  // Without such a control the member keeps its value and the pass goes on.
  if (!control) return;
  if (save_) {
    value = ReadText(control);
  } else {
    WriteText(control, value);
  }
}

void DataExchange::Text(int id, std::uint32_t& value) {
  QWidget* control = Prepare(id);
  if (!control) return;
  if (!save_) {
    WriteText(control, QString::number(value));
    return;
  }
  bool ok = false;
  const QString text = ReadText(control).trimmed();
  // Parsing in 64 bits lets the range test see an excess: 4294967295 is accepted, while 4294967296
  // is refused instead of wrapping to 0 in the cast. Empty text fails through ok, and a refused
  // entry leaves value unchanged.
  const qulonglong number = text.toULongLong(&ok, 10);
  if (!ok || text.startsWith(QLatin1Char('-')) || number > 0xFFFFFFFFull) {
    Fail(tr("Please enter a whole number."));
    return;
  }
  value = static_cast<std::uint32_t>(number);
}

void DataExchange::MaxChars(const QString& value, int count) {
  if (failed_ || !last_) return;
  if (!save_) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(last_);
    // lineEdit() is null for a combo box that is not editable, and a multi-line edit matches
    // neither cast; both get no limit on a push, only the length check on a pull.
    if (auto* combo = qobject_cast<QComboBox*>(last_)) edit = combo->lineEdit();
    if (edit && edit->maxLength() != count) edit->setMaxLength(count);
    return;
  }
  if (value.size() > count) {
    Fail(tr("Please enter no more than %1 characters.").arg(count));
  }
}

// Both bounds are allowed: with 1 to 16, 0 and 17 fail. Text has already stored the number by
// then, so the member holds the refused value after a failure.
void DataExchange::MinMaxUInt(std::uint32_t value, std::uint32_t min, std::uint32_t max) {
  if (failed_ || !last_ || !save_) return;
  if (value < min || value > max) {
    Fail(tr("Please enter a number from %1 to %2.").arg(min).arg(max));
  }
}

void DataExchange::ComboIndex(int id, int& index) {
  auto* combo = qobject_cast<QComboBox*>(Prepare(id));
  if (!combo) return;
  if (save_) {
    index = combo->currentIndex();
  } else if (combo->currentIndex() != index) {
    combo->setCurrentIndex(index);
  }
}

void DataExchange::ComboText(int id, QString& value) {
  auto* combo = qobject_cast<QComboBox*>(Prepare(id));
  if (!combo) return;
  if (save_) {
    value = combo->currentText();
    return;
  }
  // An equal text is not enough for a plain list: with nothing selected its text is empty too, so
  // an empty value would look already shown. Such a list goes on to the search, where an empty
  // value matches the first item.
  if (combo->currentText() == value && (combo->isEditable() || combo->currentIndex() >= 0)) {
    return;
  }
  for (int i = 0; i < combo->count(); ++i) {
    // The item must begin with the value, not the reverse. Pushing "tr" can select "True", and a
    // later pull then returns "True".
    if (combo->itemText(i).startsWith(value, Qt::CaseInsensitive)) {
      combo->setCurrentIndex(i);
      return;
    }
  }
  // The selection is cleared before the edit text is set, because clearing it also empties the
  // edit field.
  if (combo->currentIndex() != -1) combo->setCurrentIndex(-1);
  if (combo->isEditable()) combo->setEditText(value);
}

void DataExchange::Check(int id, int& value) {
  auto* button = qobject_cast<QAbstractButton*>(Prepare(id));
  if (!button) return;
  auto* box = qobject_cast<QCheckBox*>(button);
  if (save_) {
    // Tested first because a partially checked box also reports isChecked(), and would otherwise
    // be read as 1.
    if (box && box->checkState() == Qt::PartiallyChecked) {
      value = 2;
    } else {
      value = button->isChecked() ? 1 : 0;
    }
    return;
  }
  if (box && value == 2) {
    if (box->checkState() != Qt::PartiallyChecked) box->setCheckState(Qt::PartiallyChecked);
  } else if (button->isChecked() != (value != 0)) {
    button->setChecked(value != 0);
  }
}

void DataExchange::MonthCalendar(int id, QDate& value) {
  auto* calendar = qobject_cast<QCalendarWidget*>(Prepare(id));
  if (!calendar) return;
  if (save_) {
    // This is the selected day, which stays the same when the user merely pages to another month.
    value = calendar->selectedDate();
  } else if (calendar->selectedDate() != value) {
    calendar->setSelectedDate(value);
  }
}

}  // namespace quorvel

#include "ui/dialogs/DateDialog.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QLocale>
#include <QTime>
#include <QKeyEvent>

#include "model/DateStamp.h"
#include "res/ResourceIds.h"
#include "ui/platform/DataExchange.h"

namespace quorvel {

CDateDialog::CDateDialog(QWidget* owner)
    : CDialog(kDateTemplate, owner), calendarDate(QDate::currentDate()) {}

void CDateDialog::DoDataExchange(DataExchange& dx) {
  dx.Control(kDateCalendar, calendar);
  dx.MonthCalendar(kDateCalendar, calendarDate);
}

bool CDateDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Today is read anew: the dialog may have been built before midnight.
  calendar->setDateRange(QDate::currentDate(), LastDay());
  // The day is what the dialog asks for; Enter there presses OK all the same.
  calendar->setFocus(Qt::TabFocusReason);
  return false;
}

QString CDateDialog::StampDescription(const QString& text) {
  bool ok = false;
  const qulonglong seconds = text.trimmed().toULongLong(&ok);
  if (!ok || seconds > 0xFFFFFFFFull) return QString();
  // A stamp counts whole days of 86400 seconds from 1997-01-01, as wall-clock time.
  constexpr qulonglong kDay = 86400;
  const QDate day = QDate(1997, 1, 1).addDays(static_cast<qint64>(seconds / kDay));
  const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds % kDay));
  const QString date = QLocale().toString(day, QLocale::LongFormat);
  //: %1 is the date that the seconds in the value field stand for.
  if (time == QTime(0, 0)) return tr("Stands for %1").arg(date);
  //: %1 is the date, %2 the time of day (hours, minutes, seconds) that the value field stands for.
  return tr("Stands for %1, %2").arg(date, time.toString(QStringLiteral("HH:mm:ss")));
}

void CDateDialog::GetPickedDay(QDate& date) const { date = calendar->selectedDate(); }

void CDateDialog::OnOK() {
  UpdateData(true);
  QDate day;
  GetPickedDay(day);
  const DateStamp stamp = MakeDateStamp(day.year(), day.month(), day.day(), 0, 0, 0);
  resultText = QString::number(stamp);
  CDialog::OnOK();
}

bool CDateDialog::PreTranslateMessage(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !calendar) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget) return false;
  // Enter in the year field ends the year's editing, and goes no further: the
  // field leaves the key unaccepted, and the dialog would press OK with it
  // before the calendar shows the year typed.
  auto* yearField = qobject_cast<QAbstractSpinBox*>(widget);
  if (yearField && calendar->isAncestorOf(yearField)) {
    static_cast<QObject*>(yearField)->event(event);
    event->accept();
    return true;
  }
  auto* days = calendar->findChild<QAbstractItemView*>();
  if (!days || (widget != days && !days->isAncestorOf(widget))) return false;
  OnOK();
  return true;
}

}  // namespace quorvel

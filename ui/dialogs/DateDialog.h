#pragma once

// CDateDialog: the Date Creator (kDateTemplate). The user picks a day from
// today up to 2132-12-31 on the month calendar kDateCalendar; OK turns
// midnight of that day into a date stamp, handed back as decimal text by
// GetResult().
// Each run opens on today, with the focus on the calendar's days: Enter there
// presses OK.
//
//   CDateDialog dialog(this);
//   if (dialog.DoModal() == kIdOk) valueText = dialog.GetResult();

#include <QDate>
#include <QString>

#include "ui/platform/Dialog.h"

class QCalendarWidget;

namespace quorvel {

class CDateDialog : public CDialog {
  Q_OBJECT

 public:
  // The last day the calendar offers: 2132-12-31, whose stamp still fits 32 bits.
  static QDate LastDay() { return QDate(2132, 12, 31); }

  explicit CDateDialog(QWidget* owner = nullptr);

  // The stamp of the picked day as unsigned decimal text; "" unless OK ended the run.
  QString GetResult() const { return resultText; }
  // What a stamp's decimal text (a value field holds it) stands for, in the
  // user's language: "Stands for Friday, 26 April 2002", with the time of day
  // unless it is midnight; "" for a text that is no stamp.
  static QString StampDescription(const QString& text);
  // The calendar's selected day, whose midnight the stamp counts to.
  void GetPickedDay(QDate& date) const;

  QCalendarWidget* calendar = nullptr;  // kDateCalendar, bound by the first exchange
  QDate calendarDate;                   // the calendar's selection; today at construction
  QString resultText;                   // "" until OK

 protected:
  void DoDataExchange(DataExchange& dx) override;
  // Sets the range and puts the focus on the calendar's days; returns false.
  bool OnInitDialog() override;
  void OnOK() override;
  // Enter in the calendar's day grid presses OK, as it does elsewhere in the
  // dialog; Enter in its year field only ends the year's editing.
  bool PreTranslateMessage(QObject* receiver, QEvent* event) override;
};

}  // namespace quorvel

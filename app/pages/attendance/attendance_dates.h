#pragma once

// The calendar days of the attendance pages. A day is a QDate: today is the local calendar
// date of the clock, and the day before or after is one calendar day away, never 24 hours
// (a daylight-saving change would skip or repeat a day).
//
//   AttendanceClock clock = systemAttendanceClock();
//   const QDate today = localDay(clock());
//   isoDay(today.addDays(-1));                   // "2025-03-06"
//   serviceDay(row["attendance_date"].textForm()) // "2025-03-07T00:00:00Z" -> 2025-03-07

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace erp {

// The current moment; tests give a fixed one.
using AttendanceClock = std::function<QDateTime()>;
AttendanceClock systemAttendanceClock();

// The local calendar date of a moment.
QDate localDay(const QDateTime& moment);

// "yyyy-MM-dd", as sent to the service.
QString isoDay(QDate day);
// "dd MMM yyyy" with English month names ("07 Mar 2025").
QString displayDay(QDate day);

// The range the date picker offers.
QDate pickerFirstDay();
QDate pickerLastDay();
// The day the picker opens on: `day` brought into its range.
QDate pickerStartDay(QDate day);

// A date text of the service up to its first "T".
QString datePart(const QString& text);
// That part when it is a valid "yyyy-MM-dd" date.
std::optional<QDate> serviceDay(const QString& text);

} // namespace erp

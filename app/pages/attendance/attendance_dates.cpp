/*
 * Converts between moments, calendar days and their texts, and limits the days a picker may start
 * on. The functions hold no changing state; the current time comes in through a clock function
 * that callers can replace.
 */
#include "pages/attendance/attendance_dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace erp {

AttendanceClock systemAttendanceClock() {
    return [] { return QDateTime::currentDateTime(); };
}

QDate localDay(const QDateTime& moment) {
    return moment.toLocalTime().date();
}

QString isoDay(QDate day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString displayDay(QDate day) {
    // The locale is fixed, so month names do not change with the user's system language.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(day, QStringLiteral("dd MMM yyyy"));
}

QDate pickerFirstDay() {
    return QDate(2020, 1, 1);
}

QDate pickerLastDay() {
    return QDate(2035, 1, 1);
}

QDate pickerStartDay(QDate day) {
    // An invalid day opens on the first day; a valid one is clamped, so 2036-05-01 gives
    // 2035-01-01.
    if (!day.isValid())
        return pickerFirstDay();
    return qBound(pickerFirstDay(), day, pickerLastDay());
}

QString datePart(const QString& text) {
    const qsizetype cut = text.indexOf(u'T');
    return cut < 0 ? text : text.left(cut);
}

std::optional<QDate> serviceDay(const QString& text) {
    // Exactly four, two and two digits: QDate's own parse also takes "2025-3-7".
    static const QRegularExpression shape(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QString part = datePart(text);
    if (!shape.match(part).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(part, QStringLiteral("yyyy-MM-dd"));
    // The pattern checks digits only; "2025-02-30" passes it and is rejected here.
    if (!day.isValid())
        return std::nullopt;
    return day;
}

} // namespace erp

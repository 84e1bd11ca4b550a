/*
 * Turns row values into the strings shown in table cells, through stateless functions. Absent or
 * null values read "-" as text or date, while money goes through a real number and falls back to
 * zero.
 */
#include "kit/table/erp_cell_text.h"

#include "models/erp_models.h"

#include <cmath>

namespace erp {

QString cellText(const JsonValue& value) {
    return value.isAbsentOrNull() ? QStringLiteral("-") : value.textForm();
}

QString dateCellText(const JsonValue& value) {
    if (value.isAbsentOrNull())
        return QStringLiteral("-");
    const QString text = value.textForm();
    // A text without "T" has no time part to cut and is returned whole.
    const qsizetype cut = text.indexOf(u'T');
    return cut < 0 ? text : text.left(cut);
}

QString indianGrouping(const QString& digits) {
    if (digits.size() <= 3)
        return digits;
    QString grouped = digits.right(3);
    qsizetype end = digits.size() - 3;
    // For "1234567", "567" is kept first, then "34" and "12" are prepended, giving "12,34,567";
    // qMax lets the leading group be one digit.
    while (end > 0) {
        const qsizetype start = qMax<qsizetype>(0, end - 2);
        grouped.prepend(u',');
        grouped.prepend(digits.mid(start, end - start));
        end = start;
    }
    return grouped;
}

QString moneyText(double amount) {
    double rounded = std::isfinite(amount) ? std::round(amount) : 0.0;
    // Taken after rounding, so -0.4, which rounds to negative zero, gets no minus.
    const bool negative = rounded < 0;
    rounded = std::fabs(rounded);
    // The 'f' form of a whole real is its exact decimal expansion, however large.
    const QString digits = QString::number(rounded, 'f', 0);
    return QStringLiteral("₹ ") + (negative ? QStringLiteral("-") : QString()) +
           indianGrouping(digits);
}

QString moneyCellText(const JsonValue& value) {
    return moneyText(realOrZero(value));
}

QString isolate(const QString& text) {
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace erp

#pragma once

// Cell conventions shared by the pages: how a value of a row reads in a table cell.
//
//   cellText(row["guardian_name"]);       // its text, "-" when missing or null
//   dateCellText(row["issue_date"]);      // "2024-06-01T10:00:00Z" -> "2024-06-01"
//   moneyCellText(row["amount"]);         // 1234567 -> "₹ 12,34,567"; "1500.00" counts as 1500

#include "models/json_value.h"

#include <QString>

namespace erp {

QString cellText(const JsonValue& value);
QString dateCellText(const JsonValue& value);
// "₹ " + the amount rounded half away from zero, grouped the Indian way (12,34,567). Works on
// the real itself, so any finite amount (1e300 too) groups without overflow; zero never shows
// a sign.
QString moneyText(double amount);
// A number, or a text holding one; anything else counts as 0.
QString moneyCellText(const JsonValue& value);
// Digits grouped as "#,##,###": the last three, then pairs.
QString indianGrouping(const QString& digits);
// A text from the service set inside a fixed sentence ("Move " + name + " to Recycle Bin?"):
// wrapped in first-strong directional isolates, so that a right-to-left name keeps its own
// direction without turning the sentence around.
QString isolate(const QString& text);

} // namespace erp

#pragma once

// How the attendance pages read and show the service's figures.
//
//   attendanceCount(stats["present_today"])   // 12.9 -> 12, "7" -> 7, null -> 0
//   countText(stats["present_today"])         // "12"
//   rateText(89.96)                           // "90.0%"
//   rateTone(89.96)                           // ErpTone::Primary: the tone follows the value
//   answerMessage(answer, QStringLiteral("Register deleted."))

#include "look/erp_theme.h"
#include "models/json_value.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace erp {

// A count: a number, a fraction truncated towards zero, or a text holding one; anything else
// (missing, null, a list, a text that is no number, a value out of range) counts as 0.
std::int64_t attendanceCount(const JsonValue& value);
// That count as a whole number's text.
QString countText(const JsonValue& value);
// A rate or percentage: a finite number or a text holding one; anything else 0.
double attendanceRate(const JsonValue& value);

// The rate with one decimal and "%".
QString rateText(double rate);
// A success badge from 90, a primary one from 75, a warning one below.
ErpTone rateTone(double rate);
// The rate rounded to a whole number, a half upwards, and "%".
QString wholePercentText(double rate);

// The share of a staff register's day that counts as present: late as present, a half day as
// half, leave against it; 0 when nobody is counted.
double staffRegisterRate(std::int64_t present, std::int64_t absent, std::int64_t late,
                         std::int64_t halfDay, std::int64_t onLeave);

// The objects of the list under `key` (none when it is missing or null); ResponseTypeError
// when it holds another kind.
JsonList listMember(const JsonValue& data, std::string_view key);
// The object under `key`, or an empty object when it is missing, null or an empty list (the
// way many JSON writers send an empty map); ResponseTypeError when it holds another kind.
JsonValue objectMember(const JsonValue& data, std::string_view key);

} // namespace erp

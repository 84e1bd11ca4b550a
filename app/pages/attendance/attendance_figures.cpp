/*
 * Reads counts, rates, lists and objects out of loosely typed JSON and formats the figures for
 * display. Number readers are lenient and fall back to 0, so one bad figure does not stop a page,
 * while the list and object readers throw when a member has the wrong kind. Formatting and tone
 * work on the rate as a double, and the tone is chosen from the unrounded value.
 */
#include "pages/attendance/attendance_figures.h"

#include "models/api_errors.h"
#include "models/erp_models.h"

#include <cmath>
#include <limits>

namespace erp {

namespace {

std::int64_t truncated(double value) {
    // Beyond about 9.2e18 a count is nonsense; it shows as 0 rather than overflowing.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    // The range check must come first, because casting a double that does not fit the integer type
    // is undefined behaviour.
    return static_cast<std::int64_t>(std::trunc(value));
}

} // namespace

std::int64_t attendanceCount(const JsonValue& value) {
    // Integers are returned directly, since a detour through double would lose exactness above
    // 2^53.
    if (value.isInteger())
        return value.integer();
    if (value.isReal())
        return truncated(value.real());
    if (value.isText()) {
        const QString text = value.textForm().trimmed();
        // The whole-number parse goes first for the same exactness; "12.9" fails it, parses as a
        // real and gives 12.
        if (const auto whole = parseIntegerText(text))
            return *whole;
        if (const auto real = parseRealText(text))
            return truncated(*real);
    }
    return 0;
}

QString countText(const JsonValue& value) {
    return QString::number(attendanceCount(value));
}

double attendanceRate(const JsonValue& value) {
    double rate = 0.0;
    if (value.isNumber())
        rate = value.real();
    else if (value.isText())
        rate = parseRealText(value.textForm().trimmed()).value_or(0.0);
    // A NaN or infinite value would otherwise spread into the text and the tone comparison.
    return std::isfinite(rate) ? rate : 0.0;
}

QString rateText(double rate) {
    // + 0.0 turns a negative zero into zero, so that -0.0 never shows as "-0.0%".
    return QString::number(rate + 0.0, 'f', 1) + u'%';
}

ErpTone rateTone(double rate) {
    if (rate >= 90.0)
        return ErpTone::Success;
    if (rate >= 75.0)
        return ErpTone::Primary;
    return ErpTone::Warning;
}

QString wholePercentText(double rate) {
    // Adding 0.5 and taking the floor sends halves upwards: 82.5 becomes "83%" and 82.4 becomes
    // "82%".
    return QString::number(std::floor(rate + 0.5) + 0.0, 'f', 0) + u'%';
}

double staffRegisterRate(std::int64_t present, std::int64_t absent, std::int64_t late,
                         std::int64_t halfDay, std::int64_t onLeave) {
    // The counts are added as doubles, so very large values cannot overflow an integer sum.
    const double counted = static_cast<double>(present) + static_cast<double>(absent) +
                           static_cast<double>(late) + static_cast<double>(halfDay) +
                           static_cast<double>(onLeave);
    if (counted < 1.0)
        return 0.0;
    // With 6 present, 1 absent, 1 late, 2 half days and no leave, this is (6 + 1 + 1) / 10, or 80.
    return (static_cast<double>(present) + static_cast<double>(late) +
            0.5 * static_cast<double>(halfDay)) /
           counted * 100.0;
}

JsonList listMember(const JsonValue& data, std::string_view key) {
    const JsonValue member = data[key];
    if (member.isAbsentOrNull())
        return {};
    if (!member.isArray())
        throw ResponseTypeError(QStringLiteral("Unexpected response format: \"%1\" is not a list.")
                                    .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    // The key is passed with its length above because a string_view need not end in a null
    // character.
    return objectElementsOf(member);
}

JsonValue objectMember(const JsonValue& data, std::string_view key) {
    const JsonValue member = data[key];
    // Only an empty list passes for an empty object; a list with elements falls through to the
    // error below.
    if (member.isAbsentOrNull() || (member.isArray() && member.size() == 0))
        return JsonValue::emptyObject();
    if (!member.isObject())
        throw ResponseTypeError(
            QStringLiteral("Unexpected response format: \"%1\" is not an object.")
                .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return member;
}

} // namespace erp

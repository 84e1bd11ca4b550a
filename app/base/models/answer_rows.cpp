/*
 * Turns a service answer into table rows and a row's "id" into a number that can go into a
 * request. The two row functions choose a list inside the answer and pass it to objectElementsOf,
 * while rowActionId reads one such row with the text parsers of erp_models.
 */
#include "models/answer_rows.h"

#include "models/api_errors.h"
#include "models/erp_models.h"

#include <QString>

#include <cmath>

namespace erp {

namespace {

// Whole reals between 1 and 2^63 convert exactly; beyond that no id is meant.
constexpr double kLargestId = 9223372036854775807.0;

} // namespace

JsonList rowsByFirstNonNullKey(const JsonValue& data,
                               std::initializer_list<std::string_view> keys) {
    if (data.isArray())
        return objectElementsOf(data);
    if (!data.isObject())
        return {};
    for (std::string_view key : keys) {
        const JsonValue source = data[key];
        // An empty list is not null, so it ends the search with no rows even when a later key
        // holds some.
        if (source.isAbsentOrNull())
            continue;
        if (!source.isArray())
            throw ResponseTypeError(
                QStringLiteral("Unexpected response format: \"%1\" is not a list.")
                    .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
        return objectElementsOf(source);
    }
    return {};
}

JsonList rowsByListKey(const JsonValue& data, std::string_view key) {
    if (data.isObject() && data[key].isArray())
        return objectElementsOf(data[key]);
    if (data.isArray())
        return objectElementsOf(data);
    return {};
}

std::optional<std::int64_t> rowActionId(const JsonValue& row) {
    const JsonValue id = row["id"];
    if (id.isInteger()) {
        // integer() clamps a whole number beyond the signed range, which would name another row.
        const std::int64_t value = id.integer();
        if (value < 1 || QString::number(value) != id.textForm())
            return std::nullopt;
        return value;
    }
    if (id.isReal()) {
        const double value = id.real();
        // As a double the limit rounds to 2^63, so the strict comparison keeps the cast in range.
        // NaN fails the first test.
        if (value >= 1 && value < kLargestId && std::trunc(value) == value)
            return static_cast<std::int64_t>(value);
        return std::nullopt;
    }
    if (id.isText()) {
        const QString text = id.textForm();
        // This test must come first, because parseIntegerText alone would also accept " 7 ", "+7"
        // and "0x1F".
        if (!isDecimalDigits(text))
            return std::nullopt;
        const std::optional<std::int64_t> value = parseIntegerText(text);
        if (value && *value >= 1)
            return value;
    }
    return std::nullopt;
}

} // namespace erp

// The module pages' row extraction (rules A and B), the row's action id and the cell texts.
//
// Input: the first byte picks the page keys tried; the rest is the "data" value as JSON, or,
// when it is not JSON, eight bytes of a real amount for the money cell.
#include "fuzz_support.h"

#include "kit/table/erp_cell_text.h"
#include "models/answer_rows.h"
#include "models/api_errors.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

using namespace erp;

namespace {

// Member names under which the pages find their rows.
constexpr std::array<std::string_view, 16> kKeys{
    "notices",  "staff",    "users",           "exams",        "leaves",  "books",
    "issues",   "payments", "recent_payments", "certificates", "backups", "files",
    "students", "incomes",  "expenses",        "data"};

// Absent and null count as nothing there, so only a present value that is not a list is of the
// wrong kind.
bool wrongKind(const JsonValue& value) {
    return !value.isAbsentOrNull() && !value.isArray();
}

void checkRows(const JsonList& rows, const JsonValue& source) {
    fuzz::check(rows.size() <= source.size(), "no more rows than elements");
    for (const JsonValue& row : rows)
        fuzz::check(row.isObject(), "every row is an object");
}

// Works out again which member rule A should have read and holds both outcomes to it: returned
// rows must go with a list, null or absent member, a ResponseTypeError with a member of another
// kind.
void checkRuleA(const JsonValue& data, std::string_view first, std::string_view second) {
    try {
        const JsonList rows = rowsByFirstNonNullKey(data, {first, second});
        if (data.isObject()) {
            // The second key counts only when the first is absent or null; an empty list under the
            // first still wins.
            const JsonValue source = data[first].isAbsentOrNull() ? data[second] : data[first];
            fuzz::check(!wrongKind(source), "rule A refuses a non-list under its key");
            checkRows(rows, source);
        } else {
            fuzz::check(data.isArray() || rows.empty(), "rule A gives nothing for a scalar");
            checkRows(rows, data);
        }
    } catch (const ResponseTypeError& error) {
        fuzz::check(data.isObject(), "rule A fails only on an object");
        const JsonValue source = data[first].isAbsentOrNull() ? data[second] : data[first];
        fuzz::check(wrongKind(source), "rule A fails only on a non-list under its key");
        fuzz::check(!error.text().isEmpty(), "the failure has a text");
    }
}

// Unlike under rule A, a non-list under the key is not expected to throw here: it must simply give
// no rows.
void checkRuleB(const JsonValue& data, std::string_view key) {
    const JsonList rows = rowsByListKey(data, key);
    checkRows(rows, data.isObject() && data[key].isArray() ? data[key] : data);
    if (!data.isArray() && !(data.isObject() && data[key].isArray()))
        fuzz::check(rows.empty(), "rule B gives nothing without a list");
}

// "₹ " then an optional minus and digits grouped as #,##,###.
void checkMoney(const QString& text) {
    // Accepts ₹ 999 and ₹ -12,34,567 but not ₹ 1,234,567.
    static const QRegularExpression form(
        QStringLiteral("^₹ -?(?:[0-9]{1,3}|[0-9]{1,2}(?:,[0-9]{2})*,[0-9]{3})$"));
    fuzz::check(form.match(text).hasMatch(), "a money cell is grouped the Indian way");
    fuzz::check(text != QStringLiteral("₹ -0"), "zero shows no sign");
}

void checkAmount(double amount) {
    const QString text = moneyText(amount);
    checkMoney(text);
    // Below 1e15 a double holds whole numbers exactly, so the digits can be compared with ==; NaN,
    // infinities and larger amounts are held to the form only.
    if (std::isfinite(amount) && std::fabs(amount) < 1e15) {
        const double rounded = std::round(amount);
        // Skips the rupee sign and the space but keeps a minus: -1234.5 must show ₹ -1,235, which
        // is read back as -1235.
        QString digits = text.mid(2);
        digits.remove(u',');
        fuzz::check(digits.toDouble() == rounded, "the amount rounds half away from zero");
    }
}

void checkCells(const JsonValue& value) {
    const QString text = cellText(value);
    const QString date = dateCellText(value);
    if (value.isAbsentOrNull()) {
        fuzz::check(text == u"-" && date == u"-", "a missing value shows -");
    } else {
        fuzz::check(text == value.textForm(), "a text cell shows the value's text");
        fuzz::check(!date.contains(u'T') && value.textForm().startsWith(date),
                    "a date cell shows the text before the first T");
    }
    // Stands outside both branches: a missing value, a text or a list must still yield a
    // well-formed money cell.
    checkMoney(moneyCellText(value));
}

// No id is an accepted answer; only an id that is given is compared with the row.
void checkActionId(const JsonValue& row) {
    const std::optional<std::int64_t> id = rowActionId(row);
    if (!id)
        return;
    fuzz::check(*id >= 1, "an action id is positive");
    const JsonValue given = row["id"];
    if (given.isInteger())
        fuzz::check(QString::number(*id) == given.textForm(), "an action id is the row's own id");
    if (given.isText())
        fuzz::check(parseIntegerText(given.textForm()) == id, "an action id is the row's own id");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // With sixteen keys, the low four bits pick the first and the high four the second: 0x21 gives
    // staff and users.
    const std::string_view first = kKeys[data[0] % kKeys.size()];
    const std::string_view second = kKeys[(data[0] / kKeys.size()) % kKeys.size()];
    const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<JsonValue> value = JsonValue::parse(json);
    if (!value) {
        double amount = 0;
        // Arbitrary bit patterns get through, NaN and infinity included; memcpy is needed because
        // the bytes after the first may not be aligned for a double.
        if (json.size() >= sizeof amount) {
            std::memcpy(&amount, json.data(), sizeof amount);
            checkAmount(amount);
        }
        return 0;
    }
    checkRuleA(*value, first, second);
    checkRuleB(*value, first);
    fuzz::forEachValue(*value, [](const JsonValue& each) {
        checkCells(each);
        if (each.isObject())
            checkActionId(each);
        if (each.isNumber())
            checkAmount(each.real());
    });
    return 0;
}

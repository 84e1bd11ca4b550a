// The typed records and the number coercion, on any JSON value.
//
// Input: JSON text. Every object in it is read as each record, every array as each element
// list, and every value through intOrZero and realOrZero. Texts are checked against the grammar
// of the integer and real parses; the session records must survive their own JSON form.
#include "fuzz_support.h"

#include "models/api_errors.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

using namespace erp;

namespace {

// Integer texts: white space around, one sign, decimal or 0x hexadecimal digits, in range.
std::optional<std::int64_t> expectedInteger(QStringView text) {
    static const QRegularExpression form(
        QStringLiteral("^([+-]?)(?:0[xX]([0-9a-fA-F]+)|([0-9]+))$"));
    const QRegularExpressionMatch match = form.match(text.trimmed().toString());
    if (!match.hasMatch())
        return std::nullopt;
    const bool hex = match.capturedLength(2) > 0;
    const QStringView digits = hex ? match.capturedView(2) : match.capturedView(3);
    unsigned __int128 magnitude = 0;
    for (QChar c : digits) {
        const int digit = c.isDigit() ? c.digitValue() : (c.toLower().unicode() - u'a' + 10);
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        if (magnitude > (static_cast<unsigned __int128>(1) << 64))
            return std::nullopt;
    }
    const bool negative = match.capturedView(1) == u"-";
    const unsigned __int128 limit = static_cast<unsigned __int128>(1) << 63;
    if (magnitude > (negative ? limit : limit - 1))
        return std::nullopt;
    return negative ? static_cast<std::int64_t>(-static_cast<__int128>(magnitude))
                    : static_cast<std::int64_t>(magnitude);
}

void checkIntegerParse(const QString& text) {
    fuzz::check(parseIntegerText(text) == expectedInteger(text),
                "integer parse follows its grammar");
}

// Real texts: white space around, one sign, decimal digits with an optional point and an
// optional exponent, finite.
void checkRealParse(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    const std::optional<double> parsed = parseRealText(text);
    if (!form.match(trimmed).hasMatch()) {
        fuzz::check(!parsed, "real parse refuses what is not a decimal number");
        return;
    }
    const QByteArray latin = trimmed.toLatin1();
    errno = 0;
    const double reference = std::strtod(latin.constData(), nullptr);
    const bool outOfRange = errno == ERANGE;
    if (std::isinf(reference)) {
        fuzz::check(!parsed, "real parse refuses an overflow");
        return;
    }
    if (outOfRange && !parsed)
        return; // an underflow may be refused; the coercion gives 0 for it either way
    fuzz::check(parsed.has_value(), "real parse accepts a decimal number");
    fuzz::check(*parsed == reference, "real parse gives the nearest double");
}

template <typename Record> void checkRoundTrip(const Record& record, const char* what) {
    const std::optional<JsonValue> back = JsonValue::parse(record.toJson().dump());
    fuzz::check(back.has_value(), what);
    fuzz::check(Record::fromJson(*back) == record, what);
}

void readObject(const JsonValue& object) {
    const UserInfo user = UserInfo::fromJson(object);
    (void)user.displayRole();
    checkRoundTrip(user, "a user reads back from its JSON form");
    checkRoundTrip(SchoolInfo::fromJson(object), "a school reads back from its JSON form");
    (void)DashboardStats::fromJson(object);
    (void)NoticeItem::fromJson(object);
    (void)ClassStrengthPoint::fromJson(object);
    (void)AcademicSessionItem::fromJson(object);
    try {
        (void)DashboardPayload::fromJson(object);
    } catch (const ResponseTypeError&) {
        const auto wrong = [&](const char* key, JsonValue::Kind kind) {
            const JsonValue value = object[key];
            return !value.isAbsentOrNull() && value.kind() != kind;
        };
        fuzz::check(wrong("stats", JsonValue::Kind::Object) ||
                        wrong("class_strength", JsonValue::Kind::Array) ||
                        wrong("recent_notices", JsonValue::Kind::Array) ||
                        wrong("academic_sessions", JsonValue::Kind::Array),
                    "the payload fails only on a member of the wrong kind");
    }
}

void readArray(const JsonValue& array) {
    (void)noticeItemsFromJson(array);
    (void)classStrengthFromJson(array);
    (void)academicSessionsFromJson(array);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<JsonValue> root =
        JsonValue::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!root) {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        checkIntegerParse(text);
        checkRealParse(text);
        return 0;
    }
    fuzz::forEachValue(*root, [](const JsonValue& value) {
        fuzz::readEveryWay(value);
        if (value.isObject())
            readObject(value);
        else if (value.isArray())
            readArray(value);
        else if (value.isText()) {
            checkIntegerParse(value.textForm());
            checkRealParse(value.textForm());
        }
    });
    return 0;
}

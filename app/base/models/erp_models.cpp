/*
 * Converts between the service's JSON and the typed records the program works with. Lenient
 * readers at the bottom turn a single value into a number, flag or text and fall back to a default
 * instead of failing. The fromJson functions build records from those readers, and objectsOf
 * applies them to whole lists. DashboardPayload::fromJson sits on top and is stricter: a section
 * of the wrong kind raises ResponseTypeError. The toJson functions write users and schools back
 * under the same keys that fromJson reads.
 */
#include "models/erp_models.h"

#include "models/api_errors.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace erp {

namespace {

QStringView trimmed(QStringView text) {
    return text.trimmed();
}

// An empty optional becomes JSON null, which optionalText reads back as none. QString needs its
// own branch because the JSON library takes a std::string, here in UTF-8.
template <typename T> nlohmann::ordered_json orNull(const std::optional<T>& value) {
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

} // namespace

// Only the ASCII digits 0 to 9 pass. QChar's own digit test would also admit digits of other
// scripts, which the parser cannot read.
bool isDecimalDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Reads an optional sign, then decimal digits or hex after "0x", ignoring outer white space:
// "-0x10" gives -16, and "010" is decimal 10. The magnitude is parsed unsigned and the sign
// applied last, so the whole signed 64-bit range can be reached. Anything else, including
// overflow, gives none.
std::optional<std::int64_t> parseIntegerText(QStringView text) {
    QStringView rest = trimmed(text);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    int base = 10;
    // At least one character must follow the prefix. A bare "0x" stays decimal, where parsing
    // stops at the "x" and the text is rejected.
    if (rest.size() > 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X')) {
        base = 16;
        rest = rest.mid(2);
    }
    if (rest.isEmpty())
        return std::nullopt;
    const QByteArray digits = rest.toLatin1();
    std::uint64_t magnitude = 0;
    auto [end, error] =
        std::from_chars(digits.constData(), digits.constData() + digits.size(), magnitude, base);
    // from_chars stops quietly at the first character it cannot use, so "12a" would pass as 12
    // without the end check. A second sign, as in "+-5", fails too, because an unsigned parse
    // takes none.
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    constexpr std::uint64_t maxPositive = 9223372036854775807ULL;
    if (negative) {
        if (magnitude > maxPositive + 1)
            return std::nullopt;
        // The lowest value has magnitude 2^63, which has no positive signed counterpart, so it is
        // returned directly instead of being cast and negated.
        return magnitude == maxPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                            : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > maxPositive)
        return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> parseRealText(QStringView text) {
    const QStringView rest = trimmed(text);
    if (rest.isEmpty())
        return std::nullopt;
    // Only decimal and exponent notation: words such as "nan" or "inf" and hex floats
    // are no numbers a person types or a service sends.
    for (QChar c : rest) {
        const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' ||
                             c == u'+' || c == u'-';
        if (!allowed)
            return std::nullopt;
    }
    QByteArray bytes = rest.toLatin1();
    // QByteArray keeps a terminating zero, so begin[1] may be read even for a lone "+". Skipping
    // that sign then leaves an empty range, which from_chars rejects.
    const char* begin = bytes.constData();
    // from_chars takes no "+" but does take "-": skipping the "+" of "+-5" would let the
    // text through as -5.
    if (begin[0] == '+' && begin[1] != '-')
        ++begin;
    double value = 0;
    auto [end, error] =
        std::from_chars(begin, bytes.constData() + bytes.size(), value, std::chars_format::general);
    // Rejects leftovers such as the ".3" of "1.2.3" and values out of range such as "1e999".
    if (error != std::errc() || end != bytes.constData() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Text that is not a whole number, such as "12.5", gives 0, so a caller cannot tell bad input from
// a real zero.
std::int64_t intOrZero(const JsonValue& value) {
    if (value.isNumber())
        return value.integer();
    if (value.isText())
        return parseIntegerText(value.textForm()).value_or(0);
    return 0;
}

// Text goes through parseRealText, so "12.5" gives 12.5 while "1,200" gives 0 because of its
// comma.
double realOrZero(const JsonValue& value) {
    if (value.isNumber())
        return value.real();
    if (value.isText())
        return parseRealText(value.textForm()).value_or(0.0);
    return 0.0;
}

// Accepts the number 1 beside true. Comparing as a real lets 1.0 count as well, while 2 does not.
bool isTrueOrOne(const JsonValue& value) {
    return value.isTrue() || (value.isNumber() && value.real() == 1.0);
}

// Only null or a missing value takes the fallback; an empty text is kept as it is.
QString textOr(const JsonValue& value, const QString& fallback) {
    return value.isAbsentOrNull() ? fallback : value.textForm();
}

// Keeps "not given" apart from "given but empty": an empty text is still a value here.
std::optional<QString> optionalText(const JsonValue& value) {
    if (value.isAbsentOrNull())
        return std::nullopt;
    return value.textForm();
}

// Passing the new record's own name and userType as fallbacks keeps their declared defaults when
// the keys are null or missing.
UserInfo UserInfo::fromJson(const JsonValue& json) {
    UserInfo user;
    user.id = intOrZero(json["id"]);
    user.name = textOr(json["name"], user.name);
    user.email = textOr(json["email"]);
    user.phone = optionalText(json["phone"]);
    user.userType = textOr(json["user_type"], user.userType);
    // intOrZero alone would turn a missing school into id 0, so the field is set only when a value
    // is present.
    if (!json["school_id"].isAbsentOrNull())
        user.schoolId = intOrZero(json["school_id"]);
    return user;
}

// The ordered JSON type keeps the keys in the order they are assigned here.
nlohmann::ordered_json UserInfo::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["name"] = name.toStdString();
    json["email"] = email.toStdString();
    json["phone"] = orNull(phone);
    json["user_type"] = userType.toStdString();
    json["school_id"] = orNull(schoolId);
    return json;
}

// Two roles have fixed titles; any other is built from its parts, so "class_teacher" becomes
// "Class Teacher".
QString UserInfo::displayRole() const {
    if (userType == u"super_admin")
        return QStringLiteral("Platform Owner");
    if (userType == u"school_admin")
        return QStringLiteral("School Owner");
    QStringList pieces = userType.split(u'_');
    for (QString& piece : pieces) {
        // A doubled, leading or trailing underscore yields an empty piece, which has no first
        // character to change.
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    }
    return pieces.join(u' ');
}

// The optional fields stay unset when null or missing, while a missing name keeps the record's
// default.
SchoolInfo SchoolInfo::fromJson(const JsonValue& json) {
    SchoolInfo school;
    school.id = intOrZero(json["id"]);
    school.name = textOr(json["name"], school.name);
    school.slug = textOr(json["slug"]);
    school.code = optionalText(json["code"]);
    school.logoUrl = optionalText(json["logo_url"]);
    school.address = optionalText(json["address"]);
    school.phone = optionalText(json["phone"]);
    school.email = optionalText(json["email"]);
    return school;
}

nlohmann::ordered_json SchoolInfo::toJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["name"] = name.toStdString();
    json["slug"] = slug.toStdString();
    json["code"] = orNull(code);
    json["logo_url"] = orNull(logoUrl);
    json["address"] = orNull(address);
    json["phone"] = orNull(phone);
    json["email"] = orNull(email);
    return json;
}

DashboardStats DashboardStats::fromJson(const JsonValue& json) {
    DashboardStats stats;
    stats.totalStudents = intOrZero(json["total_students"]);
    stats.totalStaff = intOrZero(json["total_staff"]);
    stats.totalClasses = intOrZero(json["total_classes"]);
    stats.totalSections = intOrZero(json["total_sections"]);
    // The total stands in only when the month's figure is null or missing; a month of 0 is shown
    // as 0.
    const JsonValue month = json["month_collections"];
    stats.monthCollections = realOrZero(month.isAbsentOrNull() ? json["total_collections"] : month);
    stats.feesPending = realOrZero(json["fees_pending"]);
    stats.attendanceRate = realOrZero(json["attendance_rate"]);
    stats.attendancePresent = intOrZero(json["attendance_present"]);
    stats.attendanceAbsent = intOrZero(json["attendance_absent"]);
    stats.attendanceTotal = intOrZero(json["attendance_total"]);
    // Stricter than isTrueOrOne: a number 1 leaves this flag false.
    stats.attendanceMarked = json["attendance_marked"].isTrue();
    return stats;
}

NoticeItem NoticeItem::fromJson(const JsonValue& json) {
    NoticeItem notice;
    notice.id = intOrZero(json["id"]);
    notice.title = textOr(json["title"]);
    // The second key is used only when the first is null or missing, so an empty content does not
    // bring in the description. The date below follows the same rule.
    const JsonValue content = json["content"];
    notice.content = textOr(content.isAbsentOrNull() ? json["description"] : content);
    const JsonValue published = json["publish_date"];
    notice.publishDate = textOr(published.isAbsentOrNull() ? json["created_at"] : published);
    return notice;
}

ClassStrengthPoint ClassStrengthPoint::fromJson(const JsonValue& json) {
    ClassStrengthPoint point;
    point.label = textOr(json["label"]);
    // Without a full name the label serves for both fields.
    const JsonValue fullName = json["full_name"];
    point.fullName = textOr(fullName.isAbsentOrNull() ? json["label"] : fullName);
    point.count = intOrZero(json["count"]);
    return point;
}

AcademicSessionItem AcademicSessionItem::fromJson(const JsonValue& json) {
    AcademicSessionItem session;
    session.id = intOrZero(json["id"]);
    session.name = textOr(json["name"]);
    session.isCurrent = isTrueOrOne(json["is_current"]);
    return session;
}

namespace {

// Elements that are not objects are skipped, so the result can be shorter than the list; the order
// is kept.
template <typename Record> std::vector<Record> objectsOf(const JsonValue& list) {
    std::vector<Record> out;
    for (const JsonValue& element : list.elements()) {
        if (element.isObject())
            out.push_back(Record::fromJson(element));
    }
    return out;
}

// Null or missing passes, since a section may be left out. The message knows only two kinds and
// calls everything but Object "a list", so a check for a further kind needs its own wording.
void requireKind(const JsonValue& value, JsonValue::Kind kind, const char* key) {
    if (!value.isAbsentOrNull() && value.kind() != kind) {
        const char* expected = kind == JsonValue::Kind::Object ? "an object" : "a list";
        throw ResponseTypeError(QStringLiteral("Unexpected dashboard data: \"%1\" is not %2.")
                                    .arg(QLatin1String(key), QLatin1String(expected)));
    }
}

} // namespace

std::vector<NoticeItem> noticeItemsFromJson(const JsonValue& list) {
    return objectsOf<NoticeItem>(list);
}

std::vector<ClassStrengthPoint> classStrengthFromJson(const JsonValue& list) {
    return objectsOf<ClassStrengthPoint>(list);
}

std::vector<AcademicSessionItem> academicSessionsFromJson(const JsonValue& list) {
    return objectsOf<AcademicSessionItem>(list);
}

DashboardPayload DashboardPayload::fromJson(const JsonValue& data) {
    const JsonValue stats = data["stats"];
    const JsonValue strength = data["class_strength"];
    const JsonValue notices = data["recent_notices"];
    const JsonValue sessions = data["academic_sessions"];
    // These checks are needed because the lenient readers below would not report a wrong kind. The
    // first section that fails is the one named in the error.
    requireKind(stats, JsonValue::Kind::Object, "stats");
    requireKind(strength, JsonValue::Kind::Array, "class_strength");
    requireKind(notices, JsonValue::Kind::Array, "recent_notices");
    requireKind(sessions, JsonValue::Kind::Array, "academic_sessions");

    DashboardPayload payload;
    // Unlike the four sections above, a school of the wrong kind raises no error and leaves the
    // payload's default in place.
    if (data["school"].isObject())
        payload.school = SchoolInfo::fromJson(data["school"]);
    payload.stats = DashboardStats::fromJson(stats);
    payload.classStrength = classStrengthFromJson(strength);
    payload.recentNotices = noticeItemsFromJson(notices);
    payload.academicSessions = academicSessionsFromJson(sessions);
    return payload;
}

} // namespace erp

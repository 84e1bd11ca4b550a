#pragma once

#include "models/json_value.h"

#include <QString>

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace erp {

// Tolerant number coercion shared by every record reader: numbers as themselves, texts
// parsed, everything else 0.
std::int64_t intOrZero(const JsonValue& value);
double realOrZero(const JsonValue& value);

// A flag of a record: true, or the number 1 (some rows send their flags as 0 and 1).
bool isTrueOrOne(const JsonValue& value);

// Strict text parses behind the coercions, also used for typed form input.
std::optional<std::int64_t> parseIntegerText(QStringView text);
std::optional<double> parseRealText(QStringView text);
// One or more of 0-9 and nothing else.
bool isDecimalDigits(QStringView text);

// Text form of a member, or the fallback when it is absent or null.
QString textOr(const JsonValue& value, const QString& fallback = {});
// Text form of a member, or none when it is absent or null.
std::optional<QString> optionalText(const JsonValue& value);

struct UserInfo {
    std::int64_t id = 0;
    QString name = QStringLiteral("Administrator");
    QString email;
    std::optional<QString> phone;
    QString userType = QStringLiteral("school_admin");
    std::optional<std::int64_t> schoolId;

    static UserInfo fromJson(const JsonValue& json);
    nlohmann::ordered_json toJson() const;
    QString displayRole() const;
    bool operator==(const UserInfo&) const = default;
};

struct SchoolInfo {
    std::int64_t id = 0;
    QString name = QStringLiteral("Aulora");
    QString slug;
    std::optional<QString> code;
    std::optional<QString> logoUrl;
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<QString> email;

    static SchoolInfo fromJson(const JsonValue& json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const SchoolInfo&) const = default;
};

struct DashboardStats {
    std::int64_t totalStudents = 0;
    std::int64_t totalStaff = 0;
    std::int64_t totalClasses = 0;
    std::int64_t totalSections = 0;
    double monthCollections = 0;
    double feesPending = 0;
    double attendanceRate = 0;
    std::int64_t attendancePresent = 0;
    std::int64_t attendanceAbsent = 0;
    std::int64_t attendanceTotal = 0;
    bool attendanceMarked = false;

    static DashboardStats fromJson(const JsonValue& json);
};

struct NoticeItem {
    std::int64_t id = 0;
    QString title;
    QString content;
    QString publishDate;

    static NoticeItem fromJson(const JsonValue& json);
};

struct ClassStrengthPoint {
    QString label;
    QString fullName;
    std::int64_t count = 0;

    static ClassStrengthPoint fromJson(const JsonValue& json);
};

struct AcademicSessionItem {
    std::int64_t id = 0;
    QString name;
    bool isCurrent = false;

    static AcademicSessionItem fromJson(const JsonValue& json);
};

std::vector<NoticeItem> noticeItemsFromJson(const JsonValue& list);
std::vector<ClassStrengthPoint> classStrengthFromJson(const JsonValue& list);
std::vector<AcademicSessionItem> academicSessionsFromJson(const JsonValue& list);

struct DashboardPayload {
    std::optional<SchoolInfo> school;
    DashboardStats stats;
    std::vector<ClassStrengthPoint> classStrength;
    std::vector<NoticeItem> recentNotices;
    std::vector<AcademicSessionItem> academicSessions;

    // Throws ResponseTypeError when "stats" is present but not an object, or a list
    // member is present but not an array.
    static DashboardPayload fromJson(const JsonValue& data);
};

} // namespace erp

#pragma once

#include "core/database.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace devsvc {

// Shared shapes and look-ups of the school's records.

// The signed-in user as the session records read it.
Json userRecord(Database& db, std::int64_t userId);
// The school as the session records read it (the short form).
Json schoolRecord(Database& db);

// Stored 0/1 columns answered as JSON true/false.
void asBooleans(Json& rows, std::initializer_list<const char*> keys);
// Stored JSON texts (lists, metadata) answered as JSON values.
void asJsonValues(Json& rows, std::initializer_list<const char*> keys);

struct ClassInfo {
    std::int64_t id = 0;
    std::string name;
    std::vector<std::string> sections;
};
// A class by its name, compared without regard to case.
std::optional<ClassInfo> findClass(Database& db, const std::string& name);
std::vector<ClassInfo> allClasses(Database& db);

class Input;
// A class named by its field and a section of it: the section must be one of the class's,
// or empty for a class without sections. Problems go to the input's field messages; the
// answer then has an empty name.
ClassInfo classAndSection(Database& db, Input& input, const std::string& classField,
                          const std::string& sectionField, std::string& section);
std::string classLabel(const std::string& className, const std::string& section);

// An enrolled student (alias s): not deleted and of the status "active".
constexpr const char* kEnrolled = "s.deleted_at IS NULL AND lower(s.status) = 'active'";
// A staff member: every account but the school's administrators.
constexpr const char* kStaffFilter = "user_type <> 'school_admin'";
// Teaching types, the "faculty" scope of the staff registers.
constexpr const char* kTeachingTypes = "('teacher', 'principal')";

// The most records one register may hold, far above any class or staff room: a larger body is
// refused before the database lock is taken, so that one register never holds up everyone.
constexpr std::size_t kMaxRegisterRecords = 2000;
// Refuses (422) a body whose "records" list is longer than kMaxRegisterRecords; the records
// themselves are read later, with the register.
void capRegisterRecords(const Json& body, const std::string& what);

class FieldErrors;
// The member of the body as a new password: nothing when absent or null, else a text of the
// allowed length (a problem goes to the field's messages).
std::optional<std::string> newPasswordOf(const Json& body, const std::string& field,
                                         FieldErrors& errors);

// Existing, not deleted record of a table with a deleted_at column.
bool liveRecordExists(Database& db, const char* table, std::int64_t id,
                      const char* extraFilter = "1");

// Empty texts are stored as NULL.
inline std::optional<std::string> textOrNull(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// The SQL sum of a money column in whole paise, 0 for no rows. Amounts are summed as
// integers, which SQLite refuses to let overflow (older rows hold numeric text).
std::string paiseSum(const std::string& column);
// Whole paise as the rupees an answer holds.
inline double fromPaise(std::int64_t paise) {
    return static_cast<double>(paise) / 100;
}

// (present + late + half days / 2) / marked x 100, rounded to two decimals; 0 when nothing is
// marked.
double attendanceRate(std::int64_t present, std::int64_t late, std::int64_t halfDay,
                      std::int64_t marked);

} // namespace devsvc

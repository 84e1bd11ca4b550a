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

// A staff member: every account but the school's administrators.
constexpr const char* kStaffFilter = "user_type <> 'school_admin'";
// Teaching types, the "faculty" scope of the staff registers.
constexpr const char* kTeachingTypes = "('teacher', 'principal')";

// Existing, not deleted record of a table with a deleted_at column.
bool liveRecordExists(Database& db, const char* table, std::int64_t id,
                      const char* extraFilter = "1");

// (present + late + half days / 2) / marked x 100, rounded to two decimals; 0 when nothing is
// marked.
double attendanceRate(std::int64_t present, std::int64_t late, std::int64_t halfDay,
                      std::int64_t marked);

} // namespace devsvc

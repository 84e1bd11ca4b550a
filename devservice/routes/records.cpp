/*
 * Holds the look-ups, conversions and checks that several route files share. The conversions
 * change fetched rows in place, turning stored numbers and texts into the JSON types an answer
 * needs. Functions that read a request put their problems into the caller's field errors and
 * return an empty result, so the caller has to check those errors before using it;
 * capRegisterRecords instead raises its own at once. Some helpers build pieces of SQL text, into
 * which only the program's own names may go.
 */
#include "routes/records.h"

#include "core/crypto.h"
#include "http/input.h"

#include <cmath>

namespace devsvc {

// Without such a user the answer is an empty object, not null, so members can be looked for
// without a separate test.
Json userRecord(Database& db, std::int64_t userId) {
    return db
        .row("SELECT id, name, email, phone, user_type, school_id FROM users WHERE id = ?", userId)
        .value_or(Json::object());
}

Json schoolRecord(Database& db) {
    return db
        .row("SELECT id, name, slug, code, logo_url, address, phone, email FROM schools"
             " ORDER BY id LIMIT 1")
        .value_or(Json::object());
}

void asBooleans(Json& rows, std::initializer_list<const char*> keys) {
    for (Json& row : rows) {
        for (const char* key : keys) {
            // Only numbers are turned, so 1 becomes true and 0 false, while a null or a missing
            // column stays as it was.
            if (row.contains(key) && row[key].is_number())
                row[key] = row[key].get<std::int64_t>() != 0;
        }
    }
}

void asJsonValues(Json& rows, std::initializer_list<const char*> keys) {
    for (Json& row : rows) {
        for (const char* key : keys) {
            if (row.contains(key) && row[key].is_string()) {
                // Parsed with exceptions off: one damaged text becomes null in its own row instead
                // of failing the whole answer.
                Json parsed = Json::parse(row[key].get<std::string>(), nullptr, false);
                row[key] = parsed.is_discarded() ? Json(nullptr) : std::move(parsed);
            }
        }
    }
}

namespace {

// Expects id, name and sections as columns 0 to 2 of a row already stepped to. Sections that are
// not a JSON array give an empty list, which classAndSection reads as a class without sections;
// members that are not texts are passed over.
ClassInfo classFrom(Statement& stmt) {
    ClassInfo info{stmt.integer(0), stmt.text(1), {}};
    const Json sections = Json::parse(stmt.text(2), nullptr, false);
    if (sections.is_array()) {
        for (const Json& s : sections) {
            if (s.is_string())
                info.sections.push_back(s.get<std::string>());
        }
    }
    return info;
}

} // namespace

std::optional<ClassInfo> findClass(Database& db, const std::string& name) {
    Statement stmt = db.prepare("SELECT id, name, sections FROM classes WHERE name = ?");
    stmt.bindAll(name);
    if (!stmt.step())
        return std::nullopt;
    return classFrom(stmt);
}

std::vector<ClassInfo> allClasses(Database& db) {
    Statement stmt = db.prepare("SELECT id, name, sections FROM classes ORDER BY sort_order, id");
    std::vector<ClassInfo> out;
    while (stmt.step())
        out.push_back(classFrom(stmt));
    return out;
}

// Sets section even when the class is refused, so the caller goes by the returned name or by the
// field errors. The returned class carries the stored spelling of the name, which may differ in
// case from the one sent.
ClassInfo classAndSection(Database& db, Input& input, const std::string& classField,
                          const std::string& sectionField, std::string& section) {
    const std::string name = input.text(classField, Need::Required);
    section = input.text(sectionField, Need::Optional, 100);
    // The required field has already reported its own problem, so a second message about an
    // unknown class is spared.
    if (name.empty())
        return {};
    const auto cls = findClass(db, name);
    if (!cls) {
        input.errors().add(classField, "The selected class does not exist.");
        return {};
    }
    if (cls->sections.empty()) {
        if (!section.empty()) {
            input.errors().add(sectionField, cls->name + " has no sections.");
            return {};
        }
        return *cls;
    }
    // Compared exactly, so "a" does not match section "A". An empty section falls through to the
    // message as well, which names the choices, such as "A, B".
    for (const std::string& s : cls->sections) {
        if (s == section)
            return *cls;
    }
    std::string list;
    for (const std::string& s : cls->sections)
        list += (list.empty() ? "" : ", ") + s;
    input.errors().add(sectionField, "Choose a section of " + cls->name + ": " + list + ".");
    return {};
}

std::string classLabel(const std::string& className, const std::string& section) {
    return section.empty() ? className : className + " - " + section;
}

// Only id is bound. The table and the extra filter become part of the SQL text, so they must be
// fixed names and conditions from the code, never request input.
bool liveRecordExists(Database& db, const char* table, std::int64_t id, const char* extraFilter) {
    return db.integer(std::string("SELECT COUNT(*) FROM ") + table +
                          " WHERE id = ? AND deleted_at IS NULL AND " + extraFilter,
                      id) > 0;
}

// Each amount is rounded to paise before the cast, because a product such as 19.99 * 100 can come
// out just below 1999 and the cast alone would cut it to 1998.
std::string paiseSum(const std::string& column) {
    return "COALESCE(SUM(CAST(ROUND(CAST(" + column + " AS REAL) * 100) AS INTEGER)), 0)";
}

double attendanceRate(std::int64_t present, std::int64_t late, std::int64_t halfDay,
                      std::int64_t marked) {
    if (marked <= 0)
        return 0.0;
    // With 18 present, 1 late and 1 half day of 21 marked, 19.5 * 100 / 21 = 92.857 becomes 92.86.
    const double rate = (present + late + 0.5 * halfDay) * 100.0 / marked;
    return std::round(rate * 100.0) / 100.0;
}

// An empty result means either no new password or a refused one; only the errors tell them apart.
std::optional<std::string> newPasswordOf(const Json& body, const std::string& field,
                                         FieldErrors& errors) {
    const auto member = body.find(field);
    if (member == body.end() || member->is_null())
        return std::nullopt;
    if (!member->is_string()) {
        errors.add(field, "The password must be a text.");
        return std::nullopt;
    }
    if (const auto problem = passwordProblem(member->get<std::string>())) {
        errors.add(field, *problem);
        return std::nullopt;
    }
    return member->get<std::string>();
}

void capRegisterRecords(const Json& body, const std::string& what) {
    const auto records = body.find("records");
    // A missing or wrongly typed list passes here and is left to the handler that reads the
    // register. Exactly kMaxRegisterRecords records are still accepted.
    if (records == body.end() || !records->is_array() || records->size() <= kMaxRegisterRecords)
        return;
    FieldErrors errors;
    errors.add("records", "A register holds at most " + std::to_string(kMaxRegisterRecords) + " " +
                              what + " records; this one has " + std::to_string(records->size()) +
                              ".");
    errors.check();
}

} // namespace devsvc

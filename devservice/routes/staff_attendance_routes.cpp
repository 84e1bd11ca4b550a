/*
 * Shows and saves the daily attendance of staff, for everyone, the teaching faculty or one
 * department. Marks are kept once per person and day, whichever scope they were saved under, while
 * a separate register row records that a scope was saved and when. Counts are therefore worked out
 * from the marks each time and are not stored. Scope turns the chosen word into the SQL filter
 * that the queries share, and a filter with a placeholder needs its bind call before the statement
 * is stepped.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

#include <unordered_set>

namespace devsvc {

namespace {

// Each of these costs a tally query of its own, so a larger number slows the page down.
constexpr int kRecentRegisters = 20;

// Staff in a register's scope: "all", "faculty" (teaching types) or one department.
struct Scope {
    // The word as it was sent; for a department it is also the value bound to the filter.
    std::string name;
    std::string filter; // over users u, with one "?" for a department
    bool needsDepartment = false;

    // Any word but "all" and "faculty" is taken as a department, even one that nobody belongs to;
    // its filter then simply finds no staff. The department goes into the SQL as a placeholder,
    // since it comes from the request.
    static Scope of(const std::string& scope) {
        std::string base =
            std::string("u.deleted_at IS NULL AND u.is_active = 1 AND u.") + kStaffFilter;
        if (scope == "all")
            return {scope, base};
        if (scope == "faculty")
            return {scope, base + " AND u.user_type IN " + kTeachingTypes};
        return {scope, base + " AND json_extract(u.metadata, '$.department') = ?", true};
    }

    // The index is the placeholder's place in the whole statement: 1 when the filter stands alone,
    // 2 after a date. For "all" and "faculty" there is no placeholder, so nothing may be bound.
    void bind(Statement& stmt, int index) const {
        if (needsDepartment)
            stmt.bind(index, name);
    }
};

std::string scopeTitle(const std::string& scope) {
    if (scope == "all")
        return "All Staff & Teachers";
    if (scope == "faculty")
        return "Teaching Faculty";
    return "Dept: " + scope;
}

// Marked counts all the marks, absences and leave included, so these lower the rate. With 8
// present, 1 late and 1 half day of 12 marked, the rate is 9.5 * 100 / 12 = 79.17.
struct StaffTally {
    std::int64_t present = 0, absent = 0, late = 0, halfDay = 0, leave = 0, marked = 0;
    double rate() const { return attendanceRate(present, late, halfDay, marked); }
};

// Each comparison gives 1 or 0, so its sum is a count; over no rows SUM is NULL, which COALESCE
// turns into 0. The join applies the filter to the accounts as they are now, so marks of people
// who have since left the scope are not counted.
StaffTally tally(Database& db, const Scope& scope, const std::string& date) {
    Statement stmt = db.prepare(
        "SELECT COALESCE(SUM(a.status = 'present'), 0), COALESCE(SUM(a.status = 'absent'), 0),"
        " COALESCE(SUM(a.status = 'late'), 0), COALESCE(SUM(a.status = 'half_day'), 0),"
        " COALESCE(SUM(a.status = 'leave'), 0), COUNT(a.user_id)"
        " FROM staff_attendance a JOIN users u ON u.id = a.user_id"
        " WHERE a.attendance_date = ? AND " +
        scope.filter);
    stmt.bind(1, date);
    scope.bind(stmt, 2);
    stmt.step();
    return StaffTally{stmt.integer(0), stmt.integer(1), stmt.integer(2),
                      stmt.integer(3), stmt.integer(4), stmt.integer(5)};
}

Json counts(const StaffTally& t) {
    return Json{{"present_count", t.present},
                {"absent_count", t.absent},
                {"late_count", t.late},
                {"half_day_count", t.halfDay},
                {"on_leave_count", t.leave},
                {"total_marked", t.marked},
                {"rate", t.rate()}};
}

// Saved when the scope has its own register for the day or the whole staff's register covers it.
Json existingRegister(Database& db, const Scope& scope, const std::string& date) {
    // The scope's own register sorts first, because its comparison gives 1 and the order is
    // descending. If "faculty" and "all" were both saved that day, the faculty view shows the time
    // of its own.
    const auto saved = db.row("SELECT saved_at FROM staff_attendance_registers"
                              " WHERE attendance_date = ? AND department IN (?, 'all')"
                              " ORDER BY department = ? DESC LIMIT 1",
                              date, scope.name, scope.name);
    // Answers JSON null, which tells a day without a register from one whose counts are all zero.
    if (!saved)
        return nullptr;
    Json out = counts(tally(db, scope, date));
    out["saved_at"] = (*saved)["saved_at"];
    return out;
}

Json recentRegisters(Database& db) {
    const Json rows =
        db.rows("SELECT id, attendance_date, department FROM staff_attendance_registers"
                " ORDER BY substr(attendance_date, 1, 10) DESC, saved_at DESC, id DESC"
                " LIMIT ?",
                kRecentRegisters);
    Json out = Json::array();
    for (const Json& row : rows) {
        const std::string date = row["attendance_date"].get<std::string>();
        // A register without a department is counted as one of the whole staff, but its entry is
        // answered without that member.
        const std::string scope =
            row["department"].is_string() ? row["department"].get<std::string>() : "all";
        Json entry{{"id", row["id"]}, {"attendance_date", row["attendance_date"]}};
        if (row["department"].is_string())
            entry["department"] = row["department"];
        // The date is cut to its first ten characters because the marks are looked up by the plain
        // day, while the stored one may be longer.
        entry.update(counts(tally(db, Scope::of(scope), date.substr(0, 10))));
        out.push_back(std::move(entry));
    }
    return out;
}

Reply staffAttendance(Call& call) {
    // The query's texts are wrapped in an object so that Input can check them by the same rules as
    // a body.
    const Json query{{"date", call.query("date")}, {"department", call.query("department")}};
    FieldErrors errors;
    Input input(query, errors);
    const auto day = input.date("date", Need::Required);
    std::string department = input.text("department", Need::Optional, 100);
    errors.check();
    if (department.empty())
        department = "all";
    const std::string date = isoDate(*day);
    const Scope scope = Scope::of(department);
    Database& db = call.db();

    Statement staffQuery = db.prepare("SELECT u.id, u.name, u.user_type, u.metadata FROM users u"
                                      " WHERE " +
                                      scope.filter + " ORDER BY u.name, u.id");
    scope.bind(staffQuery, 1);
    Json staff = Json::array();
    while (staffQuery.step())
        staff.push_back(staffQuery.rowObject());
    // Metadata is stored as JSON text; without this step the answer would hold it as a quoted
    // string.
    asJsonValues(staff, {"metadata"});

    Statement saved = db.prepare(
        "SELECT a.user_id, a.status, a.check_in, a.check_out, a.remarks FROM staff_attendance a"
        " JOIN users u ON u.id = a.user_id WHERE a.attendance_date = ? AND " +
        scope.filter);
    saved.bind(1, date);
    scope.bind(saved, 2);
    Json existingMap = Json::object();
    while (saved.step()) {
        // JSON object keys are texts, so staff member 17 is found under "17". Staff without a mark
        // have no entry.
        existingMap[std::to_string(saved.integer(0))] = Json{
            {"status", saved.value(1)},
            {"check_in", saved.value(2)},
            {"check_out", saved.value(3)},
            {"remarks", saved.value(4)},
        };
    }

    Json departments = Json::array();
    // Built from the whole staff whatever scope is shown, so that the choice stays complete. The
    // comparison with '' also drops accounts without a department, since NULL is not unequal to
    // anything. This filter has no placeholder to bind.
    Statement depts = db.prepare(
        "SELECT DISTINCT json_extract(u.metadata, '$.department') AS d FROM users u WHERE " +
        Scope::of("all").filter + " AND json_extract(u.metadata, '$.department') <> '' ORDER BY d");
    while (depts.step())
        departments.push_back(depts.text(0));

    // Holds the counts of the requested date, which need not be the current day.
    const StaffTally today = tally(db, scope, date);
    const Json stats{
        {"total_staff", static_cast<std::int64_t>(staff.size())},
        {"present_today", today.present},
        {"absent_today", today.absent},
        {"on_leave_today", today.leave},
        {"late_today", today.late},
        {"half_day_today", today.halfDay},
        {"rate", today.rate()},
    };
    return dataReply(Json{{"date", date},
                          {"department", department},
                          {"stats", stats},
                          {"existing_register", existingRegister(db, scope, date)},
                          {"departments", std::move(departments)},
                          {"recent_registers", recentRegisters(db)},
                          {"staff", std::move(staff)},
                          {"existing_map", std::move(existingMap)}});
}

// One checked record of the register; the times and remarks are empty when not given.
struct StaffMark {
    std::int64_t userId;
    std::string status;
    std::string checkIn;
    std::string checkOut;
    std::string remarks;
};

// Checks the whole body first and writes afterwards. It takes no lock itself: saveStaffAttendance
// runs it inside a transaction, so the marks and the register row are kept or dropped together.
Reply writeStaffAttendance(Call& call, const Json& body) {
    FieldErrors errors;
    Input input(body, errors);
    const auto day = input.date("attendance_date", Need::Required);
    const std::string department = input.text("department", Need::Required, 100);
    Database& db = call.db();
    const Scope scope = Scope::of(department);

    std::vector<StaffMark> marks;
    const auto records = body.find("records");
    if (records == body.end() || !records->is_array() || records->empty())
        errors.add("records", "The register needs at least one staff record.");
    else {
        // The scope's active staff, looked up once: each record is then checked in constant
        // time.
        std::unordered_set<std::int64_t> inScope;
        // Without a department there is no scope to look up. That is already reported, and the
        // records are then checked for everything but their membership.
        if (!department.empty()) {
            Statement members = db.prepare("SELECT u.id FROM users u WHERE " + scope.filter);
            scope.bind(members, 1);
            while (members.step())
                inScope.insert(members.integer(0));
        }
        std::unordered_set<std::int64_t> seen;
        for (std::size_t i = 0; i < records->size(); ++i) {
            const std::string field = "records." + std::to_string(i);
            const Json& record = (*records)[i];
            if (!record.is_object()) {
                errors.add(field, "Each record must be an object.");
                continue;
            }
            // The prefix ties a message to its record: a bad status in the third one is reported
            // under "records.2.status".
            Input row(record, errors, field + ".");
            const auto id = row.integer("user_id", Need::Required, 1);
            const std::string status = row.oneOf(
                "status", {"present", "late", "half_day", "leave", "absent"}, Need::Required);
            // The 0 only fills the place of a missing id, as such a record is skipped below. The
            // texts are read before that skip so that their problems are reported too.
            StaffMark mark{id.value_or(0), status, row.text("check_in_time", Need::Optional, 20),
                           row.text("check_out_time", Need::Optional, 20),
                           row.text("remarks", Need::Optional, 500)};
            if (!id || status.empty())
                continue;
            // insert() gives false for an id already seen. Two marks for one person would
            // overwrite each other and still both be counted in the message.
            if (!seen.insert(*id).second) {
                errors.add(field + ".user_id",
                           "Staff member " + std::to_string(*id) + " appears twice.");
                continue;
            }
            if (!department.empty() && !inScope.contains(*id)) {
                errors.add(field + ".user_id", "Staff member " + std::to_string(*id) +
                                                   " is not active staff of " +
                                                   scopeTitle(department) + ".");
                continue;
            }
            marks.push_back(std::move(mark));
        }
    }
    // Nothing has been written up to here, so one bad record refuses the whole register.
    errors.check();

    const std::string date = isoDate(*day);
    const std::string now = nowTimestamp();
    // Saving a day again replaces the marks of the people sent, also with NULL where a time or
    // remark is now empty. People who are not in the body keep their earlier mark.
    Statement upsert = db.prepare(
        "INSERT INTO staff_attendance(attendance_date, user_id, status, check_in, check_out,"
        " remarks) VALUES(?, ?, ?, ?, ?, ?)"
        " ON CONFLICT(attendance_date, user_id) DO UPDATE SET status = excluded.status,"
        " check_in = excluded.check_in, check_out = excluded.check_out,"
        " remarks = excluded.remarks");
    int present = 0;
    int absent = 0;
    for (const StaffMark& mark : marks) {
        upsert.bindAll(date, mark.userId, mark.status, textOrNull(mark.checkIn),
                       textOrNull(mark.checkOut), textOrNull(mark.remarks));
        upsert.run();
        // The statement is prepared once and has to be reset before it can be bound and run for
        // the next mark.
        upsert.reset();
        // A comparison adds 1 or 0. Late, half-day and leave marks are saved but not named in the
        // message, so its two numbers may add up to less than the register.
        present += mark.status == "present";
        absent += mark.status == "absent";
    }
    // Saving the same scope again renews only the time, so a day has one register row per scope.
    db.run("INSERT INTO staff_attendance_registers(attendance_date, department, saved_at)"
           " VALUES(?, ?, ?) ON CONFLICT(attendance_date, department)"
           " DO UPDATE SET saved_at = excluded.saved_at",
           date, department, now);
    return messageReply("Staff attendance saved for " + scopeTitle(department) + " on " +
                        displayDate(*day) + ": " + std::to_string(present) + " present, " +
                        std::to_string(absent) + " absent.");
}

// Locks for itself: a register longer than any staff room is refused before the lock is taken.
Reply saveStaffAttendance(Call& call) {
    const Json& body = call.body();
    capRegisterRecords(body, "staff");
    // The lambda borrows call and body by reference, which both last until the transaction returns
    // its reply.
    return call.inTransaction([&](Database&) { return writeStaffAttendance(call, body); });
}

} // namespace

void registerStaffAttendanceRoutes(Router& router) {
    router.get("/school/staff-attendance", staffAttendance);
    // Registered as locking for itself, because the length check has to run before the lock is
    // taken.
    router.postLocking("/school/staff-attendance", saveStaffAttendance, Access::SignedIn);
}

} // namespace devsvc

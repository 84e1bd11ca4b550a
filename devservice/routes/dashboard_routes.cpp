/*
 * Gathers the figures for the dashboard into one reply: school, counts, money, today's attendance,
 * class sizes, notices and sessions. The handler reads the notices and sessions itself and leaves
 * the figures to stats and the class sizes to classStrength, all over the same database handle.
 * Nothing here writes.
 */
#include "core/dates.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

// "Class 5" becomes "5" while "Nursery" stays as it is. The size must exceed the prefix, so a
// class named just "Class " keeps its name instead of getting an empty label.
std::string shortLabel(const std::string& className) {
    const std::string prefix = "Class ";
    if (className.size() > prefix.size() && className.compare(0, prefix.size(), prefix) == 0)
        return className.substr(prefix.size());
    return className;
}

Json stats(Database& db) {
    const std::string day = isoDate(today());
    const std::int64_t students =
        db.integer(std::string("SELECT COUNT(*) FROM students s WHERE ") + kEnrolled);
    // Dates are stored as ISO text, so their first seven characters, such as "2025-06", pick out
    // the month. Payments of the month count here whatever fee head they were for.
    const std::int64_t collected =
        db.integer("SELECT " + paiseSum("amount_paid") +
                       " FROM fee_payments WHERE substr(payment_date, 1, 7) = ?",
                   day.substr(0, 7));
    // What this month's recurring heads would bring if every enrolled student paid them: the
    // product of two sums of paise is taken in 128 bits, where it cannot overflow.
    const std::int64_t monthlyDue = db.integer("SELECT " + paiseSum("amount") +
                                               " FROM fee_heads WHERE lower(fee_type) = 'monthly'");
    // The cast must come before the multiplication, or the product would still be taken in 64
    // bits. With 150000 paise due per student, 200 students and 12500000 collected, 17500000 paise
    // remain, shown as 175000 rupees.
    const __int128 pending = static_cast<__int128>(monthlyDue) * students - collected;
    // An aggregate without GROUP BY gives exactly one row, so one step suffices even on a day
    // without registers, where COALESCE turns the null sums into 0. The left join keeps a register
    // that has no records yet: it adds nothing to COUNT(r.student_id) but still counts as a
    // register, so the day shows as marked.
    Statement att = db.prepare(
        "SELECT COALESCE(SUM(r.status = 'present'), 0), COALESCE(SUM(r.status = 'absent'), 0),"
        " COALESCE(SUM(r.status = 'late'), 0), COALESCE(SUM(r.status = 'half_day'), 0),"
        " COUNT(r.student_id), COUNT(DISTINCT g.id)"
        " FROM attendance_registers g LEFT JOIN attendance_records r ON r.register_id = g.id"
        " WHERE g.attendance_date = ?");
    att.bindAll(day);
    att.step();
    // Pending fees are cut off at 0 when more came in than the monthly heads would bring.
    // attendance_total is the number of enrolled students, whereas the rate is worked out from the
    // records actually taken (column 4).
    return Json{
        {"total_students", students},
        {"total_staff",
         db.integer(std::string("SELECT COUNT(*) FROM users WHERE deleted_at IS NULL AND"
                                " is_active = 1 AND ") +
                    kStaffFilter)},
        {"total_classes", db.integer("SELECT COUNT(*) FROM classes")},
        {"total_sections",
         db.integer("SELECT COALESCE(SUM(json_array_length(sections)), 0) FROM classes")},
        {"month_collections", fromPaise(collected)},
        {"fees_pending", pending > 0 ? static_cast<double>(pending) / 100 : 0.0},
        {"attendance_rate",
         attendanceRate(att.integer(0), att.integer(2), att.integer(3), att.integer(4))},
        {"attendance_present", att.integer(0)},
        {"attendance_absent", att.integer(1)},
        {"attendance_total", students},
        {"attendance_marked", att.integer(5) > 0},
    };
}

// Students are matched to classes by name, so a class without students shows 0, and a student
// whose class_name matches no class is counted in no bar.
Json classStrength(Database& db) {
    Json points = Json::array();
    Statement stmt = db.prepare(std::string("SELECT c.name, (SELECT COUNT(*) FROM students s"
                                            " WHERE s.class_name = c.name AND ") +
                                kEnrolled + ") FROM classes c ORDER BY c.sort_order, c.id");
    while (stmt.step()) {
        const std::string name = stmt.text(0);
        points.push_back(
            Json{{"label", shortLabel(name)}, {"full_name", name}, {"count", stmt.integer(1)}});
    }
    return points;
}

Reply dashboard(Call& call) {
    Database& db = call.db();
    // Pinned notices sort first and so use up the five places before newer unpinned ones.
    Json notices = db.rows("SELECT id, title, content, notice_type, publish_date, is_pinned"
                           " FROM notices WHERE deleted_at IS NULL"
                           " ORDER BY is_pinned DESC, publish_date DESC, id DESC LIMIT 5");
    // SQLite has no boolean type and returns the flag as a number, so it is converted before it
    // goes out as JSON.
    asBooleans(notices, {"is_pinned"});
    Json sessions = db.rows("SELECT id, name, start_date, end_date, is_current"
                            " FROM academic_sessions ORDER BY start_date DESC, id DESC");
    asBooleans(sessions, {"is_current"});
    return dataReply(Json{{"school", schoolRecord(db)},
                          {"stats", stats(db)},
                          {"class_strength", classStrength(db)},
                          {"recent_notices", std::move(notices)},
                          {"academic_sessions", std::move(sessions)}});
}

} // namespace

void registerDashboardRoutes(Router& router) {
    router.get("/school/dashboard", dashboard);
}

} // namespace devsvc

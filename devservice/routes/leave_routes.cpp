/*
 * Takes leave applications for staff and students, lists them, and lets them be approved, rejected
 * or deleted. Both kinds share one table, where either user_id or student_id is filled, and the
 * listing tells them apart by which one is null. An application starts as Pending and can be
 * decided once, while deletion works in any state.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

Reply listLeaves(Call& call) {
    // Applications of binned people wait with them and come back on restore.
    return dataReply(Json{
        {"leaves",
         call.db().rows(
             "SELECT l.id, COALESCE(u.name, trim(s.first_name || ' ' || s.last_name))"
             " AS applicant_name, CASE WHEN l.user_id IS NULL THEN 'student' ELSE 'staff' END"
             " AS applicant_type, l.user_id, l.student_id, l.leave_type, l.start_date, l.end_date,"
             " l.reason, l.status FROM leaves l"
             " LEFT JOIN users u ON u.id = l.user_id LEFT JOIN students s ON s.id = l.student_id"
             " WHERE (u.id IS NOT NULL AND u.deleted_at IS NULL)"
             " OR (s.id IS NOT NULL AND s.deleted_at IS NULL)"
             " ORDER BY l.created_at DESC, l.id DESC")}});
}

// The flag selects the id field, the table to search and the column to fill. The two routes set
// it, so the request body cannot switch between them.
Reply apply(Call& call, bool student) {
    FieldErrors errors;
    Input input(call.body(), errors);
    const char* idField = student ? "student_id" : "user_id";
    const auto applicant = input.integer(idField, Need::Required, 1);
    const std::string type = input.text("leave_type", Need::Required, 50);
    const auto start = input.date("start_date", Need::Required);
    const auto end = input.date("end_date", Need::Required);
    const std::string reason = input.text("reason", Need::Required, 1000);
    // Leave for a single day, with equal dates, is accepted.
    if (start && end && *end < *start)
        errors.add("end_date", "The end date must not be before the start date.");
    std::string name;
    // Skipped when the id was missing or invalid, so that the applicant gets one error and not
    // two.
    if (applicant) {
        // A staff applicant must also pass kStaffFilter, so a user account that is not staff is
        // refused as if it did not exist. Deleted people are refused in both cases.
        const auto row = student
                             ? call.db().row("SELECT trim(first_name || ' ' || last_name) AS name"
                                             " FROM students WHERE id = ? AND deleted_at IS NULL",
                                             *applicant)
                             : call.db().row(std::string("SELECT name FROM users WHERE id = ? AND"
                                                         " deleted_at IS NULL AND ") +
                                                 kStaffFilter,
                                             *applicant);
        if (row)
            name = (*row)["name"].get<std::string>();
        else
            errors.add(idField, student ? "The selected student does not exist."
                                        : "The selected staff member does not exist.");
    }
    // Nothing is written if any field failed; afterwards both dates are known to be set and name
    // holds the applicant's name.
    errors.check();
    // Exactly one of the two id columns gets a value and the other an empty optional. The listing
    // depends on this: a row with user_id set counts as staff.
    call.db().run("INSERT INTO leaves(user_id, student_id, leave_type, start_date, end_date,"
                  " reason, status, created_at) VALUES(?, ?, ?, ?, ?, ?, 'Pending', ?)",
                  student ? std::optional<std::int64_t>() : applicant,
                  student ? applicant : std::optional<std::int64_t>(), type, isoDate(*start),
                  isoDate(*end), reason, nowTimestamp());
    return messageReply("Leave application of " + name + " submitted.",
                        Json{{"id", call.db().lastInsertId()}});
}

// The outcome is the status to be stored, such as "Approved"; the verb is its lower-case form for
// the messages.
Reply decide(Call& call, const char* outcome, const char* verb) {
    const std::int64_t id = call.pathId(1, "Leave application");
    const auto leave = call.db().row("SELECT status FROM leaves WHERE id = ?", id);
    if (!leave)
        throw notFound("Leave application");
    const std::string status = (*leave)["status"].get<std::string>();
    // Compared without regard to case, as the stored word is "Pending". An application already
    // approved cannot be rejected afterwards: the reply says that only pending applications can be
    // rejected and that this one is Approved.
    if (lowerCase(status) != "pending")
        throw invalid("status", std::string("Only pending applications can be ") + verb +
                                    "; this one is " + status + ".");
    call.db().run("UPDATE leaves SET status = ? WHERE id = ?", outcome, id);
    return messageReply(std::string("Leave application ") + verb + ".");
}

Reply deleteLeave(Call& call) {
    const std::int64_t id = call.pathId(1, "Leave application");
    // A DELETE that matches no row succeeds silently, so the unknown id has to be caught
    // beforehand.
    if (call.db().integer("SELECT COUNT(*) FROM leaves WHERE id = ?", id) == 0)
        throw notFound("Leave application");
    call.db().run("DELETE FROM leaves WHERE id = ?", id);
    return messageReply("Leave application deleted.");
}

} // namespace

// Approve and reject are the same handler with different words, and the id in the path is the
// group that pathId(1, ...) reads.
void registerLeaveRoutes(Router& router) {
    router.get("/school/leaves", listLeaves);
    router.post("/school/leaves/staff", [](Call& call) { return apply(call, false); });
    router.post("/school/leaves/student", [](Call& call) { return apply(call, true); });
    router.post(R"(/school/leaves/(\d+)/approve)",
                [](Call& call) { return decide(call, "Approved", "approved"); });
    router.post(R"(/school/leaves/(\d+)/reject)",
                [](Call& call) { return decide(call, "Rejected", "rejected"); });
    router.del(R"(/school/leaves/(\d+))", deleteLeave);
}

} // namespace devsvc

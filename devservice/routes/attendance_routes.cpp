/*
 * Keeps the daily attendance registers: it reports on a day, lists a class's students for marking,
 * saves and deletes registers, and queues alerts to the guardians of absent students. A register
 * is found by date, class and section, and its marks are rows in attendance_records that point to
 * it. Handlers first validate through Input and FieldErrors, then call errors.check() before they
 * use any value. The counts in the reports share one column list, kTallyColumns, which tallyFrom
 * reads back by position. Alerts need a saved register, so saving comes before notifying.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

#include <iostream>
#include <unordered_set>

namespace devsvc {

namespace {

constexpr int kRecentRegisters = 20;

// The member order matters, as tallyFrom fills them by position. rate() needs halfDay and marked
// as well; writeRegister counts only the first three, for its message, and does not ask for a
// rate.
struct Tally {
    std::int64_t present = 0, absent = 0, late = 0, halfDay = 0, marked = 0;
    double rate() const { return attendanceRate(present, late, halfDay, marked); }
};

// Each comparison yields 1 or 0, so SUM counts the matches: records of present, present and late
// give 2, 0, 1, 0 and 3. SUM over no rows is null, hence COALESCE. COUNT(r.student_id) skips the
// null row that a LEFT JOIN makes for a register without records. Queries using this must give
// attendance_records the alias r.
constexpr const char* kTallyColumns =
    "COALESCE(SUM(r.status = 'present'), 0), COALESCE(SUM(r.status = 'absent'), 0),"
    " COALESCE(SUM(r.status = 'late'), 0), COALESCE(SUM(r.status = 'half_day'), 0),"
    " COUNT(r.student_id)";

// Reads five columns in a row starting at first, in the order of kTallyColumns. Callers pass the
// number of columns selected ahead of them, such as 4 in recentRegisters.
Tally tallyFrom(Statement& stmt, int first) {
    return Tally{stmt.integer(first), stmt.integer(first + 1), stmt.integer(first + 2),
                 stmt.integer(first + 3), stmt.integer(first + 4)};
}

Json summaryClasses(Database& db, const std::string& date) {
    Json classes = Json::array();
    for (const ClassInfo& cls : allClasses(db)) {
        // The join repeats a register once per record, so registers are counted with DISTINCT. An
        // aggregate without GROUP BY always yields one row, even for a class with no register that
        // day, so the result of step() needs no test.
        Statement counts = db.prepare(std::string("SELECT ") + kTallyColumns +
                                      ", COUNT(DISTINCT g.id) FROM attendance_registers g"
                                      " LEFT JOIN attendance_records r ON r.register_id = g.id"
                                      " WHERE g.attendance_date = ? AND g.class_name = ?");
        counts.bindAll(date, cls.name);
        counts.step();
        const Tally tally = tallyFrom(counts, 0);
        const std::int64_t registers = counts.integer(5);
        // A class with sections A and B expects two registers; with only A saved, registers is 1
        // and the class is not yet marked.
        const std::size_t expected = cls.sections.empty() ? 1 : cls.sections.size();
        // Counts the students enrolled now, not those of the requested date, so for past days it
        // need not match the number of marks.
        const std::int64_t strength = db.integer(
            std::string("SELECT COUNT(*) FROM students s WHERE s.class_name = ? AND ") + kEnrolled,
            cls.name);
        classes.push_back(Json{
            {"id", cls.id},
            {"class_name", cls.name},
            {"total_students", strength},
            // Marked once every section (or the class without sections) has its register.
            {"is_marked", registers > 0 && static_cast<std::size_t>(registers) >= expected},
            {"present_count", tally.present},
            {"absent_count", tally.absent},
            {"late_count", tally.late},
            {"attendance_percentage", tally.rate()},
            {"sections", cls.sections},
        });
    }
    return classes;
}

Json recentRegisters(Database& db) {
    // The limit sits in the inner query so that it counts registers; after the join it would count
    // student records. The outer query repeats the order because grouping does not promise to keep
    // it.
    Statement stmt = db.prepare(
        std::string("SELECT g.id, g.attendance_date, g.class_name, g.section, ") + kTallyColumns +
        " FROM (SELECT * FROM attendance_registers"
        "       ORDER BY attendance_date DESC, saved_at DESC, id DESC LIMIT ?) g"
        " LEFT JOIN attendance_records r ON r.register_id = g.id"
        " GROUP BY g.id ORDER BY g.attendance_date DESC, g.saved_at DESC, g.id DESC");
    stmt.bindAll(kRecentRegisters);
    Json rows = Json::array();
    while (stmt.step()) {
        const std::string date = stmt.text(1);
        const Tally tally = tallyFrom(stmt, 4);
        const auto day = parseDatePrefix(date);
        rows.push_back(Json{{"id", stmt.integer(0)},
                            {"attendance_date", date},
                            {"date_formatted", day ? displayDate(*day) : date},
                            {"class_name", stmt.text(2)},
                            {"section", stmt.text(3)},
                            {"present_count", tally.present},
                            {"absent_count", tally.absent},
                            {"late_count", tally.late},
                            {"rate", tally.rate()}});
    }
    return rows;
}

// Gives back an empty string when there is no valid date, so callers must run errors.check()
// before using the result. Until then they can go on validating and report the other fields in the
// same reply.
std::string requiredDate(Input& input, const std::string& field) {
    const auto day = input.date(field, Need::Required);
    return day ? isoDate(*day) : std::string();
}

Reply summary(Call& call) {
    // The query parameter is wrapped in a JSON object so that the same Input checks apply to it as
    // to a request body.
    const Json query{{"date", call.query("date")}};
    FieldErrors errors;
    Input input(query, errors);
    const std::string date = requiredDate(input, "date");
    errors.check();
    Database& db = call.db();
    Statement day = db.prepare(std::string("SELECT ") + kTallyColumns +
                               " FROM attendance_registers g JOIN attendance_records r"
                               " ON r.register_id = g.id WHERE g.attendance_date = ?");
    day.bindAll(date);
    day.step();
    const Tally tally = tallyFrom(day, 0);
    const Json stats{
        {"total_students",
         db.integer(std::string("SELECT COUNT(*) FROM students s WHERE ") + kEnrolled)},
        {"present_today", tally.present},
        {"absent_today", tally.absent},
        {"late_today", tally.late},
        {"rate", tally.rate()},
    };
    return dataReply(Json{{"date", date},
                          {"stats", stats},
                          {"classes", summaryClasses(db, date)},
                          {"recent_registers", recentRegisters(db)}});
}

// An id of 0 stands for no register, which relies on integer() giving 0 when no row matches.
// registerRoster and writeRegister use 0 in the same sense.
std::optional<std::int64_t> registerId(Database& db, const std::string& date,
                                       const std::string& cls, const std::string& section) {
    const std::int64_t id =
        db.integer("SELECT id FROM attendance_registers"
                   " WHERE attendance_date = ? AND class_name = ? AND section = ?",
                   date, cls, section);
    return id ? std::optional<std::int64_t>(id) : std::nullopt;
}

Reply registerRoster(Call& call) {
    const Json query{{"date", call.query("date")},
                     {"class_name", call.query("class_name")},
                     {"section", call.query("section")}};
    FieldErrors errors;
    Input input(query, errors);
    const std::string date = requiredDate(input, "date");
    std::string section;
    const ClassInfo cls = classAndSection(call.db(), input, "class_name", "section", section);
    errors.check();

    Database& db = call.db();
    const auto existing = registerId(db, date, cls.name, section);
    // The register id is tested in the join condition, not in WHERE, so students without a mark
    // stay in the list with a null status. Without a register the id is 0, no record matches and
    // every status is null. Roll numbers are cast so that 2 sorts before 10.
    Json students = db.rows(
        std::string("SELECT s.id, trim(s.first_name || ' ' || s.last_name) AS full_name,"
                    " s.gender, s.guardian_phone, s.roll_number, s.admission_number,"
                    " r.status FROM students s"
                    " LEFT JOIN attendance_records r ON r.student_id = s.id AND r.register_id = ?"
                    " WHERE s.class_name = ? AND s.section = ? AND ") +
            kEnrolled + " ORDER BY CAST(s.roll_number AS INTEGER), full_name, s.id",
        existing.value_or(0), cls.name, section);
    Json summary = nullptr;
    if (existing) {
        // Covers all the records of the register, including those of students who have since left
        // the class and are missing from the list above.
        Statement counts = db.prepare(std::string("SELECT ") + kTallyColumns +
                                      " FROM attendance_records r WHERE r.register_id = ?");
        counts.bindAll(*existing);
        counts.step();
        const Tally tally = tallyFrom(counts, 0);
        summary = Json{{"date", date},
                       {"present", tally.present},
                       {"absent", tally.absent},
                       {"late", tally.late}};
    }
    return dataReply(Json{{"class_name", cls.name},
                          {"section", section},
                          {"date", date},
                          {"students", std::move(students)},
                          {"has_existing", existing.has_value()},
                          {"existing_summary", std::move(summary)}});
}

struct Mark {
    std::int64_t studentId;
    std::string status;
};

// Returns only the records that pass, and adds an error for each one that does not. The result may
// therefore be partial, and the caller must run errors.check() before saving it.
std::vector<Mark> readMarks(Database& db, Input& input, const Json& body, const ClassInfo& cls,
                            const std::string& section) {
    std::vector<Mark> marks;
    const auto it = body.find("records");
    if (it == body.end() || !it->is_array() || it->empty()) {
        input.errors().add("records", "The register needs at least one student record.");
        return marks;
    }
    // The class's enrolled students, looked up once: each record is then checked in constant
    // time.
    std::unordered_set<std::int64_t> enrolled;
    // Without a valid class there is nothing to compare with, so the enrolment check is skipped
    // here and below; otherwise every record would be reported as well.
    if (!cls.name.empty()) {
        Statement students = db.prepare(
            std::string(
                "SELECT s.id FROM students s WHERE s.class_name = ? AND s.section = ? AND ") +
            kEnrolled);
        students.bindAll(cls.name, section);
        while (students.step())
            enrolled.insert(students.integer(0));
    }
    std::unordered_set<std::int64_t> seen;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const std::string field = "records." + std::to_string(i);
        const Json& record = (*it)[i];
        if (!record.is_object()) {
            input.errors().add(field, "Each record must be an object.");
            continue;
        }
        FieldErrors& errors = input.errors();
        Input row(record, errors, field + ".");
        const auto id = row.integer("student_id", Need::Required, 1);
        const std::string status = row.text("status", Need::Required, 20);
        if (!id || status.empty())
            continue;
        // The id is noted before the enrolment check, so a second record for the same student is
        // reported as a repeat even if the first was rejected.
        if (!seen.insert(*id).second) {
            errors.add(field + ".student_id",
                       "Student " + std::to_string(*id) + " appears twice in the register.");
            continue;
        }
        if (!cls.name.empty() && !enrolled.contains(*id)) {
            errors.add(field + ".student_id", "Student " + std::to_string(*id) +
                                                  " is not an active student of " +
                                                  classLabel(cls.name, section) + ".");
            continue;
        }
        marks.push_back(Mark{*id, status});
    }
    return marks;
}

// Saving again replaces the whole register: the row keeps its id and gets a new saved_at, but its
// old records are deleted, so a student missing from the new body loses the earlier mark. Must run
// inside a transaction, as saveRegister arranges, since the old records go before the new ones are
// written.
Reply writeRegister(Call& call, const Json& body) {
    FieldErrors errors;
    Input input(body, errors);
    const std::string date = requiredDate(input, "date");
    std::string section;
    const ClassInfo cls = classAndSection(call.db(), input, "class_name", "section", section);
    const std::vector<Mark> marks = readMarks(call.db(), input, body, cls, section);
    errors.check();

    Database& db = call.db();
    const std::string now = nowTimestamp();
    std::int64_t id = registerId(db, date, cls.name, section).value_or(0);
    if (id) {
        db.run("UPDATE attendance_registers SET saved_at = ? WHERE id = ?", now, id);
        db.run("DELETE FROM attendance_records WHERE register_id = ?", id);
    } else {
        db.run("INSERT INTO attendance_registers(attendance_date, class_name, section, saved_at)"
               " VALUES(?, ?, ?, ?)",
               date, cls.name, section, now);
        id = db.lastInsertId();
    }
    // Copies the name and numbers from the student row into the record, as they are at the time of
    // saving. The placeholders are, in order, the register, the status and the student. An id
    // without a student row would insert nothing, but readMarks has already matched the ids with
    // enrolled students.
    Statement insert = db.prepare(
        "INSERT INTO attendance_records(register_id, student_id, name, roll_number,"
        " admission_number, status)"
        " SELECT ?, id, trim(first_name || ' ' || last_name), roll_number, admission_number, ?"
        " FROM students WHERE id = ?");
    Tally tally;
    for (const Mark& mark : marks) {
        insert.bindAll(id, mark.status, mark.studentId);
        insert.run();
        insert.reset();
        tally.present += mark.status == "present";
        tally.absent += mark.status == "absent";
        tally.late += mark.status == "late";
    }
    // Dereferenced below without a test, because date was itself produced by isoDate from a parsed
    // day.
    const auto day = parseIsoDate(date);
    return messageReply("Attendance saved for " + classLabel(cls.name, section) + " on " +
                            displayDate(*day) + ": " + std::to_string(tally.present) +
                            " present, " + std::to_string(tally.absent) + " absent, " +
                            std::to_string(tally.late) + " late.",
                        Json{{"id", id}});
}

// Locks for itself: a register longer than any class is refused before the lock is taken.
Reply saveRegister(Call& call) {
    const Json& body = call.body();
    capRegisterRecords(body, "student");
    // The lookup of the register, the deletion and the inserts belong to one transaction, so two
    // saves of the same register cannot interleave between them.
    return call.inTransaction([&](Database&) { return writeRegister(call, body); });
}

Reply deleteRegister(Call& call) {
    const std::int64_t id = call.pathId(1, "Attendance register");
    Database& db = call.db();
    // Read before the deletion, because the reply names the class and date of the register that is
    // gone.
    const auto row = db.row(
        "SELECT attendance_date, class_name, section FROM attendance_registers WHERE id = ?", id);
    if (!row)
        throw notFound("Attendance register");
    db.run("DELETE FROM attendance_registers WHERE id = ?", id);
    return messageReply(
        "Attendance register for " +
        classLabel((*row)["class_name"].get<std::string>(), (*row)["section"].get<std::string>()) +
        " on " + (*row)["attendance_date"].get<std::string>() + " deleted.");
}

Reply notifyAbsentees(Call& call) {
    const Json& body = call.body();
    FieldErrors errors;
    Input input(body, errors);
    const std::string date = requiredDate(input, "attendance_date");
    std::string section;
    const ClassInfo cls = classAndSection(call.db(), input, "class_name", "section", section);
    const std::string channel = input.oneOf("channel", {"sms", "whatsapp", "both"}, Need::Required);
    errors.check();

    Database& db = call.db();
    const std::string label = classLabel(cls.name, section);
    const auto id = registerId(db, date, cls.name, section);
    if (!id)
        throw invalid("attendance_date", "No saved register for " + label + " on " + date +
                                             ". Save the register before sending alerts.");
    const std::vector<std::string> channels = channel == "both"
                                                  ? std::vector<std::string>{"sms", "whatsapp"}
                                                  : std::vector<std::string>{channel};
    // A guardian hears of a day's absence once, whichever channel was asked for first.
    const std::string alertedBefore = "EXISTS (SELECT 1 FROM absence_alerts a"
                                      " WHERE a.student_id = s.id AND a.attendance_date = ?)";
    // Counts students, not alerts, and has to run before the queue is filled, or those alerted by
    // this request would be included. The match is on student and day, not channel: after an sms,
    // a request for whatsapp queues nothing for that student.
    const std::int64_t alertedAlready =
        db.integer("SELECT COUNT(*) FROM attendance_records r JOIN students s ON s.id = "
                   "r.student_id WHERE r.register_id = ? AND r.status = 'absent' AND " +
                       alertedBefore,
                   *id, date);
    // Alerts are inserted while this query is still being stepped. They concern only the student
    // just returned, and a register holds each student once, so they do not change which students
    // follow.
    Statement absentees =
        db.prepare("SELECT s.id, s.guardian_phone, trim(s.first_name || ' ' || s.last_name)"
                   " FROM attendance_records r JOIN students s ON s.id = r.student_id"
                   " WHERE r.register_id = ? AND r.status = 'absent' AND NOT " +
                   alertedBefore + " ORDER BY s.id");
    absentees.bindAll(*id, date);
    Statement queue = db.prepare(
        "INSERT INTO absence_alerts(register_id, student_id, guardian_phone, channel, message,"
        " queued_at, attendance_date) VALUES(?, ?, ?, ?, ?, ?, ?)");
    const std::string now = nowTimestamp();
    int students = 0;
    int alerts = 0;
    while (absentees.step()) {
        ++students;
        const std::string text =
            "Dear parent, " + absentees.text(2) + " was absent from " + label + " on " + date + ".";
        for (const std::string& via : channels) {
            // A missing phone number is passed as an empty optional, not as empty text, and the
            // alert is queued all the same.
            queue.bindAll(*id, absentees.integer(0),
                          absentees.isNull(1) ? std::optional<std::string>()
                                              : std::optional<std::string>(absentees.text(1)),
                          via, text, now, date);
            queue.run();
            queue.reset();
            ++alerts;
        }
    }
    std::cerr << "notify-absentees: " << alerts << " alerts queued for " << label << " on " << date
              << std::endl;
    // Of five absent students with two alerted earlier, students is 3 and alertedAlready 2; a
    // request for both channels then queues 6 alerts and the message mentions both groups. With
    // students at 0, alertedAlready tells a day without absences from one already dealt with.
    if (students == 0 && alertedAlready == 0)
        return messageReply("Nobody was absent in " + label + " on " + date +
                            "; no alerts queued.");
    if (students == 0)
        return messageReply("Absence alerts for the " + std::to_string(alertedAlready) +
                            " absent students of " + label + " on " + date +
                            " were queued already; none queued again.");
    std::string message = std::to_string(alerts) + " absence alerts queued for the guardians of " +
                          std::to_string(students) + " absent students of " + label + ".";
    if (alertedAlready > 0)
        message += " " + std::to_string(alertedAlready) +
                   " absent students were alerted for this day already and got none again.";
    return messageReply(message);
}

} // namespace

void registerAttendanceRoutes(Router& router) {
    router.get("/school/attendance/summary", summary);
    router.get("/school/attendance/register", registerRoster);
    // saveRegister opens its own transaction, so it is registered through postLocking, unlike the
    // other handlers that write.
    router.postLocking("/school/attendance", saveRegister, Access::SignedIn);
    router.post("/school/attendance/notify-absentees", notifyAbsentees);
    router.del(R"(/school/attendance/(\d+))", deleteRegister);
}

} // namespace devsvc

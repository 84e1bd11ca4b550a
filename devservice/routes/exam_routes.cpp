/*
 * Lists, creates, replaces and deletes examinations. Create and update both pass the body through
 * readExam, which collects the field errors together and returns an ExamFields only when there are
 * none, so the SQL that follows works on checked values. Update and delete first make sure that
 * the row exists.
 */
#include "core/dates.h"
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

Reply listExams(Call& call) {
    return dataReply(Json{
        {"exams", call.db().rows("SELECT id, name, class_name, start_date, end_date, max_marks,"
                                 " passing_marks, status FROM exams ORDER BY start_date, id")}});
}

// An exam as it goes into the table, with dates as ISO text. An empty className is a real value,
// not a gap, and endDate stays unset when none was given. The default marks are overwritten by
// readExam.
struct ExamFields {
    std::string name, className, startDate;
    std::optional<std::string> endDate;
    std::int64_t maxMarks = 100, passingMarks = 33;
    std::string status;
};

ExamFields readExam(Call& call) {
    FieldErrors errors;
    Input input(call.body(), errors);
    ExamFields f;
    f.name = input.text("name", Need::Required, 150);
    // An empty class means every class.
    const std::string cls = input.text("class_name", Need::Optional, 50);
    // The name is taken from the class found, not from the request, so the exam carries the
    // spelling the class table uses.
    if (!cls.empty()) {
        if (const auto found = findClass(call.db(), cls))
            f.className = found->name;
        else
            errors.add("class_name", "The selected class does not exist.");
    }
    const auto start = input.date("start_date", Need::Required, true);
    const auto end = input.date("end_date", Need::Optional, true);
    const auto max = input.integer("max_marks", Need::Required, 1, 1000);
    const auto pass = input.integer("passing_marks", Need::Required, 0, 1000);
    f.status =
        input.oneOf("status", {"Scheduled", "Ongoing", "Completed", "Published"}, Need::Optional);
    // The status is empty both when it was left out and when it was refused; only the first case
    // gets the default, which is why the errors are consulted.
    if (f.status.empty() && !errors.has("status"))
        f.status = "Scheduled";
    // Compared only if both dates were readable, so a bad date is not reported twice. An exam that
    // starts and ends on the same day passes.
    if (start && end && *end < *start)
        errors.add("end_date", "The end date must not be before the start date.");
    // Equal marks are allowed: 100 of 100 passes this check, 101 of 100 does not.
    if (max && pass && *pass > *max)
        errors.add("passing_marks", "The passing marks may not exceed the maximum marks.");
    // The dereferences below depend on this call: start, max and pass are required, so without
    // errors they are set. The end date is optional and still has to be tested.
    errors.check();
    f.startDate = isoDate(*start);
    if (end)
        f.endDate = isoDate(*end);
    f.maxMarks = *max;
    f.passingMarks = *pass;
    return f;
}

Reply createExam(Call& call) {
    const ExamFields f = readExam(call);
    call.db().run("INSERT INTO exams(name, class_name, start_date, end_date, max_marks,"
                  " passing_marks, status) VALUES(?, ?, ?, ?, ?, ?, ?)",
                  f.name, f.className, f.startDate, f.endDate, f.maxMarks, f.passingMarks,
                  f.status);
    return messageReply("Examination " + f.name + " created.",
                        Json{{"id", call.db().lastInsertId()}});
}

Reply updateExam(Call& call) {
    const std::int64_t id = call.pathId(1, "Examination");
    // Checked before the body is read, so an unknown id answers "not found" and not a list of
    // field errors. The UPDATE itself would silently change no row.
    if (call.db().integer("SELECT COUNT(*) FROM exams WHERE id = ?", id) == 0)
        throw notFound("Examination");
    const ExamFields f = readExam(call);
    // Replaces the whole row: a request without class_name makes the exam one for every class, one
    // without end_date clears the end date, and one without status sets it back to Scheduled.
    call.db().run("UPDATE exams SET name = ?, class_name = ?, start_date = ?, end_date = ?,"
                  " max_marks = ?, passing_marks = ?, status = ? WHERE id = ?",
                  f.name, f.className, f.startDate, f.endDate, f.maxMarks, f.passingMarks, f.status,
                  id);
    return messageReply("Examination " + f.name + " updated.");
}

Reply deleteExam(Call& call) {
    const std::int64_t id = call.pathId(1, "Examination");
    // The name is fetched before the delete because the reply still needs it.
    const auto exam = call.db().row("SELECT name FROM exams WHERE id = ?", id);
    if (!exam)
        throw notFound("Examination");
    call.db().run("DELETE FROM exams WHERE id = ?", id);
    return messageReply("Examination " + (*exam)["name"].get<std::string>() + " deleted.");
}

} // namespace

// The digits caught by (\d+) are the part that pathId(1, ...) reads in updateExam and deleteExam.
void registerExamRoutes(Router& router) {
    router.get("/school/examinations", listExams);
    router.post("/school/examinations", createExam);
    router.put(R"(/school/examinations/(\d+))", updateExam);
    router.del(R"(/school/examinations/(\d+))", deleteExam);
}

} // namespace devsvc

/*
 * Builds the table that pairs calls on ErpApiService with the request each must send and the kind
 * of result it gives back. The service's operations return different types, so small coroutines
 * turn each result into text, which lets one test run all the rows in the same way. A row's call
 * does nothing until the test invokes it with a service; the method, target and body are what the
 * fake server should then have received. The rows fall into reads, writes with a body, writes
 * whose body the service puts together from arguments, and actions on an id or name.
 */
#include "catalogue_cases.h"

#include <QStringList>

using namespace erp;

namespace {

// Awaits the operation and gives its JSON text. An absent value becomes the word missing, which no
// JSON text can equal, so a test can tell it from null or an empty object. An exception from the
// operation passes through the co_await to whoever awaits this text.
QCoro::Task<QString> text(QCoro::Task<JsonValue> task) {
    const JsonValue value = co_await std::move(task);
    co_return value.isMissing() ? QStringLiteral("missing")
                                : QString::fromStdString(value.toJsonText());
}

// For operations without a result. It still awaits the task, so a failed request surfaces as an
// exception and the word none stands for a completed call.
QCoro::Task<QString> nothing(QCoro::Task<> task) {
    co_await std::move(task);
    co_return QStringLiteral("none");
}

// Joins the rows into one JSON-like list without spaces: two rows {"id":1} and {"id":2} give
// [{"id":1},{"id":2}], and no rows give [].
QCoro::Task<QString> list(QCoro::Task<JsonList> task) {
    const JsonList rows = co_await std::move(task);
    QStringList parts;
    for (const JsonValue& row : rows)
        parts << QString::fromStdString(row.toJsonText());
    co_return u'[' + parts.join(u',') + u']';
}

// Reduces the typed payload to one number, enough to show that the statistics were read: 812
// students give dashboard:812, and an answer without statistics gives dashboard:0.
QCoro::Task<QString> dashboard(QCoro::Task<DashboardPayload> task) {
    const DashboardPayload payload = co_await std::move(task);
    co_return QStringLiteral("dashboard:%1").arg(payload.stats.totalStudents);
}

// The body given to the create and update calls. Its keys are added in the order in which the
// expected text lists them, and the amount is a double, so it is written as 10.0 and not 10. A
// change here needs the same change in the expected text at the top of catalogueCases.
JsonBody sample() {
    JsonBody body;
    body["name"] = "X";
    body["amount"] = 10.0;
    return body;
}

} // namespace

// Builds the table on the first call and hands out the same one afterwards, so references to its
// rows and the row indexes used by the test stay valid until the program ends.
const std::vector<CatalogueCase>& catalogueCases() {
    static const std::vector<CatalogueCase> all = [] {
        // The exact bytes sample() must be sent as. Bodies are compared byte for byte, so key
        // order, spacing and the .0 all count.
        const QByteArray s = R"({"name":"X","amount":10.0})";
        std::vector<CatalogueCase> c;
        // The parameters follow the field order of CatalogueCase, because the row is built by
        // position. Method, target and body share one type, so swapping two of them would compile
        // and show up only as a failing comparison.
        auto add = [&c](const char* name, CatalogueCall call, QByteArray method, QByteArray target,
                        QByteArray body, ResultKind kind) {
            c.push_back({name, std::move(call), std::move(method), std::move(target),
                         std::move(body), kind});
        };
        using S = ErpApiService;
        // Has a kind of its own because the service returns a typed payload here instead of JSON.
        add(
            "fetchDashboard", [](S& s) { return dashboard(s.fetchDashboard()); }, "GET",
            "/school/dashboard", {}, ResultKind::Dashboard);
        // DataObject stands for operations that insist on an object under "data": a list there
        // must raise ResponseTypeError, while an absent "data" gives an empty object.
        add(
            "fetchAcademics", [](S& s) { return text(s.fetchAcademics()); }, "GET",
            "/school/academics", {}, ResultKind::DataObject);
        // Without a search text the target has no query at all.
        add(
            "fetchStudents", [](S& s) { return list(s.fetchStudents()); }, "GET",
            "/school/students", {}, ResultKind::Students);
        // A search text of spaces counts as no search, so the request must equal the plain one
        // above.
        add(
            "fetchStudents blank", [](S& s) { return list(s.fetchStudents("   ")); }, "GET",
            "/school/students", {}, ResultKind::Students);
        // The spaces at the ends are trimmed and the inner one is written as a plus sign: "  Ravi
        // K " is sent as q=Ravi+K.
        add(
            "fetchStudents q", [](S& s) { return list(s.fetchStudents("  Ravi K ")); }, "GET",
            "/school/students?q=Ravi+K", {}, ResultKind::Students);
        add(
            "fetchAttendanceSummary",
            [](S& s) { return text(s.fetchAttendanceSummary("2026-12-31")); }, "GET",
            "/school/attendance/summary?date=2026-12-31", {}, ResultKind::DataObject);
        // The call takes class, date, section, whereas the query puts the date first. Three
        // distinct values make a mix-up visible.
        add(
            "fetchAttendanceRegister",
            [](S& s) { return text(s.fetchAttendanceRegister("V", "2026-12-31", "B")); }, "GET",
            "/school/attendance/register?date=2026-12-31&class_name=V&section=B", {},
            ResultKind::DataObject);
        // An empty department is still sent, as "department=", unlike the blank student search,
        // which drops its parameter.
        add(
            "fetchStaffAttendance",
            [](S& s) { return text(s.fetchStaffAttendance("2026-12-31", "")); }, "GET",
            "/school/staff-attendance?date=2026-12-31&department=", {}, ResultKind::DataObject);
        // Data stands for operations that pass on "data" whatever its kind: an object or a list
        // comes back as it is, and an absent one comes back as missing.
        add(
            "fetchStaff", [](S& s) { return text(s.fetchStaff()); }, "GET", "/school/staff", {},
            ResultKind::Data);
        add(
            "fetchFeeCounter", [](S& s) { return text(s.fetchFeeCounter()); }, "GET",
            "/school/fees/counter", {}, ResultKind::DataObject);
        add(
            "fetchNotices", [](S& s) { return text(s.fetchNotices()); }, "GET", "/school/notices",
            {}, ResultKind::Data);
        add(
            "fetchSalaries", [](S& s) { return text(s.fetchSalaries()); }, "GET",
            "/school/salaries", {}, ResultKind::Data);
        add(
            "fetchExaminations", [](S& s) { return text(s.fetchExaminations()); }, "GET",
            "/school/examinations", {}, ResultKind::Data);
        add(
            "fetchLeaves", [](S& s) { return text(s.fetchLeaves()); }, "GET", "/school/leaves", {},
            ResultKind::Data);
        add(
            "fetchLibrary", [](S& s) { return text(s.fetchLibrary()); }, "GET", "/school/library",
            {}, ResultKind::Data);
        add(
            "fetchFinance", [](S& s) { return text(s.fetchFinance()); }, "GET", "/school/finance",
            {}, ResultKind::Data);
        add(
            "fetchTransferCertificates", [](S& s) { return text(s.fetchTransferCertificates()); },
            "GET", "/school/transfer-certificates", {}, ResultKind::Data);
        add(
            "fetchBackup", [](S& s) { return text(s.fetchBackup()); }, "GET", "/school/backup", {},
            ResultKind::Data);
        add(
            "fetchRecycleBin", [](S& s) { return text(s.fetchRecycleBin()); }, "GET",
            "/school/recycle-bin", {}, ResultKind::Data);
        // Back to DataObject: a list of settings is refused, unlike the answers of the reads just
        // above.
        add(
            "fetchSettings", [](S& s) { return text(s.fetchSettings()); }, "GET",
            "/school/settings", {}, ResultKind::DataObject);

        // From here on the calls send a body. Whole means the caller gets the complete answer,
        // with "message" beside "data".
        add(
            "createAcademicSession", [](S& s) { return text(s.createAcademicSession(sample())); },
            "POST", "/school/academics/sessions", s, ResultKind::Whole);
        // Each kind of record has its own id in this table, 4 for sessions, 5 for classes, 6 for
        // students and so on, and the delete rows further down use the same numbers. Only incomes
        // and expenses share one.
        add(
            "updateAcademicSession",
            [](S& s) { return text(s.updateAcademicSession(4, sample())); }, "PUT",
            "/school/academics/sessions/4", s, ResultKind::Whole);
        add(
            "createSchoolClass", [](S& s) { return text(s.createSchoolClass(sample())); }, "POST",
            "/school/academics/classes", s, ResultKind::Whole);
        add(
            "updateSchoolClass", [](S& s) { return text(s.updateSchoolClass(5, sample())); }, "PUT",
            "/school/academics/classes/5", s, ResultKind::Whole);
        add(
            "createStudent", [](S& s) { return text(s.createStudent(sample())); }, "POST",
            "/school/students", s, ResultKind::Whole);
        add(
            "updateStudent", [](S& s) { return text(s.updateStudent(6, sample())); }, "PUT",
            "/school/students/6", s, ResultKind::Whole);
        add(
            "createStaff", [](S& s) { return text(s.createStaff(sample())); }, "POST",
            "/school/staff", s, ResultKind::Whole);
        add(
            "updateStaff", [](S& s) { return text(s.updateStaff(7, sample())); }, "PUT",
            "/school/staff/7", s, ResultKind::Whole);
        add(
            "createFeeHead", [](S& s) { return text(s.createFeeHead(sample())); }, "POST",
            "/school/fees/heads", s, ResultKind::Whole);
        add(
            "updateFeeHead", [](S& s) { return text(s.updateFeeHead(8, sample())); }, "PUT",
            "/school/fees/heads/8", s, ResultKind::Whole);
        // The answer is dropped, yet the body must still be sent. createNotice has no row because
        // its body carries today's date, which fixed text cannot match; TstApiCatalogue tests it
        // separately.
        add(
            "updateNotice", [](S& s) { return nothing(s.updateNotice(9, sample())); }, "PUT",
            "/school/notices/9", s, ResultKind::None);
        add(
            "createSalaryPayment", [](S& s) { return text(s.createSalaryPayment(sample())); },
            "POST", "/school/salaries/payments", s, ResultKind::Whole);
        add(
            "createExam", [](S& s) { return text(s.createExam(sample())); }, "POST",
            "/school/examinations", s, ResultKind::Whole);
        add(
            "updateExam", [](S& s) { return text(s.updateExam(10, sample())); }, "PUT",
            "/school/examinations/10", s, ResultKind::Whole);
        add(
            "createStaffLeave", [](S& s) { return text(s.createStaffLeave(sample())); }, "POST",
            "/school/leaves/staff", s, ResultKind::Whole);
        add(
            "createStudentLeave", [](S& s) { return text(s.createStudentLeave(sample())); }, "POST",
            "/school/leaves/student", s, ResultKind::Whole);
        add(
            "createBook", [](S& s) { return text(s.createBook(sample())); }, "POST",
            "/school/library/books", s, ResultKind::Whole);
        add(
            "updateBook", [](S& s) { return text(s.updateBook(11, sample())); }, "PUT",
            "/school/library/books/11", s, ResultKind::Whole);
        add(
            "createIncome", [](S& s) { return text(s.createIncome(sample())); }, "POST",
            "/school/finance/incomes", s, ResultKind::Whole);
        add(
            "createExpense", [](S& s) { return text(s.createExpense(sample())); }, "POST",
            "/school/finance/expenses", s, ResultKind::Whole);
        add(
            "createTransferCertificate",
            [](S& s) { return text(s.createTransferCertificate(sample())); }, "POST",
            "/school/transfer-certificates", s, ResultKind::Whole);
        // Settings are saved with POST and without an id in the path, unlike the updates above,
        // which use PUT on a numbered record.
        add(
            "updateSettings", [](S& s) { return nothing(s.updateSettings(sample())); }, "POST",
            "/school/settings", s, ResultKind::None);

        // The arguments are head, mode, remarks, student, amount, while the body starts with the
        // student. Empty remarks are left out of the body altogether, not sent as an empty string.
        add(
            "collectFee", [](S& s) { return text(s.collectFee("Tuition", "cash", "", 3, 2500.5)); },
            "POST", "/school/fees/collect",
            R"({"student_id":3,"fee_head_name":"Tuition","amount_paid":2500.5,"payment_mode":"cash"})",
            ResultKind::Whole);
        // The counterpart with remarks, which go last. The whole number 100 must be written as
        // 100.0, since the amount is sent as a floating-point value.
        add(
            "collectFee remarks",
            [](S& s) { return text(s.collectFee("Tuition", "upi", "late", 3, 100)); }, "POST",
            "/school/fees/collect",
            R"({"student_id":3,"fee_head_name":"Tuition","amount_paid":100.0,"payment_mode":"upi","remarks":"late"})",
            ResultKind::Whole);
        // The empty section stays in the body as "", unlike the empty remarks of collectFee.
        add(
            "saveStudentAttendance",
            [](S& s) {
                // The explicit array call keeps a single record inside a list, as "records" must
                // be a list even for one student.
                JsonBody records =
                    JsonBody::array({JsonBody{{"student_id", 1}, {"status", "present"}}});
                return text(s.saveStudentAttendance("V", "2026-12-31", records, ""));
            },
            "POST", "/school/attendance",
            R"({"date":"2026-12-31","class_name":"V","section":"","records":[{"student_id":1,"status":"present"}]})",
            ResultKind::Whole);
        // The caller does not pass a channel; the service adds "both" itself. The date goes under
        // "attendance_date" here, whereas saving student attendance uses "date".
        add(
            "notifyAttendanceAbsentees",
            [](S& s) { return text(s.notifyAttendanceAbsentees("V", "2026-12-31", "A")); }, "POST",
            "/school/attendance/notify-absentees",
            R"({"attendance_date":"2026-12-31","class_name":"V","section":"A","channel":"both"})",
            ResultKind::Whole);
        // An empty list of records is sent as [] and not left out.
        add(
            "saveStaffAttendance",
            [](S& s) {
                return text(s.saveStaffAttendance("2026-12-31", "all", JsonBody::array()));
            },
            "POST", "/school/staff-attendance",
            R"({"attendance_date":"2026-12-31","department":"all","records":[]})",
            ResultKind::Whole);

        // A POST that has nothing to say sends an empty JSON object, while the DELETE rows send no
        // body at all. The test also derives the expected content type from that difference.
        add(
            "activateAcademicSession", [](S& s) { return text(s.activateAcademicSession(4)); },
            "POST", "/school/academics/sessions/4/activate", "{}", ResultKind::Whole);
        add(
            "deleteAcademicSession", [](S& s) { return text(s.deleteAcademicSession(4)); },
            "DELETE", "/school/academics/sessions/4", {}, ResultKind::Whole);
        add(
            "deleteSchoolClass", [](S& s) { return text(s.deleteSchoolClass(5)); }, "DELETE",
            "/school/academics/classes/5", {}, ResultKind::Whole);
        add(
            "deleteStudent", [](S& s) { return text(s.deleteStudent(6)); }, "DELETE",
            "/school/students/6", {}, ResultKind::Whole);
        // The id names an attendance entry, not a student, hence 12 and not the 6 used for
        // students.
        add(
            "deleteStudentAttendance", [](S& s) { return text(s.deleteStudentAttendance(12)); },
            "DELETE", "/school/attendance/12", {}, ResultKind::Whole);
        add(
            "deleteStaff", [](S& s) { return text(s.deleteStaff(7)); }, "DELETE", "/school/staff/7",
            {}, ResultKind::Whole);
        add(
            "toggleStaffStatus", [](S& s) { return text(s.toggleStaffStatus(7)); }, "POST",
            "/school/staff/7/toggle-status", "{}", ResultKind::Whole);
        add(
            "deleteFeeHead", [](S& s) { return text(s.deleteFeeHead(8)); }, "DELETE",
            "/school/fees/heads/8", {}, ResultKind::Whole);
        add(
            "deleteNotice", [](S& s) { return nothing(s.deleteNotice(9)); }, "DELETE",
            "/school/notices/9", {}, ResultKind::None);
        add(
            "togglePinNotice", [](S& s) { return nothing(s.togglePinNotice(9)); }, "POST",
            "/school/notices/9/toggle-pin", "{}", ResultKind::None);
        add(
            "deleteSalaryPayment", [](S& s) { return text(s.deleteSalaryPayment(13)); }, "DELETE",
            "/school/salaries/payments/13", {}, ResultKind::Whole);
        add(
            "deleteExam", [](S& s) { return text(s.deleteExam(10)); }, "DELETE",
            "/school/examinations/10", {}, ResultKind::Whole);
        add(
            "approveLeave", [](S& s) { return nothing(s.approveLeave(14)); }, "POST",
            "/school/leaves/14/approve", "{}", ResultKind::None);
        add(
            "rejectLeave", [](S& s) { return nothing(s.rejectLeave(14)); }, "POST",
            "/school/leaves/14/reject", "{}", ResultKind::None);
        add(
            "deleteLeave", [](S& s) { return nothing(s.deleteLeave(14)); }, "DELETE",
            "/school/leaves/14", {}, ResultKind::None);
        add(
            "deleteBook", [](S& s) { return text(s.deleteBook(11)); }, "DELETE",
            "/school/library/books/11", {}, ResultKind::Whole);
        // The number belongs to the issue, not the book, so it differs from the 11 in the book
        // rows.
        add(
            "returnBookIssue", [](S& s) { return text(s.returnBookIssue(15)); }, "POST",
            "/school/library/issues/15/return", "{}", ResultKind::Whole);
        // Income and expense share the number 16, so the path segment alone tells these two
        // requests apart.
        add(
            "deleteIncome", [](S& s) { return text(s.deleteIncome(16)); }, "DELETE",
            "/school/finance/incomes/16", {}, ResultKind::Whole);
        add(
            "deleteExpense", [](S& s) { return text(s.deleteExpense(16)); }, "DELETE",
            "/school/finance/expenses/16", {}, ResultKind::Whole);
        add(
            "generateBackup", [](S& s) { return nothing(s.generateBackup()); }, "POST",
            "/school/backup/generate", "{}", ResultKind::None);
        // In a path a space has to become %20; the plus sign used in the student search stands for
        // a space only in a query.
        add(
            "deleteBackup", [](S& s) { return nothing(s.deleteBackup("db 2026.sql")); }, "DELETE",
            "/school/backup/db%202026.sql", {}, ResultKind::None);
        // The record type and the id both become path segments, in argument order: "students" and
        // 17 give students/17.
        add(
            "restoreRecycleBinItem",
            [](S& s) { return nothing(s.restoreRecycleBinItem("students", 17)); }, "POST",
            "/school/recycle-bin/students/17/restore", "{}", ResultKind::None);
        // Deleting for good uses the same path form as restoring, without the last segment; the
        // method sets it apart.
        add(
            "forceDeleteRecycleBinItem",
            [](S& s) { return nothing(s.forceDeleteRecycleBinItem("staff", 18)); }, "DELETE",
            "/school/recycle-bin/staff/18", {}, ResultKind::None);
        // Here the word empty stands where the other two rows have a record type, and no id
        // follows.
        add(
            "emptyRecycleBin", [](S& s) { return nothing(s.emptyRecycleBin()); }, "POST",
            "/school/recycle-bin/empty", "{}", ResultKind::None);
        return c;
    }();
    return all;
}

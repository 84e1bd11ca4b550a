/*
 * Holds a table of the client's service calls, each row giving a name, a result kind, the HTTP
 * method and path expected of the request, and a coroutine that makes the call and boils its
 * result down to a short text. The result kind ties the table to the two functions at the end: one
 * gives a well-formed answer body for a kind, the other the text a row of that kind must produce
 * from that body. The summaries, the answers and the expected texts therefore have to change
 * together. Two rows also carry a sign-in coroutine, as they need a session before they can run.
 */
#include "matrix_operations.h"

namespace erp::test {

namespace {

// A fixed day keeps the requests the same whenever the tests run.
const QString kDate = QStringLiteral("2025-03-07");

// One body stands in for every create and update that takes an object. Its single field is not
// fitted to the call, so these rows say nothing about which fields a real record needs.
JsonBody sampleBody() {
    JsonBody body = JsonBody::object();
    body["name"] = "Grade 5";
    return body;
}

// For calls that hand back no value. The text is reached only if the awaited call did not throw,
// so it stands for completion alone. The expected text for ResultKind::None comes from here too,
// which keeps the two equal.
QString doneSummary() {
    return QStringLiteral("done");
}

// Reports the number of rows and nothing of their content. That is enough to show whether entries
// that are not objects were dropped from the list.
QString listSummary(const JsonList& rows) {
    return QStringLiteral("%1 objects").arg(rows.size());
}

// Shows one number and one name from the typed payload, with "none" when the answer had no school.
// The number is filled in first and cannot contain a % marker, so the second arg() is sure to hit
// %2.
QString dashboardSummary(const DashboardPayload& payload) {
    return QStringLiteral("students %1, school %2")
        .arg(payload.stats.totalStudents)
        .arg(payload.school ? payload.school->name : QStringLiteral("none"));
}

// The step that comes before the rows needing a session. The session it gets is dropped, because
// what counts is the state left in the service. The service is held by reference and must outlive
// the task.
QCoro::Task<> signIn(ErpApiService& service, bool remember) {
    co_await service.login(QStringLiteral("meera"), QStringLiteral("secret"), remember);
}

} // namespace

// Just a missing value becomes "(none)"; any other is written out as JSON text, so an empty object
// or list stays distinguishable from no value at all.
QString summaryOf(const JsonValue& value) {
    return value.isMissing() ? QStringLiteral("(none)")
                             : QString::fromStdString(value.toJsonText());
}

// For calls that return the whole answer rather than its "data" part. Only the message is read,
// and an absent one and a null one give the same text. For example,
// {"message":"Saved","data":{"id":7}} gives "Saved".
QString wholeSummary(const JsonValue& answer) {
    const JsonValue message = answer["message"];
    return message.isAbsentOrNull() ? QStringLiteral("(no message)") : message.textForm();
}

// The list is built on the first call and kept until the program ends, so callers may hold on to
// the reference and to its rows. The lambdas capture nothing, which matters for coroutines: a
// capture would live in the lambda object, not in the coroutine's own frame. The service comes in
// by reference and must stay alive until the task is done. Where a call takes an id it is 7, and
// the row's path must carry the same number.
const QList<MatrixOperation>& matrixOperations() {
    static const QList<MatrixOperation> operations{
        {QStringLiteral("fetchDashboard"), ResultKind::Dashboard, "GET",
         QStringLiteral("/school/dashboard"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The dashboard arrives as a typed payload instead of raw JSON, so it has a result
             // kind and a summary of its own.
             co_return dashboardSummary(co_await service.fetchDashboard());
         }},
        {QStringLiteral("fetchAcademics"), ResultKind::DataObject, "GET",
         QStringLiteral("/school/academics"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // DataObject rows expect an object under "data" and show it without that wrapper:
             // {"data":{"rows":[]}} is summed up as {"rows":[]}.
             co_return summaryOf(co_await service.fetchAcademics());
         }},
        {QStringLiteral("fetchStudents"), ResultKind::ObjectList, "GET",
         QStringLiteral("/school/students"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The search word "asha" is not part of the row's path, which names the resource
             // alone. The same goes for the dates and filters of the attendance rows below.
             co_return listSummary(co_await service.fetchStudents(QStringLiteral("asha")));
         }},
        {QStringLiteral("fetchAttendanceSummary"), ResultKind::DataObject, "GET",
         QStringLiteral("/school/attendance/summary"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchAttendanceSummary(kDate));
         }},
        {QStringLiteral("fetchAttendanceRegister"), ResultKind::DataObject, "GET",
         QStringLiteral("/school/attendance/register"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Class, date, section, in that order: the date stands between the other two, and
             // since all three are text the compiler would not notice a swap.
             co_return summaryOf(co_await service.fetchAttendanceRegister(
                 QStringLiteral("V"), kDate, QStringLiteral("A")));
         }},
        {QStringLiteral("fetchStaffAttendance"), ResultKind::DataObject, "GET",
         QStringLiteral("/school/staff-attendance"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Here the date comes first and the filter second, unlike the student register above.
             co_return summaryOf(
                 co_await service.fetchStaffAttendance(kDate, QStringLiteral("all")));
         }},
        {QStringLiteral("fetchStaff"), ResultKind::Data, "GET", QStringLiteral("/school/staff"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Data rows are answered with a list under "data", where DataObject rows are answered
             // with an object. The summary is made the same way for both, so the kind decides
             // which body is sent and which text is expected.
             co_return summaryOf(co_await service.fetchStaff());
         }},
        {QStringLiteral("fetchFeeCounter"), ResultKind::DataObject, "GET",
         QStringLiteral("/school/fees/counter"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The fee counter is answered with an object, unlike its neighbours here, which get a
             // list.
             co_return summaryOf(co_await service.fetchFeeCounter());
         }},
        {QStringLiteral("fetchNotices"), ResultKind::Data, "GET", QStringLiteral("/school/notices"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchNotices());
         }},
        {QStringLiteral("fetchSalaries"), ResultKind::Data, "GET",
         QStringLiteral("/school/salaries"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchSalaries());
         }},
        {QStringLiteral("fetchExaminations"), ResultKind::Data, "GET",
         QStringLiteral("/school/examinations"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchExaminations());
         }},
        {QStringLiteral("fetchLeaves"), ResultKind::Data, "GET", QStringLiteral("/school/leaves"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchLeaves());
         }},
        {QStringLiteral("fetchLibrary"), ResultKind::Data, "GET", QStringLiteral("/school/library"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchLibrary());
         }},
        {QStringLiteral("fetchFinance"), ResultKind::Data, "GET", QStringLiteral("/school/finance"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchFinance());
         }},
        {QStringLiteral("fetchTransferCertificates"), ResultKind::Data, "GET",
         QStringLiteral("/school/transfer-certificates"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The path is hyphenated while the call's name is not, so a path cannot be derived
             // from the name and is spelled out in each row.
             co_return summaryOf(co_await service.fetchTransferCertificates());
         }},
        {QStringLiteral("fetchBackup"), ResultKind::Data, "GET", QStringLiteral("/school/backup"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchBackup());
         }},
        {QStringLiteral("fetchRecycleBin"), ResultKind::Data, "GET",
         QStringLiteral("/school/recycle-bin"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return summaryOf(co_await service.fetchRecycleBin());
         }},
        {QStringLiteral("fetchSettings"), ResultKind::DataObject, "GET",
         QStringLiteral("/school/settings"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Reading the settings gives an object back, while updateSettings further down gives
             // no value. The two rows share a path but not a result kind.
             co_return summaryOf(co_await service.fetchSettings());
         }},
        {QStringLiteral("createAcademicSession"), ResultKind::Whole, "POST",
         QStringLiteral("/school/academics/sessions"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // First of the rows that return the whole answer: the expected text is its message,
             // so an answer whose message went missing would show up as "(no message)".
             co_return wholeSummary(co_await service.createAcademicSession(sampleBody()));
         }},
        {QStringLiteral("updateAcademicSession"), ResultKind::Whole, "PUT",
         QStringLiteral("/school/academics/sessions/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The 7 passed here is the 7 that ends the path. Changing one without the other makes
             // the row expect a request the call does not send.
             co_return wholeSummary(co_await service.updateAcademicSession(7, sampleBody()));
         }},
        {QStringLiteral("createSchoolClass"), ResultKind::Whole, "POST",
         QStringLiteral("/school/academics/classes"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createSchoolClass(sampleBody()));
         }},
        {QStringLiteral("updateSchoolClass"), ResultKind::Whole, "PUT",
         QStringLiteral("/school/academics/classes/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.updateSchoolClass(7, sampleBody()));
         }},
        {QStringLiteral("createStudent"), ResultKind::Whole, "POST",
         QStringLiteral("/school/students"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Shares its path with fetchStudents; the HTTP method alone tells the two requests
             // apart.
             co_return wholeSummary(co_await service.createStudent(sampleBody()));
         }},
        {QStringLiteral("updateStudent"), ResultKind::Whole, "PUT",
         QStringLiteral("/school/students/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.updateStudent(7, sampleBody()));
         }},
        {QStringLiteral("createStaff"), ResultKind::Whole, "POST", QStringLiteral("/school/staff"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createStaff(sampleBody()));
         }},
        {QStringLiteral("updateStaff"), ResultKind::Whole, "PUT", QStringLiteral("/school/staff/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.updateStaff(7, sampleBody()));
         }},
        {QStringLiteral("createFeeHead"), ResultKind::Whole, "POST",
         QStringLiteral("/school/fees/heads"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createFeeHead(sampleBody()));
         }},
        {QStringLiteral("updateFeeHead"), ResultKind::Whole, "PUT",
         QStringLiteral("/school/fees/heads/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.updateFeeHead(7, sampleBody()));
         }},
        {QStringLiteral("updateNotice"), ResultKind::None, "PUT",
         QStringLiteral("/school/notices/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Unlike most updates, this one returns no value, so its row is of kind None and the
             // text only says that the call came through.
             co_await service.updateNotice(7, sampleBody());
             co_return doneSummary();
         }},
        {QStringLiteral("createSalaryPayment"), ResultKind::Whole, "POST",
         QStringLiteral("/school/salaries/payments"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Payments live one level below the salaries path that fetchSalaries reads, and the
             // delete row uses this longer path as well.
             co_return wholeSummary(co_await service.createSalaryPayment(sampleBody()));
         }},
        {QStringLiteral("createExam"), ResultKind::Whole, "POST",
         QStringLiteral("/school/examinations"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createExam(sampleBody()));
         }},
        {QStringLiteral("updateExam"), ResultKind::Whole, "PUT",
         QStringLiteral("/school/examinations/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.updateExam(7, sampleBody()));
         }},
        {QStringLiteral("createStaffLeave"), ResultKind::Whole, "POST",
         QStringLiteral("/school/leaves/staff"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Leaves are created under separate paths for staff and students, but approved,
             // rejected and deleted under a common one by id alone.
             co_return wholeSummary(co_await service.createStaffLeave(sampleBody()));
         }},
        {QStringLiteral("createStudentLeave"), ResultKind::Whole, "POST",
         QStringLiteral("/school/leaves/student"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createStudentLeave(sampleBody()));
         }},
        {QStringLiteral("createBook"), ResultKind::Whole, "POST",
         QStringLiteral("/school/library/books"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createBook(sampleBody()));
         }},
        {QStringLiteral("updateBook"), ResultKind::Whole, "PUT",
         QStringLiteral("/school/library/books/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.updateBook(7, sampleBody()));
         }},
        {QStringLiteral("createIncome"), ResultKind::Whole, "POST",
         QStringLiteral("/school/finance/incomes"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createIncome(sampleBody()));
         }},
        {QStringLiteral("createExpense"), ResultKind::Whole, "POST",
         QStringLiteral("/school/finance/expenses"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createExpense(sampleBody()));
         }},
        {QStringLiteral("createTransferCertificate"), ResultKind::Whole, "POST",
         QStringLiteral("/school/transfer-certificates"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.createTransferCertificate(sampleBody()));
         }},
        {QStringLiteral("updateSettings"), ResultKind::None, "POST",
         QStringLiteral("/school/settings"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Settings are saved with POST and without an id, where the other updates use PUT on
             // a numbered path.
             co_await service.updateSettings(sampleBody());
             co_return doneSummary();
         }},
        {QStringLiteral("createNotice"), ResultKind::None, "POST",
         QStringLiteral("/school/notices"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Takes four separate texts rather than a ready-made body. They are all strings, so
             // their order is the only thing that keeps them apart.
             co_await service.createNotice(QStringLiteral("Friday"), QStringLiteral("General"),
                                           QStringLiteral("All"), QStringLiteral("Sports day"));
             co_return doneSummary();
         }},
        {QStringLiteral("collectFee"), ResultKind::Whole, "POST",
         QStringLiteral("/school/fees/collect"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The 7 does not show in the path here, as it is not what the address names. The
             // third argument is left empty, and the amount is a floating-point number.
             co_return wholeSummary(co_await service.collectFee(
                 QStringLiteral("Tuition"), QStringLiteral("Cash"), QString(), 7, 1500.0));
         }},
        {QStringLiteral("saveStudentAttendance"), ResultKind::Whole, "POST",
         QStringLiteral("/school/attendance"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // An empty list of marks is enough, since the row is about the request and its answer
             // and not about what gets recorded. The date is again the second argument.
             co_return wholeSummary(co_await service.saveStudentAttendance(
                 QStringLiteral("V"), kDate, JsonBody::array(), QStringLiteral("A")));
         }},
        {QStringLiteral("notifyAttendanceAbsentees"), ResultKind::Whole, "POST",
         QStringLiteral("/school/attendance/notify-absentees"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.notifyAttendanceAbsentees(
                 QStringLiteral("V"), kDate, QStringLiteral("A")));
         }},
        {QStringLiteral("saveStaffAttendance"), ResultKind::Whole, "POST",
         QStringLiteral("/school/staff-attendance"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Date first, then the filter, as in fetchStaffAttendance, with an empty list of
             // marks last.
             co_return wholeSummary(co_await service.saveStaffAttendance(
                 kDate, QStringLiteral("all"), JsonBody::array()));
         }},
        {QStringLiteral("activateAcademicSession"), ResultKind::Whole, "POST",
         QStringLiteral("/school/academics/sessions/7/activate"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The id stands in the middle of the path, followed by the action, as in the other
             // rows that act on one record with POST.
             co_return wholeSummary(co_await service.activateAcademicSession(7));
         }},
        {QStringLiteral("deleteAcademicSession"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/academics/sessions/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The same path as updateAcademicSession; DELETE instead of PUT makes it a different
             // request.
             co_return wholeSummary(co_await service.deleteAcademicSession(7));
         }},
        {QStringLiteral("deleteSchoolClass"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/academics/classes/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteSchoolClass(7));
         }},
        {QStringLiteral("deleteStudent"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/students/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteStudent(7));
         }},
        {QStringLiteral("deleteStudentAttendance"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/attendance/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Saving attendance posts to the bare path, while deleting addresses a single entry
             // by its id.
             co_return wholeSummary(co_await service.deleteStudentAttendance(7));
         }},
        {QStringLiteral("deleteStaff"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/staff/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteStaff(7));
         }},
        {QStringLiteral("toggleStaffStatus"), ResultKind::Whole, "POST",
         QStringLiteral("/school/staff/7/toggle-status"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Sends no wanted status: the call names the staff member and nothing more.
             co_return wholeSummary(co_await service.toggleStaffStatus(7));
         }},
        {QStringLiteral("deleteFeeHead"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/fees/heads/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteFeeHead(7));
         }},
        {QStringLiteral("deleteNotice"), ResultKind::None, "DELETE",
         QStringLiteral("/school/notices/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The notice calls that change something all return no value, so deleting is summed
             // up as done, unlike the deletes that report a message.
             co_await service.deleteNotice(7);
             co_return doneSummary();
         }},
        {QStringLiteral("togglePinNotice"), ResultKind::None, "POST",
         QStringLiteral("/school/notices/7/toggle-pin"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_await service.togglePinNotice(7);
             co_return doneSummary();
         }},
        {QStringLiteral("deleteSalaryPayment"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/salaries/payments/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteSalaryPayment(7));
         }},
        {QStringLiteral("deleteExam"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/examinations/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteExam(7));
         }},
        {QStringLiteral("approveLeave"), ResultKind::None, "POST",
         QStringLiteral("/school/leaves/7/approve"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Approving and rejecting differ in nothing but the last word of the path, so a
             // mix-up of the two would be caught by the path and not by the summary.
             co_await service.approveLeave(7);
             co_return doneSummary();
         }},
        {QStringLiteral("rejectLeave"), ResultKind::None, "POST",
         QStringLiteral("/school/leaves/7/reject"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_await service.rejectLeave(7);
             co_return doneSummary();
         }},
        {QStringLiteral("deleteLeave"), ResultKind::None, "DELETE",
         QStringLiteral("/school/leaves/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_await service.deleteLeave(7);
             co_return doneSummary();
         }},
        {QStringLiteral("deleteBook"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/library/books/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteBook(7));
         }},
        {QStringLiteral("returnBookIssue"), ResultKind::Whole, "POST",
         QStringLiteral("/school/library/issues/7/return"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The id belongs to an issue and not to a book: the path goes through issues, while
             // deleteBook goes through books.
             co_return wholeSummary(co_await service.returnBookIssue(7));
         }},
        {QStringLiteral("deleteIncome"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/finance/incomes/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteIncome(7));
         }},
        {QStringLiteral("deleteExpense"), ResultKind::Whole, "DELETE",
         QStringLiteral("/school/finance/expenses/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_return wholeSummary(co_await service.deleteExpense(7));
         }},
        {QStringLiteral("generateBackup"), ResultKind::None, "POST",
         QStringLiteral("/school/backup/generate"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             co_await service.generateBackup();
             co_return doneSummary();
         }},
        {QStringLiteral("deleteBackup"), ResultKind::None, "DELETE",
         QStringLiteral("/school/backup/nightly"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // A backup is addressed by name instead of number. "nightly" has no character that
             // would need escaping, so it stands in the path as it is.
             co_await service.deleteBackup(QStringLiteral("nightly"));
             co_return doneSummary();
         }},
        {QStringLiteral("restoreRecycleBinItem"), ResultKind::None, "POST",
         QStringLiteral("/school/recycle-bin/students/7/restore"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Both arguments end up in the path, the kind of record first and then its id:
             // students/7/restore.
             co_await service.restoreRecycleBinItem(QStringLiteral("students"), 7);
             co_return doneSummary();
         }},
        {QStringLiteral("forceDeleteRecycleBinItem"), ResultKind::None, "DELETE",
         QStringLiteral("/school/recycle-bin/students/7"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The same path as the restore row without its last word, and DELETE instead of POST.
             co_await service.forceDeleteRecycleBinItem(QStringLiteral("students"), 7);
             co_return doneSummary();
         }},
        {QStringLiteral("emptyRecycleBin"), ResultKind::None, "POST",
         QStringLiteral("/school/recycle-bin/empty"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // Emptying the bin is a POST to a path of its own, not a DELETE on the bin.
             co_await service.emptyRecycleBin();
             co_return doneSummary();
         }},
        {QStringLiteral("login"), ResultKind::Login, "POST", QStringLiteral("/auth/login"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The name typed is "meera" and the one in the good answer is "Meera", so the capital
             // letter in the summary shows that the name was taken from the answer.
             const AuthSession session =
                 co_await service.login(QStringLiteral("meera"), QStringLiteral("secret"), false);
             co_return QStringLiteral("signed in as ") + session.user.name;
         }},
        {QStringLiteral("logout"), ResultKind::Logout, "POST", QStringLiteral("/auth/logout"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // The call returns nothing to look at, so the outcome is read from the service
             // afterwards: no token left means signed out. The sign-in that ends this row is
             // needed because without it there would be no token from the start, and the text
             // would prove nothing.
             co_await service.logout();
             co_return service.token() ? QStringLiteral("still signed in")
                                       : QStringLiteral("signed out");
         },
         [](ErpApiService& service) { return signIn(service, false); }},
        {QStringLiteral("restoreSession"), ResultKind::Restore, "GET", QStringLiteral("/auth/user"),
         [](ErpApiService& service) -> QCoro::Task<QString> {
             // co_await binds tighter than the conditional, so the awaited bool picks the text.
             // This row signs in with remember set to true, unlike the logout row, because
             // resuming depends on a session that was kept.
             co_return co_await service.restoreSession() ? QStringLiteral("resumed")
                                                         : QStringLiteral("not resumed");
         },
         [](ErpApiService& service) { return signIn(service, true); }},
    };
    return operations;
}

// The text each kind must give when its call is answered with the body from goodAnswer for the
// same kind. There is no default case, so compilers that check switches over enumerations can warn
// when a kind is added and not handled here.
QString goodSummary(ResultKind kind) {
    switch (kind) {
    case ResultKind::Whole:
        return QStringLiteral("Saved");
    case ResultKind::Data:
        // Compared as plain text, so the order of the keys and the absence of spaces have to match
        // what toJsonText writes.
        return QStringLiteral(R"([{"id":1,"name":"A"}])");
    case ResultKind::DataObject:
        return QStringLiteral(R"({"rows":[]})");
    case ResultKind::None:
        return doneSummary();
    case ResultKind::ObjectList:
        // Two and not three: the good answer lists {"id":1}, 5 and {"id":2}, and the bare number
        // is not an object.
        return QStringLiteral("2 objects");
    case ResultKind::Dashboard:
        // The answer gives the total as the text "12", and the client is expected to turn it into
        // the number 12 for the payload.
        return QStringLiteral("students 12, school Lakeside");
    case ResultKind::Login:
        return QStringLiteral("signed in as Meera");
    case ResultKind::Logout:
        return QStringLiteral("signed out");
    case ResultKind::Restore:
        return QStringLiteral("resumed");
    }
    // Reached only by a value that is none of the named kinds; the result is then an empty text.
    return {};
}

// The bodies goodSummary is written against, one for each kind. A change to a body needs the
// matching change there, or every row of that kind fails.
QByteArray goodAnswer(ResultKind kind) {
    switch (kind) {
    case ResultKind::Whole:
        // The data part plays no role in the summary, which reads the message alone.
        return R"({"message":"Saved","data":{"id":7}})";
    case ResultKind::Data:
        return R"({"data":[{"id":1,"name":"A"}]})";
    case ResultKind::DataObject:
        return R"({"data":{"rows":[]}})";
    case ResultKind::None:
        // The message is ignored for this kind: the call returns no value, and the summary is the
        // fixed "done", not this "Done".
        return R"({"message":"Done"})";
    case ResultKind::ObjectList:
        // The 5 between the two objects is there on purpose, to check that a stray entry is left
        // out without spoiling the rest of the list.
        return R"({"data":[{"id":1},5,{"id":2}]})";
    case ResultKind::Dashboard:
        // Of the figures only the student total is given, and as text, so this body also covers a
        // number sent as a string and statistics that are left out.
        return R"({"data":{"school":{"id":3,"name":"Lakeside"},"stats":{"total_students":"12"}}})";
    case ResultKind::Login:
        return R"({"data":{"token":"t-2","user":{"id":1,"name":"Meera"}}})";
    case ResultKind::Logout:
        return R"({"message":"Signed out"})";
    case ResultKind::Restore:
        // Carries a user but no token, unlike the login answer: the token is already held from the
        // sign-in that comes before this row.
        return R"({"data":{"user":{"id":1,"name":"Meera"}}})";
    }
    return {};
}

} // namespace erp::test

/*
 * Turns each school operation into one awaited request with a path under /school. Reads unwrap the
 * "data" member of the answer through the helpers at the top, while writes hand back what the
 * request returned, or nothing. Methods take their arguments by value, because a coroutine can
 * still be suspended when the caller's own objects are gone. Of the state kept by the service,
 * only the school is changed here, by the dashboard read.
 */
#include "services/api_service.h"

#include <QDateTime>
#include <QUrl>

namespace erp {

namespace {

// The prefix must end with a slash and the suffix, if any, begin with one: "/school/staff/", 7 and
// "/toggle-status" give "/school/staff/7/toggle-status". The number needs no escaping.
QString withId(const char* prefix, std::int64_t id, const char* suffix = "") {
    return QLatin1String(prefix) + QString::number(id) + QLatin1String(suffix);
}

// A default JsonBody is null and would be written as "null"; this one is written as "{}".
JsonBody emptyBody() {
    return JsonBody::object();
}

} // namespace

// Does no shape check: an answer without "data" gives a missing value, and a list or a scalar
// passes through as it is. Callers must look at the kind themselves.
JsonValue dataOf(const JsonValue& answer) {
    return answer["data"];
}

// Lenient: entries that are not objects are left out, and "data" that is not a list gives an empty
// result rather than an error.
JsonList objectsOfData(const JsonValue& answer) {
    return objectElementsOf(answer["data"]);
}

// Strict about the wrong type, lenient about absence. {"data":null} and {} both give an empty
// object, so later lookups simply find nothing, while {"data":[]} throws. Inside the coroutines
// below that exception reaches whoever awaits the task.
JsonValue dataObjectOf(const JsonValue& answer) {
    const JsonValue data = answer["data"];
    if (data.isAbsentOrNull())
        return JsonValue::emptyObject();
    if (!data.isObject())
        throw ResponseTypeError(
            QString::fromLatin1("Unexpected response from server: \"data\" is not an object."));
    return data;
}

QString pathSegment(const QString& text) {
    // An empty or dot-only segment would name the collection or climb out of it, and URL
    // parsing decodes an encoded dot again, so such a value is refused before sending.
    if (text.isEmpty() || text == u"." || text == u"..")
        throw RequestError(
            QStringLiteral("\"%1\" cannot be used as a name in a request.").arg(text));
    // Encodes the slash too, so the text stays one segment: "a/b c" becomes "a%2Fb%20c". The
    // result is pure ASCII, which makes the Latin-1 conversion lossless.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Reading.

QCoro::Task<DashboardPayload> ErpApiService::fetchDashboard() {
    const JsonValue answer = co_await get(QString::fromLatin1("/school/dashboard"));
    // Throws on an answer of the wrong shape before school_ is touched, so a failed read leaves
    // the remembered school as it was.
    DashboardPayload payload = DashboardPayload::fromJson(dataObjectOf(answer));
    // An answer without a school keeps the one already known instead of clearing it.
    if (payload.school)
        school_ = payload.school;
    co_return payload;
}

// An answer without data arrives as an empty object, so the caller can look up members without
// checking first.
QCoro::Task<JsonValue> ErpApiService::fetchAcademics() {
    co_return dataObjectOf(co_await get(QString::fromLatin1("/school/academics")));
}

QCoro::Task<JsonList> ErpApiService::fetchStudents(QString q) {
    // Stays empty for a blank search, so no "q" parameter is sent at all; " ann " is sent as
    // "ann".
    std::optional<Query> query;
    if (!q.trimmed().isEmpty())
        query = Query{{QString::fromLatin1("q"), q.trimmed()}};
    // Goes through getRows rather than get, with objectsOfData as the function that picks the
    // rows, so entries that are not objects do not reach the caller.
    co_return co_await getRows(QString::fromLatin1("/school/students"), std::move(query),
                               &objectsOfData);
}

// The date is passed on as given; its format is up to the caller.
QCoro::Task<JsonValue> ErpApiService::fetchAttendanceSummary(QString date) {
    Query query{{QString::fromLatin1("date"), date}};
    co_return dataObjectOf(
        co_await get(QString::fromLatin1("/school/attendance/summary"), std::move(query)));
}

QCoro::Task<JsonValue> ErpApiService::fetchAttendanceRegister(QString className, QString date,
                                                              QString section) {
    Query query{{QString::fromLatin1("date"), date},
                {QString::fromLatin1("class_name"), className}};
    // An empty section is left out of the query rather than sent as an empty value.
    // saveStudentAttendance differs: it always sends the member.
    if (!section.isEmpty())
        query.emplace_back(QString::fromLatin1("section"), section);
    co_return dataObjectOf(co_await get(QString::fromLatin1("/school/attendance/register"), query));
}

QCoro::Task<JsonValue> ErpApiService::fetchStaffAttendance(QString date, QString department) {
    // Both parameters are always sent, even when the department is empty.
    Query query{{QString::fromLatin1("date"), date},
                {QString::fromLatin1("department"), department}};
    co_return dataObjectOf(
        co_await get(QString::fromLatin1("/school/staff-attendance"), std::move(query)));
}

// Returned without a shape check, so "data" may be a list, an object or missing, and the caller
// has to handle each case.
QCoro::Task<JsonValue> ErpApiService::fetchStaff() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/staff")));
}

QCoro::Task<JsonValue> ErpApiService::fetchFeeCounter() {
    co_return dataObjectOf(co_await get(QString::fromLatin1("/school/fees/counter")));
}

// From here down to fetchRecycleBin the data is passed on unchecked, as in fetchStaff. A wrong
// shape shows up in the code that reads the value, not as an exception here.
QCoro::Task<JsonValue> ErpApiService::fetchNotices() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/notices")));
}

QCoro::Task<JsonValue> ErpApiService::fetchSalaries() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/salaries")));
}

QCoro::Task<JsonValue> ErpApiService::fetchExaminations() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/examinations")));
}

QCoro::Task<JsonValue> ErpApiService::fetchLeaves() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/leaves")));
}

QCoro::Task<JsonValue> ErpApiService::fetchLibrary() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/library")));
}

QCoro::Task<JsonValue> ErpApiService::fetchFinance() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/finance")));
}

QCoro::Task<JsonValue> ErpApiService::fetchTransferCertificates() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/transfer-certificates")));
}

QCoro::Task<JsonValue> ErpApiService::fetchBackup() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/backup")));
}

QCoro::Task<JsonValue> ErpApiService::fetchRecycleBin() {
    co_return dataOf(co_await get(QString::fromLatin1("/school/recycle-bin")));
}

// Checked again, unlike the reads just above: anything but an object, null or an absent member
// throws.
QCoro::Task<JsonValue> ErpApiService::fetchSettings() {
    co_return dataObjectOf(co_await get(QString::fromLatin1("/school/settings")));
}

// Writing with a body the page builds.

QCoro::Task<JsonValue> ErpApiService::createAcademicSession(JsonBody body) {
    // The creating and updating calls from here on send the body exactly as the page built it; no
    // field is checked or added. Those with a result return the whole answer, so the caller
    // applies dataOf or a similar helper when it needs the "data" member.
    co_return co_await post(QString::fromLatin1("/school/academics/sessions"), std::move(body));
}

// The id travels only in the path: 12 gives a PUT to "/school/academics/sessions/12". Nothing
// copies it into the body or compares it with one there.
QCoro::Task<JsonValue> ErpApiService::updateAcademicSession(std::int64_t id, JsonBody body) {
    co_return co_await put(withId("/school/academics/sessions/", id), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::createSchoolClass(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/academics/classes"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::updateSchoolClass(std::int64_t id, JsonBody body) {
    co_return co_await put(withId("/school/academics/classes/", id), std::move(body));
}

// Posts to the same path that fetchStudents reads; updates and deletes add the id to it.
QCoro::Task<JsonValue> ErpApiService::createStudent(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/students"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::updateStudent(std::int64_t id, JsonBody body) {
    co_return co_await put(withId("/school/students/", id), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::createStaff(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/staff"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::updateStaff(std::int64_t id, JsonBody body) {
    co_return co_await put(withId("/school/staff/", id), std::move(body));
}

// Fee heads have their own path below fees, apart from the counter that fetchFeeCounter reads and
// from the collecting of payments.
QCoro::Task<JsonValue> ErpApiService::createFeeHead(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/fees/heads"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::updateFeeHead(std::int64_t id, JsonBody body) {
    co_return co_await put(withId("/school/fees/heads/", id), std::move(body));
}

// Drops the answer. The await is still needed: it holds the task open until the request ends and
// lets its exception reach the caller, the only sign of failure here.
QCoro::Task<> ErpApiService::updateNotice(std::int64_t id, JsonBody body) {
    co_await put(withId("/school/notices/", id), std::move(body));
}

// Payments are created and deleted below "/payments", while fetchSalaries reads the parent path.
QCoro::Task<JsonValue> ErpApiService::createSalaryPayment(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/salaries/payments"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::createExam(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/examinations"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::updateExam(std::int64_t id, JsonBody body) {
    co_return co_await put(withId("/school/examinations/", id), std::move(body));
}

// Staff and student leaves are created on separate paths, but approving, rejecting and deleting
// use one path for both, with nothing but the id.
QCoro::Task<JsonValue> ErpApiService::createStaffLeave(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/leaves/staff"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::createStudentLeave(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/leaves/student"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::createBook(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/library/books"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::updateBook(std::int64_t id, JsonBody body) {
    co_return co_await put(withId("/school/library/books/", id), std::move(body));
}

// Incomes and expenses are written on two paths and read together by fetchFinance. An id must
// therefore go to the delete call of its own kind.
QCoro::Task<JsonValue> ErpApiService::createIncome(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/finance/incomes"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::createExpense(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/finance/expenses"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::createTransferCertificate(JsonBody body) {
    co_return co_await post(QString::fromLatin1("/school/transfer-certificates"), std::move(body));
}

// Sends a POST to the path that fetchSettings reads, not a PUT, and there is no id.
QCoro::Task<> ErpApiService::updateSettings(JsonBody body) {
    co_await post(QString::fromLatin1("/school/settings"), std::move(body));
}

// Writing with a body built here.

QCoro::Task<> ErpApiService::createNotice(QString content, QString category, QString audience,
                                          QString title) {
    // The parameters are four texts in the order content, category, audience, title, so swapped
    // arguments would still compile. The member names differ from them too: the category goes out
    // as "notice_type" and the audience as "target_audience".
    JsonBody body = JsonBody::object();
    body["title"] = title.toStdString();
    body["content"] = content.toStdString();
    body["target_audience"] = audience.toStdString();
    body["notice_type"] = category.toStdString();
    // The ISO form is like "2031-05-03T14:07:09", and its first ten characters are the date. It is
    // the local day of this computer, which near midnight can differ from the UTC day.
    body["publish_date"] =
        QDateTime::currentDateTime().toString(Qt::ISODate).left(10).toStdString();
    co_await post(QString::fromLatin1("/school/notices"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::collectFee(QString feeHeadName, QString paymentMode,
                                                 QString remarks, std::int64_t studentId,
                                                 double amount) {
    // The fee head is identified by its name, not by an id, and the amount is passed on without a
    // range check.
    JsonBody body = JsonBody::object();
    body["student_id"] = studentId;
    body["fee_head_name"] = feeHeadName.toStdString();
    // Stored as a real, so a whole amount of 1500 is written as 1500.0.
    body["amount_paid"] = amount;
    body["payment_mode"] = paymentMode.toStdString();
    // Only the remarks are optional; an empty payment mode or fee head name would still be sent as
    // an empty text.
    if (!remarks.isEmpty())
        body["remarks"] = remarks.toStdString();
    co_return co_await post(QString::fromLatin1("/school/fees/collect"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::saveStudentAttendance(QString className, QString date,
                                                            JsonBody records, QString section) {
    // The day goes out as "date" here, but as "attendance_date" in the absentee notice and the
    // staff register below. The names must not be unified on this side alone.
    JsonBody body = JsonBody::object();
    body["date"] = date.toStdString();
    body["class_name"] = className.toStdString();
    body["section"] = section.toStdString();
    // Moved in whole, so its inner layout is decided by the caller and not checked here.
    body["records"] = std::move(records);
    co_return co_await post(QString::fromLatin1("/school/attendance"), std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::notifyAttendanceAbsentees(QString className, QString date,
                                                                QString section) {
    // Names the register by day, class and section and carries no list of pupils, so the absentees
    // are not chosen on this side.
    JsonBody body = JsonBody::object();
    body["attendance_date"] = date.toStdString();
    body["class_name"] = className.toStdString();
    body["section"] = section.toStdString();
    // Fixed for each call; the caller cannot choose another channel.
    body["channel"] = "both";
    co_return co_await post(QString::fromLatin1("/school/attendance/notify-absentees"),
                            std::move(body));
}

QCoro::Task<JsonValue> ErpApiService::saveStaffAttendance(QString date, QString department,
                                                          JsonBody records) {
    // Like the student register, but grouped by department and with the day under
    // "attendance_date".
    JsonBody body = JsonBody::object();
    body["attendance_date"] = date.toStdString();
    body["department"] = department.toStdString();
    body["records"] = std::move(records);
    co_return co_await post(QString::fromLatin1("/school/staff-attendance"), std::move(body));
}

// Actions without data.

QCoro::Task<JsonValue> ErpApiService::activateAcademicSession(std::int64_t id) {
    // The action is the last path segment, as in "/school/academics/sessions/3/activate", and the
    // body is an empty object because the path already says everything.
    co_return co_await post(withId("/school/academics/sessions/", id, "/activate"), emptyBody());
}

QCoro::Task<JsonValue> ErpApiService::deleteAcademicSession(std::int64_t id) {
    co_return co_await del(withId("/school/academics/sessions/", id));
}

QCoro::Task<JsonValue> ErpApiService::deleteSchoolClass(std::int64_t id) {
    co_return co_await del(withId("/school/academics/classes/", id));
}

QCoro::Task<JsonValue> ErpApiService::deleteStudent(std::int64_t id) {
    co_return co_await del(withId("/school/students/", id));
}

// Takes the id of a register, not of a student, although it extends the path that
// saveStudentAttendance posts to.
QCoro::Task<JsonValue> ErpApiService::deleteStudentAttendance(std::int64_t registerId) {
    co_return co_await del(withId("/school/attendance/", registerId));
}

QCoro::Task<JsonValue> ErpApiService::deleteStaff(std::int64_t id) {
    co_return co_await del(withId("/school/staff/", id));
}

// The request does not say which status is wanted, so sending it twice is not the same as sending
// it once with a target. The caller learns the outcome from the answer.
QCoro::Task<JsonValue> ErpApiService::toggleStaffStatus(std::int64_t id) {
    co_return co_await post(withId("/school/staff/", id, "/toggle-status"), emptyBody());
}

QCoro::Task<JsonValue> ErpApiService::deleteFeeHead(std::int64_t id) {
    co_return co_await del(withId("/school/fees/heads/", id));
}

// Unlike most deletes here it returns nothing; a refused request can show itself only as an
// exception from the awaited call.
QCoro::Task<> ErpApiService::deleteNotice(std::int64_t id) {
    co_await del(withId("/school/notices/", id));
}

// Also sends no wanted state, and since the answer is dropped, the notices must be read again to
// learn the new one.
QCoro::Task<> ErpApiService::togglePinNotice(std::int64_t id) {
    co_await post(withId("/school/notices/", id, "/toggle-pin"), emptyBody());
}

QCoro::Task<JsonValue> ErpApiService::deleteSalaryPayment(std::int64_t id) {
    co_return co_await del(withId("/school/salaries/payments/", id));
}

QCoro::Task<JsonValue> ErpApiService::deleteExam(std::int64_t id) {
    co_return co_await del(withId("/school/examinations/", id));
}

// Approving and rejecting differ only in the last path segment, and neither passes a reason or the
// kind of leave.
QCoro::Task<> ErpApiService::approveLeave(std::int64_t id) {
    co_await post(withId("/school/leaves/", id, "/approve"), emptyBody());
}

QCoro::Task<> ErpApiService::rejectLeave(std::int64_t id) {
    co_await post(withId("/school/leaves/", id, "/reject"), emptyBody());
}

QCoro::Task<> ErpApiService::deleteLeave(std::int64_t id) {
    co_await del(withId("/school/leaves/", id));
}

QCoro::Task<JsonValue> ErpApiService::deleteBook(std::int64_t id) {
    co_return co_await del(withId("/school/library/books/", id));
}

// Expects the id of an issue, not of a book: the path goes through "issues", while the book calls
// use "books". Both are plain numbers, so the compiler cannot catch a mix-up.
QCoro::Task<JsonValue> ErpApiService::returnBookIssue(std::int64_t issueId) {
    co_return co_await post(withId("/school/library/issues/", issueId, "/return"), emptyBody());
}

QCoro::Task<JsonValue> ErpApiService::deleteIncome(std::int64_t id) {
    co_return co_await del(withId("/school/finance/incomes/", id));
}

QCoro::Task<JsonValue> ErpApiService::deleteExpense(std::int64_t id) {
    co_return co_await del(withId("/school/finance/expenses/", id));
}

// The answer is dropped, so a caller that wants to show the current state has to call fetchBackup
// afterwards.
QCoro::Task<> ErpApiService::generateBackup() {
    co_await post(QString::fromLatin1("/school/backup/generate"), emptyBody());
}

// Backups are addressed by name, so the text must be encoded: "may 1.zip" becomes "may%201.zip".
// An empty or dot-only name throws in pathSegment before any request is made, which keeps the
// DELETE from landing on the collection itself.
QCoro::Task<> ErpApiService::deleteBackup(QString name) {
    co_await del(QString::fromLatin1("/school/backup/") + pathSegment(name));
}

// The id alone does not name an item here; type and id go together, as in
// "/school/recycle-bin/staff/5/restore". The type is free text and is encoded, and a refused one
// throws before anything is sent.
QCoro::Task<> ErpApiService::restoreRecycleBinItem(QString type, std::int64_t id) {
    co_await post(QString::fromLatin1("/school/recycle-bin/") + pathSegment(type) + u'/' +
                      QString::number(id) + QString::fromLatin1("/restore"),
                  emptyBody());
}

// Uses the same address as the restore call without its last segment; the DELETE method makes the
// difference.
QCoro::Task<> ErpApiService::forceDeleteRecycleBinItem(QString type, std::int64_t id) {
    co_await del(QString::fromLatin1("/school/recycle-bin/") + pathSegment(type) + u'/' +
                 QString::number(id));
}

// One request for the whole bin, with no type or id to limit it.
QCoro::Task<> ErpApiService::emptyRecycleBin() {
    co_await post(QString::fromLatin1("/school/recycle-bin/empty"), emptyBody());
}

} // namespace erp

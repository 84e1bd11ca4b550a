// Every named operation against the real demo service, checking that each answer has the
// members, of the kinds, that its page reads: the service and the client cannot drift apart.
#include "days_around.h"
#include "devservice_client.h"
#include "json_shape.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace erp;
using namespace erp::test;

namespace {

// The form in which days are sent to the service and compared with its answers.
QString isoDay(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// Reads the clock at each call and keeps nothing between calls.
QString today() {
    return isoDay(QDate::currentDate());
}

// The element of a list whose key holds the text.
std::optional<JsonValue> findBy(const JsonValue& list, const char* key, const QString& text) {
    // The text form is compared, so numbers and booleans can be looked up too: an id by "12", a
    // flag by "true". The comparison is exact in case, and the first match is returned.
    for (const JsonValue& element : list.elements()) {
        if (element[key].textForm() == text)
            return element;
    }
    return std::nullopt;
}

// The failure of a call that must fail with an ApiException.
template <typename T> std::optional<ApiException> refusal(QCoro::Task<T>&& task) {
    // Only an ApiException counts as a refusal. A call that succeeds gives an empty result, and an
    // exception of another type passes through to the test.
    try {
        await(std::move(task));
    } catch (const ApiException& error) {
        return error;
    }
    return std::nullopt;
}

// A macro and not a function, so that a failing check returns from the test itself and is reported
// at the line that used it. A failure without a status counts as 0, which matches none of the
// expected codes. The do/while lets it stand as one statement.
#define VERIFY_REFUSED(task, status)                                                               \
    do {                                                                                           \
        const auto refused = refusal(task);                                                        \
        QVERIFY2(refused.has_value(), "the service accepted it");                                  \
        QCOMPARE(refused->statusCode().value_or(0), status);                                       \
        QVERIFY(!refused->message().isEmpty());                                                    \
    } while (false)

// Builds a JSON object from pairs. The values may be of any JSON kind, not only text, and a key
// given twice keeps its last value.
JsonBody textBody(std::initializer_list<std::pair<const char*, JsonBody>> members) {
    JsonBody body = JsonBody::object();
    for (const auto& [key, value] : members)
        body[key] = value;
    return body;
}

} // namespace

// The tests share one service and its demo data, and Qt Test runs the slots in the order they are
// declared. Most tests therefore delete or reset what they add, and the one that empties the
// recycle bin stands last. A new test has to leave the counts and records that later ones look
// for.
class DevserviceContractTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServiceProcess> devservice_;
    QTemporaryDir sessionFolder_;
    // Holds the administrator's sign-in apart from the stores that newClient() makes, so that
    // other clients can fail or be signed out without touching it.
    std::shared_ptr<MemoryTokenStore> tokens_ = std::make_shared<MemoryTokenStore>();
    std::unique_ptr<ErpApiService> service_;

    // Each call makes a new token store, so the client begins signed out. Only the folder is
    // shared with service_.
    std::unique_ptr<ErpApiService> newClient() {
        return clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), sessionFolder_.path());
    }

    // Any member of staff will do for a leave or a salary; the first is taken, so the directory
    // must not be empty.
    std::int64_t firstStaffId() {
        const JsonValue staff = await(service_->fetchStaff());
        return staff.at(0)["id"].integer();
    }

private slots:
    void initTestCase() {
        devservice_ = std::make_unique<DevServiceProcess>();
        QVERIFY2(devservice_->startError().isEmpty(), qPrintable(devservice_->startError()));
        service_ = clientFor(*devservice_, tokens_, sessionFolder_.path());
        // By login ID here; the session test signs in by e-mail.
        await(service_->login(devservice_->adminLoginId(), devservice_->adminPassword(), false));
        // A successful sign-in must leave three things behind: the token, the user and the school.
        QVERIFY(service_->token().has_value());
        QCOMPARE(service_->user()->userType, QStringLiteral("school_admin"));
        QCOMPARE(service_->school()->slug, QStringLiteral("brookfield-international"));
    }

    void signInRefusesWrongPasswordsAndMissingTokens() {
        // This client never gets a token, because its only sign-in is refused. The two calls at
        // the end use the same client and show that 401 is the answer without one, while a wrong
        // password gives 422.
        auto other = newClient();
        const auto wrong =
            refusal(other->login(devservice_->adminEmail(), QStringLiteral("not-it"), false));
        QVERIFY(wrong);
        QCOMPARE(wrong->statusCode().value_or(0), 422);
        QCOMPARE(wrong->message(), QStringLiteral("These credentials do not match our records."));
        VERIFY_REFUSED(other->fetchStaff(), 401);
        VERIFY_REFUSED(other->fetchAttendanceSummary(today()), 401);
    }

    void currentUserAnswersUserAndSchool() {
        // Asked for through the plain get(), so that the JSON itself can be examined for the kind
        // of each member.
        const JsonValue data = dataOf(await(service_->get(QStringLiteral("/auth/user"))));
        VERIFY_SHAPE(shapeProblem(data["user"],
                                  {{"id", Shape::Integer},
                                   {"name", Shape::Text},
                                   {"email", Shape::Text},
                                   {"phone", Shape::TextOrNull},
                                   {"user_type", Shape::Text},
                                   {"school_id", Shape::Integer}},
                                  "user"));
        VERIFY_SHAPE(shapeProblem(data["school"],
                                  {{"id", Shape::Integer},
                                   {"name", Shape::Text},
                                   {"slug", Shape::Text},
                                   {"code", Shape::TextOrNull},
                                   {"logo_url", Shape::TextOrNull},
                                   {"address", Shape::TextOrNull},
                                   {"phone", Shape::TextOrNull},
                                   {"email", Shape::TextOrNull}},
                                  "school"));
    }

    void dashboardCountsTheSchool() {
        const DashboardPayload payload = await(service_->fetchDashboard());
        QVERIFY(payload.school);
        QCOMPARE(payload.school->name, QStringLiteral("Brookfield International School"));
        // Classes and sections are compared exactly, since the demo data fixes them; students and
        // staff have only a lower limit.
        QCOMPARE(payload.stats.totalClasses, std::int64_t(12));
        QCOMPARE(payload.stats.totalSections, std::int64_t(21));
        QVERIFY(payload.stats.totalStudents > 800);
        QVERIFY(payload.stats.totalStaff >= 40);
        QVERIFY(payload.stats.attendanceMarked);
        // The register of the day counts every student, including those whose class is not marked
        // yet.
        QCOMPARE(payload.stats.attendanceTotal, payload.stats.totalStudents);
        QVERIFY(payload.stats.monthCollections > 0);
        QCOMPARE(payload.classStrength.size(), std::size_t(12));
        QVERIFY(payload.recentNotices.size() >= 4);
        QCOMPARE(payload.academicSessions.size(), std::size_t(2));
        // Exactly one of the two sessions may be current.
        QCOMPARE(std::count_if(payload.academicSessions.begin(), payload.academicSessions.end(),
                               [](const AcademicSessionItem& s) { return s.isCurrent; }),
                 1);

        // The same endpoint again as JSON: the payload above is already converted to C++ types and
        // no longer shows what kind each member had.
        const JsonValue data = dataOf(await(service_->get(QStringLiteral("/school/dashboard"))));
        VERIFY_SHAPE(shapeProblem(data["stats"],
                                  {{"total_students", Shape::Integer},
                                   {"total_staff", Shape::Integer},
                                   {"total_classes", Shape::Integer},
                                   {"total_sections", Shape::Integer},
                                   {"month_collections", Shape::Number},
                                   {"fees_pending", Shape::Number},
                                   {"attendance_rate", Shape::Number},
                                   {"attendance_present", Shape::Integer},
                                   {"attendance_absent", Shape::Integer},
                                   {"attendance_total", Shape::Integer},
                                   {"attendance_marked", Shape::Bool}},
                                  "stats"));
        VERIFY_SHAPE(listProblem(
            data["class_strength"],
            {{"label", Shape::Text}, {"full_name", Shape::Text}, {"count", Shape::Integer}},
            "class_strength"));
        VERIFY_SHAPE(listProblem(data["recent_notices"],
                                 {{"id", Shape::Integer},
                                  {"title", Shape::Text},
                                  {"content", Shape::Text},
                                  {"publish_date", Shape::Text}},
                                 "recent_notices"));
        VERIFY_SHAPE(listProblem(
            data["academic_sessions"],
            {{"id", Shape::Integer}, {"name", Shape::Text}, {"is_current", Shape::Bool}},
            "academic_sessions"));
    }

    void attendanceSummaryShowsEveryBranch() {
        const JsonValue data = await(service_->fetchAttendanceSummary(today()));
        VERIFY_SHAPE(shapeProblem(data["stats"],
                                  {{"total_students", Shape::Integer},
                                   {"present_today", Shape::Integer},
                                   {"absent_today", Shape::Integer},
                                   {"rate", Shape::Number}},
                                  "stats"));
        VERIFY_SHAPE(listProblem(data["classes"],
                                 {{"class_name", Shape::Text},
                                  {"total_students", Shape::Integer},
                                  {"is_marked", Shape::Bool},
                                  {"present_count", Shape::Integer},
                                  {"absent_count", Shape::Integer},
                                  {"attendance_percentage", Shape::Number},
                                  {"sections", Shape::List}},
                                 "classes"));
        VERIFY_SHAPE(listProblem(data["recent_registers"],
                                 {{"id", Shape::Integer},
                                  {"attendance_date", Shape::Text},
                                  {"date_formatted", Shape::Text},
                                  {"class_name", Shape::Text},
                                  {"section", Shape::Text},
                                  {"present_count", Shape::Integer},
                                  {"absent_count", Shape::Integer},
                                  {"late_count", Shape::Integer},
                                  {"rate", Shape::Number}},
                                 "recent_registers"));
        // One flag for each case the page draws differently. The loops only ever switch a flag on,
        // so a single example in the data is enough for each; one register with late students and
        // one without set both late and onTime.
        bool marked = false, pending = false, late = false, onTime = false, noneAbsent = false;
        for (const JsonValue& cls : data["classes"].elements()) {
            marked = marked || cls["is_marked"].isTrue();
            pending = pending || !cls["is_marked"].isTrue();
        }
        for (const JsonValue& reg : data["recent_registers"].elements()) {
            late = late || reg["late_count"].integer() > 0;
            onTime = onTime || reg["late_count"].integer() == 0;
            noneAbsent = noneAbsent || reg["absent_count"].integer() == 0;
        }
        // Fails if the demo data loses one of the cases, even when every single answer still has
        // the right shape.
        QVERIFY(marked && pending && late && onTime && noneAbsent);
        // The list of recent registers is cut by the service at 25 or fewer.
        QVERIFY(data["recent_registers"].size() <= 25);
        QVERIFY2(findBy(data["classes"], "class_name", QStringLiteral("Class 11"))
                         ->
                         operator[]("sections")
                         .size() == 0,
                 "a class without sections");
    }

    void attendanceRegisterListsTheRoster() {
        const JsonValue marked = await(service_->fetchAttendanceRegister(
            QStringLiteral("Class 1"), today(), QStringLiteral("A")));
        // One description for both registers below. The status has to allow null, because a
        // student in an unsaved register has none yet.
        const Members student{{"id", Shape::Integer},
                              {"full_name", Shape::Text},
                              {"gender", Shape::TextOrNull},
                              {"guardian_phone", Shape::TextOrNull},
                              {"roll_number", Shape::TextOrNull},
                              {"admission_number", Shape::Text},
                              {"status", Shape::TextOrNull}};
        VERIFY_SHAPE(listProblem(marked["students"], student, "students"));
        // The demo data has this register saved already, so a summary object must come with it.
        QVERIFY(marked["has_existing"].isTrue());
        VERIFY_SHAPE(shapeProblem(
            marked["existing_summary"],
            {{"date", Shape::Text}, {"present", Shape::Integer}, {"absent", Shape::Integer}},
            "existing_summary"));
        QVERIFY2(findBy(marked["students"], "status", QStringLiteral("half_day")),
                 "a saved status the register does not offer");

        // Class 11 has no sections, so the call leaves the section out.
        const JsonValue pending =
            await(service_->fetchAttendanceRegister(QStringLiteral("Class 11"), today()));
        VERIFY_SHAPE(listProblem(pending["students"], student, "students"));
        // Both halves matter: the member must be a real boolean and it must be false, so a null in
        // its place does not pass.
        QVERIFY(pending["has_existing"].isBool() && !pending["has_existing"].isTrue());
        QVERIFY(pending["existing_summary"].isNull());
        QVERIFY(pending["students"].at(0)["status"].isNull());

        // An unknown class, or an unknown section of a known class, is an error and not an empty
        // roster.
        VERIFY_REFUSED(service_->fetchAttendanceRegister(QStringLiteral("Class 99"), today()), 422);
        VERIFY_REFUSED(service_->fetchAttendanceRegister(QStringLiteral("Class 1"), today(),
                                                         QStringLiteral("Z")),
                       422);
    }

    void studentRegisterSavesAlertsAndDeletes() {
        const QString cls = QStringLiteral("Class 6");
        const QString section = QStringLiteral("B");
        const JsonValue roster = await(service_->fetchAttendanceRegister(cls, today(), section));
        // The steps below depend on starting from an unsaved register.
        QVERIFY(!roster["has_existing"].isTrue());
        // The first student is absent and the others present: the status is chosen while the list
        // is still empty only once, for the first record. The counts checked after saving rest on
        // this.
        JsonBody records = JsonBody::array();
        for (const JsonValue& s : roster["students"].elements())
            records.push_back(
                textBody({{"student_id", s["id"].integer()},
                          {"name", s["full_name"].textForm().toStdString()},
                          {"roll_number", s["roll_number"].textForm().toStdString()},
                          {"admission_number", s["admission_number"].textForm().toStdString()},
                          {"status", records.empty() ? "absent" : "present"}}));

        // A register naming a student of another class is refused whole: nothing is saved.
        JsonBody foreign = records;
        foreign.push_back(textBody({{"student_id", 1}, {"status", "present"}}));
        VERIFY_REFUSED(service_->saveStudentAttendance(cls, today(), foreign, section), 422);
        // Read back from the service, since the status alone would not show whether the valid
        // records had been stored before the foreign one was met.
        QVERIFY(!await(service_->fetchAttendanceRegister(cls, today(), section))["has_existing"]
                     .isTrue());
        VERIFY_REFUSED(service_->saveStudentAttendance(cls, today(), JsonBody::array(), section),
                       422);
        // Alerts need a saved register; asked for before that, they are refused.
        VERIFY_REFUSED(service_->notifyAttendanceAbsentees(cls, today(), section), 422);

        const JsonValue saved =
            await(service_->saveStudentAttendance(cls, today(), records, section));
        QVERIFY(saved["message"].isText());
        const JsonValue again = await(service_->fetchAttendanceRegister(cls, today(), section));
        QVERIFY(again["has_existing"].isTrue());
        // One absent student in the summary, and the same first row absent in the list: the roster
        // comes back in the order in which it was sent.
        QCOMPARE(again["existing_summary"]["absent"].integer(), std::int64_t(1));
        QCOMPARE(again["students"].at(0)["status"].textForm(), QStringLiteral("absent"));

        const JsonValue alerts = await(service_->notifyAttendanceAbsentees(cls, today(), section));
        QVERIFY(alerts["message"].textForm().contains(QStringLiteral("queued")));

        const JsonValue summary = await(service_->fetchAttendanceSummary(today()));
        // Stays 0 when no register matches. The class alone would not be enough, since each
        // section has its own register, and so has each day; all three must agree.
        std::int64_t registerId = 0;
        for (const JsonValue& reg : summary["recent_registers"].elements()) {
            if (reg["class_name"].textForm() == cls && reg["section"].textForm() == section &&
                reg["attendance_date"].textForm() == today())
                registerId = reg["id"].integer();
        }
        QVERIFY(registerId > 0);
        QVERIFY(await(service_->deleteStudentAttendance(registerId))["message"].isText());
        // Deleting brings the class back to where it started, so the register is unsaved again.
        QVERIFY(!await(service_->fetchAttendanceRegister(cls, today(), section))["has_existing"]
                     .isTrue());
        // The id is no longer known, and a second deletion says so instead of passing quietly.
        VERIFY_REFUSED(service_->deleteStudentAttendance(registerId), 404);
    }

    void staffAttendanceAnswersEveryMember() {
        // A day in the future: nothing saved, and the saved map is still an object.
        const QString future = isoDay(QDate::currentDate().addDays(30));
        const JsonValue empty =
            await(service_->fetchStaffAttendance(future, QStringLiteral("all")));
        QVERIFY(empty["existing_register"].isNull());
        // An empty map has to arrive as an object and not as an empty list, because the page looks
        // records up in it by key.
        QVERIFY(empty["existing_map"].isObject());
        QCOMPARE(empty["existing_map"].size(), std::size_t(0));

        // Even for a day without a register the answer lists recent ones. The first of them
        // supplies a date that surely has saved records.
        const JsonValue latest = empty["recent_registers"].at(0);
        VERIFY_SHAPE(listProblem(empty["recent_registers"],
                                 {{"attendance_date", Shape::Text},
                                  {"present_count", Shape::Integer},
                                  {"absent_count", Shape::Integer},
                                  {"late_count", Shape::Integer},
                                  {"half_day_count", Shape::Integer},
                                  {"on_leave_count", Shape::Integer}},
                                 "recent_registers"));
        // left(10) keeps just the day: "2031-04-01T00:00:00" would become "2031-04-01", and a
        // plain date stays as it is.
        const JsonValue data = await(service_->fetchStaffAttendance(
            latest["attendance_date"].textForm().left(10), QStringLiteral("all")));
        VERIFY_SHAPE(shapeProblem(data["stats"],
                                  {{"total_staff", Shape::Integer},
                                   {"present_today", Shape::Integer},
                                   {"absent_today", Shape::Integer},
                                   {"on_leave_today", Shape::Integer},
                                   {"late_today", Shape::Integer},
                                   {"rate", Shape::Number}},
                                  "stats"));
        VERIFY_SHAPE(
            shapeProblem(data["existing_register"],
                         {{"present_count", Shape::Integer}, {"absent_count", Shape::Integer}},
                         "existing_register"));
        VERIFY_SHAPE(listProblem(data["staff"],
                                 {{"id", Shape::Integer},
                                  {"name", Shape::Text},
                                  {"user_type", Shape::Text},
                                  {"metadata", Shape::ObjectOrNull}},
                                 "staff"));
        // The map must not be empty, or the loop below would check nothing.
        QVERIFY(data["existing_map"].isObject() && data["existing_map"].size() > 0);
        for (const auto& [id, record] : data["existing_map"].members())
            VERIFY_SHAPE(shapeProblem(record,
                                      {{"status", Shape::Text},
                                       {"check_in", Shape::TextOrNull},
                                       {"check_out", Shape::TextOrNull},
                                       {"remarks", Shape::TextOrNull}},
                                      QStringLiteral("existing_map.") +
                                          QString::fromUtf8(id.data(), qsizetype(id.size()))));
        QStringList departments;
        for (const JsonValue& d : data["departments"].elements())
            departments << d.textForm();
        // Names with a slash, an ampersand, a colon or a space have to come through unchanged, as
        // the page sends them back as the scope of its next request.
        QVERIFY(departments.contains(QStringLiteral("R&D/Labs")));
        QVERIFY(departments.contains(QStringLiteral("Science: Senior")));

        const JsonValue faculty = await(service_->fetchStaffAttendance(
            latest["attendance_date"].textForm().left(10), QStringLiteral("faculty")));
        // The faculty is a part of the staff, so its total must be smaller; an equal number would
        // mean that the scope had been ignored.
        QVERIFY(faculty["stats"]["total_staff"].integer() < data["stats"]["total_staff"].integer());
    }

    void staffRegisterSavesForOneDepartment() {
        // A day ahead has no register in the demo data, so the test starts empty and leaves
        // today's figures alone.
        const QString day = isoDay(QDate::currentDate().addDays(2));
        const QString scope = QStringLiteral("R&D/Labs");
        const JsonValue before = await(service_->fetchStaffAttendance(day, scope));
        QVERIFY(before["existing_register"].isNull());
        // As in the student test, only the first record differs: late, the others present. The
        // remark holds an equals sign, quotes and a comma, to show that such text comes back
        // unaltered.
        JsonBody records = JsonBody::array();
        for (const JsonValue& member : before["staff"].elements())
            records.push_back(textBody({{"user_id", member["id"].integer()},
                                        {"status", records.empty() ? "late" : "present"},
                                        {"check_in_time", "08:40 AM"},
                                        {"check_out_time", "03:30 PM"},
                                        {"remarks", "=\"quoted\", with a comma"}}));
        QVERIFY(!records.empty());
        // One unknown status in the first record is enough to have the whole register refused; the
        // good copy in records is saved afterwards.
        JsonBody wrong = records;
        wrong[0]["status"] = "holiday";
        VERIFY_REFUSED(service_->saveStaffAttendance(day, scope, wrong), 422);

        QVERIFY(await(service_->saveStaffAttendance(day, scope, records))["message"].isText());
        const JsonValue after = await(service_->fetchStaffAttendance(day, scope));
        QVERIFY(after["existing_register"].isObject());
        QCOMPARE(after["stats"]["late_today"].integer(), std::int64_t(1));
        // The saved records are keyed by staff id written as text: member 12 is found under "12".
        const QString firstId = QString::number(records[0]["user_id"].get<std::int64_t>());
        QCOMPARE(after["existing_map"][firstId.toStdString()]["check_in"].textForm(),
                 QStringLiteral("08:40 AM"));
        QCOMPARE(after["existing_map"][firstId.toStdString()]["remarks"].textForm(),
                 QStringLiteral("=\"quoted\", with a comma"));
        // The whole staff's view of that day shows the same records.
        const JsonValue all = await(service_->fetchStaffAttendance(day, QStringLiteral("all")));
        QCOMPARE(all["existing_map"][firstId.toStdString()]["status"].textForm(),
                 QStringLiteral("late"));
    }

    void academicsSessionsAndClasses() {
        const JsonValue data = await(service_->fetchAcademics());
        VERIFY_SHAPE(listProblem(data["sessions"],
                                 {{"id", Shape::Integer},
                                  {"name", Shape::Text},
                                  {"start_date", Shape::Text},
                                  {"end_date", Shape::Text},
                                  {"is_current", Shape::Bool}},
                                 "sessions"));
        VERIFY_SHAPE(listProblem(data["classes"],
                                 {{"id", Shape::Integer},
                                  {"name", Shape::Text},
                                  {"sort_order", Shape::Integer},
                                  {"sections", Shape::List},
                                  {"subjects", Shape::List},
                                  {"capacity", Shape::Integer}},
                                 "classes"));
        // The flag is a boolean; findBy() sees it as the text "true".
        const auto current = findBy(data["sessions"], "is_current", QStringLiteral("true"));
        QVERIFY(current);
        // The current session may not be deleted, so the school is never left without one.
        VERIFY_REFUSED(service_->deleteAcademicSession((*current)["id"].integer()), 422);

        QVERIFY(await(service_->createAcademicSession(textBody({{"name", "2031-32"},
                                                                {"start_date", "2031-04-01"},
                                                                {"end_date", "2032-03-31"},
                                                                {"is_current", false}})))["message"]
                    .isText());
        // The end lies before the start: April 2033 against March 2032.
        VERIFY_REFUSED(service_->createAcademicSession(textBody({{"name", "2032-33"},
                                                                 {"start_date", "2033-04-01"},
                                                                 {"end_date", "2032-03-31"},
                                                                 {"is_current", false}})),
                       422);
        // The id is found by fetching the list again and looking for the name; it is needed for
        // the update, the activation and the deletion.
        const auto created = findBy(await(service_->fetchAcademics())["sessions"], "name",
                                    QStringLiteral("2031-32"));
        QVERIFY(created);
        const std::int64_t id = (*created)["id"].integer();
        QVERIFY(
            await(service_->updateAcademicSession(id, textBody({{"name", "2031-32"},
                                                                {"start_date", "2031-04-02"},
                                                                {"end_date", "2032-03-31"},
                                                                {"is_current", false}})))["message"]
                .isText());
        QVERIFY(await(service_->activateAcademicSession(id))["message"].isText());
        // Activating one session has to switch off the one before it. Two would be counted if the
        // old flag had stayed, none if the new one had not been set.
        int currents = 0;
        for (const JsonValue& s : await(service_->fetchAcademics())["sessions"].elements())
            currents += s["is_current"].isTrue() ? 1 : 0;
        QCOMPARE(currents, 1);
        // The order matters: the first session becomes current again before the new one is
        // deleted, because a current session cannot be deleted.
        await(service_->activateAcademicSession((*current)["id"].integer()));
        QVERIFY(await(service_->deleteAcademicSession(id))["message"].isText());
        VERIFY_REFUSED(service_->activateAcademicSession(id), 404);

        const JsonBody cls = textBody({{"name", "Class 13"},
                                       {"sections", JsonBody::array({"A"})},
                                       {"subjects", JsonBody::array({"Art"})},
                                       {"capacity", 40}});
        QVERIFY(await(service_->createSchoolClass(cls))["message"].isText());
        // The same body a second time is refused, since the class name is taken.
        VERIFY_REFUSED(service_->createSchoolClass(cls), 422);
        const auto made = findBy(await(service_->fetchAcademics())["classes"], "name",
                                 QStringLiteral("Class 13"));
        QVERIFY(made);
        // The update carries the whole class again, with a second section added, and not just the
        // member that changed.
        JsonBody changed = cls;
        changed["sections"] = JsonBody::array({"A", "B"});
        QVERIFY(await(service_->updateSchoolClass((*made)["id"].integer(), changed))["message"]
                    .isText());
        // Nobody is enrolled in the new class, so it may go; Class 1 has students and is refused
        // below.
        QVERIFY(await(service_->deleteSchoolClass((*made)["id"].integer()))["message"].isText());
        const auto withStudents =
            findBy(await(service_->fetchAcademics())["classes"], "name", QStringLiteral("Class 1"));
        VERIFY_REFUSED(service_->deleteSchoolClass((*withStudents)["id"].integer()), 422);
    }

    void studentsListAndSearch() {
        const JsonList all = await(service_->fetchStudents());
        QVERIFY(all.size() > 800);
        VERIFY_SHAPE(shapeProblem(all.front(),
                                  {{"id", Shape::Integer},
                                   {"admission_number", Shape::Text},
                                   {"full_name", Shape::Text},
                                   {"first_name", Shape::Text},
                                   {"last_name", Shape::Text},
                                   {"class_name", Shape::Text},
                                   {"section", Shape::Text},
                                   {"roll_number", Shape::TextOrNull},
                                   {"gender", Shape::TextOrNull},
                                   {"guardian_name", Shape::TextOrNull},
                                   {"guardian_phone", Shape::TextOrNull},
                                   {"status", Shape::Text}},
                                  "student"));
        // An admission number must find its own student and no one else, although the list has
        // more than 800.
        const QString admission = all.back()["admission_number"].textForm();
        const JsonList found = await(service_->fetchStudents(admission));
        QCOMPARE(found.size(), std::size_t(1));
        // The percent sign and the underscore are wildcards in an SQL LIKE pattern. They must be
        // searched for as plain characters, so the result is empty; as a pattern the text would
        // find anything that starts with 100 and goes on.
        QCOMPARE(await(service_->fetchStudents(QStringLiteral("100%_"))).size(), std::size_t(0));
        VERIFY_REFUSED(service_->createStudent(textBody({{"admission_number", "ADM-1"},
                                                         {"first_name", "Asha"},
                                                         {"class_name", "Class 42"},
                                                         {"section", "A"}})),
                       422);
        // An id that no student has gives 404, whereas a body the service cannot accept gives 422,
        // as for the unknown class above.
        VERIFY_REFUSED(service_->updateStudent(999999, textBody({{"first_name", "Asha"}})), 404);
        VERIFY_REFUSED(service_->deleteStudent(999999), 404);
    }

    void feeCounterCollectsAndKeepsHeads() {
        const JsonValue before = await(service_->fetchFeeCounter());
        VERIFY_SHAPE(listProblem(before["fee_heads"],
                                 {{"id", Shape::Integer},
                                  {"name", Shape::Text},
                                  {"category", Shape::TextOrNull},
                                  {"amount", Shape::Number}},
                                 "fee_heads"));
        VERIFY_SHAPE(listProblem(before["recent_payments"],
                                 {{"receipt_number", Shape::Text},
                                  {"student_name", Shape::Text},
                                  {"admission_number", Shape::TextOrNull},
                                  {"fee_head", Shape::Text},
                                  {"amount_paid", Shape::Number},
                                  {"payment_mode", Shape::Text},
                                  {"payment_date", Shape::Text}},
                                 "recent_payments"));
        QVERIFY(before["today_total"].isNumber());

        const std::int64_t student = await(service_->fetchStudents()).front()["id"].integer();
        // The student is named by id here. The half in the amount shows that fractions are kept,
        // and binary floating point holds it exactly.
        const JsonValue receipt = await(service_->collectFee(
            QStringLiteral("Tuition Fee"), QStringLiteral("UPI"), {}, student, 2500.5));
        QVERIFY(receipt["message"].isText());
        const JsonValue after = await(service_->fetchFeeCounter());
        // Compared with the total read earlier, because the day may already have payments: 1000
        // before would make 3500.5 now.
        QCOMPARE(after["today_total"].real(), before["today_total"].real() + 2500.5);
        // The newest payment stands first in the list.
        QCOMPARE(after["recent_payments"].at(0)["amount_paid"].real(), 2500.5);
        QVERIFY(after["recent_payments"].at(0)["receipt_number"].textForm() !=
                before["recent_payments"].at(0)["receipt_number"].textForm());
        // An amount of zero is refused, and so is an unknown student in the next call. Both give
        // 422, as the fault lies in the request's content and not in its address.
        VERIFY_REFUSED(service_->collectFee(QStringLiteral("Tuition Fee"), QStringLiteral("Cash"),
                                            {}, student, 0),
                       422);
        VERIFY_REFUSED(service_->collectFee(QStringLiteral("Tuition Fee"), QStringLiteral("Cash"),
                                            {}, 999999, 100),
                       422);

        QVERIFY(await(service_->createFeeHead(textBody(
            {{"name", "Sports Fee"}, {"amount", 600.0}, {"fee_type", "Annual"}})))["message"]
                    .isText());
        const auto head = findBy(await(service_->fetchFeeCounter())["fee_heads"], "name",
                                 QStringLiteral("Sports Fee"));
        QVERIFY(head);
        // The head is sent with "fee_type" but answered with "category"; the page has to read the
        // second name.
        QCOMPARE((*head)["category"].textForm(), QStringLiteral("Annual"));
        // The head is changed and then deleted, so the counter ends with the heads it began with.
        // The payment above stays, and the day's total with it.
        QVERIFY(await(service_->updateFeeHead(
            (*head)["id"].integer(),
            textBody({{"name", "Sports Fee"}, {"amount", 650.0}, {"fee_type", "Term"}})))["message"]
                    .isText());
        QVERIFY(await(service_->deleteFeeHead((*head)["id"].integer()))["message"].isText());
        VERIFY_REFUSED(service_->deleteFeeHead((*head)["id"].integer()), 404);
    }

    void noticesPublishPinEditAndBin() {
        const JsonValue list = await(service_->fetchNotices());
        VERIFY_SHAPE(listProblem(list,
                                 {{"id", Shape::Integer},
                                  {"title", Shape::Text},
                                  {"content", Shape::Text},
                                  {"notice_type", Shape::Text},
                                  {"target_audience", Shape::Text},
                                  {"publish_date", Shape::Text},
                                  {"is_pinned", Shape::Bool}},
                                 "notices"));
        QVERIFY(findBy(list, "notice_type", QStringLiteral("Circular")));
        // The service sets the publish date itself. The days noted around the call are accepted,
        // so that a run over midnight does not fail for comparing with a single day.
        const test::DaysAround days = test::daysAround([&] {
            await(service_->createNotice(QStringLiteral("Bring your library cards."),
                                         QStringLiteral("General"), QStringLiteral("Students"),
                                         QStringLiteral("Library week")));
        });
        const auto made =
            findBy(await(service_->fetchNotices()), "title", QStringLiteral("Library week"));
        QVERIFY(made);
        QVERIFY(days.contains(QDate::fromString((*made)["publish_date"].textForm(), Qt::ISODate)));
        const std::int64_t id = (*made)["id"].integer();
        // The call turns the pin over and does not set it: from a new, unpinned notice one call
        // leads to pinned, and a second would undo it.
        await(service_->togglePinNotice(id));
        QVERIFY(findBy(await(service_->fetchNotices()), "id", QString::number(id))
                    ->
                    operator[]("is_pinned")
                    .isTrue());
        // The title changes here, so from now on the notice is found by its id or by the new
        // title.
        await(service_->updateNotice(id, textBody({{"title", "Library week 2"},
                                                   {"content", "Bring your cards."},
                                                   {"target_audience", "All"},
                                                   {"notice_type", "Event"}})));
        QVERIFY(findBy(await(service_->fetchNotices()), "title", QStringLiteral("Library week 2")));
        VERIFY_REFUSED(service_->updateNotice(id, textBody({{"title", ""}, {"content", "x"}})),
                       422);
        // Deleting moves the notice: it leaves the list and appears in the recycle bin under the
        // same id.
        await(service_->deleteNotice(id));
        QVERIFY(!findBy(await(service_->fetchNotices()), "id", QString::number(id)));
        QVERIFY(findBy(await(service_->fetchRecycleBin())["notices"], "id", QString::number(id)));
        // A notice in the bin counts as not found for the ordinary calls.
        VERIFY_REFUSED(service_->togglePinNotice(id), 404);
    }

    void staffDirectoryKeepsPasswordsOut() {
        const JsonValue staff = await(service_->fetchStaff());
        VERIFY_SHAPE(listProblem(staff,
                                 {{"id", Shape::Integer},
                                  {"name", Shape::Text},
                                  {"email", Shape::Text},
                                  {"phone", Shape::TextOrNull},
                                  {"user_type", Shape::Text},
                                  {"department", Shape::TextOrNull},
                                  {"is_active", Shape::Bool},
                                  {"qualification", Shape::TextOrNull},
                                  {"basic_salary", Shape::Number}},
                                 "staff"));
        // Checks that the members are missing altogether; an empty or masked password would fail
        // too.
        for (const JsonValue& member : staff.elements()) {
            QVERIFY(!member.contains("password"));
            QVERIFY(!member.contains("password_hash"));
        }
        QVERIFY(findBy(staff, "user_type", QStringLiteral("principal")));
        // The demo data must hold at least one inactive account, so that the page has both states
        // to show.
        QVERIFY(findBy(staff, "is_active", QStringLiteral("false")));

        const JsonBody body = textBody({{"name", "Leela Rao"},
                                        {"email", "leela.rao@brookfield.school"},
                                        {"phone", "9845000001"},
                                        {"user_type", "librarian"},
                                        {"department", "Library"},
                                        {"qualification", "M.Lib."},
                                        {"basic_salary", 30000.0},
                                        {"password", "Crew#4471"}});
        QVERIFY(await(service_->createStaff(body))["message"].isText());
        // The e-mail address is already in use.
        VERIFY_REFUSED(service_->createStaff(body), 422);
        // The address is changed as well, so that the refusal can only be due to the password,
        // which has five characters.
        JsonBody shortPassword = body;
        shortPassword["email"] = "another@brookfield.school";
        shortPassword["password"] = "12345";
        VERIFY_REFUSED(service_->createStaff(shortPassword), 422);

        const auto member = findBy(await(service_->fetchStaff()), "email",
                                   QStringLiteral("leela.rao@brookfield.school"));
        QVERIFY(member);
        const std::int64_t id = (*member)["id"].integer();
        auto staffClient = newClient();
        // Signs in with capitals in the address, although it was stored in small letters. The
        // separate client holds a session of its own, which is needed further down.
        await(staffClient->login(QStringLiteral("Leela.Rao@brookfield.school"),
                                 QStringLiteral("Crew#4471"), false));
        QVERIFY(staffClient->token().has_value());

        // Neither the e-mail nor a password is sent. The address checked afterwards must have
        // survived the update.
        QVERIFY(await(service_->updateStaff(id, textBody({{"name", "Leela Rao"},
                                                          {"phone", "9845000002"},
                                                          {"user_type", "teacher"},
                                                          {"department", "Languages"},
                                                          {"qualification", "M.A."},
                                                          {"basic_salary", 31000.0}})))["message"]
                    .isText());
        const auto updated = findBy(await(service_->fetchStaff()), "id", QString::number(id));
        QCOMPARE((*updated)["department"].textForm(), QStringLiteral("Languages"));
        QCOMPARE((*updated)["email"].textForm(), QStringLiteral("leela.rao@brookfield.school"));

        // Deactivating signs the account out and refuses new sign-ins.
        QVERIFY(await(service_->toggleStaffStatus(id))["message"].isText());
        // The token that client already holds stops working at once, with 401. A new sign-in is
        // refused with 422, the same status as for a wrong password.
        VERIFY_REFUSED(staffClient->fetchStaff(), 401);
        VERIFY_REFUSED(newClient()->login(QStringLiteral("leela.rao@brookfield.school"),
                                          QStringLiteral("Crew#4471"), false),
                       422);
        // The same call switches the account on again, and then it is deleted; the record must be
        // in the recycle bin afterwards, not erased.
        QVERIFY(await(service_->toggleStaffStatus(id))["message"].isText());
        QVERIFY(await(service_->deleteStaff(id))["message"].isText());
        VERIFY_REFUSED(service_->deleteStaff(id), 404);
        QVERIFY(findBy(await(service_->fetchRecycleBin())["staff"], "id", QString::number(id)));
    }

    void financeMetricsFollowTheVouchers() {
        const JsonValue before = await(service_->fetchFinance());
        VERIFY_SHAPE(shapeProblem(before["metrics"],
                                  {{"total_inflow", Shape::Number},
                                   {"total_outflow", Shape::Number},
                                   {"net_profit", Shape::Number}},
                                  "metrics"));
        // Used for both lists. An amount may be a number or a text, and the client has to read
        // either.
        const Members voucher{{"id", Shape::Integer},          {"title", Shape::Text},
                              {"category", Shape::TextOrNull}, {"amount", Shape::NumberOrText},
                              {"entry_date", Shape::Text},     {"payment_method", Shape::Text}};
        VERIFY_SHAPE(listProblem(before["incomes"], voucher, "incomes"));
        VERIFY_SHAPE(listProblem(before["expenses"], voucher, "expenses"));
        // At least one income must really have its amount as text, or the second form would never
        // be met.
        bool textAmount = false;
        for (const JsonValue& v : before["incomes"].elements())
            textAmount = textAmount || v["amount"].isText();
        QVERIFY(textAmount);
        // The demo school runs at a loss, so the page has a negative figure to show.
        QVERIFY(before["metrics"]["net_profit"].real() < 0);

        // The same voucher is booked once as income and once as expense. The inflow rises by
        // 15000, while the profit stays the same, as 15000 is added and taken away again.
        const JsonBody body = textBody({{"title", "Book fair stall"},
                                        {"category", "Events"},
                                        {"amount", 15000.0},
                                        {"entry_date", today().toStdString()},
                                        {"payment_method", "UPI"}});
        QVERIFY(await(service_->createIncome(body))["message"].isText());
        QVERIFY(await(service_->createExpense(body))["message"].isText());
        // Only the amount differs from the accepted voucher, so the negative sign must be the
        // reason for the refusal.
        JsonBody bad = body;
        bad["amount"] = -5.0;
        VERIFY_REFUSED(service_->createIncome(bad), 422);
        const JsonValue after = await(service_->fetchFinance());
        QCOMPARE(after["metrics"]["total_inflow"].real(),
                 before["metrics"]["total_inflow"].real() + 15000.0);
        QCOMPARE(after["metrics"]["net_profit"].real(), before["metrics"]["net_profit"].real());
        // The newest voucher stands first in each list, so these are the two just made.
        const std::int64_t income = after["incomes"].at(0)["id"].integer();
        const std::int64_t expense = after["expenses"].at(0)["id"].integer();
        QVERIFY(await(service_->deleteIncome(income))["message"].isText());
        QVERIFY(await(service_->deleteExpense(expense))["message"].isText());
        VERIFY_REFUSED(service_->deleteIncome(income), 404);
        // With the vouchers gone the inflow is back at its first value: the figures are worked out
        // from the vouchers that remain.
        QCOMPARE(await(service_->fetchFinance())["metrics"]["total_inflow"].real(),
                 before["metrics"]["total_inflow"].real());
    }

    void examinationsCheckMarksAndDates() {
        // Read as plain JSON for the shape check; the named call follows and must give its list
        // under the same key.
        const JsonValue data = dataOf(await(service_->get(QStringLiteral("/school/examinations"))));
        VERIFY_SHAPE(listProblem(data["exams"],
                                 {{"id", Shape::Integer},
                                  {"name", Shape::Text},
                                  {"class_name", Shape::Text},
                                  {"start_date", Shape::Text},
                                  {"end_date", Shape::TextOrNull},
                                  {"max_marks", Shape::Integer},
                                  {"passing_marks", Shape::Integer},
                                  {"status", Shape::Text}},
                                 "exams"));
        QVERIFY(findBy(data["exams"], "class_name", QString()));
        QVERIFY(await(service_->fetchExaminations())["exams"].isArray());
        // This body is reused for each step below, and every wrong value is put right before the
        // next one is tried, so that each refusal has a single cause.
        JsonBody body = textBody({{"name", "Unit Test 3"},
                                  {"class_name", "Class 4"},
                                  {"start_date", "2031-01-10"},
                                  {"end_date", "2031-01-12"},
                                  {"max_marks", 50},
                                  {"passing_marks", 17},
                                  {"status", "Scheduled"}});
        QVERIFY(await(service_->createExam(body))["message"].isText());
        const auto made = findBy(await(service_->fetchExaminations())["exams"], "name",
                                 QStringLiteral("Unit Test 3"));
        QVERIFY(made);
        // A pass mark of 60 cannot be reached with at most 50 marks.
        body["passing_marks"] = 60;
        VERIFY_REFUSED(service_->updateExam((*made)["id"].integer(), body), 422);
        body["passing_marks"] = 20;
        // The end on 1 January lies before the start on the 10th; the pass mark of 20 is valid
        // again.
        body["end_date"] = "2031-01-01";
        VERIFY_REFUSED(service_->createExam(body), 422);
        body["end_date"] = "2031-01-13";
        QVERIFY(await(service_->updateExam((*made)["id"].integer(), body))["message"].isText());
        QVERIFY(await(service_->deleteExam((*made)["id"].integer()))["message"].isText());
        VERIFY_REFUSED(service_->deleteExam((*made)["id"].integer()), 404);
    }

    void leavesApproveOnlyPending() {
        const JsonValue data = await(service_->fetchLeaves());
        VERIFY_SHAPE(listProblem(data["leaves"],
                                 {{"id", Shape::Integer},
                                  {"applicant_name", Shape::Text},
                                  {"leave_type", Shape::Text},
                                  {"start_date", Shape::Text},
                                  {"end_date", Shape::Text},
                                  {"reason", Shape::Text},
                                  {"status", Shape::Text}},
                                 "leaves"));
        // The comparison is exact, so "Pending" and "pending" must both occur, and "On Hold" as
        // well, a status that is none of the usual three. The page has to cope with all of them.
        for (const char* status : {"Approved", "Rejected", "Pending", "pending", "On Hold"})
            QVERIFY2(findBy(data["leaves"], "status", QString::fromLatin1(status)), status);

        const JsonBody staffLeave = textBody({{"user_id", firstStaffId()},
                                              {"leave_type", "Casual Leave"},
                                              {"start_date", "2031-02-01"},
                                              {"end_date", "2031-02-02"},
                                              {"reason", "Family function"}});
        QVERIFY(await(service_->createStaffLeave(staffLeave))["message"].isText());
        const std::int64_t student = await(service_->fetchStudents()).front()["id"].integer();
        // Made from the staff request, with the applicant exchanged: student_id takes the place of
        // user_id.
        JsonBody studentLeave = staffLeave;
        studentLeave.erase("user_id");
        studentLeave["student_id"] = student;
        QVERIFY(await(service_->createStudentLeave(studentLeave))["message"].isText());
        studentLeave["reason"] = "";
        VERIFY_REFUSED(service_->createStudentLeave(studentLeave), 422);

        // The list is fetched after both requests and has the newest first: the student's leave is
        // at 0, the staff member's at 1.
        const JsonValue leaves = await(service_->fetchLeaves())["leaves"];
        const std::int64_t newest = leaves.at(0)["id"].integer();
        const std::int64_t older = leaves.at(1)["id"].integer();
        await(service_->approveLeave(newest));
        await(service_->rejectLeave(older));
        // A leave is decided once. Neither the approved one nor the rejected one can be decided a
        // second time, and both calls give 422, not 404, as the leaves still exist.
        VERIFY_REFUSED(service_->approveLeave(newest), 422);
        VERIFY_REFUSED(service_->rejectLeave(older), 422);
        const JsonValue decided = await(service_->fetchLeaves())["leaves"];
        QCOMPARE(findBy(decided, "id", QString::number(newest))->operator[]("status").textForm(),
                 QStringLiteral("Approved"));
        QCOMPARE(findBy(decided, "id", QString::number(older))->operator[]("status").textForm(),
                 QStringLiteral("Rejected"));
        // Both leaves are removed, so the list is as the demo data had it.
        await(service_->deleteLeave(newest));
        await(service_->deleteLeave(older));
        VERIFY_REFUSED(service_->deleteLeave(older), 404);
    }

    void libraryCataloguesAndTakesBooksBack() {
        const JsonValue data = await(service_->fetchLibrary());
        VERIFY_SHAPE(listProblem(data["books"],
                                 {{"id", Shape::Integer},
                                  {"accession_number", Shape::Text},
                                  {"title", Shape::Text},
                                  {"author", Shape::Text},
                                  {"category", Shape::TextOrNull},
                                  {"copies_total", Shape::Integer},
                                  {"copies_available", Shape::Integer}},
                                 "books"));
        VERIFY_SHAPE(listProblem(data["issues"],
                                 {{"id", Shape::Integer},
                                  {"book_title", Shape::Text},
                                  {"student_name", Shape::Text},
                                  {"issue_date", Shape::Text},
                                  {"due_date", Shape::Text},
                                  {"status", Shape::Text}},
                                 "issues"));
        QVERIFY(findBy(data["issues"], "status", QStringLiteral("Returned")));
        QVERIFY(findBy(data["issues"], "status", QStringLiteral("Overdue")));
        // An overdue book has not come back yet, so it can still be returned.
        const auto open = findBy(data["issues"], "status", QStringLiteral("Overdue"));
        const QString title = (*open)["book_title"].textForm();
        // The number of copies is read before the return, from the book with the title of the
        // issue, as the issue itself names no book id in the members checked here.
        const std::int64_t availableBefore =
            findBy(data["books"], "title", title)->operator[]("copies_available").integer();
        QVERIFY(await(service_->returnBookIssue((*open)["id"].integer()))["message"].isText());
        // The second return is refused, and the count below must have risen by one only.
        VERIFY_REFUSED(service_->returnBookIssue((*open)["id"].integer()), 422);
        const JsonValue after = await(service_->fetchLibrary());
        QCOMPARE(findBy(after["books"], "title", title)->operator[]("copies_available").integer(),
                 availableBefore + 1);

        JsonBody book = textBody({{"accession_number", "BK-42"},
                                  {"title", "Siddhartha"},
                                  {"author", "Hermann Hesse"},
                                  {"category", "Classics"},
                                  {"copies_total", 3},
                                  {"copies_available", 3},
                                  {"status", "Available"}});
        QVERIFY(await(service_->createBook(book))["message"].isText());
        // The accession number identifies a book and may not be used twice.
        VERIFY_REFUSED(service_->createBook(book), 422);
        const auto made = findBy(await(service_->fetchLibrary())["books"], "accession_number",
                                 QStringLiteral("BK-42"));
        // Four copies available out of three is impossible and refused. Once the total is four as
        // well, the same update is accepted.
        book["copies_available"] = 4;
        VERIFY_REFUSED(service_->updateBook((*made)["id"].integer(), book), 422);
        book["copies_total"] = 4;
        QVERIFY(await(service_->updateBook((*made)["id"].integer(), book))["message"].isText());
        QVERIFY(await(service_->deleteBook((*made)["id"].integer()))["message"].isText());
        VERIFY_REFUSED(service_->deleteBook((*made)["id"].integer()), 404);
    }

    void salariesRecordAndDelete() {
        const JsonValue data = await(service_->fetchSalaries());
        VERIFY_SHAPE(listProblem(data["payments"],
                                 {{"id", Shape::Integer},
                                  {"staff_name", Shape::Text},
                                  {"month", Shape::Text},
                                  {"amount", Shape::Number},
                                  {"payment_mode", Shape::Text},
                                  {"payment_date", Shape::Text}},
                                 "payments"));
        // The month is given as year and month, "2031-01"; a month's name is refused further down.
        JsonBody body = textBody({{"user_id", firstStaffId()},
                                  {"month", "2031-01"},
                                  {"payment_type", "full"},
                                  {"amount", 25000.0},
                                  {"payment_mode", "Bank Transfer"},
                                  {"payment_date", "2031-02-01"}});
        QVERIFY(await(service_->createSalaryPayment(body))["message"].isText());
        // Taken from the top of the list, where the newest payment stands; comparing the month
        // confirms that it is the one just made.
        const JsonValue newest = await(service_->fetchSalaries())["payments"].at(0);
        QCOMPARE(newest["month"].textForm(), QStringLiteral("2031-01"));
        body["month"] = "January";
        VERIFY_REFUSED(service_->createSalaryPayment(body), 422);
        QVERIFY(await(service_->deleteSalaryPayment(newest["id"].integer()))["message"].isText());
        VERIFY_REFUSED(service_->deleteSalaryPayment(newest["id"].integer()), 404);
    }

    void settingsUpdateTheSchoolEverywhere() {
        const JsonValue school = (await(service_->fetchSettings()))["school"];
        VERIFY_SHAPE(shapeProblem(school,
                                  {{"name", Shape::Text},
                                   {"email", Shape::TextOrNull},
                                   {"phone", Shape::TextOrNull},
                                   {"address", Shape::TextOrNull},
                                   {"city", Shape::TextOrNull},
                                   {"state", Shape::TextOrNull},
                                   {"pincode", Shape::NumberOrText},
                                   {"affiliation_number", Shape::TextOrNull},
                                   {"udise_code", Shape::TextOrNull},
                                   {"principal_name", Shape::TextOrNull}},
                                  "school"));
        // The shape allows a number or a text, but the demo data must hold a number, so that the
        // conversion below has something to convert.
        QVERIFY(school["pincode"].isNumber());
        // Every member is sent back as text, as from a form's fields, so that only the name
        // differs from what is stored.
        JsonBody body = JsonBody::object();
        for (const auto& [key, value] : school.members())
            body[std::string(key)] = value.textForm().toStdString();
        body["name"] = "Brookfield International School, Koramangala";
        await(service_->updateSettings(body));
        // The dashboard has to show the new name too, without the client signing in again.
        QCOMPARE(await(service_->fetchDashboard()).school->name,
                 QStringLiteral("Brookfield International School, Koramangala"));
        // The code went in as text and must read the same as before.
        QCOMPARE(await(service_->fetchSettings())["school"]["pincode"].textForm(),
                 QStringLiteral("560034"));
        body["name"] = "";
        VERIFY_REFUSED(service_->updateSettings(body), 422);
        // Puts the first name back, because the school's name is part of the data that other tests
        // compare.
        body["name"] = "Brookfield International School";
        await(service_->updateSettings(body));
    }

    void backupsAreRealFilesAndOnlyPlainNamesGo() {
        QVERIFY(await(service_->fetchBackup()).isArray());
        await(service_->generateBackup());
        const JsonValue list = await(service_->fetchBackup());
        VERIFY_SHAPE(listProblem(list,
                                 {{"filename", Shape::Text},
                                  {"size_human", Shape::Text},
                                  {"size", Shape::Integer},
                                  {"created_at", Shape::Text}},
                                 "backups"));
        // The list must hold the new backup first; its name is used for the file and for the
        // deletion.
        const QString name = list.at(0)["filename"].textForm();
        // The service runs on this machine, so the test can look into its data folder and compare
        // the real file's size with the one reported.
        const QFileInfo file(
            QDir(devservice_->dataDir()).filePath(QStringLiteral("backups/") + name));
        QVERIFY(file.isFile());
        QCOMPARE(file.size(), qint64(list.at(0)["size"].integer()));

        // A name that leads out of the folder, begins with a dot or holds a question mark is
        // refused with 422. A plain name without a file behind it gives 404, which tells the two
        // cases apart.
        VERIFY_REFUSED(service_->deleteBackup(QStringLiteral("../campusline.sqlite")), 422);
        VERIFY_REFUSED(service_->deleteBackup(QStringLiteral(".hidden")), 422);
        VERIFY_REFUSED(service_->deleteBackup(QStringLiteral("a?b")), 422);
        VERIFY_REFUSED(service_->deleteBackup(QStringLiteral("missing.sqlite")), 404);
        // The database named in the first of those calls must still be there.
        QVERIFY(
            QFileInfo(QDir(devservice_->dataDir()).filePath(QStringLiteral("campusline.sqlite")))
                .isFile());
        // After the deletion the file is gone from the disk, not just from the list, and no other
        // backup is left.
        await(service_->deleteBackup(name));
        QVERIFY(!QFile::exists(file.filePath()));
        QCOMPARE(await(service_->fetchBackup()).size(), std::size_t(0));
    }

    void transferCertificatesGetTheirNumber() {
        const JsonValue data = await(service_->fetchTransferCertificates());
        const Members certificate{
            {"tc_number", Shape::Text},        {"student_name", Shape::Text},
            {"admission_number", Shape::Text}, {"class_leaving", Shape::Text},
            {"issue_date", Shape::Text},       {"reason_for_leaving", Shape::Text}};
        VERIFY_SHAPE(listProblem(data["certificates"], certificate, "certificates"));
        const JsonValue student = await(service_->fetchStudents()).front();
        // No certificate number is sent: the service gives one itself, and the test looks only for
        // its "TC-" beginning.
        JsonBody body =
            textBody({{"admission_number", student["admission_number"].textForm().toStdString()},
                      {"student_name", student["full_name"].textForm().toStdString()},
                      {"class_leaving", student["class_name"].textForm().toStdString()},
                      {"issue_date", today().toStdString()},
                      {"reason_for_leaving", "Parent transfer / Higher studies"}});
        QVERIFY(await(service_->createTransferCertificate(body))["message"].isText());
        const JsonValue newest = await(service_->fetchTransferCertificates())["certificates"].at(0);
        QVERIFY(newest["tc_number"].textForm().startsWith(QStringLiteral("TC-")));
        QCOMPARE(newest["admission_number"].textForm(), student["admission_number"].textForm());
        // A certificate can be issued only for an admission number that belongs to a student.
        body["admission_number"] = "NO-SUCH-1";
        VERIFY_REFUSED(service_->createTransferCertificate(body), 422);
        VERIFY_REFUSED(service_->createTransferCertificate(textBody({{"admission_number", ""},
                                                                     {"student_name", ""},
                                                                     {"class_leaving", ""},
                                                                     {"issue_date", ""},
                                                                     {"reason_for_leaving", ""}})),
                       422);
    }

    void recycleBinRestoresErasesAndEmpties() {
        // This copy is not updated by the calls below; the ids for restoring and erasing are taken
        // from it.
        const JsonValue bin = await(service_->fetchRecycleBin());
        VERIFY_SHAPE(listProblem(
            bin["students"],
            {{"id", Shape::Integer}, {"full_name", Shape::Text}, {"deleted_at", Shape::Text}},
            "students"));
        VERIFY_SHAPE(listProblem(
            bin["staff"],
            {{"id", Shape::Integer}, {"name", Shape::Text}, {"deleted_at", Shape::Text}}, "staff"));
        VERIFY_SHAPE(listProblem(
            bin["notices"],
            {{"id", Shape::Integer}, {"title", Shape::Text}, {"deleted_at", Shape::Text}},
            "notices"));
        // The type is known only from the list in which a record stands, so the caller has to keep
        // it along with the id: both are needed to restore or erase.
        for (const auto& [type, records] : bin.members()) {
            for (const JsonValue& record : records.elements())
                QVERIFY2(!record.contains("type"), "binned records carry no type");
        }

        const JsonValue student = bin["students"].at(0);
        await(service_->restoreRecycleBinItem(QStringLiteral("students"), student["id"].integer()));
        QCOMPARE(await(service_->fetchStudents(student["full_name"].textForm())).empty(), false);
        // The record has left the bin, so restoring it again finds nothing.
        VERIFY_REFUSED(
            service_->restoreRecycleBinItem(QStringLiteral("students"), student["id"].integer()),
            404);
        // An unknown type is answered like an unknown record, with 404.
        VERIFY_REFUSED(service_->restoreRecycleBinItem(QStringLiteral("widgets"), 1), 404);

        const std::int64_t staffId = bin["staff"].at(0)["id"].integer();
        // Erases the record for good; unlike a restore, it does not bring the member back to the
        // directory.
        await(service_->forceDeleteRecycleBinItem(QStringLiteral("staff"), staffId));
        VERIFY_REFUSED(service_->forceDeleteRecycleBinItem(QStringLiteral("staff"), staffId), 404);

        await(service_->emptyRecycleBin());
        const JsonValue emptied = await(service_->fetchRecycleBin());
        // An empty bin still has its three lists, each of them empty, so the page can read them
        // without asking whether they are there.
        for (const char* type : {"students", "staff", "notices"}) {
            QVERIFY(emptied[type].isArray());
            QCOMPARE(emptied[type].size(), std::size_t(0));
        }
    }

    // Qt Test calls this even when initTestCase() failed, and then there may be no client or no
    // token; both are checked before signing out. The process is still running at this point, as
    // it ends only with the test object.
    void cleanupTestCase() {
        if (service_ && service_->token())
            await(service_->logout());
    }
};

// No widgets are used here, so the application is made without a graphical part and the test needs
// no display.
QTEST_GUILESS_MAIN(DevserviceContractTest)
#include "tst_devservice_contract.moc"

// The staff register dialog against the fake service: the rows it builds from "staff" and
// "existing_map", the five statuses, "Default Hours", the exact records it sends, the load guard
// and marking from the keyboard.

#include "attendance_harness.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_badge.h"
#include "layout_checks.h"
#include "pages/attendance/attendance_date_chip.h"
#include "pages/attendance/staff_attendance_register_modal.h"
#include "test_env.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrlQuery>

using namespace erp;
using erp::test::FakeResponse;
using namespace std::chrono_literals;

namespace {

// Loading and saving share this path, so the tests tell the two apart by method: GET brings the
// register and POST sends it.
const QString kStaff = QStringLiteral("/school/staff-attendance");
// A fixed day keeps the expected subtitle, query and request body the same whenever the tests run.
const QDate kDay(2025, 3, 7);
using Field = StaffAttendanceRegisterModal::Field;

// Six entries that become five rows, because the plain string is no staff object. Each row covers
// one case: id 5 has neither metadata nor a saved record, 6 has an employee code and a null
// check-out, 7 has only a staff_id, 8 has an unlisted status and a check-in of two blanks, and 9
// has text where metadata should be an object and no name. The map is keyed by the id as text, so
// "6" belongs to id 6.
const QByteArray kRoster = R"({"data":{
 "staff":[
  {"id":5,"name":"anita rao","user_type":"teacher"},
  {"id":6,"name":"K","metadata":{"employee_code":"T-0006","department":"Science: Senior"}},
  {"id":7,"name":"Vikram Sethi","metadata":{"staff_id":"S-7","department":"R&D/Labs"}},
  {"id":8,"name":"Leela Menon","metadata":{"employee_code":"T-0008","department":"Office"}},
  {"id":9,"metadata":"none"},
  "skipped"],
 "existing_map":{
  "6":{"status":"late","check_in":"08:45 AM","check_out":null,"remarks":"Traffic"},
  "7":{"status":"leave","remarks":"Approved leave"},
  "8":{"status":"on_duty","check_in":"  ","check_out":"04:00 PM"},
  "9":{"status":"half_day"}},
 "existing_register":{"present_count":1,"absent_count":0}}})";

// The null "existing_register" stands for a day without a saved register, which the badge shows as
// "Register Ready" instead of "Saved Register". A single member also makes this answer easy to
// tell from the five rows of kRoster.
const QByteArray kSmallRoster =
    R"({"data":{"staff":[{"id":21,"name":"Ira Sen"}],"existing_map":{},"existing_register":null}})";

using Harness = RegisterHarness<StaffAttendanceRegisterModal>;

// Builds the dialog through the harness with two fixed departments. Opening starts the first load,
// so the fake GET answer has to be registered before this call, and a test waits with waitLoaded()
// before it reads or edits rows.
void openRegister(Harness& harness, const QString& scope = QStringLiteral("all"),
                  QDate day = kDay) {
    harness.open([&](QWidget* host, ErpApiService& api) {
        return new StaffAttendanceRegisterModal(
            host, api, {QStringLiteral("Science: Senior"), QStringLiteral("R&D/Labs")}, scope, day);
    });
}

// QUrlQuery leaves a plus sign as it is, while a form-style query uses it for a space. Turning it
// into %20 first makes both spellings decode alike; a real plus, sent as %2B, is not touched by
// the replacement.
QUrlQuery queryOf(const erp::test::FakeRequest& request) {
    return QUrlQuery(QString::fromUtf8(request.query).replace(u'+', QStringLiteral("%20")));
}

// The query is split into pairs before the value is decoded, so an ampersand sent as %26 stays
// inside its value: R%26D%2FLabs comes back as R&D/Labs instead of being cut after the R.
QString queryValue(const erp::test::FakeRequest& request, const QString& key) {
    return queryOf(request).queryItemValue(key, QUrl::FullyDecoded);
}

// Collects the counter labels by object name, in the order findChildren() meets them. The tests
// compare whole lists, so order and number matter as well as the texts. findChildren() also
// returns hidden labels, so a counter missing from the list does not exist under that name at all.
QStringList counters(const Harness& harness) {
    QStringList texts;
    for (QLabel* counter : harness.modal->findChildren<QLabel*>(QStringLiteral("registerCounter")))
        texts.append(counter->text());
    return texts;
}

} // namespace

// Every test builds its own harness with its own fake service, so no rows, answers or request logs
// pass from one test to the next. The usual path is to register the answers, open the dialog, wait
// for the load, act through the model or the widgets, and then read the model, the labels or the
// recorded requests.
class TestStaffAttendanceRegister : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this slot once, before the first test.
    void initTestCase() { initializeApplication(); }

    void rowsFollowTheAnswer_data();
    void rowsFollowTheAnswer();
    void defaultHoursFillOnlyEmptyTimesOfWorkingRows();
    void anEmptyMapSentAsAListIsNoSavedRecord();
    void closingAsksWhenChanged_data();
    void closingAsksWhenChanged();
    void markAllCoversHiddenRowsAndKeepsTimes();
    void saveSendsOneTrimmedRecordPerRow();
    void countersShowWhatTheyCount();
    void scopeAndDateReloadAndALateAnswerIsDropped();
    void failedLoadKeepsSaveOff_data();
    void failedLoadKeepsSaveOff();
    void saveFailureKeepsTheEdits();
    void keyboardMarksFiveStatuses();
    void screenshots();
};

// One data row for each row of kRoster. The "fields" list holds check-in, check-out and remarks in
// the model's own field order. The initials are the first two letters of the name in capitals, so
// "anita rao" gives AN and not AR, and a name of one letter gives just that letter.
void TestStaffAttendanceRegister::rowsFollowTheAnswer_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("initials");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("fields");
    // Without an employee code the detail falls back to the id padded to three digits, so 5
    // becomes EMP-005, and a missing department becomes Academics. Without a saved record the
    // status starts as present.
    QTest::newRow("no metadata, no record") << 0 << "anita rao"
                                            << "EMP-005 • Academics"
                                            << "AN"
                                            << "present" << QStringList{"", "", ""};
    QTest::newRow("employee code, saved times") << 1 << "K"
                                                << "T-0006 • Science: Senior"
                                                << "K"
                                                << "late" << QStringList{"08:45 AM", "", "Traffic"};
    // The staff_id is shown when there is no employee_code.
    QTest::newRow("staff id, on leave") << 2 << "Vikram Sethi"
                                        << "S-7 • R&D/Labs"
                                        << "VI"
                                        << "leave" << QStringList{"", "", "Approved leave"};
    // The status is not one of the five, yet the model must hold it unchanged so that a later save
    // does not alter it. The two blanks of the check-in are also kept on loading; they are trimmed
    // only when saving.
    QTest::newRow("unknown code kept") << 3 << "Leela Menon"
                                       << "T-0008 • Office"
                                       << "LE"
                                       << "on_duty" << QStringList{"  ", "04:00 PM", ""};
    // Metadata that is text counts as no metadata, so this row takes the same defaults as the
    // first one, and the missing name becomes "Staff".
    QTest::newRow("no name") << 4 << "Staff"
                             << "EMP-009 • Academics"
                             << "ST"
                             << "half_day" << QStringList{"", "", ""};
}

// Opens the whole roster again for each data row and checks one line of it: first the display
// columns, then the status toggles and the fields, and last the parts of the dialog that do not
// depend on the row.
void TestStaffAttendanceRegister::rowsFollowTheAnswer() {
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, detail);
    QFETCH(QString, initials);
    QFETCH(QString, status);
    QFETCH(QStringList, fields);
    Harness harness;
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    openRegister(harness);
    harness.waitLoaded();
    AttendanceRosterModel* model = harness.model();
    // Five and not six: the text entry at the end of "staff" is passed over without failing the
    // load.
    QCOMPARE(model->rosterSize(), 5);
    // The first column numbers the rows from 1, while the model's rows start at 0.
    QCOMPARE(model->index(row, 0).data().toString(), QString::number(row + 1));
    QCOMPARE(model->index(row, 1).data().toString(), name);
    QCOMPARE(model->index(row, 1).data(AttendanceRosterModel::DetailRole).toString(), detail);
    QCOMPARE(model->index(row, 1).data(AttendanceRosterModel::AvatarRole).toString(), initials);
    QCOMPARE(model->status(row), status);
    // Exactly the toggle whose code equals the status is selected. For on_duty no code matches, so
    // all five have to be off, which a check of the matching toggle alone would miss.
    for (int toggle = 0; toggle < 5; ++toggle)
        QCOMPARE(model->index(row, model->toggleColumn(toggle))
                     .data(AttendanceRosterModel::SelectedRole)
                     .toBool(),
                 model->statuses()[toggle].code == status);
    for (int field = 0; field < 3; ++field)
        QCOMPARE(model->field(row, field), fields[field]);
    // The 5 is the number of rows. The answer's own present_count is 1, so a badge built from that
    // number would fail here.
    QCOMPARE(harness.modal->registerBadge()->text(), QStringLiteral("Saved Register (5 Staff)"));
    QCOMPARE(harness.modal->registerBadge()->tone(), ErpTone::Success);
    QCOMPARE(harness.modal->subtitleLabel()->text(), QStringLiteral("Scope: All Staff & Teachers") +
                                                         QStringLiteral("  •  Date: 2025-03-07"));
    // Toggles count from 0, so toggle 2 of row 1 is Half Day for K. The name carries the person
    // too, because the status alone would read the same on every row.
    QCOMPARE(harness.toggleName(1, 2), QStringLiteral("K – Half Day"));
    QCOMPARE(queryValue(harness.sent("GET", kStaff).last(), QStringLiteral("date")),
             QStringLiteral("2025-03-07"));
}

// An empty list in place of the map is read as a map without entries, and the member starts as
// present. The leniency ends there: a list with entries fails the load, as
// failedLoadKeepsSaveOff() checks.
void TestStaffAttendanceRegister::anEmptyMapSentAsAListIsNoSavedRecord() {
    Harness harness;
    harness.backend.fake.on("GET", kStaff,
                            FakeResponse::json(200,
                                               R"({"data":{"staff":[{"id":21,"name":"Ira Sen"}],)"
                                               R"("existing_map":[],"existing_register":null}})"));
    openRegister(harness);
    harness.waitLoaded();
    QVERIFY(harness.modal->ready());
    QCOMPARE(harness.model()->rosterSize(), 1);
    QCOMPARE(harness.model()->status(0), QStringLiteral("present"));
    // An empty toast text shows that the odd shape was taken without a message to the user.
    QCOMPARE(harness.toast(), QString());
    QVERIFY(harness.modal->saveButton()->isEnabled());
}

// Three ways to close times four kinds of change give twelve data rows, each named after its pair,
// such as "escape, mark".
void TestStaffAttendanceRegister::closingAsksWhenChanged_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("change");
    for (const char* how : {"escape", "icon", "button"}) {
        for (const char* change : {"none", "mark", "remark", "remark typed back"})
            QTest::addRow("%s, %s", how, change)
                << QString::fromLatin1(how) << QString::fromLatin1(change);
    }
}

// Closing asks only when the rows differ from what was loaded. An edit that is typed back to the
// old text counts as no change, so a flag that is merely set on every edit would fail the "remark
// typed back" rows.
void TestStaffAttendanceRegister::closingAsksWhenChanged() {
    QFETCH(QString, how);
    QFETCH(QString, change);
    Harness harness;
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    openRegister(harness);
    harness.waitLoaded();
    // The loaded text, "Traffic", has to be read before the edits below replace it.
    const QString remark = harness.model()->field(1, Field::Remarks);
    if (change == u"mark")
        harness.model()->setStatus(0, QStringLiteral("absent"));
    else if (change != u"none")
        harness.model()->setField(1, Field::Remarks, QStringLiteral("Stuck in traffic"));
    // This case has already been through the edit above, so the field goes from "Traffic" to the
    // new text and back again.
    if (change == u"remark typed back")
        harness.model()->setField(1, Field::Remarks, remark);
    const bool changed = change == u"mark" || change == u"remark";
    // Puts the focus in the table, so the closing starts from the roster and not from a field that
    // is being edited.
    harness.view()->setFocus();
    // The callback tells whether the edit is still in the model. It is true just for the two
    // changed cases: "mark" looks at the status of row 0, and "remark" at the text of row 1.
    harness.closeAsking(how, changed, [&] {
        return change == u"mark" ? harness.model()->status(0) == u"absent"
                                 : harness.model()->field(1, Field::Remarks) == u"Stuck in traffic";
    });
    // Whichever way the dialog was closed, nothing may have been saved on the way.
    QCOMPARE(harness.sent("POST", kStaff).size(), 0);
}

// The button writes 08:00 AM and 03:30 PM into the empty times of people who work that day. Times
// that are already there, remarks and rows on leave stay as they were.
void TestStaffAttendanceRegister::defaultHoursFillOnlyEmptyTimesOfWorkingRows() {
    Harness harness;
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    openRegister(harness);
    harness.waitLoaded();
    AttendanceRosterModel* model = harness.model();
    // Row 3 arrives as on_duty. Marking it present makes it a plain working row, so its blank
    // check-in can be used to show that blanks count as empty.
    model->setStatus(3, QStringLiteral("present"));
    // A search hides rows; they get their hours all the same.
    harness.modal->searchField()->setText(QStringLiteral("anita"));
    QTest::mouseClick(harness.modal->findChild<QPushButton*>(QStringLiteral("defaultHours")),
                      Qt::LeftButton);
    // One entry per row in roster order, each with check-in, check-out and remarks. The remarks
    // are included to show that the button leaves them alone.
    const QList<QStringList> expected{
        {"08:00 AM", "03:30 PM", ""},
        // Late with a check-in: only the check-out.
        {"08:45 AM", "03:30 PM", "Traffic"},
        // On leave: untouched.
        {"", "", "Approved leave"},
        // Blanks count as empty; a time that is there stays.
        {"08:00 AM", "04:00 PM", ""},
        // A half day works too.
        {"08:00 AM", "03:30 PM", ""},
    };
    for (int row = 0; row < 5; ++row)
        for (int field = 0; field < 3; ++field)
            QCOMPARE(model->field(row, field), expected[row][field]);
}

// Marking all works on the whole roster, not on the rows the search leaves visible, and it
// replaces the status alone.
void TestStaffAttendanceRegister::markAllCoversHiddenRowsAndKeepsTimes() {
    Harness harness;
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    openRegister(harness);
    harness.waitLoaded();
    // The search ignores case and looks into the codes: "t-000" finds T-0006 and T-0008, but not
    // S-7 or the EMP codes, so three of the five rows are hidden when the button is clicked.
    harness.modal->searchField()->setText(QStringLiteral("t-000"));
    QCOMPARE(harness.model()->shownCount(), 2);
    QTest::mouseClick(harness.modal->findChild<QPushButton*>(QStringLiteral("markAllAbsent")),
                      Qt::LeftButton);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(harness.model()->status(row), QStringLiteral("absent"));
    // An absent person keeps the check-in that was saved before, so marking everyone by mistake
    // does not lose times or remarks.
    QCOMPARE(harness.model()->field(1, Field::CheckIn), QStringLiteral("08:45 AM"));
    QCOMPARE(harness.model()->field(2, Field::Remarks), QStringLiteral("Approved leave"));
    // Present and Absent are listed even at zero, while Late, HD and Leave drop out when nobody
    // has them. That is why two texts are expected here and five in countersShowWhatTheyCount().
    QCOMPARE(counters(harness), QStringList({"✓ 0 Present", "✕ 5 Absent"}));
    QTest::mouseClick(harness.modal->findChild<QPushButton*>(QStringLiteral("markAllPresent")),
                      Qt::LeftButton);
    QCOMPARE(counters(harness), QStringList({"✓ 5 Present", "✕ 0 Absent"}));
    // The badge counts every row.
    QCOMPARE(harness.modal->registerBadge()->text(), QStringLiteral("Saved Register (5 Staff)"));
}

// The record list is built from the full roster. The search hides four people before the save, and
// all five must still be sent, in roster order.
void TestStaffAttendanceRegister::saveSendsOneTrimmedRecordPerRow() {
    Harness harness;
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    // The empty message makes the dialog fall back to its own success text, which is checked
    // below.
    harness.backend.fake.on("POST", kStaff, FakeResponse::json(200, R"({"message":""})"));
    openRegister(harness, QStringLiteral("R&D/Labs"));
    harness.waitLoaded();
    // Surrounding blanks and the tab in the next line are put in on purpose; the body has to carry
    // both texts without them.
    harness.model()->setField(0, Field::CheckIn, QStringLiteral("  09:05 AM "));
    harness.model()->setField(0, Field::Remarks, QStringLiteral(" first day\t"));
    harness.modal->searchField()->setText(QStringLiteral("vikram"));
    harness.clickSave();
    QTRY_VERIFY(harness.closed->has_value());
    // The outer optional tells that the dialog has closed, and the inner one carries the text it
    // closed with.
    QCOMPARE(**harness.closed,
             std::optional<QString>(QStringLiteral("Staff attendance saved successfully.")));
    // The ordered JSON type keeps the keys as they were sent, so the key lists below check the
    // order as well as the names.
    const nlohmann::ordered_json body = harness.lastBody("POST", kStaff);
    QCOMPARE(recordKeys(body), QStringList({"attendance_date", "department", "records"}));
    QCOMPARE(jsonText(body["attendance_date"]), QStringLiteral("2025-03-07"));
    QCOMPARE(jsonText(body["department"]), QStringLiteral("R&D/Labs"));
    const auto& records = body["records"];
    QCOMPARE(records.size(), std::size_t(5));
    const std::vector<std::int64_t> ids{5, 6, 7, 8, 9};
    // The statuses go out as they were loaded, including on_duty, which no toggle can set.
    const QStringList statuses{"present", "late", "leave", "on_duty", "half_day"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        QCOMPARE(recordKeys(records[i]),
                 QStringList({"user_id", "status", "check_in_time", "check_out_time", "remarks"}));
        QCOMPARE(records[i]["user_id"].get<std::int64_t>(), ids[i]);
        QCOMPARE(jsonText(records[i]["status"]), statuses[int(i)]);
    }
    QCOMPARE(jsonText(records[0]["check_in_time"]), QStringLiteral("09:05 AM"));
    QCOMPARE(jsonText(records[0]["remarks"]), QStringLiteral("first day"));
    // Blanks go as the empty text.
    QCOMPARE(jsonText(records[3]["check_in_time"]), QStringLiteral(""));
    QCOMPARE(jsonText(records[3]["check_out_time"]), QStringLiteral("04:00 PM"));
}

// The five counters add up to 4 for five people, because Leela Menon's on_duty belongs to none of
// them.
void TestStaffAttendanceRegister::countersShowWhatTheyCount() {
    Harness harness;
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    openRegister(harness);
    harness.waitLoaded();
    // The unknown code is counted nowhere.
    QCOMPARE(counters(harness),
             QStringList({"✓ 1 Present", "⏱ 1 Late", "◐ 1 HD", "✈ 1 Leave", "✕ 0 Absent"}));
}

// Changing the department while the first load is still running must leave the second answer in
// place, whichever arrives last. The test then changes the date and saves, to show that both
// choices go into the reload and into the saved body.
void TestStaffAttendanceRegister::scopeAndDateReloadAndALateAnswerIsDropped() {
    Harness harness;
    // The answer depends on the department in the query, so the number of rows reveals which
    // request filled the table: five for "all", one for a department.
    harness.backend.fake.onRequest("GET", kStaff, [](const erp::test::FakeRequest& request) {
        // The "all" answer comes late, after the department's.
        if (queryValue(request, QStringLiteral("department")) == u"all")
            return FakeResponse::json(200, kRoster).withDelay(700ms);
        return FakeResponse::json(200, kSmallRoster);
    });
    harness.backend.fake.on("POST", kStaff, FakeResponse::json(200, R"({"message":"ok"})"));
    openRegister(harness);
    // The first request must have reached the service before the scope changes. Otherwise there
    // would be no slow answer under way to be dropped.
    QVERIFY(harness.backend.fake.waitForRequests(1));
    // Saving is off until the rows are there.
    QVERIFY(!harness.modal->saveButton()->isEnabled());
    QComboBox* scopes = harness.modal->scopeChooser();
    // Two scopes come before the two departments, so index 3 is the second department.
    QCOMPARE(scopes->count(), 4);
    QCOMPARE(scopes->itemText(3), QStringLiteral("Dept: ") + isolate(QStringLiteral("R&D/Labs")));
    scopes->setCurrentIndex(3);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // the test emits it itself to start the reload.
    emit scopes->activated(3);
    harness.waitLoaded();
    // Longer than the 700 ms delay, so the "all" answer has had time to arrive. Had it been taken,
    // the table would now hold five rows instead of one.
    QTest::qWait(900);
    QCOMPARE(harness.model()->rosterSize(), 1);
    QCOMPARE(harness.modal->scope(), QStringLiteral("R&D/Labs"));
    QCOMPARE(harness.modal->registerBadge()->text(), QStringLiteral("Register Ready (1 Staff)"));
    QCOMPARE(harness.modal->registerBadge()->tone(), ErpTone::Neutral);

    QTest::mouseClick(harness.modal->dateChip(), Qt::LeftButton);
    // The date picker opens on top of the register, so the wait ends once the host's open dialog
    // is no longer the register itself.
    QTRY_VERIFY(ErpOverlayDialog::openDialog(&harness.host) != harness.modal.data());
    auto* picker = ErpOverlayDialog::openDialog(&harness.host);
    auto* calendar = picker->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    calendar->setSelectedDate(QDate(2025, 3, 10));
    picker->triggerPrimary();
    QTRY_COMPARE(harness.modal->date(), QDate(2025, 3, 10));
    // A new date starts another load, and the checks and the save below need its rows.
    harness.waitLoaded();
    // The date changed and the department did not, so the last request has to carry the new day
    // together with the earlier scope.
    const auto last = harness.sent("GET", kStaff).last();
    QCOMPARE(queryValue(last, QStringLiteral("date")), QStringLiteral("2025-03-10"));
    QCOMPARE(queryValue(last, QStringLiteral("department")), QStringLiteral("R&D/Labs"));

    harness.clickSave();
    QTRY_VERIFY(harness.closed->has_value());
    const nlohmann::ordered_json body = harness.lastBody("POST", kStaff);
    QCOMPARE(jsonText(body["department"]), QStringLiteral("R&D/Labs"));
    QCOMPARE(jsonText(body["attendance_date"]), QStringLiteral("2025-03-10"));
    QCOMPARE(body["records"].size(), std::size_t(1));
}

// Four ways a load can fail: no answer, an answer that is not JSON, a map of the wrong shape and
// an unusable id. Each has its own text after the common prefix.
void TestStaffAttendanceRegister::failedLoadKeepsSaveOff_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("time-out") << FakeResponse::json(200, kRoster).neverAnswer()
                              << QStringLiteral("The server did not answer within 1.5 seconds.");
    QTest::newRow("502 HTML page")
        << FakeResponse::raw(502, "text/html", "<html><body>502 Bad Gateway</body></html>")
        << QStringLiteral("Server returned unexpected response (502).");
    // Unlike the empty list, this one holds a record that names no staff id, so it is refused as a
    // whole.
    QTest::newRow("existing map as a list with entries")
        << FakeResponse::json(200,
                              R"({"data":{"staff":[{"id":1}],"existing_map":[{"status":"late"}]}})")
        << QStringLiteral("Unexpected response format: \"existing_map\" is not an object.");
    // The text "1" is not taken for the number 1. One such member fails the entire load, whereas
    // an entry that is no object at all is merely skipped.
    QTest::newRow("a staff member without numeric id")
        << FakeResponse::json(200, R"({"data":{"staff":[{"id":"1"}]}})")
        << QStringLiteral("A staff member of the register has no numeric id.");
}

// A roster that did not load must not be saved, since there are no rows to stand for the day.
void TestStaffAttendanceRegister::failedLoadKeepsSaveOff() {
    QFETCH(FakeResponse, answer);
    QFETCH(QString, text);
    // The limit of 1500 ms is the "1.5 seconds" in the text of the time-out row, so the two have
    // to change together.
    Harness harness({1366, 820}, 1500ms);
    harness.backend.fake.on("GET", kStaff, answer);
    openRegister(harness);
    // The wait of 5 seconds leaves room for the time-out to run its full 1.5 seconds first.
    QTRY_COMPARE_WITH_TIMEOUT(harness.toast(),
                              QStringLiteral("Failed to load staff register: ") + text, 5000);
    QCOMPARE(harness.shownArea()->objectName(), QStringLiteral("rosterFailedNotice"));
    QVERIFY(!harness.modal->saveButton()->isEnabled());
    // The click on the disabled button is followed by a short pause, so that a request sent by
    // mistake would be recorded before the count is read.
    harness.clickSave();
    settle(100);
    QCOMPARE(harness.sent("POST", kStaff).size(), 0);
}

// A refused save shows the service's own words and leaves the dialog open with the typed text.
// Save is enabled again, so the user can correct the row and retry.
void TestStaffAttendanceRegister::saveFailureKeepsTheEdits() {
    Harness harness;
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    harness.backend.fake.on("POST", kStaff,
                            FakeResponse::json(422, R"({"message":"Unknown status on_duty."})"));
    openRegister(harness);
    harness.waitLoaded();
    harness.model()->setField(0, Field::Remarks, QStringLiteral("typed here"));
    harness.clickSave();
    QTRY_COMPARE(harness.toast(), QStringLiteral("Save failed: Unknown status on_duty."));
    QVERIFY(!harness.closed->has_value());
    QCOMPARE(harness.model()->field(0, Field::Remarks), QStringLiteral("typed here"));
    QVERIFY(harness.modal->saveButton()->isEnabled());
}

// Each letter marks the current row and moves to the next, so five keys in a row fill five rows. V
// stands for leave because L is taken by late.
void TestStaffAttendanceRegister::keyboardMarksFiveStatuses() {
    Harness harness;
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    openRegister(harness);
    harness.waitLoaded();
    // The table takes the focus by itself after loading, and the keys would go elsewhere if they
    // were sent sooner.
    QTRY_COMPARE(QApplication::focusWidget(), harness.view());
    for (Qt::Key key : {Qt::Key_A, Qt::Key_V, Qt::Key_H, Qt::Key_L, Qt::Key_P})
        QTest::keyClick(harness.view(), key);
    const QStringList expected{"absent", "leave", "half_day", "late", "present"};
    for (int row = 0; row < 5; ++row)
        QCOMPARE(harness.model()->status(row), expected[row]);
    // On a text field a letter types instead of marking.
    harness.view()->setCurrentIndex(harness.model()->index(0, harness.model()->fieldColumn(2)));
    // Return opens the editor of the current cell, and the next line waits until the line edit has
    // the focus.
    QTest::keyClick(harness.view(), Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    // P and A are both marking keys. Row 0 is absent, so a P that slipped through to the table
    // would turn it to present and fail the status check below.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pa"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text over once control returns to the event loop.
    QTRY_COMPARE(harness.model()->field(0, Field::Remarks), QStringLiteral("Pa"));
    QCOMPARE(harness.model()->status(0), QStringLiteral("absent"));
    QVERIFY2(controlsWithoutName(harness.modal.data()).isEmpty(),
             qPrintable(controlsWithoutName(harness.modal.data()).join(u", ")));
}

// Draws the register with 40 people at three window sizes, with a right-to-left name, a very long
// one and long remarks, and checks that each control has a name and that the layout has no faults.
void TestStaffAttendanceRegister::screenshots() {
    QByteArray staff;
    const char* const names[] = {"Anita Rao", "Vikram Sethi", "سارة الحسيني",
                                 "Dr. Ramanathan Venkatasubramanian Iyer", "Leela Menon"};
    const char* const statuses[] = {"present", "late", "half_day", "leave", "absent"};
    for (int i = 1; i <= 40; ++i) {
        if (i > 1)
            staff += ',';
        // Each arg() fills the lowest place marker that is left, so the calls must stay in the
        // order of the numbers. The code is padded to four digits, so 7 gives T-0007, and every
        // third person is in R&D/Labs.
        staff += QStringLiteral(R"({"id":%1,"name":"%2","metadata":{"employee_code":"T-%3",)"
                                R"("department":"%4"}})")
                     .arg(i)
                     .arg(QString::fromUtf8(names[i % 5]))
                     .arg(i, 4, 10, QChar(u'0'))
                     .arg(i % 3 ? QStringLiteral("Science: Senior") : QStringLiteral("R&D/Labs"))
                     .toUtf8();
    }
    QByteArray map;
    for (int i = 1; i <= 40; ++i) {
        if (i > 1)
            map += ',';
        // The status follows the remainder by five. Remainders 3 and 4 are leave and absent, so
        // those rows get no times. The minute is the last digit of the number, so 12 checks in at
        // 08:02 AM, and every fourth person has a remark.
        map +=
            QStringLiteral(R"("%1":{"status":"%2","check_in":"%3","check_out":"%4",)"
                           R"("remarks":"%5"})")
                .arg(i)
                .arg(QLatin1String(statuses[i % 5]))
                .arg(i % 5 == 3 || i % 5 == 4 ? QString() : QStringLiteral("08:0%1 AM").arg(i % 10))
                .arg(i % 5 == 3 || i % 5 == 4 ? QString() : QStringLiteral("03:30 PM"))
                .arg(i % 4 ? QString() : QStringLiteral("Parent-teacher meeting in the afternoon"))
                .toUtf8();
    }
    // Forty people over five statuses make eight present, which agrees with the count given here.
    const QByteArray answer = R"({"data":{"staff":[)" + staff + R"(],"existing_map":{)" + map +
                              R"(},"existing_register":{"present_count":8}}})";
    // A new harness for each size, so the dialog is laid out from the start at that size and not
    // resized from the one before.
    for (const QSize size : {QSize(1366, 820), QSize(900, 700), QSize(1366, 620)}) {
        Harness harness(size);
        harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, answer));
        openRegister(harness, QStringLiteral("Science: Senior"));
        harness.waitLoaded();
        QVERIFY2(controlsWithoutName(harness.modal.data()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.modal.data()).join(u", ")));
        settle(200);
        // The layouts settle once the rows are in.
        QTRY_VERIFY2(layoutFaults(&harness.host).isEmpty(),
                     qPrintable(layoutFaults(&harness.host).join(u'\n')));
        erp::test::saveScreenshot(
            &harness.host,
            QStringLiteral("staff_register_%1x%2").arg(size.width()).arg(size.height()));
    }
}

// Supplies main(). The moc file is included after it because the test class is declared in this
// source file and not in a header.
QTEST_MAIN(TestStaffAttendanceRegister)
#include "test_staff_attendance_register.moc"

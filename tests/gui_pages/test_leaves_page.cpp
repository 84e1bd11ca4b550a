// The leaves page against the fake service in its three modes: statuses in any case, the
// applicant's name, approve, reject and delete, the apply dialog for staff or students with its
// people fetched first, and the faults of each cycle.

#include "days_around.h"
#include "kit/form/erp_date_field.h"
#include "kit/form/erp_search_choice.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/people/leaves_crud_page.h"

#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

using erp::test::addNotJsonRow;
using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;

// The fault test fetches a FakeResponse from its data row, which goes through Qt's meta-type
// system. The declaration has to stand outside every namespace.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

const QString kPath = QStringLiteral("/school/leaves");
// The people to choose from come from this path or the students' one, depending on the page's
// mode. They are fetched when the apply button is pressed, not with the leaves.
const QString kStaffPath = QStringLiteral("/school/staff");
const QString kStudentsPath = QStringLiteral("/school/students");

// The bare 7 is not a leave and gets no row, so rows 0 to 5 are ids 21 to 26 and row 6 is id 27.
// Each entry leaves out or varies something on purpose, and the data rows below address them by
// these row numbers.
const QByteArray kLeaves = R"({"data":{"leaves":[
{"id":21,"applicant_name":"Asha Iyer","student_name":"Not This One","leave_type":"Sick Leave",
 "start_date":"2026-12-01","end_date":"2026-12-03T00:00:00Z","reason":"Fever","status":"Pending"},
{"id":22,"user_name":"Ravi Menon","leave_type":"Casual Leave","start_date":"2026-12-05",
 "end_date":"2026-12-05","reason":"Family function","status":"PENDING"},
{"id":23,"student_name":"Kabir Nair","status":"Approved"},
{"id":24,"applicant_name":null,"user_name":"Meera Das","status":"rejected"},
{"id":25,"status":"On Hold"},
{"id":26,"reason":null},
7,
{"id":27,"status":"pending "}]}})";

// The entries carry less and less: all details, then only a type, then nothing but an id. This
// tests how the labels and details are put together from what is there.
const QByteArray kStaff = R"({"data":[
{"id":3,"name":"Asha Iyer","user_type":"teacher","employee_code":"EMP-003","department":"Science"},
{"id":4,"name":"Ravi Menon","user_type":"accountant"},
{"id":5}]})";

// The first student has two names, to show which one wins, and the second has no section, to show
// how the class is then written.
const QByteArray kStudents = R"({"data":[
{"id":101,"full_name":"Kabir Nair","name":"K. Nair","admission_number":"ADM-2026-00101",
 "class_name":"Class 5","section":"A"},
{"id":102,"full_name":"Zoya Khan","admission_number":"ADM-2026-00102","class_name":"Class 9"}]})";

// Answers the leaves and both lists of people, so the apply dialog can be opened in any of the
// three modes without further setup.
struct LeavesHarness : PageHarness<LeavesCrudPage> {
    // The page needs its mode when it is constructed, so a factory is passed that captures the
    // mode by value. The default "all" shows the staff variant of the apply dialog.
    explicit LeavesHarness(const QString& mode = QStringLiteral("all"),
                           const QByteArray& answer = kLeaves, QSize size = {1366, 820},
                           std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness(
              {{"GET", kPath, FakeResponse::json(200, answer)},
               {"GET", kStaffPath, FakeResponse::json(200, kStaff)},
               {"GET", kStudentsPath, FakeResponse::json(200, kStudents)}},
              size, [mode](ErpApiService& service) { return new LeavesCrudPage(service, mode); },
              timeout) {}
    // The first load counts as 1, so a test that expects one reload after a write waits for 2.
    qsizetype loads() const { return count("GET", kPath); }
    QPushButton* applyButton() const {
        return findNamed<QPushButton>(page.get(), "applyLeaveButton");
    }
    // The form appears only after the people have arrived, so this wait covers the lookup as well.
    // The answer for the people therefore has to be registered before the call.
    void openApply() const {
        QTest::mouseClick(applyButton(), Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
    // Null when no dialog is open or the dialog has no such field.
    ErpSearchChoiceField* person() const {
        return dialog() ? dialog()->findChild<ErpSearchChoiceField*>() : nullptr;
    }
    // Needs an open dialog. The first field is the one whose date the tests take as the proposed
    // day.
    QList<ErpDateField*> dates() const { return dialog()->findChildren<ErpDateField*>(); }
    QPlainTextEdit* reason() const { return field<QPlainTextEdit>(QStringLiteral("Reason")); }
    // The body is returned as raw bytes so that the order of the keys can be checked too, which a
    // parsed QJsonObject would lose. With no request sent it is empty, and the comparison fails
    // instead of reading past the end of a list.
    QByteArray lastRaw(QByteArrayView method, const QString& path) const {
        const auto sent = backend.requests(method, path);
        return sent.isEmpty() ? QByteArray() : sent.last().body;
    }
};

} // namespace

// Each _data slot feeds the test of the same name row by row. Every test makes its own harness, so
// an answer replaced in one has no effect on the next.
class TestLeavesPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void statuses_data();
    void statuses();
    void applicantAndCells_data();
    void applicantAndCells();
    void modesShowTheSameTable_data();
    void modesShowTheSameTable();
    void rowsOfEitherKey_data();
    void rowsOfEitherKey();
    void decisionsAndDelete_data();
    void decisionsAndDelete();
    void applyDialogPeople_data();
    void applyDialogPeople();
    void applySendsTheChosenPerson();
    void applyNeedsAPersonAndAReason_data();
    void applyNeedsAPersonAndAReason();
    void peopleThatFailToLoadOpenNoDialog();
    void onePeopleLookupAtATime();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void screenshots();
};

// The three actions belong only to a leave that still waits for a decision. Any other keeps just
// the delete, so the action index of "Delete Leave" is 2 in one case and 0 in the other.
void TestLeavesPage::statuses_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("actions");
    const QString decide = QStringLiteral("Approve Leave, Reject Leave, Delete Leave");
    const QString deleteOnly = QStringLiteral("Delete Leave");
    QTest::newRow("Pending") << 0 << QStringLiteral("Pending") << int(ErpTone::Warning) << decide;
    // Letter case doesn't matter when the status is matched, so PENDING can be decided, but the
    // badge keeps the text as received.
    QTest::newRow("PENDING, as received")
        << 1 << QStringLiteral("PENDING") << int(ErpTone::Warning) << decide;
    QTest::newRow("Approved") << 2 << QStringLiteral("Approved") << int(ErpTone::Success)
                              << deleteOnly;
    // Here the badge doesn't repeat the received text: "rejected" is shown as "Rejected".
    QTest::newRow("rejected reads Rejected")
        << 3 << QStringLiteral("Rejected") << int(ErpTone::Danger) << deleteOnly;
    // A status the page doesn't know keeps its text and the warning tone, but can't be approved or
    // rejected.
    QTest::newRow("On Hold, as received")
        << 4 << QStringLiteral("On Hold") << int(ErpTone::Warning) << deleteOnly;
    // Row 5 has no status at all. It is treated as waiting, with the same three actions.
    QTest::newRow("missing is Pending")
        << 5 << QStringLiteral("Pending") << int(ErpTone::Warning) << decide;
    // The match ignores case but not spaces. "pending " looks the same on the page yet offers no
    // decision, so the row guards against trimming it by accident.
    QTest::newRow("pending with a space is another status")
        << 6 << QStringLiteral("pending ") << int(ErpTone::Warning) << deleteOnly;
}

void TestLeavesPage::statuses() {
    QFETCH(int, row);
    QFETCH(QString, badge);
    QFETCH(int, tone);
    QFETCH(QString, actions);
    LeavesHarness harness;
    // Eight entries less the bare 7. The count comes first because a shift of the rows would make
    // the checks below compare the wrong leave.
    QCOMPARE(harness.table()->rowCount(), 7);
    const ErpCell status = harness.table()->cellAt(row, 5);
    QCOMPARE(status.badges.size(), 1);
    QCOMPARE(status.badges[0].text, badge);
    QCOMPARE(int(status.badges[0].tone), tone);
    QCOMPARE(harness.cell(row, 6), actions);
    const ErpCell cell = harness.table()->cellAt(row, 6);
    // Only the waiting leaves have three actions. The labels are already proved by the text above,
    // so this adds the icons and colours of approve and reject.
    if (cell.actions.size() == 3) {
        QCOMPARE(cell.actions[0].iconName, QStringLiteral("check_circle"));
        QCOMPARE(cell.actions[0].color, ErpTheme::successIcon());
        QCOMPARE(cell.actions[1].iconName, QStringLiteral("cancel"));
        QCOMPARE(cell.actions[1].color, ErpTheme::warningIcon());
    }
    // Delete comes last in both sets, so last() finds it whether there is one action or three.
    QCOMPARE(cell.actions.last().color, ErpTheme::danger());
}

void TestLeavesPage::applicantAndCells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    // Leave 21 carries two different names, which shows that the applicant's name takes
    // precedence.
    QTest::newRow("applicant_name before student_name") << 0 << 0 << QStringLiteral("Asha Iyer");
    QTest::newRow("user_name") << 1 << 0 << QStringLiteral("Ravi Menon");
    QTest::newRow("student_name") << 2 << 0 << QStringLiteral("Kabir Nair");
    // The key is there but null. It must count as missing and let "user_name" through, instead of
    // leaving the cell blank or showing "-".
    QTest::newRow("a null applicant_name gives way") << 3 << 0 << QStringLiteral("Meera Das");
    QTest::newRow("no name at all") << 4 << 0 << QStringLiteral("-");
    QTest::newRow("type") << 1 << 1 << QStringLiteral("Casual Leave");
    QTest::newRow("type missing") << 2 << 1 << QStringLiteral("Leave");
    QTest::newRow("from") << 0 << 2 << QStringLiteral("2026-12-01");
    // The value is 2026-12-03T00:00:00Z, and only its day is shown.
    QTest::newRow("to, a time stamp's day") << 0 << 3 << QStringLiteral("2026-12-03");
    QTest::newRow("dates missing") << 2 << 3 << QStringLiteral("-");
    QTest::newRow("reason") << 1 << 4 << QStringLiteral("Family function");
    QTest::newRow("reason null") << 5 << 4 << QStringLiteral("-");
}

void TestLeavesPage::applicantAndCells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    LeavesHarness harness;
    QCOMPARE(harness.cell(row, column), shown);
    if (column == 0)
        QCOMPARE(harness.table()->cellAt(row, 0).kind, ErpCell::Kind::Bold);
    if (column == 1)
        QCOMPARE(harness.table()->cellAt(row, 1).badges.value(0).tone, ErpTone::Neutral);
}

void TestLeavesPage::modesShowTheSameTable_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("apply");
    QTest::addColumn<QString>("peoplePath");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("firstPerson");
    QTest::addColumn<QString>("sendPath");
    // The key for the person depends on the kind: "user_id" for staff and "student_id" for
    // students. The number is the id of the first person in the matching list, 3 or 101.
    QTest::addColumn<QByteArray>("bodyStart");
    QTest::newRow("all") << QStringLiteral("all") << QStringLiteral("Leave Types & Management")
                         << QStringLiteral("Apply Staff Leave") << kStaffPath
                         << QStringLiteral("Staff Member") << QStringLiteral("Asha Iyer")
                         << QStringLiteral("/school/leaves/staff")
                         << QByteArray(R"({"user_id":3,)");
    QTest::newRow("staff") << QStringLiteral("staff")
                           << QStringLiteral("Staff Leave Balance & Requests")
                           << QStringLiteral("Apply Staff Leave") << kStaffPath
                           << QStringLiteral("Staff Member") << QStringLiteral("Asha Iyer")
                           << QStringLiteral("/school/leaves/staff")
                           << QByteArray(R"({"user_id":3,)");
    QTest::newRow("student") << QStringLiteral("student")
                             << QStringLiteral("Student Leave Applications")
                             << QStringLiteral("Apply Student Leave") << kStudentsPath
                             << QStringLiteral("Student") << QStringLiteral("Kabir Nair")
                             << QStringLiteral("/school/leaves/student")
                             << QByteArray(R"({"student_id":101,)");
}

void TestLeavesPage::modesShowTheSameTable() {
    QFETCH(QString, mode);
    QFETCH(QString, title);
    QFETCH(QString, apply);
    QFETCH(QString, peoplePath);
    QFETCH(QString, label);
    QFETCH(QString, firstPerson);
    QFETCH(QString, sendPath);
    QFETCH(QByteArray, bodyStart);
    LeavesHarness harness(mode);
    QCOMPARE(harness.page->header()->titleLabel()->text(), title);
    QCOMPARE(harness.page->header()->subtitleLabel()->text(),
             QStringLiteral("Submit, approve, reject, and manage staff & student leaves"));
    QCOMPARE(harness.applyButton()->text(), apply);
    // The mode changes the title and the apply dialog but doesn't filter the rows. A staff page
    // still shows all 7, including the leave of the student Kabir Nair in row 2.
    QCOMPARE(harness.table()->rowCount(), 7);
    QCOMPARE(harness.cell(2, 0), QStringLiteral("Kabir Nair"));

    harness.backend.fake.on("POST", sendPath,
                            FakeResponse::json(201, R"({"message":"Leave of Asha submitted."})"));
    // The proposed dates are the current day, so the days around the opening are kept in case
    // midnight passes meanwhile.
    const test::DaysAround days = test::daysAround([&] { harness.openApply(); });
    // One press makes one lookup, and it goes to the list that fits the mode.
    QCOMPARE(harness.count("GET", peoplePath), 1);
    QCOMPARE(harness.dialog()->accessibleName(), apply);
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Submit Leave"));
    ErpSearchChoiceField* person = harness.person();
    QVERIFY(person);
    QCOMPARE(person->lineEdit()->accessibleName(), label);
    // The first person is chosen from the start, so the form can be submitted without touching
    // this field.
    QCOMPARE(person->current()->label, firstPerson);
    QCOMPARE(harness.field(QStringLiteral("Leave Type"))->text(), QStringLiteral("Sick Leave"));
    QCOMPARE(harness.dates().size(), 2);
    const QDate proposed = harness.dates().first()->date();
    QVERIFY(days.contains(proposed));
    // The day is taken from the dialog, not from the clock, so the body compared below agrees with
    // what was on the screen.
    const QByteArray today = proposed.toString(Qt::ISODate).toUtf8();
    for (ErpDateField* day : harness.dates())
        QCOMPARE(day->date(), proposed);
    QCOMPARE(harness.reason()->toPlainText(), QString());

    // Both texts are given spaces around them, and the reason a line break, so the body below also
    // proves that they are trimmed.
    harness.field(QStringLiteral("Leave Type"))->setText(QStringLiteral("  Casual Leave "));
    harness.reason()->setPlainText(QStringLiteral("  Wedding in the family \n"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    // The whole body is compared byte for byte: the keys, their order, the id as a number and no
    // extra key. The raw strings are cut where the day goes in.
    QCOMPARE(harness.lastRaw("POST", sendPath),
             bodyStart + R"("leave_type":"Casual Leave","start_date":")" + today +
                 R"(","end_date":")" + today + R"(","reason":"Wedding in the family"})");
    // The service's message is shown here. Approve, reject and delete show fixed texts instead.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Leave of Asha submitted."));
    QTRY_COMPARE(harness.loads(), 2);
}

void TestLeavesPage::rowsOfEitherKey_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("failed");
    QTest::newRow("leaves") << kLeaves << 7 << false;
    // The list may stand directly under "data", without an object around it.
    QTest::newRow("a bare list") << QByteArray(R"({"data":[{"id":1},{"id":2}]})") << 2 << false;
    // A null "leaves" counts as missing, so the rows are taken from "applications".
    QTest::newRow("applications when leaves is null")
        << QByteArray(R"({"data":{"leaves":null,"applications":[{"id":1}]}})") << 1 << false;
    // An unknown key yields an empty table and no error. A "leaves" that is there but isn't a list
    // is a fault, as the next row shows.
    QTest::newRow("neither") << QByteArray(R"({"data":{"requests":[{"id":1}]}})") << 0 << false;
    QTest::newRow("leaves not a list")
        << QByteArray(R"({"data":{"leaves":{"id":1}}})") << 0 << true;
}

void TestLeavesPage::rowsOfEitherKey() {
    QFETCH(QByteArray, answer);
    QFETCH(int, rows);
    QFETCH(bool, failed);
    LeavesHarness harness(QStringLiteral("all"), answer);
    QCOMPARE(harness.table()->rowCount(), rows);
    QCOMPARE(harness.page->loadError().has_value(), failed);
    // The text for an empty table is checked only when the load was accepted. With a fault the
    // table has no rows either, but for another reason.
    if (rows == 0 && !failed)
        QCOMPARE(harness.table()->emptyLabel()->text(),
                 QStringLiteral("No leave applications recorded."));
}

// "action" is the position among the row's actions: for a waiting leave 0 approves, 1 rejects and
// 2 deletes.
void TestLeavesPage::decisionsAndDelete_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("banner");
    QTest::newRow("approve") << 0 << 0 << QByteArray("POST")
                             << QStringLiteral("/school/leaves/21/approve")
                             << QStringLiteral("Leave approved.");
    QTest::newRow("reject PENDING")
        << 1 << 1 << QByteArray("POST") << QStringLiteral("/school/leaves/22/reject")
        << QStringLiteral("Leave rejected.");
    // Leave 23 is already approved, so delete is its only action and stands at 0. The same
    // position on a waiting leave would approve it.
    QTest::newRow("delete an approved one")
        << 2 << 0 << QByteArray("DELETE") << QStringLiteral("/school/leaves/23")
        << QStringLiteral("Leave deleted.");
    QTest::newRow("delete a pending one")
        << 0 << 2 << QByteArray("DELETE") << QStringLiteral("/school/leaves/21")
        << QStringLiteral("Leave deleted.");
}

void TestLeavesPage::decisionsAndDelete() {
    QFETCH(int, row);
    QFETCH(int, action);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, banner);
    LeavesHarness harness;
    // The fixed texts stand whatever the service says.
    harness.backend.fake.on(method, path,
                            FakeResponse::json(200, R"({"message":"The service's own words."})"));
    harness.clickAction(row, 6, action);
    // Only the delete asks first. Approve and reject send their request on the click, so waiting
    // for a dialog there would fail.
    if (method == "DELETE") {
        QTRY_VERIFY(harness.dialog() != nullptr);
        QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Delete Leave"));
        QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
                 QStringLiteral("Delete this leave application?"));
        QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    }
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    // The banner shows that an answer came back, and this count that the leave was acted on only
    // once.
    QCOMPARE(harness.count(method, path), 1);
    QTRY_COMPARE(harness.loads(), 2);
}

void TestLeavesPage::applyDialogPeople_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("people");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("details");
    // The detail joins the code, the type and the department with " · " and skips what is missing,
    // so no stray separators appear. Without a name the label is "#" and the id, as for person 5.
    QTest::newRow("staff list: name, else #id")
        << QStringLiteral("staff") << kStaff
        << QStringList{QStringLiteral("Asha Iyer"), QStringLiteral("Ravi Menon"),
                       QStringLiteral("#5")}
        << QStringList{QStringLiteral("EMP-003 · teacher · Science"), QStringLiteral("accountant"),
                       QString()};
    // The list may also sit under "staff". The plain "x" in it is skipped, and "full_name" is
    // preferred to "name".
    QTest::newRow("staff under \"staff\"")
        << QStringLiteral("staff")
        << QByteArray(R"({"data":{"staff":[{"id":8,"full_name":"F. Name","name":"N"},"x"]}})")
        << QStringList{QStringLiteral("F. Name")} << QStringList{QString()};
    // An answer in an unexpected shape offers nobody but is not an error, and the dialog opens all
    // the same. That such a form can't be sent is checked in applyNeedsAPersonAndAReason.
    QTest::newRow("an object without \"staff\" has nobody")
        << QStringLiteral("staff") << QByteArray(R"({"data":{"users":[{"id":8,"name":"U"}]}})")
        << QStringList() << QStringList();
    QTest::newRow("staff of another kind has nobody")
        << QStringLiteral("all") << QByteArray(R"({"data":{"staff":"none"}})") << QStringList()
        << QStringList();
    // The class and the section are joined as "Class 5 - A". The second student has no section, so
    // the dash is dropped as well: "Class 9".
    QTest::newRow("students: full_name before name")
        << QStringLiteral("student") << kStudents
        << QStringList{QStringLiteral("Kabir Nair"), QStringLiteral("Zoya Khan")}
        << QStringList{QStringLiteral("ADM-2026-00101 · Class 5 - A"),
                       QStringLiteral("ADM-2026-00102 · Class 9")};
    QTest::newRow("no students") << QStringLiteral("student") << QByteArray(R"({"data":[]})")
                                 << QStringList() << QStringList();
}

void TestLeavesPage::applyDialogPeople() {
    QFETCH(QString, mode);
    QFETCH(QByteArray, people);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, details);
    LeavesHarness harness(mode);
    // Replacing the answer after the page is built is early enough, since the people are only
    // asked for when openApply() presses the button.
    harness.backend.fake.on("GET", mode == QStringLiteral("student") ? kStudentsPath : kStaffPath,
                            FakeResponse::json(200, people));
    harness.openApply();
    const ErpSearchChoiceModel* model = harness.person()->model();
    QStringList shownLabels;
    QStringList shownDetails;
    for (const ErpSearchEntry& entry : model->entries()) {
        shownLabels.append(entry.label);
        shownDetails.append(entry.detail);
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownDetails, details);
    // The first person is chosen and shown whole: in the field and in its tooltip.
    if (labels.isEmpty()) {
        // With nobody to choose, both the value and the text are empty, so the field doesn't
        // pretend to a choice.
        QCOMPARE(harness.person()->value(), QString());
        QCOMPARE(harness.person()->lineEdit()->text(), QString());
    } else {
        QCOMPARE(harness.person()->current()->label, labels.first());
        // endsWith() leaves room for something in front of the label in the field. It still fails
        // if the end of the name is missing.
        QVERIFY(harness.person()->lineEdit()->text().endsWith(labels.first()));
        QVERIFY(harness.person()->lineEdit()->toolTip().contains(labels.first()));
    }
}

// Enter has two meanings in the search field, and the test covers both: with the list open it
// picks the entry, with the list closed it submits the form.
void TestLeavesPage::applySendsTheChosenPerson() {
    LeavesHarness harness(QStringLiteral("student"));
    harness.backend.fake.on("POST", QStringLiteral("/school/leaves/student"),
                            FakeResponse::json(201, "{}"));
    const test::DaysAround days = test::daysAround([&] { harness.openApply(); });
    const QDate proposed = harness.dates().first()->date();
    QVERIFY(days.contains(proposed));
    const QByteArray today = proposed.toString(Qt::ISODate).toUtf8();
    // Found by typing part of the admission number, picked with Enter.
    QLineEdit* search = harness.person()->lineEdit();
    // hasFocus() is true only in an active window, so the page is activated before the focus is
    // checked.
    harness.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(harness.page.get()));
    // The dialog opens with the focus in its first field, the chosen name selected.
    QTRY_VERIFY(search->hasFocus());
    // Because the whole name is selected, the first key typed replaces it. The field then holds
    // just 00102, as checked below, and not the name with digits added.
    QCOMPARE(search->selectedText(), search->text());
    // Part of the admission number is enough, and it stands in the entry's detail, not in its
    // label. Of the two students only ADM-2026-00102 contains it, so the list shrinks to one.
    QTest::keyClicks(search, QStringLiteral("00102"));
    QTRY_VERIFY(harness.person()->isListOpen());
    QCOMPARE(search->text(), QStringLiteral("00102"));
    QCOMPARE(harness.person()->listView()->model()->rowCount(), 1);
    // This Enter belongs to the list. If it also reached the form, the dialog would close and send
    // the leave before the reason is typed.
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.person()->current()->label, QStringLiteral("Zoya Khan"));
    // Leave type empty and a reason: sent, with the type empty.
    harness.field(QStringLiteral("Leave Type"))->clear();
    harness.reason()->setPlainText(QStringLiteral("Fever"));
    // With the list closed, Enter in the field submits.
    QVERIFY(!harness.person()->isListOpen());
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    // The id is 102, so the picked student was sent and not the one proposed first. The empty type
    // is still in the body as an empty text, not left out.
    QCOMPARE(harness.lastRaw("POST", QStringLiteral("/school/leaves/student")),
             QByteArray(R"({"student_id":102,"leave_type":"","start_date":")") + today +
                 R"(","end_date":")" + today + R"(","reason":"Fever"})");
    // The service's answer has no message, so the page shows its own text.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Leave submitted."));
}

void TestLeavesPage::applyNeedsAPersonAndAReason_data() {
    QTest::addColumn<QByteArray>("people");
    QTest::addColumn<QString>("reason");
    // The reason is given here, so the missing person is the only thing that can hold the form
    // back.
    QTest::newRow("nobody to choose") << QByteArray(R"({"data":[]})") << QStringLiteral("Fever");
    QTest::newRow("an empty reason") << kStaff << QString();
    // Spaces and a line break count as no reason, since the text is trimmed.
    QTest::newRow("a reason of spaces") << kStaff << QStringLiteral("   \n  ");
}

void TestLeavesPage::applyNeedsAPersonAndAReason() {
    QFETCH(QByteArray, people);
    QFETCH(QString, reason);
    LeavesHarness harness;
    harness.backend.fake.on("GET", kStaffPath, FakeResponse::json(200, people));
    harness.openApply();
    harness.reason()->setPlainText(reason);
    // Both ways of submitting are tried, the button and Enter in a field, because each of them has
    // to respect the refusal.
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTest::keyClick(harness.field(QStringLiteral("Leave Type")), Qt::Key_Return);
    // Nothing should happen, so there is no event to wait for. The pause lets a wrong request or a
    // message bar appear before the checks.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/leaves/staff")), 0);
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
}

void TestLeavesPage::peopleThatFailToLoadOpenNoDialog() {
    LeavesHarness harness(QStringLiteral("student"));
    harness.backend.fake.on("GET", kStudentsPath,
                            FakeResponse::json(500, R"({"message":"Database is busy"})"));
    QTest::mouseClick(harness.applyButton(), Qt::LeftButton);
    // The failed lookup is shown as the page's load error with the service's own message, since
    // there is no dialog yet to show it in.
    QTRY_COMPARE(harness.page->loadError().value_or(QString()), QStringLiteral("Database is busy"));
    settle(100);
    QVERIFY(harness.dialog() == nullptr);
    // The next press tries again.
    harness.backend.fake.on("GET", kStudentsPath, FakeResponse::json(200, kStudents));
    harness.openApply();
    // The failed lookup and the repeated one make 2, so a failure doesn't keep the button from
    // starting another.
    QCOMPARE(harness.count("GET", kStudentsPath), 2);
}

void TestLeavesPage::onePeopleLookupAtATime() {
    LeavesHarness harness;
    // The delay of 300 ms keeps the first lookup under way while the second click arrives. With an
    // immediate answer the clicks might not overlap.
    harness.backend.fake.on(
        "GET", kStaffPath,
        FakeResponse::json(200, kStaff).withDelay(std::chrono::milliseconds(300)));
    QTest::mouseClick(harness.applyButton(), Qt::LeftButton);
    QTest::mouseClick(harness.applyButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.form() != nullptr);
    // Longer than the delay of the answer, so a second lookup would have had time to return and
    // open a second dialog.
    settle(400);
    QCOMPARE(harness.count("GET", kStaffPath), 1);
    // Searches from the window down, so two dialogs lying on top of each other would be counted as
    // two.
    QCOMPARE(harness.page->window()->findChildren<ErpFormDialog*>().size(), 1);
}

// Here each fault runs through all three steps. An answer that isn't JSON is a fault for a write
// as well, unlike JSON of the wrong shape, which the finance test stops after the load.
void TestLeavesPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    addNotJsonRow("wrong kind");
}

void TestLeavesPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // The limit of 1500 ms lets a request that runs into it fail before the waits of 5000 ms give
    // up.
    LeavesHarness harness(QStringLiteral("staff"), kLeaves, {1366, 820},
                          std::chrono::milliseconds(1500));
    // Set after the first load has succeeded, so the 7 rows are there to survive the failing
    // reload. The staff list keeps its good answer, because the apply dialog has to open for the
    // second step.
    harness.backend.fake.on("GET", kPath, fault);
    harness.backend.fake.on("POST", QStringLiteral("/school/leaves/staff"), fault);
    harness.backend.fake.on("POST", QStringLiteral("/school/leaves/21/approve"), fault);

    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(harness.page->loadError().has_value(), 5000);
    QCOMPARE(*harness.page->loadError(), text);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    QCOMPARE(harness.table()->rowCount(), 7);

    harness.openApply();
    harness.field(QStringLiteral("Leave Type"))->setText(QStringLiteral("Earned Leave"));
    harness.reason()->setPlainText(QStringLiteral("Travel"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(harness.page.get()) != nullptr, 5000);
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: ") + text);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.field(QStringLiteral("Leave Type"))->text(), QStringLiteral("Earned Leave"));
    QCOMPARE(harness.reason()->toPlainText(), QStringLiteral("Travel"));
    // The chosen person has to survive the failure along with the typed texts, so the user can
    // simply try again.
    QCOMPARE(harness.person()->current()->label, QStringLiteral("Asha Iyer"));
    harness.dialog()->dismiss();
    // Waits for the page to end its dialog flow as well as for the dialog to disappear, so the
    // next step starts from a page at rest.
    QTRY_VERIFY(harness.dialog() == nullptr && !harness.page->dialogFlowRunning());

    harness.backend.fake.on("GET", kPath, FakeResponse::json(200, kLeaves));
    // A good reload removes the error of the first step. Otherwise the wait after the approval
    // would find the old text and pass without it.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY(!harness.page->busy() && !harness.page->loadError());
    // Noted here because the number of loads so far depends on the steps above. After a failed
    // approval it must not grow.
    const qsizetype loads = harness.loads();
    harness.clickAction(0, 6, 0);
    QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 5000);
    QVERIFY(!harness.page->flashMessage());
    settle(100);
    QCOMPARE(harness.loads(), loads);
}

void TestLeavesPage::screenshots() {
    // A hundred characters, 60 W and 39 M with a space between, which are among the widest
    // letters. The name has just one place to break.
    const QString longName = QString(60, u'W') + u' ' + QString(39, u'M');
    // Puts the extremes in one table: the long name, a type of 50 letters and a reason of 1000
    // without a break, then right-to-left text, then rows with missing dates. The layout has to
    // bear them side by side.
    const QByteArray longest = R"({"data":{"leaves":[{"id":1,"applicant_name":")" +
                               longName.toUtf8() + R"(","leave_type":")" + QByteArray(50, 'L') +
                               R"(","start_date":"2026-12-01","end_date":"2026-12-31","reason":")" +
                               QByteArray(1000, 'r') +
                               R"(","status":"Pending"},)"
                               R"({"id":2,"applicant_name":"محمد שלום","leave_type":"Sick Leave",)"
                               R"("start_date":"2026-12-02","end_date":"2026-12-02",)"
                               R"("reason":"حمى","status":"pending"},)"
                               R"({"id":3,"user_name":"Asha Iyer","leave_type":"Casual Leave",)"
                               R"("reason":"Family function","status":"Approved"},)"
                               R"({"id":4,"student_name":"Kabir Nair","status":"On Hold"}]}})";
    // The long name is also the first person, so the search field opens with it already chosen.
    const QByteArray people = R"({"data":[{"id":1,"name":")" + longName.toUtf8() +
                              R"(","employee_code":"EMP-001","user_type":"security_guard"},)"
                              R"({"id":2,"name":"محمد שלום"}]})";
    const QList<std::pair<QSize, QString>> sizes = {
        {{1116, 720}, QStringLiteral("1366x820")},
        {{1116, 520}, QStringLiteral("1366x620")},
        {{650, 600}, QStringLiteral("900x700")},
    };
    for (const auto& [size, name] : sizes) {
        LeavesHarness harness(QStringLiteral("all"), longest, size);
        harness.backend.fake.on("GET", kStaffPath, FakeResponse::json(200, people));
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
        // An empty rectangle would mean that the row's first action has no place to be clicked.
        // The long texts must not push it out, even at the narrowest size.
        for (int row = 0; row < 4; ++row)
            QVERIFY(!harness.table()->actionRect(row, 6, 0).isEmpty());
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("leaves_page_") + name);
        harness.openApply();
        // The dialog has controls of its own, so the check for missing names is repeated once it
        // is open.
        QVERIFY(controlsWithoutName(harness.dialog()).isEmpty());
        settle();
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("leaves_apply_") + name);
    }
}

QTEST_MAIN(TestLeavesPage)
#include "test_leaves_page.moc"

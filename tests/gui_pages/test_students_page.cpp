// The students page against the fake service: what it sends, what it shows.

#include "kit/dialog/erp_form_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/form/erp_form.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/table/erp_table_delegate.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "layout_checks.h"
#include "page_harness.h"
#include "pages/people/students_page.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

using namespace erp;
using erp::test::FakeResponse;

namespace {

// Drives the students page with clicks and keystrokes against canned service answers, then checks
// cells, dialogs, messages and the requests that went out. A test that opens a page builds its own
// StudentsHarness, whose constructor supplies the answer to the list request, and registers
// further answers before the action that needs them. Results arrive through the event loop, so the
// tests wait with QTRY macros for something to appear and pause with settle before checking that
// nothing did. The tests address the rows below by position, so inserting or reordering one
// changes what they check.
const QByteArray kStudents = R"({"data":[
{"id":101,"admission_number":"ADM-2024-001","full_name":"Aarav Sharma","first_name":"Aarav",
 "last_name":"Sharma","class_name":"Class 5","section":"A","roll_number":"12","gender":"Male",
 "guardian_name":"Rohit Sharma","guardian_phone":"+91 98765 43210","status":"active"},
{"id":102,"admission_number":"ADM-2024-002","first_name":"Asha","class_name":"Class 5",
 "roll_number":7,"gender":"Female","guardian_name":"Meena Iyer","guardian_phone":"98450 11223",
 "status":"Active"},
{"id":"103","admission_number":"ADM-2023-118","full_name":"Kabir Nair","class_name":"Class 8",
 "section":"B","roll_number":"3","gender":"transgender","guardian_name":null,
 "guardian_phone":"99001 22334","status":"alumni"},
{"id":104,"admission_number":"ADM-2022-054","full_name":"Diya Patel","roll_number":"21",
 "guardian_name":"Nikhil Patel","guardian_phone":"90080 70605"},
{"admission_number":"ADM-2021-009","full_name":"No Id Row","class_name":"Class 2","section":"C"},
{"id":106}
]})";

// 300 students (more than a table measures whole), the first, the middle and the last with the
// longest values the service takes, one with a right-to-left name.
QByteArray longStudents() {
    QJsonArray rows;
    for (int i = 0; i < 300; ++i) {
        // None of these three positions is 1, which keeps the right-to-left name in its own row
        // among short values.
        const bool longest = i == 0 || i == 150 || i == 299;
        // The number is padded with zeros to 21 or 5 digits: i = 7 gives "ADM-2026-00007", while i
        // = 150 gives "ADM-2026-" followed by 18 zeros and 150, 30 characters in all.
        QJsonObject row{
            {"id", 1000 + i},
            {"admission_number",
             QStringLiteral("ADM-2026-%1").arg(i, longest ? 21 : 5, 10, QChar(u'0'))},
            {"class_name", longest ? QString(50, u'W') : QStringLiteral("Class 4")},
            {"section", QStringLiteral("A")},
            {"roll_number", longest ? QStringLiteral("9999999999") : QStringLiteral("7")},
            {"guardian_name", longest ? QString(100, u'M') : QStringLiteral("Meena")},
            {"guardian_phone",
             longest ? QStringLiteral("+91 98765 43210 0000") : QStringLiteral("98450")},
            {"status", longest ? QStringLiteral("transferred") : QStringLiteral("active")}};
        row.insert(QStringLiteral("first_name"),
                   longest ? QString(60, u'W') : QStringLiteral("Asha"));
        row.insert(QStringLiteral("last_name"),
                   longest ? QString(60, u'W') : QStringLiteral("Rao"));
        // The test for row 1 comes first, so that row gets the right-to-left full name while its
        // first and last name stay "Asha" and "Rao". A longest name is 60 + 1 + 60 = 121
        // characters, with one space where it could be broken.
        row.insert(QStringLiteral("full_name"), i == 1 ? QStringLiteral("محمد שלום")
                                                : longest
                                                    ? QString(60, u'W') + u' ' + QString(60, u'W')
                                                    : QStringLiteral("Asha Rao"));
        rows.append(row);
    }
    return QJsonDocument(QJsonObject{{"data", rows}}).toJson(QJsonDocument::Compact);
}

// Binds the shared page harness to the students page with a single route, the list request. A test
// that saves or deletes has to register its own answer for that. The size is that of the page
// itself, not of a window around it.
struct StudentsHarness : PageHarness<StudentsPage> {
    explicit StudentsHarness(const QByteArray& answer = kStudents, QSize size = {1366, 820})
        : PageHarness(
              {{"GET", QStringLiteral("/school/students"), FakeResponse::json(200, answer)}},
              size) {}

    // Column 7 holds the row actions, where action 0 is Edit and action 1 is Delete. This overload
    // hides the three-argument one of the base, hence the qualified call.
    void clickAction(int row, int action) const { PageHarness::clickAction(row, 7, action); }
    // Clicks the add button and waits for the form, so a caller can use its fields at once.
    // QTRY_VERIFY leaves the enclosing function with a plain return, which is why this has to
    // return void.
    void openNewForm() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "addStudentButton"), Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
    // Counts the list requests received so far, including the one made when the page opens: a
    // fresh harness gives 1, and one reload makes it 2.
    qsizetype loads() const { return count("GET", QStringLiteral("/school/students")); }
};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data supplies the
// rows for the slot of the same name, which then runs once per row, so the two names have to stay
// in step.
class TestStudentsPage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the application is set up before a page is
    // built.
    void initTestCase() { initializeApplication(); }

    void cellsFollowTheColumnRules_data();
    void cellsFollowTheColumnRules();
    void rowsWithoutUsableIdHaveNoActions();
    void emptyAnswerShowsItsText_data();
    void emptyAnswerShowsItsText();
    void searchTextIsSentWithEveryLoad_data();
    void searchTextIsSentWithEveryLoad();
    void newFormDefaultsAndBody();
    void requiredFieldsBlockSilently_data();
    void requiredFieldsBlockSilently();
    void editKeepsHeldValuesAndUpdates();
    void saveFailureKeepsTheFormOpen();
    void deleteConfirmedAndCancelled();
    void deleteFailureShowsInTheRedBanner();
    void admissionNumberRule_data();
    void admissionNumberRule();
    void largeAnswersDecodedElsewhere_data();
    void largeAnswersDecodedElsewhere();
    void longValuesShowWholeAndActionsStayReachable_data();
    void longValuesShowWholeAndActionsStayReachable();
    void formFitsEverySizeAndItsErrorKeepsOffTheButtons_data();
    void formFitsEverySizeAndItsErrorKeepsOffTheButtons();
    void screenshots();
};

// Row and column are zero-based positions in the table, and the rows follow the order of
// kStudents. Row 5 is the record with nothing but an id, which is why it serves for the missing
// values.
void TestStudentsPage::cellsFollowTheColumnRules_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full name") << 0 << 1 << QStringLiteral("Aarav Sharma");
    // Without a full name the cell joins first name, a space and last name, with a missing part
    // left empty. The trailing space is therefore expected, and a record without names shows a
    // single space rather than "-".
    QTest::newRow("first name, no last, no full") << 1 << 1 << QStringLiteral("Asha ");
    QTest::newRow("no name keys at all") << 5 << 1 << QStringLiteral(" ");
    QTest::newRow("class and section") << 0 << 2 << QStringLiteral("Class 5 A");
    QTest::newRow("class without section") << 1 << 2 << QStringLiteral("Class 5");
    QTest::newRow("neither class nor section") << 3 << 2 << QStringLiteral("-");
    // This record carries the roll number as the JSON number 7, where others carry text such as
    // "12"; both forms have to be shown.
    QTest::newRow("roll number as a number") << 1 << 3 << QStringLiteral("7");
    QTest::newRow("guardian null") << 2 << 4 << QStringLiteral("-");
    // The status is matched without regard to case, and a missing one counts as active. Another
    // value keeps its spelling, so "alumni" is not capitalised.
    QTest::newRow("active") << 0 << 6 << QStringLiteral("Active");
    QTest::newRow("Active with a capital") << 1 << 6 << QStringLiteral("Active");
    QTest::newRow("other status as received") << 2 << 6 << QStringLiteral("alumni");
    QTest::newRow("missing status") << 3 << 6 << QStringLiteral("Active");
    QTest::newRow("missing admission number") << 5 << 0 << QStringLiteral("-");
}

// Checks the text of one cell and, for three of the columns, its look as well. The class badge
// stays Primary even when it shows "-". The expected status tone follows from the shown text:
// "Active" must be Success, "alumni" Neutral.
void TestStudentsPage::cellsFollowTheColumnRules() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    StudentsHarness harness;
    QCOMPARE(harness.table()->rowCount(), 6);
    QCOMPARE(harness.cell(row, column), shown);
    const ErpCell cell = harness.table()->cellAt(row, column);
    if (column == 0)
        QCOMPARE(cell.kind, ErpCell::Kind::Bold);
    if (column == 2)
        QCOMPARE(cell.badges.value(0).tone, ErpTone::Primary);
    if (column == 6)
        QCOMPARE(cell.badges.value(0).tone,
                 shown == u"Active" ? ErpTone::Success : ErpTone::Neutral);
}

// An id sent as text, as in row 2, is as good as a number, while row 4 has no id and must offer
// nothing to click. It still appears in the table. For an action cell the harness returns the
// action names joined by commas; index 1 is Delete, which carries the danger colour.
void TestStudentsPage::rowsWithoutUsableIdHaveNoActions() {
    StudentsHarness harness;
    QCOMPARE(harness.cell(0, 7), QStringLiteral("Edit Student, Delete Student"));
    QCOMPARE(harness.cell(2, 7), QStringLiteral("Edit Student, Delete Student"));
    QCOMPARE(harness.cell(4, 7), QString());
    QCOMPARE(harness.table()->cellAt(0, 7).actions.value(1).color, ErpTheme::danger());
}

void TestStudentsPage::emptyAnswerShowsItsText_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("empty list") << QByteArray(R"({"data":[]})");
    // Here "data" is an object with the list nested inside it. The page does not look for the
    // inner list and shows no rows, although the answer holds a student.
    QTest::newRow("not a list") << QByteArray(R"({"data":{"students":[{"id":1}]}})");
}

// Both answers count as a successful load without rows: the empty text is visible and no load
// error is set.
void TestStudentsPage::emptyAnswerShowsItsText() {
    QFETCH(QByteArray, answer);
    StudentsHarness harness(answer);
    QCOMPARE(harness.table()->rowCount(), 0);
    QVERIFY(harness.table()->emptyLabel()->isVisible());
    QCOMPARE(harness.table()->emptyLabel()->text(),
             QStringLiteral("No students matched your query."));
    QVERIFY(!harness.page->loadError());
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageTitle")->text(),
             QStringLiteral("Students List"));
}

// The expected query is compared as raw bytes. Typed text is trimmed, so "  asha " becomes q=asha,
// and text made of blanks sends no q parameter at all rather than an empty one.
void TestStudentsPage::searchTextIsSentWithEveryLoad_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<bool>("byArrow");
    QTest::newRow("text, Enter") << QStringLiteral("  asha ") << QByteArray("q=asha") << false;
    QTest::newRow("text, arrow") << QStringLiteral("ADM-2024") << QByteArray("q=ADM-2024") << true;
    QTest::newRow("blanks, Enter") << QStringLiteral("   ") << QByteArray() << false;
}

// Follows one search text through three list requests: the load on opening, the search and the
// refresh. The numbers given to waitForRequests are running totals, so 2 and 3 include that first
// load.
void TestStudentsPage::searchTextIsSentWithEveryLoad() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, query);
    QFETCH(bool, byArrow);
    StudentsHarness harness;
    QCOMPARE(harness.loads(), 1);
    QCOMPARE(harness.backend.fake.requests().first().query, QByteArray());
    QLineEdit* search = harness.page->searchField();
    QTest::keyClicks(search, typed);
    settle();
    // Typing alone does not reload.
    QCOMPARE(harness.loads(), 1);
    // The arrow is an action inside the line edit, found by its object name and triggered directly
    // instead of being clicked at a position.
    if (byArrow) {
        auto* go = search->findChild<QAction*>(QStringLiteral("studentSearchGo"));
        QVERIFY(go);
        go->trigger();
    } else {
        QTest::keyClick(search, Qt::Key_Return);
    }
    QVERIFY(harness.backend.fake.waitForRequests(2));
    QCOMPARE(harness.backend.fake.lastRequest().query, query);
    // The search has to finish first, so that the click on Refresh starts a load of its own and
    // the third request can be told from the second.
    QTRY_VERIFY(!harness.page->busy());
    // Refresh sends the same text again.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QVERIFY(harness.backend.fake.waitForRequests(3));
    QCOMPARE(harness.backend.fake.lastRequest().query, query);
}

// Opens the form for a new student, checks what it is filled with, submits it and compares the
// request with what was typed. The POST answer is registered first because the submit relies on
// it.
void TestStudentsPage::newFormDefaultsAndBody() {
    StudentsHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/students"),
                            FakeResponse::json(201, R"({"data":{"id":300}})"));
    harness.openNewForm();
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Enroll New Student"));
    // Focus starts in the first field.
    QTRY_COMPARE(QApplication::focusWidget(), harness.field(QStringLiteral("Admission Number")));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Enroll Student"));
    // The generated number differs from run to run, so its shape is checked here and the text is
    // kept to compare with the body later. The pattern allows 0 to 99999 without leading zeros.
    const QString admission = harness.field(QStringLiteral("Admission Number"))->text();
    QVERIFY2(
        QRegularExpression(QStringLiteral("^ADM-(0|[1-9][0-9]{0,4})$")).match(admission).hasMatch(),
        qPrintable(admission));
    QCOMPARE(harness.field(QStringLiteral("Class"))->text(), QStringLiteral("Class 1"));
    QCOMPARE(harness.field(QStringLiteral("Section"))->text(), QStringLiteral("A"));
    QCOMPARE(harness.field(QStringLiteral("First Name"))->text(), QString());
    QCOMPARE(harness.choice(QStringLiteral("Gender"))->currentText(), QStringLiteral("Male"));
    // The choice shows the status in capitals, but the body further down carries it as "active":
    // the shown text is not what is sent.
    QCOMPARE(harness.choice(QStringLiteral("Status"))->currentText(), QStringLiteral("ACTIVE"));
    QCOMPARE(harness.choice(QStringLiteral("Status"))->count(), 4);

    harness.field(QStringLiteral("First Name"))->setText(QStringLiteral("  Meera "));
    harness.field(QStringLiteral("Guardian Phone"))->setText(QStringLiteral(" 98450 00000 "));
    // One step down moves the choice from Male to Female, which proves that the body takes the
    // user's choice and not the default.
    QTest::keyClick(harness.choice(QStringLiteral("Gender")), Qt::Key_Down);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    const auto sent = harness.backend.requests("POST", QStringLiteral("/school/students"));
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
    // Fields left blank are sent too: last_name is among the ten keys with an empty string.
    QCOMPARE(body.keys().size(), 10);
    // Looks at the raw bytes, because a parsed object no longer tells how the body was written.
    // The 20 bytes are the brace, the 16 letters of the key with their two quotes, and the colon,
    // so a space or line break among them would fail.
    QCOMPARE(sent.first().body.left(20), QByteArray(R"({"admission_number":)"));
    QCOMPARE(body.value(u"admission_number").toString(), admission);
    QCOMPARE(body.value(u"first_name").toString(), QStringLiteral("Meera"));
    QCOMPARE(body.value(u"last_name").toString(), QString());
    QCOMPARE(body.value(u"class_name").toString(), QStringLiteral("Class 1"));
    QCOMPARE(body.value(u"section").toString(), QStringLiteral("A"));
    QCOMPARE(body.value(u"gender").toString(), QStringLiteral("Female"));
    QCOMPARE(body.value(u"guardian_phone").toString(), QStringLiteral("98450 00000"));
    QCOMPARE(body.value(u"status").toString(), QStringLiteral("active"));
    // No "message" in the answer: the page's own text, and a fresh load.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Saved student."));
    QTRY_COMPARE(harness.loads(), 2);
}

void TestStudentsPage::requiredFieldsBlockSilently_data() {
    QTest::addColumn<QString>("cleared");
    QTest::newRow("admission number") << QStringLiteral("Admission Number");
    QTest::newRow("first name") << QStringLiteral("First Name");
    QTest::newRow("class") << QStringLiteral("Class");
}

// Fills the first name before clearing the field under test, since a new form leaves it empty and
// that alone would block the save. In the first name case the second setText simply overwrites the
// first. Blanks are used to show that a field is judged after trimming.
void TestStudentsPage::requiredFieldsBlockSilently() {
    QFETCH(QString, cleared);
    StudentsHarness harness;
    harness.openNewForm();
    harness.field(QStringLiteral("First Name"))->setText(QStringLiteral("Meera"));
    harness.field(cleared)->setText(QStringLiteral("   "));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // There is no event to wait for when nothing should happen, so a pause gives an unwanted
    // request or toast time to show up.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.backend.requests("POST", QStringLiteral("/school/students")).size(), 0);
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
}

// Edits a record whose gender and status are not among the offered choices. The form must send
// such values back as they were unless the user picks another, or a change of name would silently
// alter them.
void TestStudentsPage::editKeepsHeldValuesAndUpdates() {
    StudentsHarness harness;
    harness.backend.fake.on("PUT", QStringLiteral("/school/students/103"),
                            FakeResponse::json(200, R"({"message":"Student updated."})"));
    // Row 2: id "103" as text, gender "transgender", status "alumni": none of the offered ones.
    harness.clickAction(2, 0);
    QTRY_VERIFY(harness.form() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Edit Student"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Update Student"));
    QCOMPARE(harness.field(QStringLiteral("Admission Number"))->text(),
             QStringLiteral("ADM-2023-118"));
    // The record has a full name but no first name, and the form does not split one out of the
    // other. The field must be filled before the save, because it is required.
    QCOMPARE(harness.field(QStringLiteral("First Name"))->text(), QString());
    QCOMPARE(harness.field(QStringLiteral("Guardian Name"))->text(), QString());
    // The boxes fall back to their first entries for display, yet the body checked below still
    // carries "transgender" and "alumni". What is shown and what is held differ here on purpose.
    QCOMPARE(harness.choice(QStringLiteral("Gender"))->currentText(), QStringLiteral("Male"));
    QCOMPARE(harness.choice(QStringLiteral("Status"))->currentText(), QStringLiteral("ACTIVE"));
    harness.field(QStringLiteral("First Name"))->setText(QStringLiteral("Kabir"));
    // Enter in a text field submits the form just as the primary button does.
    QTest::keyClick(harness.field(QStringLiteral("First Name")), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    const QJsonObject body = harness.lastBody("PUT", QStringLiteral("/school/students/103"));
    QCOMPARE(body.value(u"gender").toString(), QStringLiteral("transgender"));
    QCOMPARE(body.value(u"status").toString(), QStringLiteral("alumni"));
    QCOMPARE(body.value(u"first_name").toString(), QStringLiteral("Kabir"));
    QCOMPARE(body.value(u"section").toString(), QStringLiteral("B"));
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Student updated."));
    QTRY_COMPARE(harness.loads(), 2);
    // The message is checked a second time once the reload has ended, because that load must not
    // clear it.
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.page->flashMessage().value_or(QString()), QStringLiteral("Student updated."));
}

// After a refused save the dialog stays with the typed text in place, the list is not loaded again
// and no success message appears.
void TestStudentsPage::saveFailureKeepsTheFormOpen() {
    StudentsHarness harness;
    // The answer has both a general message "x" and an error for one field. The toast must show
    // the field's text, with "Error: " in front, and not the "x".
    harness.backend.fake.on(
        "PUT", QStringLiteral("/school/students/101"),
        FakeResponse::json(422, R"({"message":"x","errors":{"admission_number":)"
                                R"(["The admission number has already been taken."]}})"));
    harness.clickAction(0, 0);
    QTRY_VERIFY(harness.form() != nullptr);
    harness.field(QStringLiteral("Roll Number"))->setText(QStringLiteral("44"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(ErpToast::current(harness.page.get()) != nullptr);
    QCOMPARE(ErpToast::current(harness.page.get())->text(),
             QStringLiteral("Error: The admission number has already been taken."));
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.field(QStringLiteral("Roll Number"))->text(), QStringLiteral("44"));
    QCOMPARE(harness.loads(), 1);
    QVERIFY(!harness.page->flashMessage());
}

// Runs the cancelled and the confirmed delete on the same page, in that order, so the counts show
// that cancelling sent nothing and that confirming sent exactly one request and reloaded the list.
void TestStudentsPage::deleteConfirmedAndCancelled() {
    StudentsHarness harness;
    harness.backend.fake.on("DELETE", QStringLiteral("/school/students/102"),
                            FakeResponse::json(200, R"({"data":null})"));
    harness.clickAction(1, 1);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Delete Student"));
    // This record has a first name alone. The question uses "Asha" without the trailing space that
    // its table cell has.
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
             QStringLiteral("Move ") + isolate(QStringLiteral("Asha")) +
                 QStringLiteral(" to Recycle Bin?"));
    QTest::mouseClick(findNamed<QPushButton>(harness.dialog(), "dialogCancel"), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    settle();
    QCOMPARE(harness.backend.requests("DELETE", QStringLiteral("/school/students/102")).size(), 0);
    QCOMPARE(harness.loads(), 1);

    harness.clickAction(1, 1);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Student deleted."));
    QCOMPARE(harness.backend.requests("DELETE", QStringLiteral("/school/students/102")).size(), 1);
    QTRY_COMPARE(harness.loads(), 2);
}

// A refused delete is reported through the page's load error and its banner, unlike a refused
// save, which uses a toast. The rows stay as they are and no reload follows, as the final counts
// confirm.
void TestStudentsPage::deleteFailureShowsInTheRedBanner() {
    StudentsHarness harness;
    harness.backend.fake.on("DELETE", QStringLiteral("/school/students/104"),
                            FakeResponse::json(409, R"({"message":"Student has unpaid fees."})"));
    harness.clickAction(3, 1);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
             QStringLiteral("Move ") + isolate(QStringLiteral("Diya Patel")) +
                 QStringLiteral(" to Recycle Bin?"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->loadError().value_or(QString()),
                 QStringLiteral("Student has unpaid fees."));
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    QCOMPARE(harness.page->banner()->errorLabel()->text(),
             QStringLiteral("Student has unpaid fees."));
    settle(150);
    QCOMPARE(harness.loads(), 1);
    QCOMPARE(harness.table()->rowCount(), 6);
}

// The number is the remainder of the milliseconds divided by 100000, written without padding:
// 1717000000042 leaves 42 and gives "ADM-42", not "ADM-00042". The other two rows are the ends of
// the range.
void TestStudentsPage::admissionNumberRule_data() {
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("number");
    QTest::newRow("ends in 00042") << Q_INT64_C(1717000000042) << QStringLiteral("ADM-42");
    QTest::newRow("ends in 00000") << Q_INT64_C(1717000000000) << QStringLiteral("ADM-0");
    QTest::newRow("ends in 99999") << Q_INT64_C(1717000099999) << QStringLiteral("ADM-99999");
}

void TestStudentsPage::admissionNumberRule() {
    QFETCH(qint64, milliseconds);
    QFETCH(QString, number);
    QCOMPARE(generatedAdmissionNumber(milliseconds), number);
}

namespace {

// Joins the JSON as text, with ids from 1 to count, so table row n holds student n + 1. The count
// has to be at least 1, because the last record is what closes the list and the object.
QByteArray manyStudents(int count) {
    QByteArray rows = "{\"data\":[";
    for (int i = 1; i <= count; ++i) {
        rows += "{\"id\":" + QByteArray::number(i) + ",\"admission_number\":\"ADM-" +
                QByteArray::number(i) + "\",\"full_name\":\"Student " + QByteArray::number(i) +
                "\",\"class_name\":\"Class 5\",\"section\":\"A\",\"status\":\"active\"}";
        rows += i < count ? "," : "]}";
    }
    return rows;
}

} // namespace

void TestStudentsPage::largeAnswersDecodedElsewhere_data() {
    QTest::addColumn<bool>("closeWhileLoading");
    QTest::newRow("shown whole") << false;
    QTest::newRow("page closed meanwhile") << true;
}

// An answer large enough to be decoded off the interface thread arrives whole, and a page
// closed while it is decoded is left alone.
void TestStudentsPage::largeAnswersDecodedElsewhere() {
    QFETCH(bool, closeWhileLoading);
    const QByteArray answer = manyStudents(20000);
    // Guards the test itself: if the limit were raised above the size of this answer, the test
    // would fail here instead of quietly taking the ordinary path.
    QVERIFY(answer.size() >= ErpApiService::kDecodeElsewhereBytes);
    StudentsHarness harness;
    // The page has opened with the short list by now. Answering the same route anew makes the
    // refresh, and not the first load, bring the 20000 rows.
    harness.backend.fake.on("GET", QStringLiteral("/school/students"),
                            FakeResponse::json(200, answer));
    findNamed<QPushButton>(harness.page.get(), "refreshButton")->click();
    // Checked straight after the click, before events are processed, so the page has to count as
    // busy from the moment the load starts.
    QVERIFY(harness.page->busy());
    if (closeWhileLoading) {
        // Destroys the page while its load is under way. The harness and its backend live on, so
        // the requests can still be counted, but nothing after this may touch the page.
        harness.page.reset();
        QTRY_COMPARE(harness.loads(), 2);
        // Leaves time for the late answer to be decoded and delivered with no page to receive it.
        // Getting through this pause without a crash is the result being tested.
        settle(500);
        return;
    }
    // Decoding and showing this many rows can take longer than the usual five seconds of
    // QTRY_VERIFY, hence the ten.
    QTRY_VERIFY_WITH_TIMEOUT(!harness.page->busy(), 10000);
    QVERIFY(!harness.page->loadError());
    QCOMPARE(harness.table()->rowCount(), 20000);
    QCOMPARE(harness.cell(19999, 0), QStringLiteral("ADM-20000"));
}

// The form test calls this function for its own rows, so a size added here is tried there as well.
void TestStudentsPage::longValuesShowWholeAndActionsStayReachable_data() {
    QTest::addColumn<QSize>("size");
    // The page area of the shell in a window of 900 x 700 (sidebar open), 1366 x 620 and
    // 1366 x 820, and a page as wide as the smallest window.
    QTest::newRow("900 x 700 window") << QSize(650, 608);
    QTest::newRow("1366 x 620 window") << QSize(1116, 528);
    QTest::newRow("1366 x 820 window") << QSize(1116, 728);
    QTest::newRow("900 x 700 page") << QSize(900, 700);
}

// Opens the list with the longest values at a given page size and checks three things in turn:
// that text is whole or has a tooltip, that the actions of the first and last row can be reached,
// and that they open the right dialogs.
void TestStudentsPage::longValuesShowWholeAndActionsStayReachable() {
    QFETCH(QSize, size);
    StudentsHarness harness(longStudents(), size);
    ErpDataTable* table = harness.table();
    QTableView* view = table->view();
    QScrollArea* page = harness.page->scrollArea();
    QCOMPARE(table->rowCount(), 300);
    // The table never widens the page, and nothing overlaps or is cut without a tooltip.
    QCOMPARE(harness.page->size(), size);
    // The table's height follows the page's view once the first layout has run.
    settle(300);
    QVERIFY2(layoutFaults(harness.page.get()).isEmpty(),
             qPrintable(layoutFaults(harness.page.get()).join(u'\n')));

    // A column sized for its values shows every one of them whole; one cut at the cap shows its
    // values whole as tooltips.
    auto* delegate = qobject_cast<ErpTableDelegate*>(view->itemDelegate());
    QVERIFY(delegate);
    for (int column = 0; column < 7; ++column) {
        const int width = view->columnWidth(column);
        for (int row = 0; row < table->rowCount(); ++row) {
            const ErpCell cell = table->cellAt(row, column);
            // The delegate gives the text as it would be drawn at the current width, so a
            // shortened one differs from the full text. A cut is accepted just in columns that do
            // not claim to fit their widest value.
            const bool whole = delegate->shownText(cell, width) == cell.displayText();
            QVERIFY2(whole || !table->columnShowsWidest(column),
                     qPrintable(QStringLiteral("row %1, column %2").arg(row).arg(column)));
        }
    }
    // A name of 121 characters must exceed the cap at all of these sizes; otherwise the tooltip
    // check below would have no cut text to work on.
    QVERIFY(!table->columnShowsWidest(1));
    // The cell has to be scrolled into view first, because its rectangle is given in viewport
    // coordinates and the tooltip is asked for at its centre.
    view->scrollTo(view->model()->index(0, 1));
    const QRect nameCell = view->visualRect(view->model()->index(0, 1));
    // Sending the help event directly avoids the hover delay and does not depend on where the real
    // pointer is.
    QHelpEvent help(QEvent::ToolTip, nameCell.center(),
                    view->viewport()->mapToGlobal(nameCell.center()));
    QApplication::sendEvent(view->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QString(60, u'W') + u' ' + QString(60, u'W')));
    QToolTip::hideText();

    // The first and the last row's actions are reached by keyboard and by mouse, inside the
    // page's view, under a heading row that stays in place.
    const auto shownInPage = [&](QWidget* widget, const QRect& rect) {
        // Translates the rectangle into the page's own viewport. The whole of it must lie inside,
        // so a control partly scrolled out of the page fails.
        const QRect inPage(widget->mapTo(page->viewport(), rect.topLeft()), rect.size());
        return page->viewport()->rect().contains(inPage);
    };
    for (const int row : {0, 299}) {
        view->setFocus();
        view->setCurrentIndex(view->model()->index(row, 0));
        // Seven steps to the right lead from column 0 to column 7, scrolling the table sideways
        // where it is wider than its view.
        for (int column = 0; column < 7; ++column)
            QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->currentIndex(), view->model()->index(row, 7));
        settle();
        // These rectangles are in the coordinates of the table's viewport and are taken after the
        // scrolling has settled. They are tested against that viewport and then against the
        // page's, as the table could show an action that the page itself cuts off.
        const QRect edit = table->actionRect(row, 7, 0);
        const QRect remove = table->actionRect(row, 7, 1);
        QVERIFY(view->viewport()->rect().contains(edit));
        QVERIFY(view->viewport()->rect().contains(remove));
        QVERIFY(shownInPage(view->viewport(), edit));
        QVERIFY(shownInPage(view->viewport(), remove));
        QVERIFY(shownInPage(view->horizontalHeader(), view->horizontalHeader()->rect()));
        // The heading must sit at the top edge of the table for row 299 too, after the rows have
        // scrolled beneath it.
        QCOMPARE(view->horizontalHeader()->mapTo(table, QPoint(0, 0)).y(), 0);
        if (view->horizontalScrollBar()->isVisible())
            QVERIFY(shownInPage(view->horizontalScrollBar(), view->horizontalScrollBar()->rect()));
        // Enter on the action cell runs its first action, Edit. Delete is then reached by mouse,
        // so both ways in are covered for both rows.
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(harness.form() != nullptr);
        QCOMPARE(harness.form()->accessibleName(), QStringLiteral("Edit Student"));
        // The form has to go before the next click, which is meant for the table behind it.
        harness.dialog()->dismiss();
        settle();
        harness.clickAction(row, 1);
        QTRY_VERIFY(harness.dialog() != nullptr);
        QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Delete Student"));
        harness.dialog()->dismiss();
        settle();
    }
    if (size == QSize(650, 608))
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("students_page_long_values"));
}

void TestStudentsPage::formFitsEverySizeAndItsErrorKeepsOffTheButtons_data() {
    longValuesShowWholeAndActionsStayReachable_data();
    // Adds a height of 460, lower than the shared sizes, where form, toast and buttons have the
    // least room.
    QTest::newRow("short window") << QSize(650, 460);
}

// Submits an edit that the service refuses with a long message in mixed writing directions, then
// checks that form and toast stay within the page and that the toast covers none of the form's
// buttons.
void TestStudentsPage::formFitsEverySizeAndItsErrorKeepsOffTheButtons() {
    QFETCH(QSize, size);
    StudentsHarness harness(longStudents(), size);
    harness.backend.fake.on(
        "PUT", QStringLiteral("/school/students/1000"),
        FakeResponse::json(422, R"({"message":"The admission number has already been taken by )"
                                R"(محمد שלום in Class 2 - A."})"));
    harness.clickAction(0, 0);
    QTRY_VERIFY(harness.form() != nullptr);
    settle();
    QVERIFY2(layoutFaults(harness.page.get()).isEmpty(),
             qPrintable(layoutFaults(harness.page.get()).join(u'\n')));
    QVERIFY(harness.page->rect().contains(harness.form()->panelGeometry()));
    // The form is submitted unchanged. Row 0 already has an admission number, a first name and a
    // class, so the required fields do not hold the request back.
    harness.form()->triggerPrimary();
    QTRY_VERIFY(ErpToast::current(harness.page.get()) != nullptr);
    settle();
    const QRect toast = ErpToast::current(harness.page.get())->geometry();
    QVERIFY(harness.page->rect().contains(toast));
    for (QPushButton* button : harness.form()->findChildren<QPushButton*>()) {
        // A button's position is relative to its parent, so it is mapped to the page, whose
        // coordinates the toast's rectangle is compared in.
        const QRect shown(button->mapTo(harness.page.get(), QPoint(0, 0)), button->size());
        QVERIFY2(!toast.intersects(shown), qPrintable(button->text()));
    }
    if (size == QSize(650, 460))
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("students_form_error_short"));
}

// Saves pictures of the page and of the edit form, and before each one fails if a control has no
// name, listing those it found.
void TestStudentsPage::screenshots() {
    StudentsHarness harness;
    QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
             qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
    harness.page->setFocus();
    settle();
    erp::test::saveScreenshot(harness.page.get(), QStringLiteral("students_page"));
    harness.clickAction(0, 0);
    QTRY_VERIFY(harness.form() != nullptr);
    QVERIFY2(controlsWithoutName(harness.dialog()).isEmpty(),
             qPrintable(controlsWithoutName(harness.dialog()).join(QStringLiteral(", "))));
    settle();
    erp::test::saveScreenshot(harness.page.get(), QStringLiteral("students_page_form"));
}

// Supplies main() for the test program. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestStudentsPage)
#include "test_students_page.moc"

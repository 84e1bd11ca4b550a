// The examinations page and its admit-card variant against the fake service: what it shows,
// what it sends, and the days a new examination starts with.

#include "days_around.h"
#include "kit/form/erp_date_field.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/academics/examinations_crud_page.h"

#include <QLabel>
#include <QPushButton>
#include <QTimeZone>

using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;

// Lets a FakeResponse travel in a test data column and be read back with QFETCH, as the fault test
// does. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

// Six entries give five table rows, because the bare 3 is dropped. Rows 0 to 3 have the ids 1 to
// 4, and tests build request paths from that, so the order matters. Row 0 is complete with
// timestamps, row 1 has an unlisted status and no marks, row 2 has marks as text and no dates or
// status, row 3 has nothing but an id, and row 4 has no id.
const QByteArray kExams = R"({"data":{"exams":[
 {"id":1,"name":"Half Yearly","class_name":"Class 5","start_date":"2026-09-14T00:00:00.000000Z",
  "end_date":"2026-09-21T00:00:00.000000Z","max_marks":80,"passing_marks":27,"status":"Ongoing"},
 {"id":2,"name":"Unit Test 1","class_name":"","start_date":"2026-07-01","end_date":"2026-07-03",
  "status":"Cancelled"},
 {"id":3,"name":"Annual","class_name":null,"max_marks":"100","passing_marks":"33"},
 {"id":4},
 {"name":"Without id"},
 3
]}})";

// These captions are the keys by which the tests find the form's fields, so they must match the
// form's text exactly.
const QString kName = QStringLiteral("Examination Name");
const QString kClass = QStringLiteral("Class (leave blank for All Classes)");
const QString kMax = QStringLiteral("Max Marks");
const QString kPassing = QStringLiteral("Passing Marks");

// Sets up the page with one answered GET and adds shorthands for its form, row actions and
// messages. The defaults suit most tests; the fault test shortens the timeout, and the screenshots
// vary the size and the variant.
struct ExamsHarness : PageHarness<ExaminationsCrudPage> {
    explicit ExamsHarness(const QByteArray& answer = kExams, bool admitCards = false,
                          QSize size = {1366, 820},
                          std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness(
              {{"GET", QStringLiteral("/school/examinations"), FakeResponse::json(200, answer)}},
              size,
              [admitCards](ErpApiService& service) {
                  // The variant is fixed when the page is built, which is why the harness takes a
                  // factory and not a finished page.
                  return new ExaminationsCrudPage(service, admitCards);
              },
              timeout) {}

    int actionsColumn() const { return 6; }
    // Action 0 edits the row and action 1 asks to delete it, in the order the cell lists them.
    void clickRowAction(int row, int action) const { clickAction(row, actionsColumn(), action); }
    void openCreateForm() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "createExamButton"), Qt::LeftButton);
        // The other form helpers look inside the open dialog, so the form has to be there before a
        // test uses them.
        QTRY_VERIFY(form() != nullptr);
    }
    // Date fields are told apart by their caption alone. A label that matches none gives null, and
    // a dialog must already be open.
    ErpDateField* day(const QString& label) const {
        for (ErpDateField* field : dialog()->findChildren<ErpDateField*>()) {
            if (field->caption()->text() == label)
                return field;
        }
        return nullptr;
    }
    // The asterisk is part of the caption; the end date has none.
    ErpDateField* start() const { return day(QStringLiteral("Start Date *")); }
    ErpDateField* end() const { return day(QStringLiteral("End Date")); }
    QComboBox* status() const { return choice(QStringLiteral("Status")); }
    // Presses the main button of whichever dialog is open, so it also confirms a delete.
    void submit() const { QTest::mouseClick(dialog()->primaryButton(), Qt::LeftButton); }
    // The page's first load counts as one, so a test that expects one reload after a save waits
    // for 2.
    qsizetype loads() const { return count("GET", QStringLiteral("/school/examinations")); }
    QString toast() const {
        ErpToast* shown = ErpToast::current(page.get());
        return shown ? shown->text() : QString();
    }
    // No message and an empty message look the same here; tests that need no message at all ask
    // flashMessage() itself.
    QString flash() const { return page->flashMessage().value_or(QString()); }
};

QStringList headingsOf(ErpDataTable* table) {
    QStringList names;
    const QAbstractItemModel* model = table->view()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        names.append(model->headerData(column, Qt::Horizontal).toString());
    return names;
}

} // namespace

class TestExaminationsPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void defaultDaysAreCalendarDays_data();
    void defaultDaysAreCalendarDays();
    void headerFollowsTheVariant_data();
    void headerFollowsTheVariant();
    void answerShapes_data();
    void answerShapes();
    void cells_data();
    void cells();
    void createFormDefaultsAndBody_data();
    void createFormDefaultsAndBody();
    void blankNameBlocksSilently();
    void editFormPrefills_data();
    void editFormPrefills();
    void deleteAsksFirst();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void keyboardAndNames();
    void screenshots();
};

void TestExaminationsPage::defaultDaysAreCalendarDays_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    // Late evenings in the week before a change of the clocks: 604,800 seconds from them land
    // on the day after the seventh, or on the sixth.
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone newYork("America/New_York");
    // The clocks go forward on 29 March, so 604,800 seconds later it is 00:30 on 2 April; seven
    // calendar days give 1 April.
    QTest::newRow("Berlin, before summer time")
        << QDateTime(QDate(2026, 3, 25), QTime(23, 30), berlin) << QDate(2026, 3, 25)
        << QDate(2026, 4, 1);
    // Here the clocks go back on 25 October. Counting seconds from 00:30 on the 20th would end at
    // 23:30 on the 26th, a day short of the expected 27th.
    QTest::newRow("Berlin, before winter time")
        << QDateTime(QDate(2026, 10, 20), QTime(0, 30), berlin) << QDate(2026, 10, 20)
        << QDate(2026, 10, 27);
    // The same effect in another zone: the change on 8 March would push a count in seconds to
    // 00:45 on the 12th.
    QTest::newRow("New York, before summer time")
        << QDateTime(QDate(2026, 3, 4), QTime(23, 45), newYork) << QDate(2026, 3, 4)
        << QDate(2026, 3, 11);
    // No clock change here; the seven days have to carry over both the month and the year.
    QTest::newRow("across a year end") << QDateTime(QDate(2026, 12, 28), QTime(12, 0), newYork)
                                       << QDate(2026, 12, 28) << QDate(2027, 1, 4);
}

void TestExaminationsPage::defaultDaysAreCalendarDays() {
    QFETCH(QDateTime, now);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    // If the system lacks one of the time zones, the moment is invalid, and the test stops here
    // and not with a puzzling date below.
    QVERIFY(now.isValid());
    const ExamDays days = defaultExamDays(now);
    QCOMPARE(days.start, start);
    QCOMPARE(days.end, end);
}

// Only the title differs between the two variants; the subtitle, button, columns and row actions
// are checked with the same values for both.
void TestExaminationsPage::headerFollowsTheVariant_data() {
    QTest::addColumn<bool>("admitCards");
    QTest::addColumn<QString>("title");
    QTest::newRow("examinations") << false << QStringLiteral("Examinations & Gradebook");
    QTest::newRow("admit cards") << true << QStringLiteral("Admit Cards & Exam Schedules");
}

void TestExaminationsPage::headerFollowsTheVariant() {
    QFETCH(bool, admitCards);
    QFETCH(QString, title);
    ExamsHarness harness(kExams, admitCards);
    QCOMPARE(harness.page->admitCards(), admitCards);
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageTitle")->text(), title);
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageSubtitle")->text(),
             QStringLiteral("Create, update, and manage school examinations and schedules"));
    QCOMPARE(findNamed<QPushButton>(harness.page.get(), "createExamButton")->text(),
             QStringLiteral("Create Exam"));
    QCOMPARE(headingsOf(harness.table()),
             (QStringList{"Exam Name", "Class", "Start Date", "End Date", "Max Marks", "Status",
                          "Actions"}));
    // An entry without an id still gets a row; only the entry that isn't an object is left out.
    QCOMPARE(harness.table()->rowCount(), 5);
    QCOMPARE(harness.cell(0, 6), QStringLiteral("Edit Exam, Delete Exam"));
    // Action 1 is the delete. Reading it with value() gives an empty action if it is missing, so
    // the check fails without an out-of-range access.
    QCOMPARE(harness.table()->cellAt(0, 6).actions.value(1).color, ErpTheme::danger());
    // Row 4 has no id to put in a request path, so it offers neither edit nor delete.
    QCOMPARE(harness.cell(4, 6), QString());
}

void TestExaminationsPage::answerShapes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("error");
    QTest::newRow("exams") << kExams << 5 << QString();
    // The list may also stand directly under "data"; the text "x" in it is skipped, as the 3 is
    // above.
    QTest::newRow("a bare list") << QByteArray(R"({"data":[{"id":7,"name":"Quiz"},"x"]})") << 1
                                 << QString();
    // A null "exams" counts as absent, so the second key is tried.
    QTest::newRow("exams null, examinations given")
        << QByteArray(R"({"data":{"exams":null,"examinations":[{"id":7},{"id":8}]}})") << 2
        << QString();
    QTest::newRow("neither key") << QByteArray(R"({"data":{"items":[{"id":7}]}})") << 0
                                 << QString();
    // A key that is present with the wrong kind is an error, unlike one that is absent, which just
    // gives an empty table.
    QTest::newRow("exams not a list")
        << QByteArray(R"({"data":{"exams":{"id":7}}})") << 0
        << QStringLiteral("Unexpected response format: \"exams\" is not a list.");
    // When "data" is neither a list nor an object, the page shows no examinations and reports no
    // error.
    QTest::newRow("data a text") << QByteArray(R"({"data":"none"})") << 0 << QString();
}

void TestExaminationsPage::answerShapes() {
    QFETCH(QByteArray, answer);
    QFETCH(int, rows);
    QFETCH(QString, error);
    ExamsHarness harness(answer);
    QCOMPARE(harness.table()->rowCount(), rows);
    // A page without a load error is compared as empty text, which is what the data rows hold for
    // success.
    QCOMPARE(harness.page->loadError().value_or(QString()), error);
    // The empty-table text is checked only where the load succeeded; an error also leaves no rows
    // here but has its own message.
    if (rows == 0 && error.isEmpty())
        QCOMPARE(harness.table()->emptyLabel()->text(),
                 QStringLiteral("No examinations configured yet."));
}

// Row and column are positions in the table, with rows in the order of kExams. Missing values
// differ by column: a dash for names and dates, "All" for the class, 100 for the marks and
// "Scheduled" for the status.
void TestExaminationsPage::cells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name") << 0 << 0 << QStringLiteral("Half Yearly");
    QTest::newRow("missing name") << 3 << 0 << QStringLiteral("-");
    QTest::newRow("class as sent") << 0 << 1 << QStringLiteral("Class 5");
    QTest::newRow("empty class") << 1 << 1 << QStringLiteral("All");
    QTest::newRow("null class") << 2 << 1 << QStringLiteral("All");
    QTest::newRow("missing class") << 3 << 1 << QStringLiteral("All");
    // The day is taken from the text as sent, with no time zone conversion. Midnight UTC on the
    // 14th, converted to a zone west of it, would show the 13th.
    QTest::newRow("start cut before T") << 0 << 2 << QStringLiteral("2026-09-14");
    QTest::newRow("end cut before T") << 0 << 3 << QStringLiteral("2026-09-21");
    QTest::newRow("plain start") << 1 << 2 << QStringLiteral("2026-07-01");
    QTest::newRow("missing end") << 2 << 3 << QStringLiteral("-");
    QTest::newRow("max marks") << 0 << 4 << QStringLiteral("80");
    QTest::newRow("max marks as text") << 2 << 4 << QStringLiteral("100");
    // The table shows the same 100 that the form fills in for missing marks.
    QTest::newRow("missing max marks") << 1 << 4 << QStringLiteral("100");
    QTest::newRow("status") << 0 << 5 << QStringLiteral("Ongoing");
    // A status outside the form's four choices is shown as sent here, while the edit form starts
    // at "Scheduled" for the same row.
    QTest::newRow("unlisted status") << 1 << 5 << QStringLiteral("Cancelled");
    QTest::newRow("missing status") << 2 << 5 << QStringLiteral("Scheduled");
}

void TestExaminationsPage::cells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    ExamsHarness harness;
    QCOMPARE(harness.cell(row, column), shown);
    // The shown text alone doesn't tell how a cell is drawn, so the cell itself is fetched for its
    // kind and badge.
    const ErpCell cell = harness.table()->cellAt(row, column);
    if (column == 0)
        QCOMPARE(cell.kind, ErpCell::Kind::Bold);
    // Every status has the same green badge.
    if (column == 5)
        QCOMPARE(cell.badges.value(0).tone, ErpTone::Success);
}

// A null text means the field is left as the form opened it, which differs from a blank one that
// is typed in. The last column is the piece of the request body that must result.
void TestExaminationsPage::createFormDefaultsAndBody_data() {
    QTest::addColumn<QString>("maxMarks");
    QTest::addColumn<QString>("passingMarks");
    QTest::addColumn<QByteArray>("sentMarks");
    QTest::newRow("defaults") << QString() << QString()
                              << QByteArray(R"("max_marks":100,"passing_marks":33)");
    // Text that isn't a number, and a field left blank, both fall back to the defaults, 100 and
    // 33.
    QTest::newRow("letters and empty") << QStringLiteral("eighty") << QStringLiteral("  ")
                                       << QByteArray(R"("max_marks":100,"passing_marks":33)");
    QTest::newRow("typed with blanks") << QStringLiteral(" 80 ") << QStringLiteral("27 ")
                                       << QByteArray(R"("max_marks":80,"passing_marks":27)");
    // Only plain whole numbers count: 50.5 isn't cut to 50, and 0x10 isn't read as 16, so both
    // fields fall back to their defaults.
    QTest::newRow("a fraction") << QStringLiteral("50.5") << QStringLiteral("0x10")
                                << QByteArray(R"("max_marks":100,"passing_marks":33)");
}

void TestExaminationsPage::createFormDefaultsAndBody() {
    QFETCH(QString, maxMarks);
    QFETCH(QString, passingMarks);
    QFETCH(QByteArray, sentMarks);
    ExamsHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/examinations"),
                            FakeResponse::json(201, R"({"data":{"id":9}})"));
    // The day is read on both sides of opening the form, so the test also holds when midnight
    // falls in between.
    const QDate before = QDate::currentDate();
    harness.openCreateForm();
    const QDate after = QDate::currentDate();
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Create Examination"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Create Exam"));
    QCOMPARE(harness.field(kName)->text(), QString());
    QCOMPARE(harness.field(kClass)->text(), QString());
    const QDate today = harness.start()->date();
    QVERIFY(today == before || today == after);
    // Measured from the day the form shows, not from a new look at the clock, so the two fields
    // have to agree with each other.
    QCOMPARE(harness.end()->date(), today.addDays(7));
    QCOMPARE(harness.field(kMax)->text(), QStringLiteral("100"));
    QCOMPARE(harness.field(kPassing)->text(), QStringLiteral("33"));
    QCOMPARE(harness.status()->currentText(), QStringLiteral("Scheduled"));
    QStringList statuses;
    for (int index = 0; index < harness.status()->count(); ++index)
        statuses.append(harness.status()->itemText(index));
    QCOMPARE(statuses, (QStringList{"Scheduled", "Ongoing", "Completed", "Published"}));

    // The blanks around the name must be gone in the body below, and a class of blanks must arrive
    // as an empty text, with its key still sent.
    harness.field(kName)->setText(QStringLiteral("  Term 1  "));
    harness.field(kClass)->setText(QStringLiteral("   "));
    harness.start()->setDate(QDate(2026, 9, 14));
    harness.end()->setDate(QDate(2026, 9, 20));
    // isNull() and not isEmpty(): only the "defaults" row leaves the fields untouched.
    if (!maxMarks.isNull())
        harness.field(kMax)->setText(maxMarks);
    if (!passingMarks.isNull())
        harness.field(kPassing)->setText(passingMarks);
    harness.status()->setCurrentIndex(1);
    // Setting the index from code doesn't make a combo box emit activated(); Qt sends that only
    // for a user's choice, so the test emits it to stand in for one.
    emit harness.status()->activated(1);
    harness.submit();
    QTRY_VERIFY(harness.dialog() == nullptr);
    const auto sent = harness.backend.requests("POST", QStringLiteral("/school/examinations"));
    QCOMPARE(sent.size(), 1);
    // Compared as bytes, so the order of the keys and the marks being numbers without quotes are
    // checked along with the values.
    QCOMPARE(sent.first().body,
             QByteArray(R"({"name":"Term 1","class_name":"",)"
                        R"("start_date":"2026-09-14","end_date":"2026-09-20",)") +
                 sentMarks + QByteArray(R"(,"status":"Ongoing"})"));
    // The answer carries no message, so the page's own text appears. The table is then loaded a
    // second time.
    QTRY_COMPARE(harness.flash(), QStringLiteral("Exam saved."));
    QTRY_COMPARE(harness.loads(), 2);
}

void TestExaminationsPage::blankNameBlocksSilently() {
    ExamsHarness harness;
    harness.openCreateForm();
    harness.field(kName)->setText(QStringLiteral("  "));
    harness.field(kClass)->setText(QStringLiteral("Class 9"));
    harness.submit();
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
    // request or a toast time to appear before the checks that there is none.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/examinations")), 0);
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
    // The dialog stays open with the other input untouched.
    QCOMPARE(harness.field(kClass)->text(), QStringLiteral("Class 9"));
    harness.dialog()->dismiss();
    QTRY_VERIFY(harness.dialog() == nullptr);
    settle();
    // Closing the form without saving leaves no message and causes no reload: the one load is the
    // page's first.
    QVERIFY(!harness.page->flashMessage());
    QCOMPARE(harness.loads(), 1);
}

void TestExaminationsPage::editFormPrefills_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("maxMarks");
    QTest::addColumn<QString>("passingMarks");
    QTest::addColumn<QString>("status");
    // The row number picks the exam from kExams, and the other columns are what its form must
    // show. A null start tells the test to expect today and a week later.
    QTest::newRow("timestamps cut")
        << 0 << QStringLiteral("Class 5") << QStringLiteral("2026-09-14")
        << QStringLiteral("2026-09-21") << QStringLiteral("80") << QStringLiteral("27")
        << QStringLiteral("Ongoing");
    // This exam has no marks either, so the form shows 100 and 33.
    QTest::newRow("unlisted status starts at Scheduled")
        << 1 << QString() << QStringLiteral("2026-07-01") << QStringLiteral("2026-07-03")
        << QStringLiteral("100") << QStringLiteral("33") << QStringLiteral("Scheduled");
    // No dates: today and a week later, as the form opens.
    QTest::newRow("missing values get the defaults")
        << 3 << QString() << QString() << QString() << QStringLiteral("100") << QStringLiteral("33")
        << QStringLiteral("Scheduled");
}

void TestExaminationsPage::editFormPrefills() {
    QFETCH(int, row);
    QFETCH(QString, className);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, maxMarks);
    QFETCH(QString, passingMarks);
    QFETCH(QString, status);
    ExamsHarness harness;
    // Works because the ids in kExams run from 1 in row order; row 3, for example, has id 4.
    const QString path = QStringLiteral("/school/examinations/%1").arg(row + 1);
    harness.backend.fake.on("PUT", path, FakeResponse::json(200, R"({"message":"Exam updated."})"));
    const QDate before = QDate::currentDate();
    harness.clickRowAction(row, 0);
    QTRY_VERIFY(harness.form() != nullptr);
    // Holds the days on either side of opening the form, so a default start of either day is
    // accepted.
    const test::DaysAround opened{before, QDate::currentDate()};
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Edit Examination"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Update Exam"));
    QCOMPARE(harness.field(kClass)->text(), className);
    if (start.isNull()) {
        QVERIFY(opened.contains(harness.start()->date()));
        QCOMPARE(harness.end()->date(), harness.start()->date().addDays(7));
    } else {
        QCOMPARE(harness.start()->isoText(), start);
        QCOMPARE(harness.end()->isoText(), end);
    }
    // Noted before submitting, because the dialog and its fields are gone by the time the body is
    // checked. For the exam without dates this is the only known value to compare with.
    const QString shownStart = harness.start()->isoText();
    QCOMPARE(harness.field(kMax)->text(), maxMarks);
    QCOMPARE(harness.field(kPassing)->text(), passingMarks);
    QCOMPARE(harness.status()->currentText(), status);
    // This exam has no name, and the form doesn't send a blank one, so the save needs a name typed
    // first.
    if (row == 3)
        harness.field(kName)->setText(QStringLiteral("Named now"));
    harness.submit();
    QTRY_VERIFY(harness.dialog() == nullptr);
    const QJsonObject body = harness.lastBody("PUT", path);
    QCOMPARE(body.value(u"start_date").toString(), shownStart);
    QCOMPARE(body.value(u"status").toString(), status);
    // Checked apart from the value: marks that came as text, or not at all, must still go out as a
    // JSON number.
    QVERIFY(body.value(u"max_marks").isDouble());
    QCOMPARE(body.value(u"max_marks").toInteger(), maxMarks.toLongLong());
    // When the service sends a message, it is shown in place of the page's own "Exam saved."
    QTRY_COMPARE(harness.flash(), QStringLiteral("Exam updated."));
    QTRY_COMPARE(harness.loads(), 2);
}

void TestExaminationsPage::deleteAsksFirst() {
    // Runs on the admit-card variant, so the row actions are tried there as well.
    ExamsHarness harness(kExams, true);
    const QString path = QStringLiteral("/school/examinations/1");
    harness.backend.fake.on("DELETE", path, FakeResponse::json(200, R"({"message":"Gone."})"));
    harness.clickRowAction(0, 1);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Delete Exam"));
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
             QStringLiteral("Delete examination ") + isolate(QStringLiteral("Half Yearly")) +
                 QStringLiteral("?"));
    // The first round cancels. Dialog, request count and message are all checked before the same
    // row is asked about again, so the second round starts from an unchanged page.
    QTest::mouseClick(findNamed<QPushButton>(harness.dialog(), "dialogCancel"), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    // Gives a request sent by mistake time to arrive before the count is taken.
    settle();
    QCOMPARE(harness.count("DELETE", path), 0);
    QVERIFY(!harness.page->flashMessage());

    harness.clickRowAction(0, 1);
    QTRY_VERIFY(harness.dialog() != nullptr);
    harness.submit();
    // The fixed text, whatever the service said.
    QTRY_COMPARE(harness.flash(), QStringLiteral("Examination deleted."));
    QCOMPARE(harness.count("DELETE", path), 1);
    QTRY_COMPARE(harness.loads(), 2);
}

void TestExaminationsPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    // This answer has status 200 and valid JSON but a text where the list belongs. Loading it
    // fails, while a save or delete that gets it succeeds, so it takes its own branch in the test.
    QTest::newRow("wrong kind") << FakeResponse::json(200, R"({"data":{"exams":"all of them"}})")
                                << QStringLiteral(
                                       "Unexpected response format: \"exams\" is not a list.");
}

void TestExaminationsPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // The branch is chosen by the start of the expected text, so a new fault whose text also
    // starts with "Unexpected" would be tested as a successful write.
    const bool wrongKind = text.startsWith(u"Unexpected");
    // The 1500 ms timeout has to stay below the 3000 ms waits further down; with the harness's
    // default of five seconds, a fault that shows only at the timeout would come too late for
    // them.
    ExamsHarness harness(kExams, false, {1366, 820}, std::chrono::milliseconds(1500));
    // The page starts from a good load, so there are earlier rows to keep when the next one fails.
    QCOMPARE(harness.table()->rowCount(), 5);

    // A load: the red strip with "Retry", the earlier rows kept.
    harness.backend.fake.on("GET", QStringLiteral("/school/examinations"), fault);
    harness.page->load();
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.page->loadError().value_or(QString()), text);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    QCOMPARE(harness.table()->rowCount(), 5);

    // A save: the message bar, the dialog open with what was typed. A write's answer is read
    // only for its message, so a wrong-kind one saves.
    harness.backend.fake.on("PUT", QStringLiteral("/school/examinations/1"), fault);
    // The rows kept after the failed load can still be edited, which is what this step relies on.
    harness.clickRowAction(0, 0);
    QTRY_VERIFY(harness.form() != nullptr);
    harness.field(kName)->setText(QStringLiteral("Half Yearly (moved)"));
    harness.end()->setDate(QDate(2026, 9, 25));
    harness.submit();
    if (wrongKind) {
        QTRY_VERIFY(harness.dialog() == nullptr);
        // The body has no message to show, so the page's own text appears.
        QTRY_COMPARE(harness.flash(), QStringLiteral("Exam saved."));
        // Its reload, of the faulty answer, ends before the next one starts.
        QTRY_VERIFY(!harness.page->busy());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(harness.toast(), QStringLiteral("Error: ") + text, 3000);
        QVERIFY(harness.dialog() != nullptr);
        // Both a text field and a date field are checked, so that a failed save loses neither kind
        // of input.
        QCOMPARE(harness.field(kName)->text(), QStringLiteral("Half Yearly (moved)"));
        QCOMPARE(harness.end()->isoText(), QStringLiteral("2026-09-25"));
        harness.dialog()->dismiss();
        QTRY_VERIFY(harness.dialog() == nullptr);
    }

    // A delete: its failure in the red strip, no reload.
    harness.backend.fake.on("GET", QStringLiteral("/school/examinations"),
                            FakeResponse::json(200, kExams));
    harness.page->load();
    QTRY_VERIFY(!harness.page->busy());
    // The earlier load error has to be gone here; otherwise the text awaited after the delete
    // could be left over from before.
    QVERIFY(!harness.page->loadError());
    // The count so far is the baseline: earlier steps have loaded a different number of times
    // depending on the fault.
    const qsizetype loads = harness.loads();
    harness.backend.fake.on("DELETE", QStringLiteral("/school/examinations/2"), fault);
    harness.clickRowAction(1, 1);
    QTRY_VERIFY(harness.dialog() != nullptr);
    harness.submit();
    if (wrongKind) {
        QTRY_COMPARE(harness.flash(), QStringLiteral("Examination deleted."));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 3000);
        // A reload would come after the error shows, so the test waits a little before comparing
        // the counts.
        settle(150);
        QCOMPARE(harness.loads(), loads);
        QCOMPARE(harness.table()->rowCount(), 5);
    }
}

void TestExaminationsPage::keyboardAndNames() {
    ExamsHarness harness;
    // The names of the controls that lack one are printed on failure, so the message says which to
    // mend.
    QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
             qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
    harness.openCreateForm();
    QVERIFY2(controlsWithoutName(harness.dialog()).isEmpty(),
             qPrintable(controlsWithoutName(harness.dialog()).join(QStringLiteral(", "))));
    // Tab walks the fields in the order they are shown.
    QTRY_COMPARE(QApplication::focusWidget(), harness.field(kName));
    // The two date fields take the focus on their buttons, so those stand in the list in place of
    // the fields.
    const QList<QWidget*> order{harness.field(kClass),   harness.start()->button(),
                                harness.end()->button(), harness.field(kMax),
                                harness.field(kPassing), harness.status()};
    for (QWidget* next : order) {
        // The key goes to whatever has the focus now, so each step depends on the one before, and
        // the first wrong stop fails the test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Escape closes it with nothing sent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(harness.dialog() == nullptr);
    // The page's handling of the dialog can end later than the dialog itself; the next form is
    // opened only once both are over.
    QTRY_VERIFY(!harness.page->dialogFlowRunning());

    // Enter in a text field creates the exam.
    harness.backend.fake.on("POST", QStringLiteral("/school/examinations"),
                            FakeResponse::json(201, R"({"message":"Created."})"));
    harness.openCreateForm();
    harness.field(kName)->setText(QStringLiteral("Surprise quiz"));
    // Enter is pressed in the last text field and not the first, so submitting can't depend on the
    // focus being in the name.
    harness.field(kPassing)->setFocus();
    QTest::keyClick(harness.field(kPassing), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    // One request for the whole test, which also covers the form that was closed with Escape.
    QCOMPARE(harness.count("POST", QStringLiteral("/school/examinations")), 1);
    QTRY_COMPARE(harness.flash(), QStringLiteral("Created."));
}

void TestExaminationsPage::screenshots() {
    // The longest values the service allows (a name of 150, a class of 50), and right-to-left
    // names.
    const QString name =
        QStringLiteral("Second Terminal Examination for Senior Secondary ").repeated(4).left(150);
    // The sentence has 49 characters, so three copies would fall short of 150; four give 196 and
    // are cut. The third exam leaves out marks and status, so the pictures show the default values
    // too.
    const QByteArray answer = QByteArray(R"({"data":{"exams":[{"id":1,"name":")") + name.toUtf8() +
                              R"(","class_name":")" +
                              QByteArrayLiteral("Class Twelve Science Stream With Computer Appl") +
                              R"(","start_date":"2026-09-14T00:00:00Z","end_date":"2026-09-30",
  "max_marks":1000,"passing_marks":330,"status":"Published"},
 {"id":2,"name":"امتحان نصف السنة","class_name":"כיתה ה","start_date":"2026-07-01",
  "end_date":"2026-07-03","max_marks":80,"status":"Completed"},
 {"id":3,"name":"Unit Test","class_name":"","start_date":"2026-08-01","end_date":"2026-08-01"}
]}})";
    // Two variants in three sizes give six pictures of the page.
    for (const bool admitCards : {false, true}) {
        for (const QSize size : {QSize(1366, 820), QSize(1366, 620), QSize(900, 700)}) {
            // A new page for each picture, so no dialog or scroll position carries over from the
            // one before.
            ExamsHarness harness(answer, admitCards, size);
            QCOMPARE(harness.table()->rowCount(), 3);
            settle();
            // For example "admit_cards_900x700"; the variant and size keep the pictures from
            // overwriting each other.
            const QString shot = QStringLiteral("%1_%2x%3")
                                     .arg(admitCards ? QStringLiteral("admit_cards")
                                                     : QStringLiteral("examinations"))
                                     .arg(size.width())
                                     .arg(size.height());
            erp::test::saveScreenshot(harness.page.get(), shot);
            // The form is pictured for the plain variant only, and not at the low window, which
            // adds two pictures. Row 0 is opened because it has the longest name and class.
            if (!admitCards && size != QSize(1366, 620)) {
                harness.clickRowAction(0, 0);
                QTRY_VERIFY(harness.form() != nullptr);
                settle();
                erp::test::saveScreenshot(harness.page.get(), shot + QStringLiteral("_form"));
            }
        }
    }
}

QTEST_MAIN(TestExaminationsPage)
#include "test_examinations_page.moc"

// The academics page in its modes against the fake service: what it shows, what it sends.

#include "kit/form/erp_date_field.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/academics/academics_page.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;

// Lets a FakeResponse be stored in a QVariant, which is how a test data column carries it: the
// fault rows stream one in with << and QFETCH(FakeResponse, fault) takes it out. The macro
// specialises a Qt template, so it stands at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

// The tests address these records by index, so their order and their odd values matter. A session
// in row r has the id 10 + r and a class in row r the id r + 1, except the last class, which has
// no id. Both lists hold six entries of which five are records. The variations are deliberate:
// dates with and without a time or absent, is_current as boolean and as number, capacity as
// number, as text and absent, and lists that are filled, empty, absent or of another type.
const QByteArray kAcademics = R"({"data":{
"sessions":[
 {"id":10,"name":"2025-26","start_date":"2025-04-01T00:00:00.000000Z",
  "end_date":"2026-03-31T00:00:00.000000Z","is_current":true},
 {"id":11,"name":"2026-27","start_date":"2026-04-01","end_date":"2027-03-31","is_current":1},
 {"id":12,"name":"2024-25","start_date":"2024-04-01","end_date":"2025-03-31","is_current":false},
 {"id":13,"name":"Bridge term","is_current":0},
 {"id":14,"name":"2015-16","start_date":"2015-06-01T00:00:00Z","end_date":"2016-03-31",
  "is_current":false},
 "not a record"
],
"classes":[
 {"id":1,"name":"Class 1","sort_order":1,"sections":["A","B"],
  "subjects":["English","Hindi","Math","EVS","Art","Music","Computer","Sanskrit","Dance",
              "Yoga","Drama","Craft"],"capacity":40},
 {"id":2,"name":"Class 2","sort_order":2,"sections":[],"subjects":[],"capacity":"35"},
 {"id":3,"name":"Class 3","sort_order":3},
 {"id":4,"name":"Class 4","sort_order":4,"sections":"A","subjects":{"core":"Math"},
  "capacity":30},
 {"name":"No Id Class","sections":["C"]},
 7
]}})";

// The subjects of Class 1 in kAcademics, in the same order and joined with ", ". The edit form's
// prefill is compared with this text, so a change to that record has to be made here too.
QString twelveSubjects() {
    return QStringLiteral("English, Hindi, Math, EVS, Art, Music, Computer, Sanskrit, Dance, "
                          "Yoga, Drama, Craft");
}

// One page in one mode with its own fake service, which at first knows only the GET of the
// academics data. Tests add further routes through backend.fake.on() before the click that needs
// them. They read the table right after construction without waiting, so they count on the first
// load being over by then. The lookups through dialog() need an open dialog.
struct AcademicsHarness : PageHarness<AcademicsPage> {
    // The mode is captured by value, so the factory does not depend on the caller's string. The
    // timeout is a parameter because the fault test waits only 3000 ms for some failures and needs
    // a request to give up sooner than the default 5 seconds.
    explicit AcademicsHarness(const QString& mode, const QByteArray& answer = kAcademics,
                              QSize size = {1366, 820},
                              std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness(
              {{"GET", QStringLiteral("/school/academics"), FakeResponse::json(200, answer)}}, size,
              [mode](ErpApiService& service) { return new AcademicsPage(service, mode); },
              timeout) {}

    // "Actions" is the last heading in every mode but its index varies: 4 for sessions, 3 for
    // sections and subjects, 5 for classes. Counting from the end keeps one helper for all of
    // them.
    int actionsColumn() const { return table()->view()->model()->columnCount() - 1; }
    // The action is a position in that row's own list, not a fixed code. "Edit Session" is 0 on a
    // current session but 1 on an archived one, where "Activate" comes first.
    void clickRowAction(int row, int action) const { clickAction(row, actionsColumn(), action); }
    // Works for both kinds of form, since the button keeps its object name in every mode.
    // QTRY_VERIFY leaves a function with a plain return when it fails, so the helper has to return
    // void, and such a failure ends the helper but not the test that called it.
    void openAddForm() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "addAcademicsButton"), Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
    // The subjects box is a multi-line editor, so it needs its own typed lookup and is read with
    // toPlainText() instead of text().
    QPlainTextEdit* lines(const QString& name) const { return field<QPlainTextEdit>(name); }
    // Finds a date field by its exact caption, including the " *" at the end. The result is null
    // if no caption matches, as in the class form, and start() and end() pass that null on, so
    // they are meant for the session forms only.
    ErpDateField* day(const QString& label) const {
        for (ErpDateField* field : dialog()->findChildren<ErpDateField*>()) {
            if (field->caption()->text() == label)
                return field;
        }
        return nullptr;
    }
    ErpDateField* start() const { return day(QStringLiteral("Start Date (YYYY-MM-DD) *")); }
    ErpDateField* end() const { return day(QStringLiteral("End Date (YYYY-MM-DD) *")); }
    // Matches the full text of the box and returns null if there is none, which is why the first
    // test to use it verifies the pointer before reading the state.
    QCheckBox* checkBox(const QString& text) const {
        for (QCheckBox* box : dialog()->findChildren<QCheckBox*>()) {
            if (box->text() == text)
                return box;
        }
        return nullptr;
    }
    // Only clicks. The answer arrives later through the event loop, so callers wait for the dialog
    // to go away or for a toast before they look at the result.
    void submit() const { QTest::mouseClick(dialog()->primaryButton(), Qt::LeftButton); }
    // Counts since the harness was built, with the first load included: 1 means nothing was
    // reloaded, 2 means one reload followed.
    qsizetype loads() const { return count("GET", QStringLiteral("/school/academics")); }
    QStringList headings() const {
        QStringList names;
        const QAbstractItemModel* model = table()->view()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            names.append(model->headerData(column, Qt::Horizontal).toString());
        return names;
    }
    // Gives an empty string while no toast is up, so QTRY_COMPARE can poll it from before the
    // toast appears without touching a null pointer.
    QString toast() const {
        ErpToast* shown = ErpToast::current(page.get());
        return shown ? shown->text() : QString();
    }
};

// A missing key or a value that is not an array gives an empty list, the same as an empty array.
// Tests that must tell these apart have to look at the raw body or the value's type as well.
QStringList listOf(const QJsonValue& value) {
    QStringList names;
    for (const QJsonValue& entry : value.toArray())
        names.append(entry.toString());
    return names;
}

} // namespace

// Drives a real page through mouse and keyboard and checks three things: what the table and
// dialogs show, which requests reach the fake service, and how the page reports the outcome. Qt
// Test runs a function once for each row of the slot with the same name plus "_data". Nothing is
// shared between rows, as each run builds its own harness. A successful write is expected to end
// in a flash message and a second GET, while a cancelled or failed one leaves the number of loads
// alone.
class TestAcademicsPage : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test function, so the application is set up before any page is
    // built.
    void initTestCase() { initializeApplication(); }

    void headerAndTableFollowTheMode_data();
    void headerAndTableFollowTheMode();
    void cellsFollowTheMode_data();
    void cellsFollowTheMode();
    void badgeListsPerMode();
    void rowActionsPerMode_data();
    void rowActionsPerMode();
    void classFormSplitsItsLists_data();
    void classFormSplitsItsLists();
    void classFormPrefillsAndUpdates_data();
    void classFormPrefillsAndUpdates();
    void blankClassNameBlocksSilently();
    void sessionFormDefaultsAndBody();
    void sessionFormPrefillsAndUpdates_data();
    void sessionFormPrefillsAndUpdates();
    void activateSendsAtOnce_data();
    void activateSendsAtOnce();
    void deletesAskFirst_data();
    void deletesAskFirst();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void keyboardAndNames();
    void screenshots();
};

// Five rows are expected in every mode because each list in the fixture has six entries and one of
// them is no record: a string among the sessions, a number among the classes.
void TestAcademicsPage::headerAndTableFollowTheMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("emptyText");
    QTest::newRow("sessions") << QStringLiteral("sessions") << QStringLiteral("Academic Sessions")
                              << QStringLiteral("Create, activate, update & manage academic terms")
                              << QStringLiteral("Add Session")
                              << QStringList{"Session Name", "Start Date", "End Date", "Status",
                                             "Actions"}
                              << 5 << QStringLiteral("No academic sessions found.");
    QTest::newRow("classes") << QStringLiteral("classes") << QStringLiteral("Classes Management")
                             << QStringLiteral(
                                    "Create, edit & manage grade levels, sections & subjects")
                             << QStringLiteral("Add Class")
                             << QStringList{"Order",    "Class Name", "Sections",
                                            "Subjects", "Capacity",   "Actions"}
                             << 5 << QStringLiteral("No records found.");
    QTest::newRow("sections") << QStringLiteral("sections") << QStringLiteral("Class Sections")
                              << QStringLiteral("Manage class divisions mapped across every grade")
                              << QStringLiteral("Add Class")
                              << QStringList{"Class Name", "Sections", "Capacity", "Actions"} << 5
                              << QStringLiteral("No records found.");
    QTest::newRow("subjects") << QStringLiteral("subjects") << QStringLiteral("Subjects Catalog")
                              << QStringLiteral("Manage subjects assigned per class curriculum")
                              << QStringLiteral("Add Class")
                              << QStringList{"Class", "Count", "Assigned Subjects", "Actions"} << 5
                              << QStringLiteral("No records found.");
    // A mode key that is none of the four above still gives a working page: its own title, but the
    // columns, button and empty text of the class list.
    QTest::newRow("any other key")
        << QStringLiteral("academics") << QStringLiteral("Academics")
        << QStringLiteral("Sessions, Classes, Sections & Subjects") << QStringLiteral("Add Class")
        << QStringList{"Order", "Class Name", "Sections", "Subjects", "Capacity", "Actions"} << 5
        << QStringLiteral("No records found.");
}

// Checks one mode in three states: filled, with its add form open, and with unusable lists. The
// add form is closed again before the second harness is built.
void TestAcademicsPage::headerAndTableFollowTheMode() {
    QFETCH(QString, mode);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QString, button);
    QFETCH(QStringList, headings);
    QFETCH(int, rows);
    QFETCH(QString, emptyText);
    AcademicsHarness harness(mode);
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageTitle")->text(), title);
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageSubtitle")->text(), subtitle);
    QCOMPARE(findNamed<QPushButton>(harness.page.get(), "addAcademicsButton")->text(), button);
    QCOMPARE(harness.headings(), headings);
    // Entries that are not records are skipped.
    QCOMPARE(harness.table()->rowCount(), rows);
    QVERIFY(!harness.page->loadError());

    // The header button opens the empty form of the mode.
    harness.openAddForm();
    // Only the sessions mode has a form of its own. Classes, sections, subjects and the fallback
    // key share the class form, so they share its title.
    QCOMPARE(harness.dialog()->accessibleName(), mode == u"sessions"
                                                     ? QStringLiteral("Add Academic Session")
                                                     : QStringLiteral("Add New Class"));
    // Closing is not immediate, so the test waits until dialog() is null.
    harness.dialog()->dismiss();
    QTRY_VERIFY(harness.dialog() == nullptr);

    // Lists that are missing or not lists count as empty.
    AcademicsHarness empty(mode, R"({"data":{"sessions":{"id":1},"classes":null}})");
    // Here "sessions" is an object and "classes" is null, so each mode meets a malformed list of
    // its own. The page has to treat this as no data, with the empty text showing and no load
    // error, unlike a wrong type for "data" itself, which the fault test expects to be reported.
    QCOMPARE(empty.table()->rowCount(), 0);
    QVERIFY(empty.table()->emptyLabel()->isVisible());
    QCOMPARE(empty.table()->emptyLabel()->text(), emptyText);
    QVERIFY(!empty.page->loadError());
}

// Each row names one cell by mode, row and column of the fixture. The same record may read
// differently between modes, so the column numbers only make sense together with the mode.
void TestAcademicsPage::cellsFollowTheMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("session name") << "sessions" << 0 << 0 << QStringLiteral("2025-26");
    QTest::newRow("start cut before T") << "sessions" << 0 << 1 << QStringLiteral("2025-04-01");
    QTest::newRow("end cut before T") << "sessions" << 0 << 2 << QStringLiteral("2026-03-31");
    // The session in row 3 has no dates at all; a missing date shows a dash instead of an empty
    // cell.
    QTest::newRow("missing start") << "sessions" << 3 << 1 << QStringLiteral("-");
    QTest::newRow("current: true") << "sessions" << 0 << 3 << QStringLiteral("Active ★");
    // The flag may arrive as a boolean or as a number, so 1 must read like true here and 0 like
    // false below.
    QTest::newRow("current: 1") << "sessions" << 1 << 3 << QStringLiteral("Active ★");
    QTest::newRow("archived: false") << "sessions" << 2 << 3 << QStringLiteral("Archived");
    QTest::newRow("archived: 0") << "sessions" << 3 << 3 << QStringLiteral("Archived");
    QTest::newRow("classes: order") << "classes" << 0 << 0 << QStringLiteral("1");
    QTest::newRow("classes: name") << "classes" << 0 << 1 << QStringLiteral("Class 1");
    QTest::newRow("classes: sections joined") << "classes" << 0 << 2 << QStringLiteral("A, B");
    // In this mode an empty list and a missing one differ: Class 2 has "sections": [] and shows
    // "Default", while Class 3 lacks the key and shows a dash. A value that is not a list, as in
    // Class 4, counts as missing.
    QTest::newRow("classes: empty sections") << "classes" << 1 << 2 << QStringLiteral("Default");
    QTest::newRow("classes: no sections key") << "classes" << 2 << 2 << QStringLiteral("-");
    QTest::newRow("classes: sections not a list") << "classes" << 3 << 2 << QStringLiteral("-");
    QTest::newRow("classes: twelve subjects")
        << "classes" << 0 << 3 << QStringLiteral("12 subjects");
    QTest::newRow("classes: no subjects") << "classes" << 2 << 3 << QStringLiteral("0 subjects");
    QTest::newRow("classes: subjects not a list")
        << "classes" << 3 << 3 << QStringLiteral("0 subjects");
    // Class 2 has its capacity as the string "35", which must show just like a number would.
    QTest::newRow("classes: capacity as text") << "classes" << 1 << 4 << QStringLiteral("35");
    QTest::newRow("classes: missing capacity") << "classes" << 2 << 4 << QStringLiteral("-");
    // Here every section has its own badge with the word "Section" in front, and the cell's text
    // is the badge texts joined with ", ".
    QTest::newRow("sections: badges")
        << "sections" << 0 << 1 << QStringLiteral("Section A, Section B");
    QTest::newRow("sections: empty list") << "sections" << 1 << 1 << QStringLiteral("Default");
    // Unlike the classes mode, this one makes no difference between empty, missing and malformed:
    // all three read "Default".
    QTest::newRow("sections: no key") << "sections" << 2 << 1 << QStringLiteral("Default");
    QTest::newRow("sections: not a list") << "sections" << 3 << 1 << QStringLiteral("Default");
    QTest::newRow("sections: capacity") << "sections" << 0 << 2 << QStringLiteral("40");
    QTest::newRow("subjects: count") << "subjects" << 0 << 1 << QStringLiteral("12 subjects");
    QTest::newRow("subjects: none count") << "subjects" << 1 << 1 << QStringLiteral("0 subjects");
    QTest::newRow("subjects: none") << "subjects" << 1 << 2 << QStringLiteral("None configured");
    QTest::newRow("subjects: missing") << "subjects" << 2 << 2 << QStringLiteral("None configured");
}

// Compares the visible text first, then the styling that goes with it. Which styling check applies
// follows from the expected text and the heading, so the data rows need no extra columns for it.
void TestAcademicsPage::cellsFollowTheMode() {
    QFETCH(QString, mode);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    AcademicsHarness harness(mode);
    QCOMPARE(harness.cell(row, column), shown);
    const ErpCell cell = harness.table()->cellAt(row, column);
    // The classes mode shows its sections in a primary badge even when the text is "Default". The
    // same word in the sections mode is neutral, as are "None configured" and "Archived", so the
    // expected tone depends on the mode and not on the text alone.
    if (shown == u"Default" || shown == u"None configured" || shown == u"Archived")
        QCOMPARE(cell.badges.value(0).tone,
                 mode == u"classes" ? ErpTone::Primary : ErpTone::Neutral);
    if (shown == u"Active ★")
        QCOMPARE(cell.badges.value(0).tone, ErpTone::Success);
    // The name column is recognised by its heading because its index moves: it is 0 for sessions
    // and 1 for classes, where the order comes first.
    if (harness.headings().value(column).contains(u"Name") ||
        harness.headings()[column] == u"Class")
        QCOMPARE(cell.kind, ErpCell::Kind::Bold);
}

// Looks at Class 1 in three modes, since the joined text of a cell cannot show how many badges it
// is made of.
void TestAcademicsPage::badgeListsPerMode() {
    AcademicsHarness subjects(QStringLiteral("subjects"));
    const ErpCell assigned = subjects.table()->cellAt(0, 2);
    // Twelve subjects: the first eight as badges.
    QCOMPARE(assigned.badges.size(), 8);
    QCOMPARE(assigned.badges.first().text, QStringLiteral("English"));
    // "Sanskrit" is the eighth of the twelve subjects, so this proves that the list is cut from
    // the end and keeps its order. The count column still gives the full number, "12 subjects".
    QCOMPARE(assigned.badges.last().text, QStringLiteral("Sanskrit"));
    for (const ErpCellBadge& badge : assigned.badges)
        QCOMPARE(badge.tone, ErpTone::Primary);

    AcademicsHarness sections(QStringLiteral("sections"));
    const ErpCell named = sections.table()->cellAt(0, 1);
    // One badge for each of the sections A and B, while the classes mode below puts both into a
    // single badge reading "A, B".
    QCOMPARE(named.badges.size(), 2);
    QCOMPARE(named.badges.value(1).tone, ErpTone::Primary);

    AcademicsHarness classes(QStringLiteral("classes"));
    QCOMPARE(classes.table()->cellAt(0, 2).badges.size(), 1);
}

// The expected text is the row's action labels joined in order. That order also fixes the indexes
// other tests pass to clickRowAction(), so a new action in front of these shifts their clicks.
void TestAcademicsPage::rowActionsPerMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("actions");
    QTest::newRow("current session (true)")
        << "sessions" << 0 << QStringLiteral("Edit Session, Delete Session");
    QTest::newRow("current session (1)")
        << "sessions" << 1 << QStringLiteral("Edit Session, Delete Session");
    // "Activate" is offered only where it would change something, so it is absent on both current
    // sessions, whether the flag is true or 1.
    QTest::newRow("archived session")
        << "sessions" << 2 << QStringLiteral("Activate, Edit Session, Delete Session");
    QTest::newRow("class") << "classes" << 0 << QStringLiteral("Edit Class, Delete Class");
    // Without an id there is no path to send a change to, so the row is shown but offers no
    // action.
    QTest::newRow("class without id") << "classes" << 4 << QString();
    QTest::newRow("sections: no delete") << "sections" << 0 << QStringLiteral("Edit Sections");
    QTest::newRow("subjects: no delete") << "subjects" << 0 << QStringLiteral("Edit Subjects");
}

// For each action the row has, a delete must be in the danger colour, and all but "Activate" must
// be icons. A row without actions passes through the loop with nothing to check.
void TestAcademicsPage::rowActionsPerMode() {
    QFETCH(QString, mode);
    QFETCH(int, row);
    QFETCH(QString, actions);
    AcademicsHarness harness(mode);
    QCOMPARE(harness.cell(row, harness.actionsColumn()), actions);
    const ErpCell cell = harness.table()->cellAt(row, harness.actionsColumn());
    for (const ErpCellAction& action : cell.actions) {
        if (action.label.startsWith(u"Delete"))
            QCOMPARE(action.color, ErpTheme::danger());
        QCOMPARE(action.isIcon(), action.label != u"Activate");
    }
}

// A null QString in the first three columns means that the field is left with its prefill, which
// is not the same as typing an empty text. The last three columns hold what the request must
// carry.
void TestAcademicsPage::classFormSplitsItsLists_data() {
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QString>("subjects");
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QStringList>("sentSections");
    QTest::addColumn<QStringList>("sentSubjects");
    QTest::addColumn<qint64>("sentCapacity");
    QTest::newRow("defaults") << QString() << QString() << QString() << QStringList{"A", "B"}
                              << QStringList{"English", "Math", "Science"} << qint64(40);
    // Splitting " A, , B ,," at the commas gives " A", " ", " B ", "" and "". After trimming, the
    // blank pieces are dropped and A and B remain. The capacity " 32 " is trimmed in the same way
    // and sent as 32.
    QTest::newRow("blanks and empty items")
        << QStringLiteral(" A, , B ,,") << QStringLiteral("Physics ,Chemistry,,  Biology")
        << QStringLiteral(" 32 ") << QStringList{"A", "B"}
        << QStringList{"Physics", "Chemistry", "Biology"} << qint64(32);
    // The lists are sent as typed, not sorted. A capacity that is no number falls back to 40
    // instead of blocking the save.
    QTest::newRow("order kept, capacity in letters")
        << QStringLiteral("C,B,A") << QStringLiteral("Zoology, Art") << QStringLiteral("forty")
        << QStringList{"C", "B", "A"} << QStringList{"Zoology", "Art"} << qint64(40);
    // Fields that hold only commas send empty lists. The prefill "A, B" does not come back, so a
    // user can save a class without sections or subjects, while a blank capacity still becomes 40.
    QTest::newRow("nothing but commas, capacity blank")
        << QStringLiteral(" , ,") << QStringLiteral(",") << QStringLiteral("   ") << QStringList{}
        << QStringList{} << qint64(40);
}

// Checks the prefill of a new class, types over the fields the data row sets, and follows the save
// through to the request body, the flash message and the reload.
void TestAcademicsPage::classFormSplitsItsLists() {
    QFETCH(QString, sections);
    QFETCH(QString, subjects);
    QFETCH(QString, capacity);
    QFETCH(QStringList, sentSections);
    QFETCH(QStringList, sentSubjects);
    QFETCH(qint64, sentCapacity);
    AcademicsHarness harness(QStringLiteral("classes"));
    harness.backend.fake.on("POST", QStringLiteral("/school/academics/classes"),
                            FakeResponse::json(201, R"({"data":{"id":30}})"));
    harness.openAddForm();
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Create Class"));
    QCOMPARE(harness.field(QStringLiteral("Class Name * (e.g. Class 10)"))->text(), QString());
    QCOMPARE(harness.field(QStringLiteral("Sections (comma-separated, e.g. A, B, C)"))->text(),
             QStringLiteral("A, B"));
    QCOMPARE(harness.lines(QStringLiteral("Subjects (comma-separated)"))->toPlainText(),
             QStringLiteral("English, Math, Science"));
    QCOMPARE(harness.field(QStringLiteral("Capacity per Class"))->text(), QStringLiteral("40"));

    harness.field(QStringLiteral("Class Name * (e.g. Class 10)"))
        ->setText(QStringLiteral("  Class 11 "));
    // isNull() and not isEmpty(): only a null value skips the field, so a data row could also test
    // a cleared one.
    if (!sections.isNull())
        harness.field(QStringLiteral("Sections (comma-separated, e.g. A, B, C)"))
            ->setText(sections);
    if (!subjects.isNull())
        harness.lines(QStringLiteral("Subjects (comma-separated)"))->setPlainText(subjects);
    if (!capacity.isNull())
        harness.field(QStringLiteral("Capacity per Class"))->setText(capacity);
    harness.submit();
    QTRY_VERIFY(harness.dialog() == nullptr);
    const auto sent = harness.backend.requests("POST", QStringLiteral("/school/academics/classes"));
    QCOMPARE(sent.size(), 1);
    // The raw bytes are checked because a parsed QJsonObject no longer tells the order in which
    // the keys were sent. The brackets in these fragments also prove that both lists go out as
    // arrays even when empty, which listOf() could not show. The name typed as "  Class 11 " must
    // arrive trimmed.
    QVERIFY2(sent.first().body.startsWith(R"({"name":"Class 11","sections":[)"),
             sent.first().body.constData());
    QVERIFY(sent.first().body.contains(R"(],"subjects":[)"));
    QVERIFY(sent.first().body.contains(R"(],"capacity":)"));
    const QJsonObject body = harness.lastBody("POST", QStringLiteral("/school/academics/classes"));
    QCOMPARE(body.size(), 4);
    QCOMPARE(listOf(body.value(u"sections")), sentSections);
    QCOMPARE(listOf(body.value(u"subjects")), sentSubjects);
    // The field holds text, but the service must get a JSON number, so the type is checked before
    // the value.
    QVERIFY(body.value(u"capacity").isDouble());
    QCOMPARE(body.value(u"capacity").toInteger(), sentCapacity);
    // The 201 answer carries no message, so the page uses its own text. The second load is the
    // refresh that follows a save.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), QStringLiteral("Class saved."));
    QTRY_COMPARE(harness.loads(), 2);
}

// All modes open the same form, so the rows vary the record more than the mode. The path ends in
// the id of the class, which is the row number plus one.
void TestAcademicsPage::classFormPrefillsAndUpdates_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QString>("subjects");
    QTest::addColumn<QString>("capacity");
    QTest::newRow("classes: lists joined")
        << "classes" << 0 << "/school/academics/classes/1" << QStringLiteral("A, B")
        << twelveSubjects() << QStringLiteral("40");
    // An empty list is a real value and stays empty in the form. If it were prefilled like a
    // missing one, opening Class 2 and saving it untouched would add sections and subjects nobody
    // entered.
    QTest::newRow("sections: empty lists stay empty")
        << "sections" << 1 << "/school/academics/classes/2" << QString() << QString()
        << QStringLiteral("35");
    QTest::newRow("subjects: missing values get the new-class prefill")
        << "subjects" << 2 << "/school/academics/classes/3" << QStringLiteral("A, B")
        << QStringLiteral("English, Math, Science") << QStringLiteral("40");
    // Class 4 has a string for sections and an object for subjects, so both get the new-class
    // prefill, but its valid capacity of 30 is kept. The fallback is decided for each field on its
    // own.
    QTest::newRow("classes: values that are not lists")
        << "classes" << 3 << "/school/academics/classes/4" << QStringLiteral("A, B")
        << QStringLiteral("English, Math, Science") << QStringLiteral("30");
}

// Opens a class for editing and saves it without typing anything, so the body must match what the
// form showed.
void TestAcademicsPage::classFormPrefillsAndUpdates() {
    QFETCH(QString, mode);
    QFETCH(int, row);
    QFETCH(QString, path);
    QFETCH(QString, sections);
    QFETCH(QString, subjects);
    QFETCH(QString, capacity);
    AcademicsHarness harness(mode);
    harness.backend.fake.on("PUT", path,
                            FakeResponse::json(200, R"({"message":"Class 1 updated."})"));
    // Editing is action 0 in all three class modes, as only "Delete Class" may follow it and
    // nothing comes before it.
    harness.clickRowAction(row, 0);
    QTRY_VERIFY(harness.form() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(),
             QStringLiteral("Edit Class / Sections / Subjects"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Update Class"));
    QCOMPARE(harness.field(QStringLiteral("Sections (comma-separated, e.g. A, B, C)"))->text(),
             sections);
    QCOMPARE(harness.lines(QStringLiteral("Subjects (comma-separated)"))->toPlainText(), subjects);
    QCOMPARE(harness.field(QStringLiteral("Capacity per Class"))->text(), capacity);
    // Enter in a one-line field submits.
    QTest::keyClick(harness.field(QStringLiteral("Capacity per Class")), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    const QJsonObject body = harness.lastBody("PUT", path);
    // The expected list is made from the prefill text with commaListPieces(), so an empty prefill
    // has to send an empty list.
    QCOMPARE(listOf(body.value(u"sections")), commaListPieces(sections));
    QCOMPARE(listOf(body.value(u"subjects")), commaListPieces(subjects));
    // This answer has a message, which takes the place of the page's own "Class saved.".
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Class 1 updated."));
    QTRY_COMPARE(harness.loads(), 2);
}

// A class name of blanks only must stop the save in the form itself: no request, no toast, and the
// dialog stays open. The session form below behaves differently and leaves this check to the
// service.
void TestAcademicsPage::blankClassNameBlocksSilently() {
    AcademicsHarness harness(QStringLiteral("sections"));
    harness.openAddForm();
    harness.field(QStringLiteral("Class Name * (e.g. Class 10)"))->setText(QStringLiteral("   "));
    harness.submit();
    // There is no event to wait for when nothing should happen, so the test gives a wrongly sent
    // request time to show up before it counts.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/academics/classes")), 0);
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
    // Escape closes it with nothing sent and nothing shown.
    QTest::keyClick(harness.field(QStringLiteral("Class Name * (e.g. Class 10)")), Qt::Key_Escape);
    QTRY_VERIFY(harness.dialog() == nullptr);
    settle();
    QVERIFY(!harness.page->flashMessage());
    QCOMPARE(harness.loads(), 1);
}

// Sends the same form twice, first against a refusal and then against a success, to show that a
// failed save keeps the dialog and its input ready for another try.
void TestAcademicsPage::sessionFormDefaultsAndBody() {
    AcademicsHarness harness(QStringLiteral("sessions"));
    // The answer has both a general message and an error for one field. The toast expected below
    // quotes the field's error, not "Invalid".
    harness.backend.fake.on(
        "POST", QStringLiteral("/school/academics/sessions"),
        FakeResponse::json(422, R"({"message":"Invalid","errors":)"
                                R"({"end_date":["The end date must be after the start."]}})"));
    harness.openAddForm();
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Create Session"));
    QCOMPARE(harness.field(QStringLiteral("Session Name * (e.g. 2026-27)"))->text(),
             QStringLiteral("2026-27"));
    QCOMPARE(harness.start()->isoText(), QStringLiteral("2026-04-01"));
    QCOMPARE(harness.end()->isoText(), QStringLiteral("2027-03-31"));
    QCheckBox* current = harness.checkBox(QStringLiteral("Set as Active Academic Session"));
    QVERIFY(current);
    QVERIFY(!current->isChecked());

    // Nothing is checked here: a blank name and an end before the start go to the service.
    harness.field(QStringLiteral("Session Name * (e.g. 2026-27)"))->setText(QStringLiteral("  "));
    // The end stays at its default of 2027-03-31, so this start lies after it, and the form must
    // send the pair all the same.
    harness.start()->setDate(QDate(2027, 6, 1));
    current->click();
    harness.submit();
    QTRY_COMPARE(harness.toast(), QStringLiteral("Error: The end date must be after the start."));
    // After the refusal the dialog must be open with the changed date and the ticked box, so that
    // the user can correct the entry instead of starting again.
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.start()->isoText(), QStringLiteral("2027-06-01"));
    QVERIFY(current->isChecked());
    const auto sent =
        harness.backend.requests("POST", QStringLiteral("/school/academics/sessions"));
    QCOMPARE(sent.size(), 1);
    // The whole body is compared byte by byte, which fixes the key order, the plain ISO dates and
    // the boolean flag. The two blanks typed as a name are trimmed to an empty string, and the key
    // is still sent.
    QCOMPARE(sent.first().body, QByteArray(R"({"name":"","start_date":"2027-06-01",)"
                                           R"("end_date":"2027-03-31","is_current":true})"));
    // A refused save changed nothing on the service, so the table is not loaded again.
    QCOMPARE(harness.loads(), 1);

    // Registering the route again replaces its answer. The dialog has not been touched since, so
    // the second click sends the same values and now succeeds.
    harness.backend.fake.on("POST", QStringLiteral("/school/academics/sessions"),
                            FakeResponse::json(201, R"({"data":{"id":20}})"));
    harness.submit();
    QTRY_VERIFY(harness.dialog() == nullptr);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Session saved."));
    QTRY_COMPARE(harness.loads(), 2);
}

// The row numbers are those of the sessions in kAcademics. The dates are what the fields must
// show, which is the part before the "T" if the record has a time.
void TestAcademicsPage::sessionFormPrefillsAndUpdates_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("current");
    QTest::newRow("date-times cut, current true")
        << 0 << QStringLiteral("2025-04-01") << QStringLiteral("2026-03-31") << true;
    QTest::newRow("current given as 1")
        << 1 << QStringLiteral("2026-04-01") << QStringLiteral("2027-03-31") << true;
    QTest::newRow("not current") << 2 << QStringLiteral("2024-04-01")
                                 << QStringLiteral("2025-03-31") << false;
    // Session 13 has no dates, so the form offers the same days as for a new session. The flag 0
    // leaves the box unticked.
    QTest::newRow("missing dates: new-session prefill")
        << 3 << QStringLiteral("2026-04-01") << QStringLiteral("2027-03-31") << false;
    // The start of this record is a date-time and its end a plain date. Both have to come through
    // unchanged although they lie far from the default days.
    QTest::newRow("an old session keeps its days")
        << 4 << QStringLiteral("2015-06-01") << QStringLiteral("2016-03-31") << false;
}

// Opens a session and saves it untouched: the dates and the flag sent must equal what was shown,
// whatever form the service had given them in.
void TestAcademicsPage::sessionFormPrefillsAndUpdates() {
    QFETCH(int, row);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, current);
    AcademicsHarness harness(QStringLiteral("sessions"));
    // The id follows from the fixture's numbering: row 3 is session 13.
    const QString path = QStringLiteral("/school/academics/sessions/%1").arg(10 + row);
    harness.backend.fake.on("PUT", path, FakeResponse::json(200, R"({"message":"Updated it."})"));
    // The edit action follows "Activate" on sessions that are not current.
    harness.clickRowAction(row, current ? 0 : 1);
    QTRY_VERIFY(harness.form() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Edit Academic Session"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Update Session"));
    QCOMPARE(harness.start()->isoText(), start);
    QCOMPARE(harness.end()->isoText(), end);
    QCOMPARE(harness.checkBox(QStringLiteral("Set as Active Academic Session"))->isChecked(),
             current);
    harness.submit();
    QTRY_VERIFY(harness.dialog() == nullptr);
    const QJsonObject body = harness.lastBody("PUT", path);
    QCOMPARE(body.value(u"start_date").toString(), start);
    QCOMPARE(body.value(u"is_current").toBool(), current);
    // The fixture has 1 and 0 for some flags, but the request must always carry a boolean.
    // toBool() gives false for a number, so the comparison above would also accept a 0; this check
    // rules that out.
    QVERIFY(body.value(u"is_current").isBool());
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), QStringLiteral("Updated it."));
}

// The banner quotes the message of the answer if it has one, and falls back to "Activated." if
// not.
void TestAcademicsPage::activateSendsAtOnce_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("banner");
    QTest::newRow("answer's message")
        << QByteArray(R"({"message":"2024-25 is now the current session."})")
        << QStringLiteral("2024-25 is now the current session.");
    QTest::newRow("no message") << QByteArray(R"({"data":null})") << QStringLiteral("Activated.");
}

// Activating needs no confirmation. Row 2 is session 12, which is archived, so action 0 is
// "Activate".
void TestAcademicsPage::activateSendsAtOnce() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, banner);
    AcademicsHarness harness(QStringLiteral("sessions"));
    const QString path = QStringLiteral("/school/academics/sessions/12/activate");
    harness.backend.fake.on("POST", path, FakeResponse::json(200, answer));
    harness.clickRowAction(2, 0);
    QTRY_COMPARE(harness.count("POST", path), 1);
    // The request has already arrived at this point, so a missing dialog means that none was asked
    // for, not that it is still to come.
    QVERIFY(harness.dialog() == nullptr);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    QTRY_COMPARE(harness.loads(), 2);
}

// The action index differs because the lists do: an archived session has "Activate" and "Edit
// Session" before the delete, which makes it 2, while a class has only "Edit Class" before it,
// which makes it 1.
void TestAcademicsPage::deletesAskFirst_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("banner");
    QTest::newRow("session") << "sessions" << 2 << 2 << "/school/academics/sessions/12"
                             << QStringLiteral("Delete Session")
                             << QStringLiteral("Delete session ") +
                                    isolate(QStringLiteral("2024-25")) + QStringLiteral("?")
                             << QStringLiteral("Deleted.");
    QTest::newRow("class") << "classes" << 1 << 1 << "/school/academics/classes/2"
                           << QStringLiteral("Delete Class")
                           << QStringLiteral("Delete ") + isolate(QStringLiteral("Class 2")) +
                                  QStringLiteral("?")
                           << QStringLiteral("Class deleted.");
}

// Goes through the question twice on the same row, first cancelling and then confirming, so the
// counts at the end show that only the second round sent anything.
void TestAcademicsPage::deletesAskFirst() {
    QFETCH(QString, mode);
    QFETCH(int, row);
    QFETCH(int, action);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, question);
    QFETCH(QString, banner);
    AcademicsHarness harness(mode);
    harness.backend.fake.on("DELETE", path, FakeResponse::json(200, R"({"data":null})"));
    harness.clickRowAction(row, action);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), title);
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(), question);
    QTest::mouseClick(findNamed<QPushButton>(harness.dialog(), "dialogCancel"), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    // Gives a request sent in spite of the cancel time to arrive, since the three checks that
    // follow do not poll.
    settle();
    QCOMPARE(harness.count("DELETE", path), 0);
    QCOMPARE(harness.loads(), 1);
    QVERIFY(!harness.page->flashMessage());

    harness.clickRowAction(row, action);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // Waiting for the banner first means that the request is finished, so the count after it can
    // be compared directly. It must be exactly 1 over both rounds.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    QCOMPARE(harness.count("DELETE", path), 1);
    QTRY_COMPARE(harness.loads(), 2);
}

// The columns and the general service faults come from page_faults.h. The row added here is
// particular to this page: a 200 answer with valid JSON whose "data" is an array where the page
// needs an object.
void TestAcademicsPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    QTest::newRow("wrong kind")
        << FakeResponse::json(200, R"({"data":[{"id":1}]})")
        << QStringLiteral("Unexpected response from server: \"data\" is not an object.");
}

// Puts the same fault on a load, a save and a row action in turn, because each reports it in a
// different place. The steps build on one another: the save is started from rows that survived the
// failed load.
void TestAcademicsPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // The branch is chosen by the start of the expected text, so a shared fault row whose text
    // begins with "Unexpected" would also be treated as an answer that lets writes succeed.
    const bool wrongKind = text.startsWith(u"Unexpected");
    // With a limit of 1500 ms, a request that gets no answer fails well within the 3000 ms waits
    // below.
    AcademicsHarness harness(QStringLiteral("sessions"), kAcademics, {1366, 820},
                             std::chrono::milliseconds(1500));
    QCOMPARE(harness.table()->rowCount(), 5);

    // A load: the red strip with "Retry", the earlier rows kept.
    harness.backend.fake.on("GET", QStringLiteral("/school/academics"), fault);
    harness.page->load();
    // The checks that follow compare once without polling, so the load has to be over first.
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.page->loadError().value_or(QString()), text);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    QCOMPARE(harness.table()->rowCount(), 5);

    // A save: the message bar, the dialog open with what was typed. A wrong-kind answer to a
    // write is only read for its message, so it saves.
    harness.backend.fake.on("PUT", QStringLiteral("/school/academics/sessions/12"), fault);
    // Row 2 is session 12, where "Activate" is action 0 and "Edit Session" is 1. The click also
    // shows that the kept rows can still be used after a failed load.
    harness.clickRowAction(2, 1);
    QTRY_VERIFY(harness.form() != nullptr);
    harness.field(QStringLiteral("Session Name * (e.g. 2026-27)"))
        ->setText(QStringLiteral("2024-25 (old)"));
    harness.submit();
    if (wrongKind) {
        QTRY_VERIFY(harness.dialog() == nullptr);
        QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                     QStringLiteral("Session saved."));
        // Its reload, of the faulty answer, ends before the next one starts.
        QTRY_VERIFY(!harness.page->busy());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(harness.toast(), QStringLiteral("Error: ") + text, 3000);
        QVERIFY(harness.dialog() != nullptr);
        QCOMPARE(harness.field(QStringLiteral("Session Name * (e.g. 2026-27)"))->text(),
                 QStringLiteral("2024-25 (old)"));
        // The dialog stays open after a failed save, so it is closed here before the next step
        // clicks in the table behind it.
        harness.dialog()->dismiss();
        QTRY_VERIFY(harness.dialog() == nullptr);
    }

    // A row action: its failure in the red strip, no reload.
    harness.backend.fake.on("GET", QStringLiteral("/school/academics"),
                            FakeResponse::json(200, kAcademics));
    // The failed load left the very text in loadError() that the row action is expected to put
    // there. A good load in between keeps the check below from being met by the old error.
    harness.page->load();
    QTRY_VERIFY(!harness.page->busy());
    // Taken as a baseline just before the action. On the failing branch it is 3 by now: the first
    // load, the faulty one and the good one.
    const qsizetype loads = harness.loads();
    harness.backend.fake.on("POST", QStringLiteral("/school/academics/sessions/12/activate"),
                            fault);
    harness.clickRowAction(2, 0);
    if (wrongKind) {
        // The faulty body has no message to quote, so the page's own text appears.
        QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                     QStringLiteral("Activated."));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 3000);
        // Leaves time for an unwanted reload to be sent before the count is compared with the
        // baseline.
        settle(150);
        QCOMPARE(harness.loads(), loads);
        QCOMPARE(harness.table()->rowCount(), 5);
    }
}

// Checks that the controls of the page and of both forms have names, that Tab follows the order of
// the fields, and that Enter and Escape do what each field calls for. The names that are missing
// are printed if a check fails.
void TestAcademicsPage::keyboardAndNames() {
    AcademicsHarness harness(QStringLiteral("sessions"));
    QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
             qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
    harness.openAddForm();
    QVERIFY2(controlsWithoutName(harness.dialog()).isEmpty(),
             qPrintable(controlsWithoutName(harness.dialog()).join(QStringLiteral(", "))));
    // Tab walks the fields in their order, from the first one.
    QTRY_COMPARE(QApplication::focusWidget(),
                 harness.field(QStringLiteral("Session Name * (e.g. 2026-27)")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The date field itself does not take the focus; its button does.
    QCOMPARE(QApplication::focusWidget(), harness.start()->button());
    // Two more steps lead to the check box: the first goes to the end date, the second past it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             harness.checkBox(QStringLiteral("Set as Active Academic Session")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(harness.dialog() == nullptr);

    AcademicsHarness classes(QStringLiteral("classes"));
    classes.openAddForm();
    QVERIFY2(controlsWithoutName(classes.dialog()).isEmpty(),
             qPrintable(controlsWithoutName(classes.dialog()).join(QStringLiteral(", "))));
    // Enter in the subjects field starts a new line instead of submitting.
    classes.field(QStringLiteral("Class Name * (e.g. Class 10)"))->setText(QStringLiteral("X"));
    // The class name set above is not blank, so the form could be submitted. Without it, the
    // blank-name rule would keep the dialog open and hide an Enter that submits.
    QPlainTextEdit* subjects = classes.lines(QStringLiteral("Subjects (comma-separated)"));
    subjects->setFocus();
    QTest::keyClick(subjects, Qt::Key_Return);
    settle();
    QVERIFY(classes.dialog() != nullptr);
    QCOMPARE(classes.count("POST", QStringLiteral("/school/academics/classes")), 0);
}

// Saves pictures for viewing and compares none of them; the only check is that the form opens.
// Four modes in three sizes give 12 pages, and two of the sizes add the form, so 20 images are
// written.
void TestAcademicsPage::screenshots() {
    // The longest values the service allows (50 characters), and a right-to-left name.
    const QByteArray longest = R"({"data":{"sessions":[
 {"id":1,"name":"Academic Session Two Thousand Twenty-Six to Twenty","start_date":"2026-04-01",
  "end_date":"2027-03-31","is_current":true},
 {"id":2,"name":"דוד محمد 2025","start_date":"2025-04-01T00:00:00.000000Z",
  "end_date":"2026-03-31T00:00:00.000000Z","is_current":false}],
"classes":[
 {"id":1,"name":"Class Twelve Science Stream With Computer Applicati","sort_order":12,
  "sections":["A","B","C","D","E","F","G","H","I","J","K","L"],
  "subjects":["English Language and Literature","Mathematics","Physics","Chemistry",
              "Computer Science","Physical Education","Biology","Economics","Hindi","Art"],
  "capacity":10000},
 {"id":2,"name":"صف الأول","sort_order":1,"sections":[],"subjects":[],"capacity":40},
 {"id":3,"name":"Class 2","sort_order":2,"sections":["A"],"subjects":["Math"],"capacity":35}
]}})";
    // One answer holds both lists, so the same data serves all four modes.
    for (const QString& mode : {QStringLiteral("sessions"), QStringLiteral("classes"),
                                QStringLiteral("sections"), QStringLiteral("subjects")}) {
        for (const QSize size : {QSize(1366, 820), QSize(1366, 620), QSize(900, 700)}) {
            AcademicsHarness harness(mode, longest, size);
            settle();
            // The name contains mode and size, as in academics_classes_900x700, so no picture
            // overwrites another.
            const QString name =
                QStringLiteral("academics_%1_%2x%3").arg(mode).arg(size.width()).arg(size.height());
            erp::test::saveScreenshot(harness.page.get(), name);
            if (size == QSize(1366, 820) || size == QSize(900, 700)) {
                // Action 0 has to be an edit for a form to open. In the sessions mode that holds
                // because the first session is current; on an archived one the click would
                // activate it instead. The pictures of the form are left out for the 1366 x 620
                // window.
                harness.clickRowAction(0, 0);
                QTRY_VERIFY(harness.form() != nullptr);
                settle();
                erp::test::saveScreenshot(harness.page.get(), name + QStringLiteral("_form"));
            }
        }
    }
}

// Provides main() with the application object and runs the slots. The class with Q_OBJECT is
// defined in a .cpp file, so the generated .moc file has to be included after it.
QTEST_MAIN(TestAcademicsPage)
#include "test_academics_page.moc"

// The staff attendance centre against the fake service: its counters, scope cards and log with
// the row rate, the chevrons and Today/Yesterday as calendar days, scope changes with a late
// answer dropped, registers opened from cards and log, the CSV export and its refusals, and
// every fault where its cycle shows it.

#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_badge.h"
#include "kit/widgets/erp_counter_grid.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "layout_checks.h"
#include "page_harness.h"
#include "pages/attendance/attendance_date_chip.h"
#include "pages/attendance/attendance_date_controls.h"
#include "pages/attendance/attendance_matrix.h"
#include "pages/attendance/attendance_roster_model.h"
#include "pages/attendance/attendance_section_card.h"
#include "pages/attendance/staff_attendance_page.h"
#include "pages/attendance/staff_attendance_register_modal.h"
#include "test_env.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace erp;
using erp::test::FakeRequest;
using erp::test::FakeResponse;
using namespace std::chrono_literals;

namespace {

// One route serves the page's summary, the register dialog's roster and, by POST, the save. An
// answer swapped in for GET after the first load therefore reaches both the dialog and the page's
// next reload.
const QString kStaff = QStringLiteral("/school/staff-attendance");
// A fixed local time, so "today" is 2025-03-07 and "yesterday" 2025-03-06 in every test that takes
// the default clock.
const QDateTime kNow(QDate(2025, 3, 7), QTime(9, 15));

// Mixes well-formed values with odd ones on purpose: a count sent as text, a fractional count, a
// blank and a null department, a log date that is no date, a log entry that is no object and a
// staff member without metadata. Marks in existing_map are keyed by the staff id as text, here
// "7". Changing a value here changes expected figures in several tests.
const QByteArray kDay = R"({"data":{
 "stats":{"total_staff":44,"present_today":36,"absent_today":"3","on_leave_today":2,
  "late_today":1.9,"rate":88.64},
 "existing_register":{"present_count":36,"absent_count":3},
 "departments":["Science: Senior","R&D/Labs","",null],
 "recent_registers":[
  {"attendance_date":"2025-03-06","department":"all","present_count":8,"absent_count":1,
   "late_count":1,"half_day_count":2,"on_leave_count":0},
  {"attendance_date":"2025-03-05T09:15:00.000000Z","department":"Science: Senior",
   "present_count":10,"absent_count":0,"late_count":0,"half_day_count":0,"on_leave_count":1},
  {"attendance_date":"2025-03-04","present_count":0,"absent_count":0},
  {"attendance_date":"last week","department":"faculty","present_count":5},
  "skipped"],
 "staff":[
  {"id":42,"name":"Meera Iyer"},
  {"id":7,"name":"Anita \"AR\" Rao","user_type":"teacher",
   "metadata":{"employee_code":"T-0007","department":"Science: Senior"}}],
 "existing_map":{"7":{"status":"present","check_in":"08:00 AM","check_out":"03:30 PM",
  "remarks":"=HYPERLINK(\"x\"), then\nhome"}}}})";

// Differs from kDay wherever a test has to tell which answer is on screen: 6 staff instead of 44,
// no saved register, and one person who appears in no other answer.
const QByteArray kDepartmentDay = R"({"data":{"stats":{"total_staff":6,"present_today":6},
 "existing_register":null,"departments":["Science: Senior","R&D/Labs"],"recent_registers":[],
 "staff":[{"id":9,"name":"Ravi Kumar","metadata":{"department":"R&D/Labs"}}],
 "existing_map":{}}})";

// The answer for a dialog's roster: one person, no marks, no saved register. It has no stats, so
// it is swapped in only after the page has loaded its own figures.
const QByteArray kRoster = R"({"data":{"staff":[{"id":42,"name":"Meera Iyer"}],
 "existing_map":{},"existing_register":null}})";

// What kDay must export as. Meera Iyer has no metadata, so her code is built from id 42 as
// EMP-042, and her role, department and marks are the defaults. Quotes inside a field are doubled,
// a remark starting with "=" gets a leading apostrophe so that a spreadsheet takes it as text, and
// the line break stays inside its quotes. There is no newline after the last row.
const QString kCsv = QStringLiteral(
    "Staff ID,Full Name,Role,Department,Status,Check-In,Check-Out,Remarks\n"
    "\"EMP-042\",\"Meera Iyer\",\"Staff\",\"Academics\",\"Not Marked\",\"--\",\"--\",\"\"\n"
    "\"T-0007\",\"Anita \"\"AR\"\" Rao\",\"teacher\",\"Science: Senior\",\"present\","
    "\"08:00 AM\",\"03:30 PM\",\"'=HYPERLINK(\"\"x\"\"), then\nhome\"");

// The moment is captured by value and does not advance, so a test that runs long still sees the
// same day.
AttendanceClock clockAt(QDateTime moment) {
    return [moment] { return moment; };
}

// QUrlQuery leaves a plus sign as it is, so a space sent as "+" is first turned into %20:
// "Science:+Senior" reads as "Science: Senior". A real plus arrives as %2B and is not touched by
// the replacement. A key that was not sent gives an empty string.
QString queryValue(const FakeRequest& request, const QString& key) {
    return QUrlQuery(QString::fromUtf8(request.query).replace(u'+', QStringLiteral("%20")))
        .queryItemValue(key, QUrl::FullyDecoded);
}

// A file that cannot be opened reads as empty, so comparing with expected content fails for a
// missing file without a separate check.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds the fixed clock, a private export folder and short readers for the page's parts to the
// shared page harness. The tests check figures right after constructing it, so they count on the
// first load being over by then.
struct Harness : PageHarness<StaffAttendancePage> {
    // Where the page is told to write its exports. QTemporaryDir deletes the folder with the
    // harness, so no test finds another's files.
    QTemporaryDir downloads;

    // Wraps a JSON body in a 200 answer and hands over to the constructor below.
    explicit Harness(const QByteArray& summary = kDay, QSize size = {1366, 820},
                     QDateTime now = kNow,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : Harness(FakeResponse::json(200, summary), size, now, timeout) {}
    // Takes a whole response, so the first load itself can be made to fail, for example with a
    // 500.
    explicit Harness(const FakeResponse& summary, QSize size = {1366, 820}, QDateTime now = kNow,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness(
              {{"GET", kStaff, summary}}, size,
              [this, now](ErpApiService& api) {
                  // The base class is constructed before downloads exists, so the folder is looked
                  // up inside a lambda, at the time of an export. Reading downloads.path()
                  // directly here would use a member that is not constructed yet.
                  return new StaffAttendancePage(api, clockAt(now), [this] {
                      return QDir::toNativeSeparators(downloads.path());
                  });
              },
              timeout) {}

    // Cards by index: 0 is the total, 1 present, 2 absent, 3 leave and late together.
    QString counterValue(int card) const { return page->counters()->card(card)->value(); }
    QString counterCaption(int card) const { return page->counters()->card(card)->caption(); }
    // The order is all staff, teaching faculty, then one card per department as the service lists
    // them. With kDay, card 3 is therefore "R&D/Labs".
    QList<AttendanceMatrixCard*> cards() const { return page->matrix()->cards(); }
    // Columns by index: 0 the date, 1 the scope, 2 the counts, 3 the rate, 4 the actions.
    ErpCell logCell(int row, int column) const { return page->table()->cellAt(row, column); }
    // Gives an empty string when no toast is visible, so a comparison with the expected text fails
    // instead of touching a null pointer.
    QString toast() const {
        ErpToast* toast = ErpToast::current(page.get());
        return toast && toast->isVisible() ? toast->text() : QString();
    }
    // Reads the latest GET on the route, which is the dialog's request once a dialog has loaded.
    // At least one request must have been made, as last() may not be called on an empty list.
    QString sentValue(const QString& key) const {
        return queryValue(backend.requests("GET", kStaff).last(), key);
    }
    // Null when no dialog is open or the open one is of another type, so tests wait for it to
    // become non-null.
    StaffAttendanceRegisterModal* modal() const {
        return qobject_cast<StaffAttendanceRegisterModal*>(dialog());
    }
    // The limit is longer than the 5 seconds a request gets by default, so a request that times
    // out still ends within it. On failure the macro returns from this helper only, and the
    // calling test goes on with its next line.
    void waitIdle() const { QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), 10000); }
    // QComboBox emits activated() for a user's choice, not for setCurrentIndex(), so the signal is
    // sent by hand to act as a user would. Index 0 is all staff, 1 the faculty, 2 and up the
    // departments.
    void chooseScope(int index) const {
        page->scopeChooser()->setCurrentIndex(index);
        emit page->scopeChooser()->activated(index);
    }
    QString exported(const QString& name) const { return downloads.filePath(name); }
};

// Keeps the order of the badges, so comparing the list checks their number and order as well as
// their texts.
QStringList badgeTexts(const ErpCell& cell) {
    QStringList texts;
    for (const ErpCellBadge& badge : cell.badges)
        texts.append(badge.text);
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to get the rows
// for the test of the same name. Tests share no state: each builds its own page and fake service.
class TestStaffAttendancePage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the application is set up before any page
    // is built.
    void initTestCase() { initializeApplication(); }

    void figuresCardsAndLogFollowTheSummary();
    void missingPartsShowZeroTwoCardsAndEmptyLog_data();
    void missingPartsShowZeroTwoCardsAndEmptyLog();
    void aSavedRegisterIsAnObject_data();
    void aSavedRegisterIsAnObject();
    void chevronsAndDaysAreCalendarDays_data();
    void chevronsAndDaysAreCalendarDays();
    void scopeChangeReloadsAndALateAnswerIsDropped();
    void openingRegisters_data();
    void openingRegisters();
    void savedRegisterSetsTheMessageAndReloads();
    void csvIsWrittenWhereTheUserFindsIt();
    void csvRefusesFiguresNotOfTheChoice();
    void csvRefusedBeforeTheFirstLoad();
    void csvWriteFailures();
    void faultsShowWhereTheirCycleDoes_data();
    void faultsShowWhereTheirCycleDoes();
    void screenshots();
};

// Follows one answer, kDay, through every part of the page. The expected values show how each odd
// value in it is read.
void TestStaffAttendancePage::figuresCardsAndLogFollowTheSummary() {
    Harness harness;
    QCOMPARE(harness.sentValue(QStringLiteral("date")), QStringLiteral("2025-03-07"));
    QCOMPARE(harness.sentValue(QStringLiteral("department")), QStringLiteral("all"));
    QCOMPARE(harness.counterValue(0), QStringLiteral("44"));
    QCOMPARE(harness.counterValue(1), QStringLiteral("36"));
    // The service's rate of 88.64 is shown with one decimal.
    QCOMPARE(harness.counterCaption(1), QStringLiteral("88.6% attendance rate"));
    // Sent as the text "3" and still counted as a number.
    QCOMPARE(harness.counterValue(2), QStringLiteral("3"));
    // Leave and late added up: 2 on leave plus 1 late. The 1.9 sent for late is cut to 1, not
    // rounded; rounding would give 4 here and "2 Late" in the caption.
    QCOMPARE(harness.counterValue(3), QStringLiteral("3"));
    QCOMPARE(harness.counterCaption(3), QStringLiteral("2 Leaves • 1 Late"));
    QCOMPARE(harness.page->matrixCard()->titleLabel()->text(),
             QStringLiteral("Faculty & Department Matrix • 07 Mar 2025"));
    // The blank and the null entry are dropped and the order of the rest is kept. The cards and
    // the scope chooser below have one entry for each name left.
    QCOMPARE(harness.page->departments(),
             QStringList({QStringLiteral("Science: Senior"), QStringLiteral("R&D/Labs")}));

    const auto cards = harness.cards();
    QCOMPARE(cards.size(), 4);
    QCOMPARE(cards[0]->look().title, QStringLiteral("All Staff & Faculty"));
    QCOMPARE(cards[0]->look().chip, QStringLiteral("44 Total"));
    QVERIFY(cards[0]->look().marked);
    QCOMPARE(cards[0]->look().badge.text, QStringLiteral("✓ Marked (36 P • 3 A)"));
    QCOMPARE(cards[0]->look().badge.tone, ErpTone::Success);
    QCOMPARE(cards[0]->button()->text(), QStringLiteral("View / Edit in Popup"));
    QVERIFY(cards[0]->look().outlined);
    QCOMPARE(cards[1]->look().title, QStringLiteral("Teaching Faculty"));
    QCOMPARE(cards[1]->look().chip, QStringLiteral("Academic"));
    // The faculty card is marked by the same saved register as the first card, but its badge keeps
    // the fixed text and shows no counts.
    QVERIFY(cards[1]->look().marked);
    QCOMPARE(cards[1]->look().badge.tone, ErpTone::Primary);
    QCOMPARE(cards[1]->look().badge.text, QStringLiteral("Teachers & Faculty"));
    QCOMPARE(cards[1]->button()->text(), QStringLiteral("Open in Popup"));
    // A saved register for all staff does not mark the department cards.
    for (int dept : {2, 3}) {
        QVERIFY(!cards[dept]->look().marked);
        QCOMPARE(cards[dept]->look().chip, QStringLiteral("Department"));
        QCOMPARE(cards[dept]->look().badge.tone, ErpTone::Neutral);
        QCOMPARE(cards[dept]->button()->text(), QStringLiteral("Open in Popup"));
    }
    QCOMPARE(cards[3]->look().title,
             QStringLiteral("Dept: ") + isolate(QStringLiteral("R&D/Labs")));
    QCOMPARE(cards[3]->look().badge.text, QStringLiteral("R&D/Labs"));

    QComboBox* scopes = harness.page->scopeChooser();
    // Two fixed scopes followed by the two departments, in the same order as the cards.
    QCOMPARE(scopes->count(), 4);
    QCOMPARE(scopes->itemText(0), QStringLiteral("All Staff & Teachers"));
    QCOMPARE(scopes->itemText(1), QStringLiteral("Teaching Faculty Only"));
    QCOMPARE(scopes->itemText(2),
             QStringLiteral("Dept: ") + isolate(QStringLiteral("Science: Senior")));
    QCOMPARE(scopes->currentIndex(), 0);

    // Five entries were sent. The one that is plain text is dropped, while the one with an
    // unreadable date keeps its row and shows the date as it came.
    QCOMPARE(harness.page->table()->rowCount(), 4);
    QCOMPARE(harness.cell(0, 0), QStringLiteral("06 Mar 2025"));
    // Sent with a time and a zone; the log shows the day alone.
    QCOMPARE(harness.cell(1, 0), QStringLiteral("05 Mar 2025"));
    QCOMPARE(harness.cell(3, 0), QStringLiteral("last week"));
    QCOMPARE(badgeTexts(harness.logCell(0, 1)), QStringList{"All Staff & Teachers"});
    QCOMPARE(badgeTexts(harness.logCell(1, 1)),
             QStringList{QStringLiteral("Dept: ") + isolate(QStringLiteral("Science: Senior"))});
    // A row without a department is the whole staff's.
    QCOMPARE(badgeTexts(harness.logCell(2, 1)), QStringList{"All Staff & Teachers"});
    // Present and absent are listed even at 0, as the next row shows for absent. Late and leave
    // get a badge only above 0, so this row with no leave has none. Its two half days get no badge
    // but do count in the rate.
    QCOMPARE(badgeTexts(harness.logCell(0, 2)),
             QStringList({"✓ 8 Present", "✕ 1 Absent", "1 Late"}));
    const ErpCell leave = harness.logCell(1, 2);
    QCOMPARE(badgeTexts(leave), QStringList({"✓ 10 Present", "✕ 0 Absent", "Leave"}));
    QCOMPARE(leave.badges[2].tone, ErpTone::Violet);
    // (8 + 1 + 1) / 12; 10 / 11; nobody counted.
    QCOMPARE(badgeTexts(harness.logCell(0, 3)), QStringList{"83.3%"});
    // The 83.3% is 8 present, 1 late and 2 half days at half weight, so 10 of the 12 people
    // counted. The tone follows the rate, and the three rows cover one tone each.
    QCOMPARE(harness.logCell(0, 3).badges[0].tone, ErpTone::Primary);
    // The one person on leave counts in the total but not as attending, which gives 10 of 11.
    QCOMPARE(badgeTexts(harness.logCell(1, 3)), QStringList{"90.9%"});
    QCOMPARE(harness.logCell(1, 3).badges[0].tone, ErpTone::Success);
    // With all counts at 0 the rate is 0.0% instead of a division by zero.
    QCOMPARE(badgeTexts(harness.logCell(2, 3)), QStringList{"0.0%"});
    QCOMPARE(harness.logCell(2, 3).badges[0].tone, ErpTone::Warning);
    QCOMPARE(harness.logCell(0, 4).actions.size(), 1);
    QCOMPARE(harness.logCell(0, 4).actions[0].label, QStringLiteral("Open in Popup"));
    // No day, no register.
    QCOMPARE(harness.logCell(3, 4).actions.size(), 0);
    QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
             qPrintable(controlsWithoutName(harness.page.get()).join(u", ")));
}

// Three ways to have nothing to show: absent keys, empty lists where objects are expected, and a
// first load that failed. All three must give the same page.
void TestStaffAttendancePage::missingPartsShowZeroTwoCardsAndEmptyLog_data() {
    QTest::addColumn<FakeResponse>("summary");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("no parts") << FakeResponse::json(200, R"({"data":{}})") << true;
    QTest::newRow("empty maps sent as []")
        << FakeResponse::json(200, R"({"data":{"stats":[],"existing_map":[],"staff":[],)"
                                   R"("recent_registers":[],"departments":[]}})")
        << true;
    QTest::newRow("no load succeeded yet")
        << FakeResponse::json(500, R"({"message":"Database unavailable"})") << false;
}

// Parts that are absent or empty are no load error. The page falls back to zeros and to the two
// cards that do not depend on departments.
void TestStaffAttendancePage::missingPartsShowZeroTwoCardsAndEmptyLog() {
    QFETCH(FakeResponse, summary);
    QFETCH(bool, loaded);
    Harness harness(summary);
    QCOMPARE(harness.page->loadError().has_value(), !loaded);
    for (int card = 0; card < 4; ++card)
        QCOMPARE(harness.counterValue(card), QStringLiteral("0"));
    QCOMPARE(harness.counterCaption(3), QStringLiteral("0 Leaves • 0 Late"));
    const auto cards = harness.cards();
    QCOMPARE(cards.size(), 2);
    QVERIFY(!cards[0]->look().marked);
    QCOMPARE(cards[0]->look().badge.text, QStringLiteral("⏱ Pending • Click to Mark"));
    QCOMPARE(cards[0]->look().badge.tone, ErpTone::Warning);
    QCOMPARE(cards[0]->button()->text(), QStringLiteral("Take Attendance"));
    QVERIFY(!cards[1]->look().marked);
    QCOMPARE(harness.page->table()->rowCount(), 0);
    QCOMPARE(harness.page->table()->emptyLabel()->text(),
             QStringLiteral("No staff attendance registers logged yet. Use the department cards "
                            "above to record attendance."));
    // After a failed first load there are no figures to export, so the check of the file applies
    // to the loaded rows alone.
    if (!loaded)
        return;
    // The export holds the header line only.
    QTest::mouseClick(harness.page->csvButton(), Qt::LeftButton);
    // The header line has no newline after it, even with no rows.
    QCOMPARE(readAll(harness.exported(QStringLiteral("Staff_Attendance_2025-03-07_all.csv"))),
             QByteArray("Staff ID,Full Name,Role,Department,Status,Check-In,Check-Out,Remarks"));
}

// What counts is the kind of the value, not its content: an empty object is a saved register,
// while true and an empty list are not.
void TestStaffAttendancePage::aSavedRegisterIsAnObject_data() {
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<bool>("marked");
    QTest::newRow("object") << QByteArray(R"({"present_count":4})") << true;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("null") << QByteArray("null") << false;
    QTest::newRow("true") << QByteArray("true") << false;
    QTest::newRow("list") << QByteArray("[]") << false;
}

// Feeds the same value first to the page and then to the dialog, so the two cannot disagree on
// whether a register is saved.
void TestStaffAttendancePage::aSavedRegisterIsAnObject() {
    QFETCH(QByteArray, existing);
    QFETCH(bool, marked);
    // The value is pasted in as raw JSON, which lets a row send null, true or a list.
    Harness harness(R"({"data":{"existing_register":)" + existing + "}}");
    // A value of another kind is read as "no register" and must not turn into a load error.
    QCOMPARE(harness.page->loadError(), std::nullopt);
    QCOMPARE(harness.cards()[0]->look().marked, marked);
    QCOMPARE(harness.cards()[1]->look().marked, marked);
    // The dialog reads it the same way.
    harness.backend.fake.on("GET", kStaff,
                            FakeResponse::json(200, R"({"data":{"staff":[{"id":1}],)"
                                                    R"("existing_register":)" +
                                                        existing + "}}"));
    QTest::mouseClick(harness.page->openPopupButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.modal() && !harness.modal()->loading());
    QCOMPARE(harness.modal()->registerBadge()->tone(),
             marked ? ErpTone::Success : ErpTone::Neutral);
}

void TestStaffAttendancePage::chevronsAndDaysAreCalendarDays_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("days");
    // Each step from the day before: around the clock changes of New York and Berlin a step
    // of 24 hours would skip or repeat a day.
    QTest::newRow("over spring forward, New York")
        << QDateTime(QDate(2025, 3, 9), QTime(0, 30)) << QStringList{"next", "back", "back"}
        << QStringList{"2025-03-10", "2025-03-09", "2025-03-08"};
    // 2 November has 25 hours: 24 hours back from 23:30 is 00:30 on the same day, so the step
    // would not leave it.
    QTest::newRow("over fall back, New York")
        << QDateTime(QDate(2025, 11, 2), QTime(23, 30)) << QStringList{"back", "next", "next"}
        << QStringList{"2025-11-01", "2025-11-02", "2025-11-03"};
    // 30 March has 23 hours: 24 hours before 00:30 on the 31st is 23:30 on the 29th, one day too
    // far for "yesterday".
    QTest::newRow("yesterday after spring forward, Berlin")
        << QDateTime(QDate(2025, 3, 31), QTime(0, 30)) << QStringList{"yesterday", "back", "today"}
        << QStringList{"2025-03-30", "2025-03-29", "2025-03-31"};
    // 26 October has 25 hours: 24 hours before 23:30 is still the 26th, so "yesterday" would show
    // today.
    QTest::newRow("over fall back, Berlin")
        << QDateTime(QDate(2025, 10, 26), QTime(23, 30)) << QStringList{"yesterday", "next"}
        << QStringList{"2025-10-25", "2025-10-26"};
    // The chevrons are not held back at the end of the date picker's range and go on into 2035.
    QTest::newRow("past the picker's last day")
        << QDateTime(QDate(2034, 12, 31), QTime(12, 0)) << QStringList{"next", "next"}
        << QStringList{"2035-01-01", "2035-01-02"};
}

// Clicks through the steps one by one and checks after each that the request, the selected segment
// and the date chip agree on the day.
void TestStaffAttendancePage::chevronsAndDaysAreCalendarDays() {
    QFETCH(QDateTime, now);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, days);
    Harness harness(kDay, {1366, 820}, now);
    AttendanceDayStrip* strip = harness.page->dateControls()->strip();
    const QDate today = now.date();
    for (int i = 0; i < steps.size(); ++i) {
        // Used for "today", and also for a step name that matches none of the branches below.
        QWidget* segment = strip->todaySegment();
        if (steps[i] == u"yesterday")
            segment = strip->yesterdaySegment();
        else if (steps[i] == u"back")
            segment = strip->findChild<QWidget*>(QStringLiteral("previousDaySegment"));
        else if (steps[i] == u"next")
            segment = strip->findChild<QWidget*>(QStringLiteral("nextDaySegment"));
        QTest::mouseClick(segment, Qt::LeftButton);
        // Each step must have loaded before the next click, so that the request checked is the one
        // this step sent.
        harness.waitIdle();
        QCOMPARE(harness.sentValue(QStringLiteral("date")), days[i]);
        const QDate shown = QDate::fromString(days[i], Qt::ISODate);
        // Today and yesterday are measured from the fixed clock, not from the day shown, so on any
        // other day neither segment is selected.
        QCOMPARE(strip->todaySegment()->isSelected(), shown == today);
        QCOMPARE(strip->yesterdaySegment()->isSelected(), shown == today.addDays(-1));
        QCOMPARE(harness.page->dateControls()->chip()->text(), days[i]);
    }
}

// Two scope changes overlap and their answers arrive in reverse order. The page must keep the
// answer to the latest choice, whichever comes last.
void TestStaffAttendancePage::scopeChangeReloadsAndALateAnswerIsDropped() {
    Harness harness;
    harness.backend.fake.onRequest("GET", kStaff, [](const FakeRequest& request) {
        // The faculty's answer comes late, after the department's.
        if (queryValue(request, QStringLiteral("department")) == u"faculty")
            return FakeResponse::json(200, kDay).withDelay(700ms);
        return FakeResponse::json(200, kDepartmentDay);
    });
    harness.chooseScope(1);
    // Makes sure the faculty request, the second after the first load, has reached the service
    // before the scope changes again. Otherwise there might be no late answer to drop.
    QVERIFY(harness.backend.fake.waitForRequests(2));
    QVERIFY(harness.page->busy());
    harness.chooseScope(3);
    harness.waitIdle();
    // Longer than the 700 ms delay, so the faculty's answer would have come by now. Had it been
    // applied, the total below would be 44 instead of 6.
    QTest::qWait(900);
    QCOMPARE(harness.page->scope(), QStringLiteral("R&D/Labs"));
    QCOMPARE(harness.sentValue(QStringLiteral("department")), QStringLiteral("R&D/Labs"));
    QCOMPARE(harness.counterValue(0), QStringLiteral("6"));
    QCOMPARE(harness.page->scopeChooser()->currentText(),
             QStringLiteral("Dept: ") + isolate(QStringLiteral("R&D/Labs")));
    QVERIFY(!harness.cards()[0]->look().marked);
    // The export is the department's, and says so in its name.
    QTest::mouseClick(harness.page->csvButton(), Qt::LeftButton);
    // A slash cannot stand in a file name, so "R&D/Labs" becomes "R&D_Labs"; the ampersand stays.
    const QString file =
        harness.exported(QStringLiteral("Staff_Attendance_2025-03-07_R&D_Labs.csv"));
    QTRY_COMPARE(harness.page->flashMessage(),
                 std::optional<QString>(QStringLiteral("CSV exported to: ") +
                                        QDir::toNativeSeparators(file)));
    QVERIFY(readAll(file).contains("Ravi Kumar"));
}

// The first column names a kind of control and an index, such as "card 3" or "log 1". The other
// two are the scope and day the dialog must open with.
void TestStaffAttendancePage::openingRegisters_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QDate>("day");
    QTest::newRow("all staff card") << "card 0"
                                    << "all" << QDate(2025, 3, 7);
    QTest::newRow("faculty card") << "card 1"
                                  << "faculty" << QDate(2025, 3, 7);
    QTest::newRow("department card") << "card 3"
                                     << "R&D/Labs" << QDate(2025, 3, 7);
    // Popup 0 is the page's own button, popup 1 the one inside the matrix card.
    QTest::newRow("open popup: the current scope") << "popup 0"
                                                   << "all" << QDate(2025, 3, 7);
    QTest::newRow("the matrix's open popup") << "popup 1"
                                             << "all" << QDate(2025, 3, 7);
    QTest::newRow("log row") << "log 0"
                             << "all" << QDate(2025, 3, 6);
    // The service sent 2025-03-05T09:15:00.000000Z; the dialog opens on the day alone.
    QTest::newRow("log row with a time in its date") << "log 1"
                                                     << "Science: Senior" << QDate(2025, 3, 5);
    QTest::newRow("log row without a department") << "log 2"
                                                  << "all" << QDate(2025, 3, 4);
}

void TestStaffAttendancePage::openingRegisters() {
    QFETCH(QString, from);
    QFETCH(QString, scope);
    QFETCH(QDate, day);
    Harness harness;
    // Takes the part after the space, so "card 3" gives 3.
    const int index = from.section(u' ', 1).toInt();
    // Swapped in after the page has loaded: the cards and log still come from kDay, and only the
    // dialog gets this roster.
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
    if (from.startsWith(u"card"))
        QTest::mouseClick(harness.cards()[index]->button(), Qt::LeftButton);
    else if (from.startsWith(u"popup"))
        QTest::mouseClick(index == 0 ? harness.page->openPopupButton()
                                     : harness.page->findChild<QPushButton*>(
                                           QStringLiteral("openAttendancePopupInMatrix")),
                          Qt::LeftButton);
    else
        harness.clickAction(index, 4, 0);
    QTRY_VERIFY(harness.modal());
    QTRY_VERIFY_WITH_TIMEOUT(!harness.modal()->loading(), 5000);
    QCOMPARE(harness.modal()->scope(), scope);
    QCOMPARE(harness.modal()->date(), day);
    // The latest request is the dialog's, so this checks what it asked the service for, not only
    // what it shows.
    QCOMPARE(harness.sentValue(QStringLiteral("department")), scope);
    // The dialog's chooser lists the page's departments.
    QCOMPARE(harness.modal()->scopeChooser()->count(), 4);
}

// Saves from a department's card and follows the result back to the page: the service's message is
// shown and the summary is loaded once more.
void TestStaffAttendancePage::savedRegisterSetsTheMessageAndReloads() {
    Harness harness;
    harness.backend.fake.on("POST", kStaff,
                            FakeResponse::json(200, R"({"message":"Staff register saved."})"));
    QTest::mouseClick(harness.cards()[2]->button(), Qt::LeftButton);
    QTRY_VERIFY(harness.modal() && !harness.modal()->loading());
    // Counted after the dialog's own load, so the one request more that is expected below is the
    // page's reload.
    const qsizetype loads = harness.count("GET", kStaff);
    QTest::mouseClick(harness.modal()->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->flashMessage(),
                 std::optional<QString>(QStringLiteral("Staff register saved.")));
    QTRY_COMPARE(harness.count("GET", kStaff), loads + 1);
    // The third card is the first department's, and the save must name that department, not the
    // page's scope of all staff.
    QCOMPARE(harness.lastBody("POST", kStaff).value(QStringLiteral("department")).toString(),
             QStringLiteral("Science: Senior"));
}

void TestStaffAttendancePage::csvIsWrittenWhereTheUserFindsIt() {
    Harness harness;
    const QString file = harness.exported(QStringLiteral("Staff_Attendance_2025-03-07_all.csv"));
    // Both buttons must write the same file with the same content.
    for (QPushButton* button : {harness.page->csvButton(), harness.page->exportButton()}) {
        // Removing the file and dismissing the message keeps the second button from passing on
        // what the first one left behind.
        QFile::remove(file);
        harness.page->banner()->dismissButton()->click();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(harness.page->flashMessage(),
                 std::optional<QString>(QStringLiteral("CSV exported to: ") +
                                        QDir::toNativeSeparators(file)));
        const QByteArray bytes = readAll(file);
        QCOMPARE(QString::fromUtf8(bytes), kCsv);
        // Checked on the raw bytes, because QString::fromUtf8 drops a leading byte order mark and
        // the comparison above would not notice one.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    }
    // No request: the export is made of what was loaded.
    QCOMPARE(harness.count("GET", kStaff), 1);
}

// An export is allowed only when the figures on screen belong to the chosen day and scope. That
// fails in two ways here: while a load is running, and after one has failed.
void TestStaffAttendancePage::csvRefusesFiguresNotOfTheChoice() {
    Harness harness(kDay, {1366, 820}, kNow, 1500ms);
    const QString yesterday = QStringLiteral("CSV Export failed: the figures of 2025-03-06 for All "
                                             "Staff & Teachers are not loaded yet.");
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kDay).withDelay(400ms));
    // The choice moves to yesterday at once, while the figures shown are still today's for the 400
    // ms until the answer comes. The refusal names the day chosen, not the day shown.
    QTest::mouseClick(harness.page->dateControls()->strip()->yesterdaySegment(), Qt::LeftButton);
    QVERIFY(harness.page->busy());
    QTest::mouseClick(harness.page->csvButton(), Qt::LeftButton);
    QCOMPARE(harness.toast(), yesterday);
    harness.waitIdle();
    // The same click succeeds once the figures have arrived.
    QTest::mouseClick(harness.page->csvButton(), Qt::LeftButton);
    QVERIFY(QFile::exists(harness.exported(QStringLiteral("Staff_Attendance_2025-03-06_all.csv"))));

    // After a failed load the figures shown are an earlier choice's.
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(500, R"({"message":"Down"})"));
    // The day stays on yesterday, so the refusal below names 2025-03-06 together with the new
    // department.
    harness.chooseScope(2);
    harness.waitIdle();
    QCOMPARE(harness.page->loadError(), std::optional<QString>(QStringLiteral("Down")));
    QTest::mouseClick(harness.page->csvButton(), Qt::LeftButton);
    QCOMPARE(harness.toast(), QStringLiteral("CSV Export failed: the figures of 2025-03-06 for ") +
                                  QStringLiteral("Dept: ") +
                                  isolate(QStringLiteral("Science: Senior")) +
                                  QStringLiteral(" are not loaded yet."));
    // The one file is the export that succeeded; neither refusal left anything behind.
    QCOMPARE(QDir(harness.downloads.path()).entryList(QDir::Files).size(), 1);
}

// Builds the page by hand, because the first load has to be still running when the button is
// clicked.
void TestStaffAttendancePage::csvRefusedBeforeTheFirstLoad() {
    ServiceFixture backend;
    backend.fake.on("GET", kStaff, FakeResponse::json(200, kDay).withDelay(500ms));
    QTemporaryDir downloads;
    // Declared after the service and the folder it refers to, so it is destroyed before them.
    StaffAttendancePage page(*backend.service, clockAt(kNow),
                             [&downloads] { return downloads.path(); });
    page.resize(1366, 820);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The 500 ms delay must not be over yet, or the click would export instead of being refused.
    QVERIFY(page.busy());
    QTest::mouseClick(page.csvButton(), Qt::LeftButton);
    ErpToast* toast = ErpToast::current(&page);
    QVERIFY(toast && toast->isVisible());
    QCOMPARE(toast->text(), QStringLiteral("CSV Export failed: the figures of 2025-03-07 for All "
                                           "Staff & Teachers are not loaded yet."));
    QVERIFY(QDir(downloads.path()).isEmpty());
    // Lets the load end before the page and its service are destroyed.
    QTRY_VERIFY(!page.busy());
}

// Covers a target that is not a regular file and a folder that is gone. Both must give a toast
// that names the path, and no success message.
void TestStaffAttendancePage::csvWriteFailures() {
    Harness harness;
    const QString name = QStringLiteral("Staff_Attendance_2025-03-07_all.csv");
    QTemporaryDir elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("notes.txt"));
    QFile target(precious);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    // The export's file name now leads to notes.txt in another folder. Writing through the link
    // would replace its "keep".
    QVERIFY(QFile::link(precious, harness.exported(name)));
    QTest::mouseClick(harness.page->csvButton(), Qt::LeftButton);
    QCOMPARE(harness.toast(), QStringLiteral("CSV Export failed: ") +
                                  QDir::toNativeSeparators(harness.exported(name)) +
                                  QStringLiteral(" is not a regular file; nothing was written."));
    QCOMPARE(readAll(precious), QByteArray("keep"));
    QCOMPARE(harness.page->flashMessage(), std::nullopt);

    // The folder is never made.
    const QString gone = harness.downloads.path();
    QVERIFY(QDir(gone).removeRecursively());
    QTest::mouseClick(harness.page->csvButton(), Qt::LeftButton);
    QCOMPARE(harness.toast(), QStringLiteral("CSV Export failed: The folder ") +
                                  QDir::toNativeSeparators(gone) +
                                  QStringLiteral(" does not exist."));
    QVERIFY(!QDir(gone).exists());
}

// Crosses three operations with three faults, nine rows in all. A row holds the exact text the
// user must see.
void TestStaffAttendancePage::faultsShowWhereTheirCycleDoes_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<FakeResponse>("fault");
    QTest::addColumn<QString>("shown");
    // This request ends only when the client gives up, so the text below must match the 1500 ms
    // limit the test gives its harness.
    const FakeResponse timeOut = FakeResponse::json(200, kDay).neverAnswer();
    const FakeResponse html =
        FakeResponse::raw(502, "text/html", "<html><body><h1>502 Bad Gateway</h1></body></html>");
    const QString late = QStringLiteral("The server did not answer within 1.5 seconds.");
    const QString gateway = QStringLiteral("Server returned unexpected response (502).");
    // The prefix goes before the two general fault texts. The text for the wrong kind is complete
    // in itself, as it differs for each operation.
    struct Operation {
        const char* name;
        FakeResponse wrongKind;
        QString wrongKindShown;
        QString prefix;
    };
    const QList<Operation> operations{
        {"load",
         FakeResponse::json(200, R"({"data":{"staff":{"id":1}}})"),
         QStringLiteral("Unexpected response format: \"staff\" is not a list."),
         {}},
        {"register from the log",
         FakeResponse::json(200, R"({"data":{"staff":[],"existing_map":["7"]}})"),
         QStringLiteral("Failed to load staff register: Unexpected response format: "
                        "\"existing_map\" is not an object."),
         QStringLiteral("Failed to load staff register: ")},
        // A write's answer that is no object reads as one without a message.
        {"register save", FakeResponse::json(200, R"(["saved"])"),
         QStringLiteral("message: Staff attendance saved successfully."),
         QStringLiteral("Save failed: ")},
    };
    for (const Operation& op : operations) {
        QTest::addRow("%s, time-out", op.name) << op.name << timeOut << op.prefix + late;
        QTest::addRow("%s, 502 page", op.name) << op.name << html << op.prefix + gateway;
        QTest::addRow("%s, wrong kind", op.name) << op.name << op.wrongKind << op.wrongKindShown;
    }
}

// A failed load shows in the page's banner, a failed register load or save in a toast with the
// dialog still open.
void TestStaffAttendancePage::faultsShowWhereTheirCycleDoes() {
    QFETCH(QString, operation);
    QFETCH(FakeResponse, fault);
    QFETCH(QString, shown);
    Harness harness(kDay, {1366, 820}, kNow, 1500ms);
    if (operation == u"load") {
        // Set after a good first load, so the failed one has earlier figures to leave in place.
        harness.backend.fake.on("GET", kStaff, fault);
        QTest::mouseClick(harness.page->dateControls()->strip()->yesterdaySegment(),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError(), std::optional<QString>(shown), 5000);
        QCOMPARE(harness.page->banner()->errorLabel()->text(), shown);
        // Still kDay's figures and cards: a failed load does not clear the page.
        QCOMPARE(harness.counterValue(0), QStringLiteral("44"));
        QCOMPARE(harness.cards().size(), 4);
        // Retry must load again, clear the error and show the new figures, here 6 staff instead of
        // 44.
        harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kDepartmentDay));
        QTest::mouseClick(harness.page->banner()->retryButton(), Qt::LeftButton);
        harness.waitIdle();
        QCOMPARE(harness.page->loadError(), std::nullopt);
        QCOMPARE(harness.counterValue(0), QStringLiteral("6"));
        return;
    }
    if (operation == u"register from the log") {
        harness.backend.fake.on("GET", kStaff, fault);
        harness.clickAction(0, 4, 0);
        QTRY_COMPARE_WITH_TIMEOUT(harness.toast(), shown, 5000);
        QVERIFY(harness.modal());
        // Without a loaded roster there is nothing to save, so the dialog stays open with saving
        // disabled.
        QVERIFY(!harness.modal()->saveButton()->isEnabled());
    } else {
        // The dialog must load well so that only the save meets the fault.
        harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kRoster));
        harness.backend.fake.on("POST", kStaff, fault);
        QTest::mouseClick(harness.cards()[0]->button(), Qt::LeftButton);
        QTRY_VERIFY(harness.modal() && !harness.modal()->loading());
        // Typed input that must still be there after a failed save.
        harness.modal()->model()->setField(0, StaffAttendanceRegisterModal::Remarks,
                                           QStringLiteral("typed before the fault"));
        QTest::mouseClick(harness.modal()->saveButton(), Qt::LeftButton);
        // The prefix "message: " marks a row that expects success. Its 9 characters are cut off to
        // get the page's message.
        if (shown.startsWith(u"message: ")) {
            QTRY_COMPARE_WITH_TIMEOUT(harness.page->flashMessage(),
                                      std::optional<QString>(shown.mid(9)), 5000);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(harness.toast(), shown, 5000);
        QVERIFY(harness.modal());
        QCOMPARE(harness.modal()->model()->field(0, StaffAttendanceRegisterModal::Remarks),
                 QStringLiteral("typed before the fault"));
        // Saving stays possible, so the user can try again with what was typed.
        QVERIFY(harness.modal()->saveButton()->isEnabled());
    }
    // Reached by the dialog's failures alone: they must not leave a message or a load error on the
    // page behind it.
    QCOMPARE(harness.page->flashMessage(), std::nullopt);
    QCOMPARE(harness.page->loadError(), std::nullopt);
}

// Uses four-digit counts, a right-to-left department name and a very long one, which strain the
// cards, chooser and log columns the most.
void TestStaffAttendancePage::screenshots() {
    const QByteArray busyDay = R"json({"data":{
     "stats":{"total_staff":1250,"present_today":1180,"absent_today":30,"on_leave_today":25,
      "late_today":15,"rate":95.6},
     "existing_register":{"present_count":1180,"absent_count":30},
     "departments":["Science: Senior","R&D/Labs","قسم الرياضيات",
      "Administration, Accounts and Transport Coordination Office"],
     "recent_registers":[
      {"attendance_date":"2025-03-06","department":"all","present_count":1180,
       "absent_count":30,"late_count":15,"half_day_count":4,"on_leave_count":21},
      {"attendance_date":"2025-03-05","department":"قسم الرياضيات","present_count":18,
       "absent_count":1,"late_count":0,"half_day_count":0,"on_leave_count":0},
      {"attendance_date":"2025-03-04","department":
        "Administration, Accounts and Transport Coordination Office","present_count":9,
       "absent_count":3,"late_count":1,"half_day_count":1,"on_leave_count":1}],
     "staff":[],"existing_map":{}}})json";
    // A wide window, a narrow one and a low one. Each gets a fresh page and two pictures, the top
    // of the page and the log.
    for (const QSize size : {QSize(1366, 820), QSize(900, 700), QSize(1366, 620)}) {
        Harness harness(busyDay, size);
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(u", ")));
        settle(100);
        // The content may not be wider than the visible area, or the page would need sideways
        // scrolling.
        QVERIFY(harness.page->scrollArea()->widget()->width() <=
                harness.page->scrollArea()->viewport()->width());
        // The layouts settle once the rows are in.
        QTRY_VERIFY2(layoutFaults(harness.page.get()).isEmpty(),
                     qPrintable(layoutFaults(harness.page.get()).join(u'\n')));
        erp::test::saveScreenshot(
            harness.page.get(),
            QStringLiteral("staff_attendance_%1x%2").arg(size.width()).arg(size.height()));
        // The log can lie below the visible part, so it is scrolled into view and the layout is
        // checked again there.
        harness.page->scrollArea()->ensureWidgetVisible(harness.page->table());
        settle(100);
        // The layouts settle once the rows are in.
        QTRY_VERIFY2(layoutFaults(harness.page.get()).isEmpty(),
                     qPrintable(layoutFaults(harness.page.get()).join(u'\n')));
        erp::test::saveScreenshot(
            harness.page.get(),
            QStringLiteral("staff_attendance_%1x%2_log").arg(size.width()).arg(size.height()));
    }
}

QTEST_MAIN(TestStaffAttendancePage)
#include "test_staff_attendance_page.moc"

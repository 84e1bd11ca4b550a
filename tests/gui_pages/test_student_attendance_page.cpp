// The student attendance centre against the fake service: its figures, cards and log, the
// calendar days of Today and Yesterday, the guarded load, opening registers, deleting and
// alerting with their confirmations, and every fault where its cycle shows it.

#include "kit/async/erp_reachability.h"
#include "kit/async/erp_reload_on_return.h"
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
#include "pages/attendance/student_attendance_page.h"
#include "pages/attendance/student_attendance_register_modal.h"
#include "test_env.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>

using namespace erp;
using erp::test::FakeRequest;
using erp::test::FakeResponse;
using namespace std::chrono_literals;

namespace {

// Plays the page's user cycles against a scripted service. A test builds a harness, whose first
// summary is already answered, scripts further answers under a method and one of these paths,
// clicks or answers a dialog, and waits. It then checks both what the page shows and which
// requests went out, since a reload too many is as wrong as a missing one. Answers have to be
// scripted before the click that sends the request. Each test builds its own page, so no test
// depends on another's state.
const QString kSummary = QStringLiteral("/school/attendance/summary");
const QString kRegister = QStringLiteral("/school/attendance/register");
const QString kSave = QStringLiteral("/school/attendance");
const QString kNotify = QStringLiteral("/school/attendance/notify-absentees");
// The fixed moment of the page's clock: a Friday morning.
const QDateTime kNow(QDate(2025, 3, 7), QTime(9, 15));

// One day that mixes sound entries with malformed ones, so a single load covers many reading
// rules. Log row 0 (id 31) is the complete one that the delete and alert tests act on; row 1 has a
// time in its date and nobody absent; rows 2 and 3 have bad ids and dates. Many tests compare
// against these exact numbers, so a value changed here has to be followed through them.
const QByteArray kDay = R"({"data":{
 "stats":{"total_students":889,"present_today":12.9,"absent_today":"7","rate":89.96},
 "classes":[
  {"class_name":"Class 5","total_students":42,"is_marked":true,"present_count":40,
   "absent_count":2,"attendance_percentage":95.5,"sections":["A","B"]},
  {"class_name":"Class 1","total_students":30,"is_marked":"true","sections":[]},
  {"class_name":"Nursery","total_students":18.7,"is_marked":1},
  "not a class"],
 "recent_registers":[
  {"id":31,"attendance_date":"2025-03-07","date_formatted":"07 Mar 2025","class_name":"Class 5",
   "section":"A","present_count":40,"absent_count":2,"late_count":1,"rate":90},
  {"id":30,"attendance_date":"2025-03-06T00:00:00Z","class_name":"Class 1","section":"",
   "present_count":30,"absent_count":0,"late_count":0,"rate":75},
  {"id":"x","attendance_date":"06/03/2025","class_name":"Nursery","present_count":10,
   "absent_count":3,"rate":74.9},
  {"id":29.5,"attendance_date":"2025-02-30","class_name":"Class 9","section":"C",
   "present_count":18,"absent_count":2,"rate":89.96},
  7]}})";

// Differs from kDay in what the tests compare: 801 present against 12, and one class against
// three. A test can therefore tell which of the two answers the page is showing.
const QByteArray kOtherDay = R"({"data":{"stats":{"total_students":889,"present_today":801,
 "absent_today":88,"rate":90.1},"classes":[{"class_name":"Class 2","total_students":35,
 "is_marked":false,"sections":["A"]}],"recent_registers":[]}})";

// Two students, the second without a status field at all. Row 1 is the one the failed save marks
// absent, so the list needs at least two entries.
const QByteArray kRoster = R"({"data":{"students":[
 {"id":11,"full_name":"Asha Rao","roll_number":"1","admission_number":"ADM-011","status":null},
 {"id":12,"full_name":"Kabir Nair","roll_number":"2","admission_number":"ADM-012"}
],"has_existing":false}})";

// The moment is captured by value and returned on every call, so the page's clock stands still.
// The expected dates then hold on whatever day the tests run.
AttendanceClock clockAt(QDateTime moment) {
    return [moment] { return moment; };
}

// Adds to the shared page harness what these tests ask for again and again. Tests read figures
// straight after construction, so they count on the first load being over by then. The page's
// callback keeps a pointer to this object, so a harness has to stay where it was built for as long
// as its page lives.
struct Harness : PageHarness<StudentAttendancePage> {
    int reportsOpened = 0;

    // The summary is scripted before the page is made because the page loads its day by itself.
    // The time-out goes on to the base harness; the fault test shortens it to 1.5 seconds so that
    // a request without an answer fails soon.
    explicit Harness(const QByteArray& summary = kDay, QSize size = {1366, 820},
                     QDateTime now = kNow,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness(
              {{"GET", kSummary, FakeResponse::json(200, summary)}}, size,
              [this, now](ErpApiService& api) {
                  return new StudentAttendancePage(
                      api, [this] { ++reportsOpened; }, clockAt(now));
              },
              timeout) {}

    // Cards count from 0: card 0 shows total_students and card 1 present_today, which also carries
    // the rate in its caption.
    QString counterValue(int card) const { return page->counters()->card(card)->value(); }
    QList<AttendanceMatrixCard*> cards() const { return page->matrix()->cards(); }
    // Gives the whole cell with its badges and actions, where cell() is used for plain text.
    // Column 0 is the date, 1 the class and section, 2 the presence badges, 3 the rate and 4 the
    // actions.
    ErpCell logCell(int row, int column) const { return page->table()->cellAt(row, column); }
    // Gives an empty string when there is no toast or it is hidden, so a check can poll this until
    // the expected text appears, without a null test of its own.
    QString toast() const {
        ErpToast* toast = ErpToast::current(page.get());
        return toast && toast->isVisible() ? toast->text() : QString();
    }
    // Reads the day the page asked for out of the query, by default from the newest request. It
    // looks at requests as sent, answered or not, so it can change before the page shows the new
    // day. At least one summary request must have been made.
    QString summaryDate(int index = -1) const {
        const auto sent = backend.requests("GET", kSummary);
        const FakeRequest& request = index < 0 ? sent.last() : sent.at(index);
        return QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("date"));
    }
    // The cast gives null both when no dialog is open and when the open one is of another kind,
    // such as the calendar or a confirmation. Waiting for a non-null result therefore waits for
    // the register dialog itself.
    StudentAttendanceRegisterModal* modal() const {
        return qobject_cast<StudentAttendanceRegisterModal*>(dialog());
    }
    // Callers come here right after a click and rely on the page being busy already when the click
    // returns; otherwise this would pass at once and the next check would see the old day. A
    // time-out fails the test but returns only from this helper, so the caller's next lines still
    // run.
    void waitIdle() const { QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), 10000); }
    // Runs action `action` of log row `row` and, for a confirmation, answers it.
    void runLogAction(int row, int action) { clickAction(row, 4, action, page->table()); }
    // Waits for the dialog first, because it need not be up when the click returns. The settling
    // at the end lets the answer take effect before the caller goes on.
    void answerConfirmation(bool yes) {
        QTRY_VERIFY(dialog());
        if (yes)
            dialog()->triggerPrimary();
        else
            dialog()->dismiss();
        settle();
    }
    // Needs an open dialog, as neither the dialog nor its title label is tested for null. Callers
    // wait for dialog() first.
    QString dialogTitle() const {
        return dialog()->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text();
    }
    // A dialog without the message label gives an empty string, so the comparison fails with a
    // readable difference instead of a crash. The dialog itself must be open.
    QString confirmationText() const {
        auto* text = dialog()->findChild<QLabel*>(QStringLiteral("confirmMessage"));
        return text ? text->text() : QString();
    }
};

// Keeps the order of the actions, so a comparison checks their places as well as their presence.
// For log row 0 the places are view 0, bell 1 and bin 2, the numbers the tests hand to
// runLogAction.
QStringList actionLabels(const ErpCell& cell) {
    QStringList labels;
    for (const ErpCellAction& action : cell.actions)
        labels.append(action.label);
    return labels;
}

} // namespace

// A slot with a _data partner runs once for each row that partner adds, and fetches the columns by
// name and type. Each run makes a new harness, so the rows are independent too.
class TestStudentAttendancePage : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the first test, so the application is set up before any
    // page exists.
    void initTestCase() { initializeApplication(); }

    void figuresCardsAndLogFollowTheSummary();
    void rateBadges_data();
    void rateBadges();
    void logRowsOfferOnlyTheActionsTheyCanRun();
    void todayAndYesterdayAreCalendarDays_data();
    void todayAndYesterdayAreCalendarDays();
    void pickedDateLoadsAndLightsToday();
    void anOverTakenLoadIsDropped();
    void missingPartsShowZeroAndEmptyTexts_data();
    void missingPartsShowZeroAndEmptyTexts();
    void openingRegisters_data();
    void openingRegisters();
    void savedRegisterReloadsAndClosedOneDoesNot();
    void deleteConfirmation_data();
    void deleteConfirmation();
    void alertConfirmation_data();
    void alertConfirmation();
    void faultsShowWhereTheirCycleDoes_data();
    void faultsShowWhereTheirCycleDoes();
    void networkReturnLoadsTheDayAgain();
    void exportReportsRunsTheCallback();
    void screenshots();
};

// Checks one load of kDay from top to bottom: figures, class cards, then the log with its badges.
void TestStudentAttendancePage::figuresCardsAndLogFollowTheSummary() {
    Harness harness;
    QCOMPARE(harness.summaryDate(), QStringLiteral("2025-03-07"));
    QCOMPARE(harness.counterValue(0), QStringLiteral("889"));
    // A fractional count is cut, a count sent as text is read.
    QCOMPARE(harness.counterValue(1), QStringLiteral("12"));
    // The rate is rounded to one decimal, not cut like the counts: 89.96 shows as 90.0.
    QCOMPARE(harness.page->counters()->card(1)->caption(), QStringLiteral("90.0% attendance rate"));
    QCOMPARE(harness.counterValue(2), QStringLiteral("7"));
    QCOMPARE(harness.counterValue(3), QStringLiteral("7"));
    QCOMPARE(harness.page->matrixCard()->titleLabel()->text(),
             QStringLiteral("Class Attendance Status Matrix • 07 Mar 2025"));

    // Only true marks a class; the element that is no object is skipped.
    const auto cards = harness.cards();
    QCOMPARE(cards.size(), 3);
    QVERIFY(cards[0]->look().marked);
    QCOMPARE(cards[0]->look().badge.text, QStringLiteral("✓ Marked (40 P • 2 A)"));
    QCOMPARE(cards[0]->look().badge.tone, ErpTone::Success);
    // The card rounds its percentage to a whole number, so 95.5 shows as 96.
    QCOMPARE(cards[0]->look().figure, QStringLiteral("96%"));
    QCOMPARE(cards[0]->button()->text(), QStringLiteral("View / Edit in Popup"));
    QCOMPARE(cards[0]->look().chip, QStringLiteral("42 Students"));
    // Card 1 was sent is_marked as the text "true" and card 2 as the number 1. Both stay pending,
    // so a class whose flag has the wrong type still offers to take attendance.
    for (int pending : {1, 2}) {
        QVERIFY(!cards[pending]->look().marked);
        QCOMPARE(cards[pending]->look().badge.text, QStringLiteral("⏱ Pending • Not Marked"));
        QCOMPARE(cards[pending]->look().badge.tone, ErpTone::Warning);
        QCOMPARE(cards[pending]->button()->text(), QStringLiteral("Take Attendance"));
    }
    // Cut, not rounded: 18.7 students show as 18.
    QCOMPARE(cards[2]->look().chip, QStringLiteral("18 Students"));
    QVERIFY(harness.page->openPopupButton()->isEnabled());

    // The list has five elements, but the bare 7 at its end is no object and makes no row.
    QCOMPARE(harness.page->table()->rowCount(), 4);
    QCOMPARE(harness.cell(0, 0), QStringLiteral("07 Mar 2025"));
    // This register came without date_formatted, so the cell falls back to the day of
    // attendance_date, with the time "T00:00:00Z" left out.
    QCOMPARE(harness.cell(1, 0), QStringLiteral("2025-03-06"));
    // Each name is isolated, so that a right-to-left one keeps its place.
    QCOMPARE(harness.logCell(0, 1).badges.first().text, isolate(QStringLiteral("Class 5")) +
                                                            QStringLiteral(" - ") +
                                                            isolate(QStringLiteral("A")));
    // An empty section leaves out the separator as well, so no " - " hangs behind the name.
    QCOMPARE(harness.logCell(1, 1).badges.first().text, isolate(QStringLiteral("Class 1")));
    const ErpCell presence = harness.logCell(0, 2);
    QCOMPARE(presence.badges.size(), 3);
    QCOMPARE(presence.badges[0].text, QStringLiteral("✓ 40 Present"));
    QCOMPARE(presence.badges[1].text, QStringLiteral("✕ 2 Absent"));
    QCOMPARE(presence.badges[2].text, QStringLiteral("1 Late"));
    QCOMPARE(presence.badges[2].tone, ErpTone::Warning);
    // No late badge at 0.
    QCOMPARE(harness.logCell(1, 2).badges.size(), 2);
    // The names of the offending controls are joined into the failure message, so that a failure
    // says which ones to mend.
    QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
             qPrintable(controlsWithoutName(harness.page.get()).join(u", ")));
}

// The tone has two limits, both inclusive: below 75 is Warning, from 75 Primary, from 90 Success.
// The row with 89.96 fixes that the tone follows the number as sent and not the rounded text. A
// missing rate counts as 0 and so falls under Warning.
void TestStudentAttendancePage::rateBadges_data() {
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ErpTone>("tone");
    QTest::newRow("74.9") << QByteArray("74.9") << "74.9%" << ErpTone::Warning;
    QTest::newRow("75") << QByteArray("75") << "75.0%" << ErpTone::Primary;
    QTest::newRow("89.96 shows 90.0 but stays primary")
        << QByteArray("89.96") << "90.0%" << ErpTone::Primary;
    QTest::newRow("90") << QByteArray("90") << "90.0%" << ErpTone::Success;
    QTest::newRow("as text") << QByteArray("\"92.5\"") << "92.5%" << ErpTone::Success;
    QTest::newRow("missing") << QByteArray("null") << "0.0%" << ErpTone::Warning;
}

void TestStudentAttendancePage::rateBadges() {
    QFETCH(QByteArray, rate);
    QFETCH(QString, text);
    QFETCH(ErpTone, tone);
    // The rate is spliced into the JSON as it stands, so a row can send a bare number, a quoted
    // text or null. The row "75" ends the body as "rate":75}]}}. Stats and classes are left out,
    // as the page takes their absence without an error.
    Harness harness(R"({"data":{"recent_registers":[{"id":1,"attendance_date":"2025-03-07",)"
                    R"("class_name":"Class 5","rate":)" +
                    rate + "}]}}");
    const ErpCell cell = harness.logCell(0, 3);
    QCOMPARE(cell.badges.first().text, text);
    QCOMPARE(cell.badges.first().tone, tone);
}

// The actions depend on the row's data: a register needs a valid day and a whole-number id before
// it can be changed, and someone absent before parents can be alerted. Rows 2 and 3 do have
// absentees, 3 and 2 of them, and still get no bell.
void TestStudentAttendancePage::logRowsOfferOnlyTheActionsTheyCanRun() {
    Harness harness;
    const QString view = QStringLiteral("View / Edit");
    const QString bell = QStringLiteral("Send SMS/WhatsApp Alert to Absent Parents");
    const QString bin = QStringLiteral("Delete Register");
    QCOMPARE(actionLabels(harness.logCell(0, 4)), QStringList({view, bell, bin}));
    // Nobody absent: no bell.
    QCOMPARE(actionLabels(harness.logCell(1, 4)), QStringList({view, bin}));
    // Neither a day nor an id.
    QCOMPARE(actionLabels(harness.logCell(2, 4)), QStringList());
    // 30 February is no day; 29.5 is no id.
    QCOMPARE(actionLabels(harness.logCell(3, 4)), QStringList());
}

// The moments are in local time, so the zone names in the rows tell where a row bites and do not
// set a zone. In New York the clock went forward on 9 March 2025, so 24 hours before 00:30 on the
// 10th is 23:30 on the 8th, while yesterday is the 9th.
void TestStudentAttendancePage::todayAndYesterdayAreCalendarDays_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("yesterday");
    // Around the changes of New York and Berlin: 24 hours before these moments is the same
    // day or two days back, wherever the clock changes.
    QTest::newRow("after spring forward, New York")
        << QDateTime(QDate(2025, 3, 10), QTime(0, 30)) << "2025-03-10"
        << "2025-03-09";
    // The opposite case: 2 November has 25 hours in New York, so 24 hours before 23:30 is 00:30 on
    // that same day. Subtracting hours would make Yesterday load today again.
    QTest::newRow("late on fall back day, New York")
        << QDateTime(QDate(2025, 11, 2), QTime(23, 30)) << "2025-11-02"
        << "2025-11-01";
    // Berlin's 30 March has 23 hours, so 24 hours before this moment is 23:30 on the 29th, one day
    // too far back.
    QTest::newRow("after spring forward, Berlin")
        << QDateTime(QDate(2025, 3, 31), QTime(0, 30)) << "2025-03-31"
        << "2025-03-30";
    // Berlin's 26 October has 25 hours, so 24 hours before this moment is 00:30 on the 26th
    // itself.
    QTest::newRow("late on fall back day, Berlin")
        << QDateTime(QDate(2025, 10, 26), QTime(23, 30)) << "2025-10-26"
        << "2025-10-25";
    // One step back here crosses the month and the year together.
    QTest::newRow("first of a year") << QDateTime(QDate(2026, 1, 1), QTime(0, 5)) << "2026-01-01"
                                     << "2025-12-31";
}

// Goes from today to yesterday and back. After each step the requested date and the lit segment
// must agree, with one segment lit at a time.
void TestStudentAttendancePage::todayAndYesterdayAreCalendarDays() {
    QFETCH(QDateTime, now);
    QFETCH(QString, today);
    QFETCH(QString, yesterday);
    Harness harness(kDay, {1366, 820}, now);
    AttendanceDayStrip* strip = harness.page->dateControls()->strip();
    QCOMPARE(harness.summaryDate(), today);
    QVERIFY(strip->todaySegment()->isSelected());
    QVERIFY(!strip->yesterdaySegment()->isSelected());

    QTest::mouseClick(strip->yesterdaySegment(), Qt::LeftButton);
    harness.waitIdle();
    QCOMPARE(harness.summaryDate(), yesterday);
    QCOMPARE(harness.page->dateControls()->chip()->text(), yesterday);
    QVERIFY(!strip->todaySegment()->isSelected());
    QVERIFY(strip->yesterdaySegment()->isSelected());

    QTest::mouseClick(strip->todaySegment(), Qt::LeftButton);
    harness.waitIdle();
    QCOMPARE(harness.summaryDate(), today);
    QVERIFY(strip->todaySegment()->isSelected());
    QVERIFY(!strip->yesterdaySegment()->isSelected());
}

void TestStudentAttendancePage::pickedDateLoadsAndLightsToday() {
    Harness harness;
    AttendanceDateControls* date = harness.page->dateControls();
    // Starts from yesterday, so that picking 7 March is a real change of day and Today has to
    // light up again through the calendar alone.
    QTest::mouseClick(date->strip()->yesterdaySegment(), Qt::LeftButton);
    harness.waitIdle();
    QTest::mouseClick(date->chip(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog());
    auto* calendar = harness.dialog()->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    // The calendar opens on the day the page shows, 6 March by now, and not on the clock's day.
    QCOMPARE(calendar->selectedDate(), QDate(2025, 3, 6));
    QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2035, 1, 1));
    calendar->setSelectedDate(QDate(2025, 3, 7));
    harness.dialog()->triggerPrimary();
    // Two waits in turn: the first until the request for the new day has gone out, the second
    // until its answer is in.
    QTRY_COMPARE(harness.summaryDate(), QStringLiteral("2025-03-07"));
    harness.waitIdle();
    QVERIFY(date->strip()->todaySegment()->isSelected());
    // A date after today is taken like any other; cancelling changes nothing.
    QTest::mouseClick(date->chip(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog());
    // This lies far past the clock's day, yet one day inside the calendar's maximum of 1 January
    // 2035, so the widget accepts it.
    harness.dialog()->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2034, 12, 31));
    harness.dialog()->triggerPrimary();
    QTRY_COMPARE(harness.summaryDate(), QStringLiteral("2034-12-31"));
    harness.waitIdle();
    // Counted before the dialog is cancelled and compared after a pause, so a load started by
    // cancelling would be caught.
    const qsizetype loads = harness.count("GET", kSummary);
    QTest::mouseClick(date->chip(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog());
    harness.dialog()->dismiss();
    settle(100);
    QCOMPARE(harness.count("GET", kSummary), loads);
    QCOMPARE(harness.page->day(), QDate(2034, 12, 31));
}

// Two loads are under way at once and the older one answers last. The page has to keep the answer
// for the day chosen last, not the answer that arrived last.
void TestStudentAttendancePage::anOverTakenLoadIsDropped() {
    Harness harness;
    // Yesterday's answer comes late, after today's.
    harness.backend.fake.onRequest("GET", kSummary, [](const FakeRequest& request) {
        if (request.query.contains("2025-03-06"))
            return FakeResponse::json(200, kOtherDay).withDelay(700ms);
        return FakeResponse::json(200, kDay);
    });
    AttendanceDayStrip* strip = harness.page->dateControls()->strip();
    QTest::mouseClick(strip->yesterdaySegment(), Qt::LeftButton);
    // The first request was the page's own load, the second is yesterday's. Waiting for it ensures
    // that the slow load is really on its way before Today is clicked.
    QVERIFY(harness.backend.fake.waitForRequests(2));
    QVERIFY(harness.page->busy());
    QCOMPARE(harness.page->matrix()->shown()->objectName(), QStringLiteral("matrixBusy"));
    QTest::mouseClick(strip->todaySegment(), Qt::LeftButton);
    harness.waitIdle();
    // Yesterday's answer is held back 700 ms, so after 900 ms more it has had its chance to
    // arrive. Had the page taken it, card 1 would now show 801 and one class would be left instead
    // of three.
    QTest::qWait(900);
    QCOMPARE(harness.page->day(), QDate(2025, 3, 7));
    QCOMPARE(harness.counterValue(1), QStringLiteral("12"));
    QCOMPARE(harness.cards().size(), 3);
    QVERIFY(!harness.page->busy());
}

// An absent part and an empty list both count as empty, even for stats, which is otherwise an
// object. An object with content in the place of the classes list is a fault, which the fault test
// covers.
void TestStudentAttendancePage::missingPartsShowZeroAndEmptyTexts_data() {
    QTest::addColumn<QByteArray>("summary");
    QTest::newRow("no parts") << QByteArray(R"({"data":{}})");
    QTest::newRow("empty map sent as []")
        << QByteArray(R"({"data":{"stats":[],"classes":[],"recent_registers":[]}})");
}

// An empty day is a successful load: no error, zeros in the figures, and texts that tell the user
// what to do next.
void TestStudentAttendancePage::missingPartsShowZeroAndEmptyTexts() {
    QFETCH(QByteArray, summary);
    Harness harness(summary);
    QVERIFY(!harness.page->loadError());
    for (int card = 0; card < 4; ++card)
        QCOMPARE(harness.counterValue(card), QStringLiteral("0"));
    QCOMPARE(harness.page->counters()->card(1)->caption(), QStringLiteral("0.0% attendance rate"));
    QCOMPARE(harness.page->matrix()->shown(), harness.page->matrix()->emptyLabel());
    QCOMPARE(harness.page->matrix()->emptyLabel()->text(),
             QStringLiteral("No classes configured yet. Please configure classes under "
                            "Academics > Classes."));
    // With no class to open, the popup button has nothing to start from and is disabled.
    QVERIFY(!harness.page->openPopupButton()->isEnabled());
    QCOMPARE(harness.page->table()->rowCount(), 0);
    QCOMPARE(harness.page->table()->emptyLabel()->text(),
             QStringLiteral("No attendance registers logged yet. Click \"Take Attendance\" on "
                            "any class card above."));
}

// The first column names the place to click and, after a space, its index. The rows for card 1 and
// log 1 expect an empty section for a class without one.
void TestStudentAttendancePage::openingRegisters_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QDate>("day");
    QTest::newRow("marked card, its first section") << "card 0"
                                                    << "Class 5"
                                                    << "A" << QDate(2025, 3, 7);
    QTest::newRow("card of a class with an empty section list") << "card 1"
                                                                << "Class 1"
                                                                << "" << QDate(2025, 3, 7);
    QTest::newRow("open popup: the first class, the dialog picks its section")
        << "popup"
        << "Class 5"
        << "A" << QDate(2025, 3, 7);
    QTest::newRow("log row with its section") << "log 0"
                                              << "Class 5"
                                              << "A" << QDate(2025, 3, 7);
    QTest::newRow("log row with a time in its date") << "log 1"
                                                     << "Class 1"
                                                     << "" << QDate(2025, 3, 6);
}

void TestStudentAttendancePage::openingRegisters() {
    QFETCH(QString, from);
    QFETCH(QString, className);
    QFETCH(QString, section);
    QFETCH(QDate, day);
    Harness harness;
    // Scripted before the click, because the dialog asks for its roster as it opens.
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    // Takes what follows the first space: "log 1" gives 1. For "popup" nothing follows and the
    // result is 0, which that branch does not use.
    const int index = from.section(u' ', 1).toInt();
    if (from.startsWith(u"card"))
        QTest::mouseClick(harness.cards()[index]->button(), Qt::LeftButton);
    else if (from == u"popup")
        QTest::mouseClick(harness.page->openPopupButton(), Qt::LeftButton);
    else
        harness.runLogAction(index, 0);
    QTRY_VERIFY(harness.modal());
    // The class, section and day are compared only after the roster is in, because the dialog may
    // still be choosing its section until then.
    QTRY_VERIFY_WITH_TIMEOUT(!harness.modal()->loading(), 5000);
    QCOMPARE(harness.modal()->className(), className);
    QCOMPARE(harness.modal()->section(), section);
    QCOMPARE(harness.modal()->date(), day);
    // The dialog's class chooser lists the page's classes.
    QCOMPARE(harness.modal()->classChooser()->count(), 3);
}

// Opens the same register twice in one page, first closed without saving and then saved, so the
// count of summary loads shows which of the two caused a reload.
void TestStudentAttendancePage::savedRegisterReloadsAndClosedOneDoesNot() {
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    harness.backend.fake.on(
        "POST", kSave, FakeResponse::json(200, R"({"message":"Attendance saved for Class 1."})"));
    QTest::mouseClick(harness.cards()[1]->button(), Qt::LeftButton);
    QTRY_VERIFY(harness.modal() && !harness.modal()->loading());
    QTest::keyClick(harness.modal(), Qt::Key_Escape);
    QTRY_VERIFY(!harness.dialog());
    // Gives a reload that should not happen time to show up; the count must still be the page's
    // first load alone.
    settle(100);
    QCOMPARE(harness.count("GET", kSummary), 1);
    QCOMPARE(harness.page->flashMessage(), std::nullopt);

    QTest::mouseClick(harness.cards()[1]->button(), Qt::LeftButton);
    QTRY_VERIFY(harness.modal() && !harness.modal()->loading());
    QTest::mouseClick(harness.modal()->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->flashMessage(),
                 std::optional<QString>(QStringLiteral("Attendance saved for Class 1.")));
    // Exactly one more load after the save, so the card and the log show the new marks.
    QTRY_COMPARE(harness.count("GET", kSummary), 2);
    harness.waitIdle();
    QVERIFY(harness.page->banner()->successBox()->isVisible());
    // A reload leaves the message; its close button clears it.
    QTest::mouseClick(harness.page->banner()->dismissButton(), Qt::LeftButton);
    QCOMPARE(harness.page->flashMessage(), std::nullopt);
}

// The cancel row needs neither answer nor message, as its test ends before they are used. The
// other rows fix the rule for the text: the service's message if it has one, else the page's own.
void TestStudentAttendancePage::deleteConfirmation_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancel") << false << QByteArray() << QString();
    QTest::newRow("deleted with a message")
        << true << QByteArray(R"({"message":"Register removed."})") << "Register removed.";
    QTest::newRow("an empty message counts as none")
        << true << QByteArray(R"({"message":""})") << "Register deleted.";
}

void TestStudentAttendancePage::deleteConfirmation() {
    QFETCH(bool, confirm);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    Harness harness;
    // The number at the end of the path is the id of log row 0 in kDay, so the request also proves
    // that the right register was chosen.
    harness.backend.fake.on("DELETE", QStringLiteral("/school/attendance/31"),
                            FakeResponse::json(200, answer));
    harness.runLogAction(0, 2);
    QTRY_VERIFY(harness.dialog());
    QCOMPARE(harness.dialogTitle(), QStringLiteral("Delete Attendance Register"));
    // The question names the register as the log shows it, with each name isolated and the
    // formatted date.
    QCOMPARE(harness.confirmationText(), QStringLiteral("Delete attendance register for ") +
                                             isolate(QStringLiteral("Class 5")) +
                                             QStringLiteral(" - ") + isolate(QStringLiteral("A")) +
                                             QStringLiteral(" (07 Mar 2025)?"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Delete"));
    harness.answerConfirmation(confirm);
    // After Cancel neither the delete nor a reload may go out. The pause comes first, since an
    // early count would pass even if a request were about to follow.
    if (!confirm) {
        settle(150);
        QCOMPARE(harness.count("DELETE", QStringLiteral("/school/attendance/31")), 0);
        QCOMPARE(harness.count("GET", kSummary), 1);
        return;
    }
    QTRY_COMPARE(harness.page->flashMessage(), std::optional<QString>(message));
    // The deleted row has to leave the log, so success brings one more load of the summary.
    QTRY_COMPARE(harness.count("GET", kSummary), 2);
}

void TestStudentAttendancePage::alertConfirmation_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancel") << false << QByteArray() << QString();
    QTest::newRow("queued") << true << QByteArray(R"({"message":"2 alerts queued."})")
                            << "2 alerts queued.";
    QTest::newRow("no message") << true << QByteArray(R"({"data":{}})")
                                << "Absence notifications sent successfully.";
}

// Follows the same path as the delete test, but a sent alert changes no attendance, so it ends
// with the message and no new load.
void TestStudentAttendancePage::alertConfirmation() {
    QFETCH(bool, confirm);
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    Harness harness;
    harness.backend.fake.on("POST", kNotify, FakeResponse::json(200, answer));
    harness.runLogAction(0, 1);
    QTRY_VERIFY(harness.dialog());
    QCOMPARE(harness.dialogTitle(), QStringLiteral("Dispatch Absence Alerts"));
    // Here the date is the plain 2025-03-07 and not the formatted text the delete question uses,
    // and the section is left out of the question though it is sent in the body.
    QCOMPARE(harness.confirmationText(),
             QStringLiteral("Dispatch SMS/WhatsApp absence notifications to parents of absent "
                            "students in ") +
                 isolate(QStringLiteral("Class 5")) + QStringLiteral(" on 2025-03-07?"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Send Alerts"));
    harness.answerConfirmation(confirm);
    if (!confirm) {
        settle(150);
        QCOMPARE(harness.count("POST", kNotify), 0);
        return;
    }
    QTRY_COMPARE(harness.page->flashMessage(), std::optional<QString>(message));
    // The body must carry all three keys, because together they tell which register's absentees
    // are meant.
    const QJsonObject body = harness.lastBody("POST", kNotify);
    QCOMPARE(body.value(QStringLiteral("class_name")).toString(), QStringLiteral("Class 5"));
    QCOMPARE(body.value(QStringLiteral("attendance_date")).toString(),
             QStringLiteral("2025-03-07"));
    QCOMPARE(body.value(QStringLiteral("section")).toString(), QStringLiteral("A"));
    // An alert reloads nothing.
    settle(150);
    QCOMPARE(harness.count("GET", kSummary), 1);
}

// The day's summary met a dropped connection; once the network is back the page loads it by
// itself, once, and the green strip says so.
void TestStudentAttendancePage::networkReturnLoadsTheDayAgain() {
    // Declared before the harness on purpose. Locals are destroyed in reverse order, so the page
    // goes first, then the guard uninstalls the pointer, and the network object goes last; the
    // installed pointer never outlives its object.
    ErpReachability network;
    ErpReachability::install(&network);
    const auto uninstall = qScopeGuard([] { ErpReachability::install(nullptr); });
    // Uses the base harness directly because the very first answer has to break off in the middle
    // of its body, while Harness scripts a complete one.
    PageHarness<StudentAttendancePage> harness(
        {{"GET", kSummary, FakeResponse::json(200, kDay).dropMidBody()}}, {1366, 820},
        [](ErpApiService& api) {
            return new StudentAttendancePage(
                api, [] {}, clockAt(kNow));
        });
    QVERIFY(harness.page->loadError().has_value());
    // Only the start of the message is compared, since the port after the address is not fixed.
    QVERIFY2(harness.page->loadError()->startsWith(
                 QStringLiteral("The connection to the school service at 127.0.0.1:")),
             qPrintable(*harness.page->loadError()));
    // The later check builds on this number instead of assuming how many requests the failed load
    // made.
    const qsizetype failed = harness.backend.requests("GET", kSummary).size();

    // The sound answer has to be in place before the return is reported, as that report starts the
    // load.
    harness.backend.fake.on("GET", kSummary, FakeResponse::json(200, kDay));
    network.reportReturned();
    QTRY_VERIFY(!harness.page->loadError() && !harness.page->busy());
    QCOMPARE(harness.page->flashMessage(), std::optional(ErpReloadOnReturn::reloadedText()));
    QCOMPARE(harness.page->counters()->card(0)->value(), QStringLiteral("889"));
    // The day is loaded by now, so a second report must not load it again. The total stays one
    // above the count taken after the failure.
    network.reportReturned();
    settle(300);
    QCOMPARE(harness.backend.requests("GET", kSummary).size(), failed + 1);
}

// Crosses five operations with three faults into fifteen rows. An expected text that starts with
// "message: " stands for a success shown in the strip; the others are errors, shown in the strip
// for the page's load and in a toast for the rest.
void TestStudentAttendancePage::faultsShowWhereTheirCycleDoes_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<FakeResponse>("fault");
    QTest::addColumn<QString>("shown");
    const FakeResponse timeOut = FakeResponse::json(200, kDay).neverAnswer();
    const FakeResponse html =
        FakeResponse::raw(502, "text/html", "<html><body><h1>502 Bad Gateway</h1></body></html>");
    // The 1.5 seconds come from the 1500 ms time-out the test gives its harness, so the two have
    // to change together.
    const QString late = QStringLiteral("The server did not answer within 1.5 seconds.");
    const QString gateway = QStringLiteral("Server returned unexpected response (502).");
    // The prefix is what the page puts before an error of this operation; it is empty for the
    // load. wrongKindShown is a complete text and gets no prefix added.
    struct Operation {
        const char* name;
        FakeResponse wrongKind;
        QString wrongKindShown;
        QString prefix;
    };
    const QList<Operation> operations{
        {"load",
         FakeResponse::json(200, R"({"data":{"classes":{"class_name":"Class 5"}}})"),
         QStringLiteral("Unexpected response format: \"classes\" is not a list."),
         {}},
        {"register load", FakeResponse::json(200, R"({"data":{"students":"none"}})"),
         QStringLiteral("Failed to load register: Unexpected response format: \"students\" is "
                        "not a list."),
         QStringLiteral("Failed to load register: ")},
        // A write's answer that is no object reads as one without a message.
        {"register save", FakeResponse::json(200, R"([1,2])"),
         QStringLiteral("message: Attendance saved successfully."),
         QStringLiteral("Save failed: ")},
        {"delete", FakeResponse::json(200, R"("gone")"),
         QStringLiteral("message: Register deleted."), QStringLiteral("Delete failed: ")},
        {"alert", FakeResponse::json(200, R"([])"),
         QStringLiteral("message: Absence notifications sent successfully."),
         QStringLiteral("Failed: ")},
    };
    // The fault's text is the same for all operations and only the prefix differs: a delete that
    // times out shows "Delete failed: The server did not answer within 1.5 seconds."
    for (const Operation& op : operations) {
        QTest::addRow("%s, time-out", op.name) << op.name << timeOut << op.prefix + late;
        QTest::addRow("%s, 502 page", op.name) << op.name << html << op.prefix + gateway;
        QTest::addRow("%s, wrong kind", op.name) << op.name << op.wrongKind << op.wrongKindShown;
    }
}

void TestStudentAttendancePage::faultsShowWhereTheirCycleDoes() {
    QFETCH(QString, operation);
    QFETCH(FakeResponse, fault);
    QFETCH(QString, shown);
    // Built with a sound summary, so there are cards and log rows to click and figures that must
    // survive the fault. The fault is scripted afterwards.
    Harness harness(kDay, {1366, 820}, kNow, 1500ms);
    // Sound answers for the steps that lead up to the fault; scripting the same method and path
    // again below replaces them.
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    harness.backend.fake.on("POST", kSave, FakeResponse::json(200, R"({"message":"Saved."})"));
    // Waits only until the dialog is up, not until its roster is in, because in the register load
    // case the roster is what fails.
    const auto openRegister = [&] {
        QTest::mouseClick(harness.cards()[0]->button(), Qt::LeftButton);
        QTRY_VERIFY(harness.modal());
    };
    // Choosing another day is what sends the second summary request and so meets the fault.
    if (operation == u"load") {
        harness.backend.fake.on("GET", kSummary, fault);
        QTest::mouseClick(harness.page->dateControls()->strip()->yesterdaySegment(),
                          Qt::LeftButton);
    } else if (operation == u"register load") {
        harness.backend.fake.on("GET", kRegister, fault);
        openRegister();
    } else if (operation == u"register save") {
        harness.backend.fake.on("POST", kSave, fault);
        openRegister();
        // Marks can be set only once the roster has filled the model. Index 1 is the second
        // student of kRoster.
        QTRY_VERIFY(!harness.modal()->loading());
        harness.modal()->model()->setStatus(1, QStringLiteral("absent"));
        QTest::mouseClick(harness.modal()->saveButton(), Qt::LeftButton);
    } else if (operation == u"delete") {
        harness.backend.fake.on("DELETE", QStringLiteral("/school/attendance/31"), fault);
        harness.runLogAction(0, 2);
        harness.answerConfirmation(true);
    } else {
        harness.backend.fake.on("POST", kNotify, fault);
        harness.runLogAction(0, 1);
        harness.answerConfirmation(true);
    }

    // The marker "message: " has nine characters, so mid(9) leaves the text itself, for example
    // "Register deleted.". The answer had status 200, so the write counts as done despite its odd
    // body.
    if (shown.startsWith(u"message: ")) {
        QTRY_COMPARE_WITH_TIMEOUT(harness.page->flashMessage(),
                                  std::optional<QString>(shown.mid(9)), 5000);
        return;
    }
    if (operation == u"load") {
        QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError(), std::optional<QString>(shown), 5000);
        QVERIFY(harness.page->banner()->errorBox()->isVisible());
        QCOMPARE(harness.page->banner()->errorLabel()->text(), shown);
        // The figures shown before stay under the strip; "Retry" loads again.
        QCOMPARE(harness.counterValue(0), QStringLiteral("889"));
        QCOMPARE(harness.cards().size(), 3);
        // The retry gets the other day's figures, so 801 on card 1 proves that a new answer was
        // shown and not the old one kept.
        harness.backend.fake.on("GET", kSummary, FakeResponse::json(200, kOtherDay));
        QTest::mouseClick(harness.page->banner()->retryButton(), Qt::LeftButton);
        harness.waitIdle();
        QCOMPARE(harness.page->loadError(), std::nullopt);
        QCOMPARE(harness.counterValue(1), QStringLiteral("801"));
        return;
    }
    // From here on the operation was one of the four outside the page's own load, and its error
    // has to appear as a toast.
    QTRY_COMPARE_WITH_TIMEOUT(harness.toast(), shown, 5000);
    if (operation == u"register save") {
        // The dialog stays with the marks made.
        QVERIFY(harness.modal());
        QCOMPARE(harness.modal()->model()->status(1), QStringLiteral("absent"));
        QVERIFY(harness.modal()->saveButton()->isEnabled());
    }
    // Nothing of the page changed.
    QCOMPARE(harness.page->flashMessage(), std::nullopt);
    QCOMPARE(harness.page->loadError(), std::nullopt);
    // A failed action must not reload the day, so the page's first load stays the only one.
    QCOMPARE(harness.count("GET", kSummary), 1);
}

void TestStudentAttendancePage::exportReportsRunsTheCallback() {
    Harness harness;
    QTest::mouseClick(harness.page->reportsButton(), Qt::LeftButton);
    QCOMPARE(harness.reportsOpened, 1);
}

// Lays out long and right-to-left names at several window sizes, checks the layout and saves a
// picture of the top and the end. The JSON uses the raw string delimiter json because a class name
// ends in a bracket followed by a quote, which would close a plain raw string early.
void TestStudentAttendancePage::screenshots() {
    // The longest names and a right-to-left one.
    const QByteArray busyDay = R"json({"data":{
     "stats":{"total_students":123456,"present_today":120001,"absent_today":3455,"rate":97.2},
     "classes":[
      {"class_name":"Class 12 Science (Physics, Chemistry, Mathematics, Computer Science)",
       "total_students":150,"is_marked":true,"present_count":144,"absent_count":6,
       "attendance_percentage":96,"sections":["A"]},
      {"class_name":"الصف العاشر","total_students":38,"is_marked":false,"sections":["ب"]},
      {"class_name":"Class 1","total_students":30,"is_marked":true,"present_count":30,
       "absent_count":0,"attendance_percentage":100},
      {"class_name":"Nursery","total_students":18,"is_marked":false},
      {"class_name":"Class 7","total_students":41,"is_marked":false,"sections":["A","B"]}],
     "recent_registers":[
      {"id":31,"attendance_date":"2025-03-07","date_formatted":"07 Mar 2025",
       "class_name":"Class 12 Science (Physics, Chemistry, Mathematics, Computer Science)",
       "section":"A","present_count":144,"absent_count":6,"late_count":3,"rate":96},
      {"id":30,"attendance_date":"2025-03-07","date_formatted":"07 Mar 2025",
       "class_name":"الصف العاشر","section":"ب","present_count":30,"absent_count":8,
       "late_count":0,"rate":78.9},
      {"id":29,"attendance_date":"2025-03-06","date_formatted":"06 Mar 2025",
       "class_name":"Class 1","section":"","present_count":30,"absent_count":0,"late_count":0,
       "rate":100}]}})json";
    // Covers a wide, a narrow, a middle and a low window. Each size gets a new page, so no layout
    // is carried over from the size before.
    for (const QSize size :
         {QSize(1366, 820), QSize(700, 820), QSize(900, 700), QSize(1366, 620)}) {
        Harness harness(busyDay, size);
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(u", ")));
        // Nothing is wider than the page: it scrolls only up and down.
        QVERIFY(harness.page->scrollArea()->widget()->width() <=
                harness.page->scrollArea()->viewport()->width());
        // The layouts settle once the rows are in.
        QTRY_VERIFY2(layoutFaults(harness.page.get()).isEmpty(),
                     qPrintable(layoutFaults(harness.page.get()).join(u'\n')));
        erp::test::saveScreenshot(
            harness.page.get(),
            QStringLiteral("student_attendance_%1x%2").arg(size.width()).arg(size.height()));
        // Scrolls to the very end, so the second picture shows what the first cuts off. The layout
        // is checked again there before saving.
        harness.page->scrollArea()->verticalScrollBar()->setValue(
            harness.page->scrollArea()->verticalScrollBar()->maximum());
        settle(100);
        // The layouts settle once the rows are in.
        QTRY_VERIFY2(layoutFaults(harness.page.get()).isEmpty(),
                     qPrintable(layoutFaults(harness.page.get()).join(u'\n')));
        erp::test::saveScreenshot(
            harness.page.get(),
            QStringLiteral("student_attendance_%1x%2_end").arg(size.width()).arg(size.height()));
    }
}

// Makes the main function that runs the slots. The class is declared in a source file, so the moc
// output has to be included here for its Q_OBJECT code to be compiled in.
QTEST_MAIN(TestStudentAttendancePage)
#include "test_student_attendance_page.moc"

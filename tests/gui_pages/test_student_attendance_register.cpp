// The student register dialog against the fake service: the roster it builds, what it sends,
// the load guard, marking with mouse and keyboard.

#include "attendance_harness.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_badge.h"
#include "layout_checks.h"
#include "pages/attendance/attendance_date_chip.h"
#include "pages/attendance/student_attendance_register_modal.h"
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

// The dialog loads with GET on this path. Saves and absence alerts are POSTs to the two paths
// below, so a test can count each kind of request on its own.
const QString kRegister = QStringLiteral("/school/attendance/register");
const QString kSave = QStringLiteral("/school/attendance");
const QString kNotify = QStringLiteral("/school/attendance/notify-absentees");
// A fixed day, not today, so the tests can compare whole texts such as "2025-03-07" in queries,
// request bodies and the badge.
const QDate kDay(2025, 3, 7);

// The class list given to the dialog, one entry per case: two sections, an empty list, no list, an
// empty section text, a repeated name, and an entry that is no object. The order matters, because
// tests pick classes by index: 1 is Class 1, 3 is Class 9. The chooser ends up with five entries;
// the bare string makes none and the second "Class 5" stays.
const char* const kClasses = R"([
 {"class_name":"Class 5","sections":["A","B"]},
 {"class_name":"Class 1","sections":[]},
 {"class_name":"Nursery"},
 {"class_name":"Class 9","sections":["","C"]},
 {"class_name":"Class 5","sections":["Z"]},
 "not a class"
])";

// Six entries that give five rows, since the bare string is skipped: row 3 is id 14 and row 4 is
// id 16. By status there are two present (ids 11 and 13, the null one counting as present), one
// absent, one late and one half_day. Tests rely on these counts and row numbers, so a new student
// changes many expectations.
const QByteArray kRoster = R"({"data":{"students":[
 {"id":11,"full_name":"Asha Rao","gender":"Female","guardian_phone":"98450 11223",
  "roll_number":"1","admission_number":"ADM-011","status":"present"},
 {"id":12,"full_name":"Kabir Nair","roll_number":2,"admission_number":"ADM-012","status":"absent"},
 {"id":13,"full_name":"Meera Iyer","gender":"Female","roll_number":"3","admission_number":"ADM-013",
  "status":null},
 {"id":14,"full_name":"Rohan Das","roll_number":"","admission_number":"ADM-014","status":"half_day"},
 "skipped",
 {"id":16,"status":"late"}
],"has_existing":true,"existing_summary":{"date":"2025-03-07","present":2,"absent":1}}})";

// One student without a status and no saved register. Its size of 1 against the 5 of kRoster shows
// which of two answers the dialog has taken.
const QByteArray kSmallRoster = R"({"data":{"students":[
 {"id":21,"full_name":"Ira Sen","roll_number":"1","admission_number":"ADM-021"}
],"has_existing":false,"existing_summary":null}})";

// 60 students, a few absent, for the screenshot.
QByteArray classOf(int size) {
    // Builds the JSON by hand, student by student. Nothing is escaped, so a name added here must
    // not contain a quote or backslash.
    QByteArray students;
    // Includes a right-to-left name and a long hyphenated one, so the layout checks meet both text
    // directions and a wide cell.
    const char* const names[] = {"Aarav Sharma",
                                 "Diya Patel",
                                 "Vihaan Gupta",
                                 "محمد שלום",
                                 "Ananya Krishnamurthy-Venkataraman",
                                 "Kabir Nair"};
    // Numbering starts at 1, so the first student takes names[1]: "Diya Patel 1", Male, phone
    // "98450 10001", admission number "ADM-2026-00001". Every ninth is absent, which makes 6 of
    // 60.
    for (int i = 1; i <= size; ++i) {
        if (i > 1)
            students += ',';
        // Each arg() call fills the lowest-numbered marker still left, so the calls must stay in
        // the order %1 to %6. %1 appears three times and one call fills them together: id, the
        // number after the name, and roll number.
        students += QStringLiteral(R"({"id":%1,"full_name":"%2 %1","gender":"%3",)"
                                   R"("guardian_phone":"98450 %4","roll_number":"%1",)"
                                   R"("admission_number":"ADM-2026-%5","status":"%6"})")
                        .arg(i)
                        .arg(QString::fromUtf8(names[i % 6]))
                        .arg(i % 2 ? QStringLiteral("Male") : QStringLiteral("Female"))
                        .arg(10000 + i)
                        .arg(i, 5, 10, QChar(u'0'))
                        .arg(i % 9 == 0 ? QStringLiteral("absent") : QStringLiteral("present"))
                        .toUtf8();
    }
    return R"({"data":{"students":[)" + students + R"(],"has_existing":false}})";
}

using Harness = RegisterHarness<StudentAttendanceRegisterModal>;

// Opens the dialog through the harness with kClasses. The roster request goes out as the dialog
// opens, so a test registers its GET answer before calling this. An empty section leaves the
// choice to the dialog.
void openRegister(Harness& harness, const QString& className, const QString& section = {},
                  QDate day = kDay) {
    harness.open([&](QWidget* host, ErpApiService& api) {
        return new StudentAttendanceRegisterModal(host, api, jsonList(kClasses), className, section,
                                                  day);
    });
}

// Turns "class_name=Class+5" into "class_name=Class%205" before parsing, so that queryItemValue()
// gives "Class 5". Without this step it would give "Class+5" and comparisons with class names
// would fail.
QUrlQuery queryOf(const erp::test::FakeRequest& request) {
    // A form-encoded space arrives as "+", which QUrlQuery keeps.
    return QUrlQuery(QString::fromUtf8(request.query).replace(u'+', QStringLiteral("%20")));
}

} // namespace

// Drives the real dialog against a fake HTTP service. Each test, and each data row of a test,
// builds its own Harness, so no dialog, answer or request carries over. The usual order is:
// register the answers, open the dialog, wait for the load, act through widgets, then check the
// model, the recorded requests or the closing result. Qt Test runs a function once per row of the
// function with the same name plus "_data", and QFETCH reads the columns by name.
class TestStudentAttendanceRegister : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { initializeApplication(); }

    void rosterRowsFollowTheAnswer_data();
    void rosterRowsFollowTheAnswer();
    void saveSendsOneExactRecordPerStudent();
    void filterAndMarkAllCoverTheWholeRoster_data();
    void filterAndMarkAllCoverTheWholeRoster();
    void sectionResolution_data();
    void sectionResolution();
    void choosingSectionAndDateReloads();
    void lateAnswerOfAnOlderLoadIsDropped();
    void failedLoadKeepsSaveAndAlertsOff_data();
    void failedLoadKeepsSaveAndAlertsOff();
    void saveClosesWithTheMessage_data();
    void saveClosesWithTheMessage();
    void saveFailureKeepsTheMarks();
    void closedWhileSavingIsNotTouched();
    void closingAsksWhenMarked_data();
    void closingAsksWhenMarked();
    void escapeInTheSearchOnlyClearsIt();
    void alertsSendNoSave_data();
    void alertsSendNoSave();
    void keyboardMarksAndNeverSavesOnEnter();
    void emptyRosterAndNoMatch();
    void screenshots();
};

// One row for each of the five students that kRoster yields. The first column is the model row,
// not the position in the JSON: the skipped string stands fifth there, so id 16 is row 4.
void TestStudentAttendanceRegister::rosterRowsFollowTheAnswer_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("roll");
    QTest::addColumn<QString>("admission");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("avatar");
    QTest::newRow("saved present") << 0 << "present"
                                   << "1"
                                   << "ADM-011"
                                   << "Asha Rao"
                                   << "Female • 📞 98450 11223"
                                   << "A";
    QTest::newRow("roll as a number") << 1 << "absent"
                                      << "2"
                                      << "ADM-012"
                                      << "Kabir Nair"
                                      << ""
                                      << "K";
    // With a gender but no phone, the detail is just "Female", without the bullet that joins the
    // two parts in the first row.
    QTest::newRow("null status is present") << 2 << "present"
                                            << "3"
                                            << "ADM-013"
                                            << "Meera Iyer"
                                            << "Female"
                                            << "M";
    // A status outside the three toggles is kept as it came and not replaced by "present". An
    // empty roll number is shown as a dash.
    QTest::newRow("unknown code kept, empty roll") << 3 << "half_day"
                                                   << "—"
                                                   << "ADM-014"
                                                   << "Rohan Das"
                                                   << ""
                                                   << "R";
    // The texts shown for missing values: "—" for the roll number, "-" for the admission number,
    // "Student" for the name, whose first letter then becomes the avatar. They are for display;
    // saveSendsOneExactRecordPerStudent checks that empty texts are sent instead.
    QTest::newRow("nothing but id and status") << 4 << "late"
                                               << "—"
                                               << "-"
                                               << "Student"
                                               << ""
                                               << "S";
}

// Loads kRoster and checks one row through the model's roles, then the totals, the badge and two
// toggle names, which are the same for each data row.
void TestStudentAttendanceRegister::rosterRowsFollowTheAnswer() {
    QFETCH(int, row);
    QFETCH(QString, status);
    QFETCH(QString, roll);
    QFETCH(QString, admission);
    QFETCH(QString, name);
    QFETCH(QString, detail);
    QFETCH(QString, avatar);
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    AttendanceRosterModel* model = harness.model();
    // Six entries came in; the one that is no object is left out without failing the load.
    QCOMPARE(model->rosterSize(), 5);
    QCOMPARE(model->status(row), status);
    QCOMPARE(model->index(row, 0).data().toString(), roll);
    QCOMPARE(model->index(row, 1).data().toString(), admission);
    QCOMPARE(model->index(row, 2).data().toString(), name);
    QCOMPARE(model->index(row, 2).data(AttendanceRosterModel::DetailRole).toString(), detail);
    QCOMPARE(model->index(row, 2).data(AttendanceRosterModel::AvatarRole).toString(), avatar);
    // The toggle equal to the status is the selected one; an unknown code selects none.
    for (int toggle = 0; toggle < 3; ++toggle)
        QCOMPARE(model->index(row, model->toggleColumn(toggle))
                     .data(AttendanceRosterModel::SelectedRole)
                     .toBool(),
                 model->statuses()[toggle].code == status);
    // Counted nowhere: the half day.
    QCOMPARE(model->count(QStringLiteral("present")), 2);
    // Present, absent and late add up to 4 for a roster of 5, because half_day belongs to none of
    // them. Code that needs the number of students must use rosterSize().
    QCOMPARE(model->count(QStringLiteral("absent")), 1);
    QCOMPARE(model->count(QStringLiteral("late")), 1);
    // A register saved earlier gives this text and the Warning tone. When has_existing is false
    // the badge reads "New Register" in the Neutral tone, see failedLoadKeepsSaveAndAlertsOff.
    QCOMPARE(harness.modal->registerBadge()->text(),
             QStringLiteral("Saved on 2025-03-07 (2 Present, 1 Absent)"));
    QCOMPARE(harness.modal->registerBadge()->tone(), ErpTone::Warning);
    // The selected state is part of the toggle's name, so it can be told without seeing the
    // colour. Toggle 0 is Present and toggle 1 is Absent; Asha was loaded as present.
    QCOMPARE(harness.toggleName(0, 0), QStringLiteral("Asha Rao – Present, selected"));
    QCOMPARE(harness.toggleName(0, 1), QStringLiteral("Asha Rao – Absent"));
}

// Saves an unmarked roster under an active search and compares the request body field by field, so
// a changed key, order or value shows up here.
void TestStudentAttendanceRegister::saveSendsOneExactRecordPerStudent() {
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    harness.backend.fake.on("POST", kSave, FakeResponse::json(200, R"({"message":"Saved."})"));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    // A search that hides all but one student changes nothing of what is sent.
    QTest::keyClicks(harness.modal->searchField(), QStringLiteral("asha"));
    QCOMPARE(harness.model()->shownCount(), 1);
    harness.clickSave();
    QTRY_VERIFY(harness.closed->has_value());
    // Two optionals lie inside each other. The outer one is filled when the dialog has closed; the
    // inner one holds the message after a save and is empty when the dialog was left without
    // saving.
    QCOMPARE(**harness.closed, std::optional<QString>(QStringLiteral("Saved.")));
    const nlohmann::ordered_json body = harness.lastBody("POST", kSave);
    // ordered_json keeps the keys as they were sent, so this comparison covers their order as well
    // as their names.
    QCOMPARE(recordKeys(body), QStringList({"date", "class_name", "section", "records"}));
    QCOMPARE(jsonText(body["date"]), QStringLiteral("2025-03-07"));
    QCOMPARE(jsonText(body["class_name"]), QStringLiteral("Class 5"));
    QCOMPARE(jsonText(body["section"]), QStringLiteral("A"));
    const auto& records = body["records"];
    QCOMPARE(records.size(), std::size_t(5));
    // 14 is followed by 16: the skipped entry leaves no gap and no empty record.
    const std::vector<std::int64_t> ids{11, 12, 13, 14, 16};
    // The null status of id 13 goes out as "present", the value the row shows. The half_day of id
    // 14 goes back unchanged, so saving does not lose a code the dialog has no toggle for.
    const std::vector<std::string> statuses{"present", "absent", "present", "half_day", "late"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        QCOMPARE(recordKeys(records[i]),
                 QStringList({"student_id", "name", "roll_number", "admission_number", "status"}));
        QCOMPARE(records[i]["student_id"].get<std::int64_t>(), ids[i]);
        QCOMPARE(records[i]["status"].get<std::string>(), statuses[i]);
    }
    QCOMPARE(jsonText(records[1]["roll_number"]), QStringLiteral("2"));
    // Row 4 shows "Student", "—" and "-" on screen. Those texts must not reach the service as if
    // they were data, so the missing values are sent empty.
    QCOMPARE(jsonText(records[4]["name"]), QStringLiteral(""));
    QCOMPARE(jsonText(records[4]["roll_number"]), QStringLiteral(""));
    QCOMPARE(jsonText(records[4]["admission_number"]), QStringLiteral(""));
}

// Each row pairs a search text with the number of students it shows and with a mark-all button.
// The marks must reach five students whatever the search shows.
void TestStudentAttendanceRegister::filterAndMarkAllCoverTheWholeRoster_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("code");
    // The search ignores case and surrounding blanks: "  ASHA " finds Asha Rao.
    QTest::newRow("name, all absent") << "  ASHA " << 1 << "markAllAbsent"
                                      << "absent";
    QTest::newRow("blanks show everyone") << "   " << 5 << "markAllLate"
                                          << "late";
    // Matches ADM-011 to ADM-014. Id 16 has no admission number and stays hidden, yet it must be
    // marked too.
    QTest::newRow("admission number") << "adm-01" << 4 << "markAllPresent"
                                      << "present";
    // The phone is not searched: only Kabir's admission number holds a 2.
    QTest::newRow("roll or admission, not phone") << "2" << 1 << "markAllAbsent"
                                                  << "absent";
    // With nobody shown, the table gives way to another area, but the mark-all buttons still work
    // on the hidden roster.
    QTest::newRow("nobody") << "zz" << 0 << "markAllLate"
                            << "late";
}

// Sets a search, presses one mark-all button, and then checks the status of each row, the counter
// labels and that the search is still in force.
void TestStudentAttendanceRegister::filterAndMarkAllCoverTheWholeRoster() {
    QFETCH(QString, search);
    QFETCH(int, shown);
    QFETCH(QString, button);
    QFETCH(QString, code);
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    harness.modal->searchField()->setText(search);
    QCOMPARE(harness.model()->shownCount(), shown);
    // Both directions in one check: the table is the visible area when at least one student
    // matches, and is not when none does.
    QCOMPARE(harness.shownArea() == harness.view(), shown > 0);
    QTest::mouseClick(harness.modal->findChild<QPushButton*>(button), Qt::LeftButton);
    // Five even for the search "zz" that shows nobody. The half_day student is overwritten as
    // well.
    QCOMPARE(harness.model()->count(code), 5);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(harness.model()->status(row), code);
    QStringList counters;
    for (QLabel* counter : harness.modal->findChildren<QLabel*>(QStringLiteral("registerCounter")))
        counters.append(counter->text());
    // The present and absent counters stay even at zero.
    QStringList expected{
        code == u"present" ? QStringLiteral("✓ 5 Present") : QStringLiteral("✓ 0 Present"),
        code == u"absent" ? QStringLiteral("✕ 5 Absent") : QStringLiteral("✕ 0 Absent")};
    // The late counter exists only while somebody is late. The roster loads with one late student,
    // so marking everyone present or absent has to remove that label; hiding it is not enough,
    // because findChildren() also returns hidden widgets.
    if (code == u"late")
        expected.append(QStringLiteral("⏱ 5 Late"));
    QCOMPARE(counters, expected);
    // The search stays; the badge counts the whole roster.
    QCOMPARE(harness.model()->shownCount(), shown);
}

// The columns are the class and section passed in, the section the dialog settles on, whether the
// section chooser is visible and what it reads, and the index in the class chooser.
void TestStudentAttendanceRegister::sectionResolution_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("chooser");
    QTest::addColumn<QString>("chooserText");
    QTest::addColumn<int>("classIndex");
    // Two entries are named "Class 5". The first one counts: index 0 with sections A and B, not
    // the later one with Z.
    QTest::newRow("empty: the first section") << "Class 5"
                                              << ""
                                              << "A" << true << "Section A" << 0;
    QTest::newRow("given") << "Class 5"
                           << "B"
                           << "B" << true << "Section B" << 0;
    // A section passed in is used even if the class does not list it: Q goes into the request and
    // the subtitle, while the chooser stands on its first entry.
    QTest::newRow("given, not configured") << "Class 5"
                                           << "Q"
                                           << "Q" << true << "Section A" << 0;
    // A class without sections hides the chooser, and the request then has no section. The next
    // row expects the same when the list is missing altogether.
    QTest::newRow("empty section list") << "Class 1"
                                        << ""
                                        << "" << false << "" << 1;
    QTest::newRow("no section list") << "Nursery"
                                     << ""
                                     << "" << false << "" << 2;
    // The empty text is dropped before the first section is chosen, so the result is C and not "".
    QTest::newRow("empty texts left out") << "Class 9"
                                          << ""
                                          << "C" << true << "Section C" << 3;
    // A class that is not in the list is still loaded by its name. The class chooser shows no
    // choice, which QComboBox reports as index -1.
    QTest::newRow("unknown class") << "Class 12"
                                   << ""
                                   << "" << false << "" << -1;
}

// Opens the dialog for one class and section and follows the result through the request, both
// choosers and the subtitle.
void TestStudentAttendanceRegister::sectionResolution() {
    QFETCH(QString, className);
    QFETCH(QString, given);
    QFETCH(QString, section);
    QFETCH(bool, chooser);
    QFETCH(QString, chooserText);
    QFETCH(int, classIndex);
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kSmallRoster));
    openRegister(harness, className, given);
    harness.waitLoaded();
    QCOMPARE(harness.modal->section(), section);
    const QUrlQuery query = queryOf(harness.sent("GET", kRegister).last());
    QCOMPARE(query.queryItemValue(QStringLiteral("class_name")), className);
    QCOMPARE(query.queryItemValue(QStringLiteral("date")), QStringLiteral("2025-03-07"));
    // Without a section the parameter must be missing, not sent as "section=". The value check
    // below cannot tell these two apart, because queryItemValue() gives an empty text for both.
    QCOMPARE(query.hasQueryItem(QStringLiteral("section")), !section.isEmpty());
    QCOMPARE(query.queryItemValue(QStringLiteral("section")), section);
    QCOMPARE(harness.modal->sectionControl()->isVisible(), chooser);
    if (chooser)
        QCOMPARE(harness.modal->sectionChooser()->currentText(), chooserText);
    QCOMPARE(harness.modal->classChooser()->currentIndex(), classIndex);
    // One entry per class object, each by its name.
    QCOMPARE(harness.modal->classChooser()->count(), 5);
    QString subtitle = QStringLiteral("Class: ") + isolate(className);
    if (!section.isEmpty())
        subtitle += QStringLiteral(" - Section ") + isolate(section);
    QCOMPARE(harness.modal->subtitleLabel()->text(),
             subtitle + QStringLiteral("  •  Date: 2025-03-07"));
}

// Changes section, class and date one after the other in the same dialog. Each change must start a
// new load, and the last request must carry the values chosen so far.
void TestStudentAttendanceRegister::choosingSectionAndDateReloads() {
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kSmallRoster));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    QComboBox* sections = harness.modal->sectionChooser();
    sections->setCurrentIndex(1);
    // QComboBox emits activated() for a choice made by the user, not for setCurrentIndex(), so the
    // test emits it by hand. Both calls are needed: the first moves the chooser, the second
    // reports the choice.
    emit sections->activated(1);
    harness.waitLoaded();
    QCOMPARE(
        queryOf(harness.sent("GET", kRegister).last()).queryItemValue(QStringLiteral("section")),
        QStringLiteral("B"));
    // Another class starts at its own first section.
    QComboBox* classes = harness.modal->classChooser();
    // Index 3 is Class 9, whose first usable section is C. The section B chosen before must not be
    // carried over.
    classes->setCurrentIndex(3);
    emit classes->activated(3);
    harness.waitLoaded();
    QCOMPARE(harness.modal->section(), QStringLiteral("C"));
    // The date chip opens the picker on the register's day.
    QTest::mouseClick(harness.modal->dateChip(), Qt::LeftButton);
    // The picker is an overlay of its own on the same host. Waiting until the open dialog is no
    // longer the register keeps the next line from searching the register for a calendar.
    QTRY_VERIFY(ErpOverlayDialog::openDialog(&harness.host) != harness.modal.data());
    auto* calendar = ErpOverlayDialog::openDialog(&harness.host)->findChild<QCalendarWidget*>();
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), kDay);
    QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDate(2035, 1, 1));
    calendar->setSelectedDate(QDate(2025, 3, 10));
    // Confirms the picker. The new date reaches the register after that, so the next line waits
    // for it.
    ErpOverlayDialog::openDialog(&harness.host)->triggerPrimary();
    QTRY_COMPARE(harness.modal->date(), QDate(2025, 3, 10));
    harness.waitLoaded();
    const QUrlQuery query = queryOf(harness.sent("GET", kRegister).last());
    QCOMPARE(query.queryItemValue(QStringLiteral("date")), QStringLiteral("2025-03-10"));
    // The new date keeps the class chosen before instead of going back to the one the dialog was
    // opened with.
    QCOMPARE(query.queryItemValue(QStringLiteral("class_name")), QStringLiteral("Class 9"));
    QCOMPARE(harness.modal->dateChip()->text(), QStringLiteral("2025-03-10"));
}

// Two loads overlap and the older one answers last. Taking its answer would put Class 5's students
// under the Class 1 heading, and a save would then send them as Class 1.
void TestStudentAttendanceRegister::lateAnswerOfAnOlderLoadIsDropped() {
    Harness harness;
    harness.backend.fake.onRequest("GET", kRegister, [](const erp::test::FakeRequest& request) {
        // Class 5's answer comes late, after Class 1's.
        if (queryOf(request).queryItemValue(QStringLiteral("class_name")) == u"Class 5")
            return FakeResponse::json(200, kRoster).withDelay(700ms);
        return FakeResponse::json(200, kSmallRoster);
    });
    harness.backend.fake.on("POST", kSave, FakeResponse::json(200, R"({"message":"ok"})"));
    openRegister(harness, QStringLiteral("Class 5"));
    // The first request must have reached the service before the class is changed, otherwise there
    // would be no older answer to arrive late.
    QVERIFY(harness.backend.fake.waitForRequests(1));
    QVERIFY(harness.modal->loading());
    // Save and alerts stay off while a load is running, because the roster in the dialog does not
    // yet belong to the chosen class.
    QVERIFY(!harness.modal->saveButton()->isEnabled());
    QVERIFY(!harness.modal->alertButton()->isEnabled());
    QComboBox* classes = harness.modal->classChooser();
    // Index 1 is Class 1, which the fake service answers without delay.
    classes->setCurrentIndex(1);
    emit classes->activated(1);
    harness.waitLoaded();
    QCOMPARE(harness.model()->rosterSize(), 1);
    // Class 5's answer arrives now and is dropped.
    QTest::qWait(900);
    QCOMPARE(harness.model()->rosterSize(), 1);
    QCOMPARE(harness.model()->index(0, 2).data().toString(), QStringLiteral("Ira Sen"));
    QCOMPARE(harness.modal->className(), QStringLiteral("Class 1"));
    QVERIFY(harness.modal->saveButton()->isEnabled());
    harness.clickSave();
    QTRY_VERIFY(harness.closed->has_value());
    const nlohmann::ordered_json body = harness.lastBody("POST", kSave);
    QCOMPARE(jsonText(body["class_name"]), QStringLiteral("Class 1"));
    // In the save body an empty section is sent as "", while the load request leaves the parameter
    // out.
    QCOMPARE(jsonText(body["section"]), QStringLiteral(""));
    QCOMPARE(body["records"].size(), std::size_t(1));
    QCOMPARE(body["records"][0]["student_id"].get<int>(), 21);
}

// Each row is a different way for the load to fail, with the text expected after "Failed to load
// register: ".
void TestStudentAttendanceRegister::failedLoadKeepsSaveAndAlertsOff_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("service error") << FakeResponse::json(500, R"({"message":"Database is busy"})")
                                   << QStringLiteral("Database is busy");
    // The 1.5 seconds in the text come from the 1500 ms the test gives its Harness. The two must
    // be changed together.
    QTest::newRow("time-out") << FakeResponse::json(200, kRoster).neverAnswer()
                              << QStringLiteral("The server did not answer within 1.5 seconds.");
    QTest::newRow("502 HTML page")
        << FakeResponse::raw(502, "text/html", "<html><body>502 Bad Gateway</body></html>")
        << QStringLiteral("Server returned unexpected response (502).");
    // A 200 answer of the wrong shape counts as a failure. A missing "students" key does not:
    // emptyRosterAndNoMatch expects an empty roster there.
    QTest::newRow("data not an object")
        << FakeResponse::json(200, R"({"data":[1,2]})")
        << QStringLiteral("Unexpected response from server: \"data\" is not an object.");
    QTest::newRow("students not a list")
        << FakeResponse::json(200, R"({"data":{"students":{"id":1}}})")
        << QStringLiteral("Unexpected response format: \"students\" is not a list.");
    // One student with the id "2" as text fails the whole load, although the first one is valid.
    // Entries that are no objects are skipped instead, as kRoster shows.
    QTest::newRow("a student without numeric id")
        << FakeResponse::json(200, R"({"data":{"students":[{"id":1},{"id":"2"}]}})")
        << QStringLiteral("A student of the register has no numeric id.");
}

// After a failed load nothing may be sent, neither a save nor an alert, until a retry has brought
// a roster. The second half then presses Retry and expects both buttons back.
void TestStudentAttendanceRegister::failedLoadKeepsSaveAndAlertsOff() {
    QFETCH(FakeResponse, answer);
    QFETCH(QString, text);
    Harness harness({1366, 820}, 1500ms);
    harness.backend.fake.on("GET", kRegister, answer);
    openRegister(harness, QStringLiteral("Class 5"));
    QTRY_COMPARE_WITH_TIMEOUT(harness.toast(), QStringLiteral("Failed to load register: ") + text,
                              5000);
    QVERIFY(!harness.modal->loading());
    QCOMPARE(harness.model()->rosterSize(), 0);
    // A failed load has its own notice, separate from "rosterEmptyNotice", so it does not look
    // like a class without students.
    QCOMPARE(harness.shownArea()->objectName(), QStringLiteral("rosterFailedNotice"));
    QVERIFY(!harness.modal->saveButton()->isEnabled());
    QVERIFY(!harness.modal->alertButton()->isEnabled());
    // Both buttons are pressed although they are disabled, and settle() leaves time for a request
    // to show up before the two counts are checked.
    harness.clickSave();
    QTest::mouseClick(harness.modal->alertButton(), Qt::LeftButton);
    settle(100);
    QCOMPARE(harness.sent("POST", kSave).size(), 0);
    QCOMPARE(harness.sent("POST", kNotify).size(), 0);
    // "Retry" loads again; a good answer opens the way to saving.
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kSmallRoster));
    QTest::mouseClick(harness.modal->findChild<QPushButton*>(QStringLiteral("rosterRetryButton")),
                      Qt::LeftButton);
    harness.waitLoaded();
    QTRY_VERIFY(harness.modal->saveButton()->isEnabled());
    QVERIFY(harness.modal->alertButton()->isEnabled());
    QCOMPARE(harness.modal->registerBadge()->text(), QStringLiteral("New Register (1 Students)"));
    QCOMPARE(harness.modal->registerBadge()->tone(), ErpTone::Neutral);
}

// The service's message is used when it has text. An empty, null or missing one gives the same
// fixed sentence.
void TestStudentAttendanceRegister::saveClosesWithTheMessage_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result");
    QTest::newRow("message") << QByteArray(R"({"message":"Attendance saved for Class 5 - A."})")
                             << QStringLiteral("Attendance saved for Class 5 - A.");
    QTest::newRow("empty message")
        << QByteArray(R"({"message":""})") << QStringLiteral("Attendance saved successfully.");
    QTest::newRow("null message") << QByteArray(R"({"message":null})")
                                  << QStringLiteral("Attendance saved successfully.");
    QTest::newRow("no message") << QByteArray(R"({"data":{"id":4}})")
                                << QStringLiteral("Attendance saved successfully.");
}

// Follows one save from the press to the closed dialog, including the state in between.
void TestStudentAttendanceRegister::saveClosesWithTheMessage() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kSmallRoster));
    // The 200 ms delay keeps the save running long enough to observe saving(), the "Saving..."
    // text and the disabled button.
    harness.backend.fake.on("POST", kSave, FakeResponse::json(200, answer).withDelay(200ms));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    harness.clickSave();
    QTRY_VERIFY(harness.modal->saving());
    QCOMPARE(harness.modal->saveButton()->text(), QStringLiteral("Saving..."));
    QVERIFY(!harness.modal->saveButton()->isEnabled());
    QTRY_VERIFY(harness.closed->has_value());
    QCOMPARE(**harness.closed, std::optional<QString>(result));
    // The dialog is deleted some time after it has reported its result, and harness.modal then
    // turns null. Hence the wait.
    QTRY_VERIFY(!harness.modal);
}

// A refused save leaves the dialog open with the marks as they were, so the user can press Save
// again without marking the class a second time.
void TestStudentAttendanceRegister::saveFailureKeepsTheMarks() {
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    harness.backend.fake.on("POST", kSave,
                            FakeResponse::json(422, R"({"message":"Unknown student 16."})"));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    QTest::mouseClick(harness.modal->findChild<QPushButton*>(QStringLiteral("markAllAbsent")),
                      Qt::LeftButton);
    harness.clickSave();
    QTRY_COMPARE(harness.toast(), QStringLiteral("Save failed: Unknown student 16."));
    QVERIFY(!harness.closed->has_value());
    QCOMPARE(harness.model()->count(QStringLiteral("absent")), 5);
    // The text is back from "Saving...", which shows that the dialog has left its saving state.
    // Without that, the second press below would send nothing.
    QCOMPARE(harness.modal->saveButton()->text(), QStringLiteral("Save Attendance Register"));
    // A second press tries again.
    harness.clickSave();
    QTRY_COMPARE(harness.sent("POST", kSave).size(), 2);
}

// Closes the dialog while a save and an alert are both unanswered. Their answers then arrive for a
// dialog that no longer exists and must neither touch it nor show a toast.
void TestStudentAttendanceRegister::closedWhileSavingIsNotTouched() {
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kSmallRoster));
    harness.backend.fake.on("POST", kSave,
                            FakeResponse::json(200, R"({"message":"late"})").withDelay(400ms));
    harness.backend.fake.on("POST", kNotify,
                            FakeResponse::json(200, R"({"message":"sent"})").withDelay(400ms));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    harness.clickSave();
    QTest::mouseClick(harness.modal->alertButton(), Qt::LeftButton);
    // Three requests: the load, the save and the alert. Waiting for them makes sure that both
    // POSTs are on their way before Escape is pressed.
    QVERIFY(harness.backend.fake.waitForRequests(3));
    QTest::keyClick(harness.modal.data(), Qt::Key_Escape);
    QTRY_VERIFY(harness.closed->has_value());
    // Closed by Escape, the dialog reports an empty result, even though the save already sent may
    // still succeed on the service. Nothing was marked, so no question comes up first.
    QCOMPARE(**harness.closed, std::optional<QString>());
    QTRY_VERIFY(!harness.modal);
    // Both answers arrive after the dialog is gone, and nothing shows them.
    QTest::qWait(600);
    QCOMPARE(harness.toast(), QString());
}

// Three ways to close, each with an untouched and a marked roster, which makes six rows. addRow()
// builds the row names printf-style, such as "escape, marked".
void TestStudentAttendanceRegister::closingAsksWhenMarked_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("marked");
    for (const char* how : {"escape", "icon", "button"}) {
        QTest::addRow("%s, as loaded", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s, marked", how) << QString::fromLatin1(how) << true;
    }
}

// Leaving with marks that were not saved must ask first; leaving an untouched roster must not. In
// neither case is anything saved.
void TestStudentAttendanceRegister::closingAsksWhenMarked() {
    QFETCH(QString, how);
    QFETCH(bool, marked);
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    if (marked)
        QTest::mouseClick(harness.modal->findChild<QPushButton*>(QStringLiteral("markAllAbsent")),
                          Qt::LeftButton);
    // The focus goes to the table because Escape in the search field clears the search instead of
    // closing, see escapeInTheSearchOnlyClearsIt.
    harness.view()->setFocus();
    // The condition passed in tells whether the marks are still there: mark-all makes five absent,
    // while the roster as loaded has one.
    harness.closeAsking(how, marked,
                        [&] { return harness.model()->count(QStringLiteral("absent")) == 5; });
    QCOMPARE(harness.sent("POST", kSave).size(), 0);
}

// Escape in the search field must not reach the dialog, where it would start closing it. The
// roster is marked first, so a question about unsaved marks would show up as well.
void TestStudentAttendanceRegister::escapeInTheSearchOnlyClearsIt() {
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    QTest::mouseClick(harness.modal->findChild<QPushButton*>(QStringLiteral("markAllAbsent")),
                      Qt::LeftButton);
    QLineEdit* search = harness.modal->searchField();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("asha"));
    QCOMPARE(harness.model()->shownCount(), 1);
    // The first press clears "asha"; the second meets an empty field. Both must leave the dialog
    // open.
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(search, Qt::Key_Escape);
        settle();
        QCOMPARE(search->text(), QString());
        // The register itself must still be the open dialog. This rules out both that it has
        // closed and that a question lies on top of it.
        QCOMPARE(erp::ErpOverlayDialog::openDialog(&harness.host), harness.modal.data());
    }
    QVERIFY(!harness.closed->has_value());
    QCOMPARE(harness.model()->shownCount(), harness.model()->rosterSize());
    QCOMPARE(harness.model()->count(QStringLiteral("absent")), 5);
}

// The toast for each answer: the service's message, a fixed text when that is empty, and the
// prefix "Alert error: " when the service refuses.
void TestStudentAttendanceRegister::alertsSendNoSave_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("toast");
    QTest::newRow("message") << FakeResponse::json(200, R"({"message":"4 alerts queued."})")
                             << QStringLiteral("4 alerts queued.");
    QTest::newRow("empty message") << FakeResponse::json(200, R"({"message":""})")
                                   << QStringLiteral("Absence alerts dispatched.");
    QTest::newRow("no saved register")
        << FakeResponse::json(422, R"({"message":"No saved register for Class 5 - A."})")
        << QStringLiteral("Alert error: No saved register for Class 5 - A.");
}

// Sends alerts for section B and checks that the dialog stays open, that no save goes out with
// them, and that the button can be used again afterwards, also after a refusal.
void TestStudentAttendanceRegister::alertsSendNoSave() {
    QFETCH(FakeResponse, answer);
    QFETCH(QString, toast);
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    // The 150 ms delay gives the test time to see sending() and the disabled button.
    harness.backend.fake.on("POST", kNotify, answer.withDelay(150ms));
    openRegister(harness, QStringLiteral("Class 5"), QStringLiteral("B"));
    harness.waitLoaded();
    QTest::mouseClick(harness.modal->alertButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.modal->sending());
    QVERIFY(!harness.modal->alertButton()->isEnabled());
    QTRY_COMPARE(harness.toast(), toast);
    QVERIFY(!harness.modal->sending());
    QVERIFY(harness.modal->alertButton()->isEnabled());
    QVERIFY(!harness.closed->has_value());
    QCOMPARE(harness.sent("POST", kSave).size(), 0);
    const nlohmann::ordered_json body = harness.lastBody("POST", kNotify);
    // The day is called "attendance_date" here but "date" in the save body, so one body cannot be
    // reused for the other.
    QCOMPARE(recordKeys(body),
             QStringList({"attendance_date", "class_name", "section", "channel"}));
    QCOMPARE(jsonText(body["attendance_date"]), QStringLiteral("2025-03-07"));
    QCOMPARE(jsonText(body["section"]), QStringLiteral("B"));
    QCOMPARE(jsonText(body["channel"]), QStringLiteral("both"));
}

// Marks three rows by letter keys and one by arrows and Space, checks that Enter sends nothing,
// and finally saves without the mouse.
void TestStudentAttendanceRegister::keyboardMarksAndNeverSavesOnEnter() {
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, kRoster));
    harness.backend.fake.on("POST", kSave, FakeResponse::json(200, R"({"message":"ok"})"));
    openRegister(harness, QStringLiteral("Class 5"));
    harness.waitLoaded();
    // The first roster takes the focus.
    QTRY_COMPARE(QApplication::focusWidget(), harness.view());
    // Each letter marks the current row and moves down one: A, L, A go to rows 0, 1 and 2 and
    // leave row 3 current. A class can be marked this way without arrow keys.
    QTest::keyClick(harness.view(), Qt::Key_A);
    QTest::keyClick(harness.view(), Qt::Key_L);
    QTest::keyClick(harness.view(), Qt::Key_A);
    QCOMPARE(harness.model()->status(0), QStringLiteral("absent"));
    QCOMPARE(harness.model()->status(1), QStringLiteral("late"));
    QCOMPARE(harness.model()->status(2), QStringLiteral("absent"));
    QCOMPARE(harness.view()->currentIndex().row(), 3);
    QCOMPARE(harness.toggleName(0, 1), QStringLiteral("Asha Rao – Absent, selected"));
    // Up, then Right to the late toggle and Space selects it.
    QTest::keyClick(harness.view(), Qt::Key_Up);
    QTest::keyClick(harness.view(), Qt::Key_Right);
    QTest::keyClick(harness.view(), Qt::Key_Right);
    QTest::keyClick(harness.view(), Qt::Key_Space);
    QCOMPARE(harness.model()->status(2), QStringLiteral("late"));
    // Enter never saves.
    QTest::keyClick(harness.view(), Qt::Key_Return);
    QTest::keyClick(harness.modal->searchField(), Qt::Key_Return);
    // Leaves time for a wrongly sent save to reach the fake service; the count would be 0 right
    // after the key press in any case.
    settle(100);
    QCOMPARE(harness.sent("POST", kSave).size(), 0);
    // Ctrl+F goes to the search; Tab reaches the save button.
    harness.view()->setFocus();
    QTest::keyClick(harness.view(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), harness.modal->searchField());
    harness.view()->setFocus();
    bool reached = false;
    // Tab goes to whichever widget has the focus at that moment. The limit of 12 ends the loop if
    // the focus goes round without meeting the save button, and the check below then fails.
    for (int i = 0; i < 12 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached = QApplication::focusWidget() == harness.modal->saveButton();
    }
    QVERIFY(reached);
    QTest::keyClick(harness.modal->saveButton(), Qt::Key_Space);
    QTRY_VERIFY(harness.closed->has_value());
    const auto records = harness.lastBody("POST", kSave)["records"];
    QCOMPARE(jsonText(records[0]["status"]), QStringLiteral("absent"));
    // Row 2 was marked absent first and late afterwards; the last mark is the one that is sent.
    QCOMPARE(jsonText(records[2]["status"]), QStringLiteral("late"));
}

// An answer without "students" is a valid, empty roster: the dialog shows the notice for empty
// classes, not the one for failed loads, and there is nothing to save.
void TestStudentAttendanceRegister::emptyRosterAndNoMatch() {
    Harness harness;
    harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, R"({"data":{}})"));
    openRegister(harness, QStringLiteral("Class 5"), QStringLiteral("B"));
    harness.waitLoaded();
    QCOMPARE(harness.shownArea()->objectName(), QStringLiteral("rosterEmptyNotice"));
    QCOMPARE(harness.modal->findChild<QLabel*>(QStringLiteral("rosterEmptyTitle"))->text(),
             QStringLiteral("No Active Students Found"));
    QCOMPARE(harness.modal->findChild<QLabel*>(QStringLiteral("rosterEmptyText"))->text(),
             QStringLiteral("No active enrolled students in ") +
                 isolate(QStringLiteral("Class 5 - B")) + u'.');
    QVERIFY(!harness.modal->saveButton()->isEnabled());
    QCOMPARE(harness.modal->registerBadge()->text(), QStringLiteral("New Register (0 Students)"));
}

// Opens a roster of 60 at a large, a narrow and a low window size. At each size it checks that
// controls have names and that the layout has no faults before it takes the picture.
void TestStudentAttendanceRegister::screenshots() {
    for (const QSize size : {QSize(1366, 820), QSize(900, 700), QSize(1366, 620)}) {
        Harness harness(size);
        harness.backend.fake.on("GET", kRegister, FakeResponse::json(200, classOf(60)));
        openRegister(harness, QStringLiteral("Class 5"));
        harness.waitLoaded();
        QVERIFY2(controlsWithoutName(harness.modal.data()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.modal.data()).join(u", ")));
        // Each admission number starts with "ADM", so "a" matches the whole roster: the picture
        // has a filled search field and still a full table.
        harness.modal->searchField()->setText(QStringLiteral("a"));
        // Marks the current row absent, so the picture also shows a change made by hand.
        QTest::keyClick(harness.view(), Qt::Key_A);
        settle(200);
        // The layouts settle once the rows are in.
        QTRY_VERIFY2(layoutFaults(&harness.host).isEmpty(),
                     qPrintable(layoutFaults(&harness.host).join(u'\n')));
        // The size is part of the file name, such as "student_register_1366x820", so the three
        // pictures do not overwrite each other.
        erp::test::saveScreenshot(
            &harness.host,
            QStringLiteral("student_register_%1x%2").arg(size.width()).arg(size.height()));
    }
}

// Provides main(), which creates the application object before running the tests. The .moc include
// after it is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestStudentAttendanceRegister)
#include "test_student_attendance_register.moc"

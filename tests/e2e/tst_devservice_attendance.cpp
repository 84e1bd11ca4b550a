// The attendance centres against the real demo service, worked through their own widgets: a
// class marked from the keyboard alone, saved, its card marked and its statuses there again on
// reopening; a department's staff marked and saved, and its CSV found in the Downloads folder.
#include "devservice_client.h"
#include "gui_fixture.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/widgets/erp_badge.h"
#include "live_page.h"
#include "pages/attendance/attendance_matrix.h"
#include "pages/attendance/attendance_roster_model.h"
#include "pages/attendance/attendance_roster_view.h"
#include "pages/attendance/staff_attendance_page.h"
#include "pages/attendance/staff_attendance_register_modal.h"
#include "pages/attendance/student_attendance_page.h"
#include "pages/attendance/student_attendance_register_modal.h"
#include "test_env.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace erp;
using namespace erp::test;

namespace {

// The longest a wait may last, in milliseconds; each wait ends as soon as its condition is met.
constexpr int kWaitMs = 20000;

// The card of a class, or none.
AttendanceMatrixCard* cardOf(const StudentAttendancePage& page, const QString& className) {
    // Titles are compared exactly and the first match wins. The matrix's cards belong to the page,
    // so a pointer from here should be fetched again after the page has refreshed.
    for (AttendanceMatrixCard* card : page.matrix()->cards()) {
        if (card->look().title == className)
            return card;
    }
    return nullptr;
}

// The register opened from the keyboard by the card's button, its roster loaded.
StudentAttendanceRegisterModal* openFromKeyboard(LivePage<StudentAttendancePage>& live,
                                                 AttendanceMatrixCard* card) {
    // The button needs the focus before Space can press it, just as for a user who arrived by Tab.
    card->button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->button(), Qt::Key_Space);
    StudentAttendanceRegisterModal* modal = nullptr;
    // The dialog is asked for again at each poll, since it may not exist yet. A dialog of another
    // type gives null from the cast and counts as not loaded; a timeout returns null to the
    // caller.
    const bool loaded = QTest::qWaitFor(
        [&] {
            modal = qobject_cast<StudentAttendanceRegisterModal*>(live.dialog());
            return modal && !modal->loading();
        },
        kWaitMs);
    return loaded ? modal : nullptr;
}

// The status each row gets: every fifth absent, every seventh late, the others present.
QString plannedStatus(int row) {
    // The absent test comes first and wins where both fit. Rows 4, 9 and 14 are absent, rows 6, 13
    // and 20 late; row 34 fits both (34 % 5 is 4, 34 % 7 is 6) and is absent.
    if (row % 5 == 4)
        return QStringLiteral("absent");
    if (row % 7 == 6)
        return QStringLiteral("late");
    return QStringLiteral("present");
}

// Whatever is neither absent nor late gets P, which is enough for the three statuses
// plannedStatus() gives.
Qt::Key keyOf(const QString& status) {
    if (status == u"absent")
        return Qt::Key_A;
    if (status == u"late")
        return Qt::Key_L;
    return Qt::Key_P;
}

// The staff status each row gets from the keyboard, in the order of the five keys.
const QStringList kStaffPlan{"present", "late", "half_day", "leave", "absent"};
// Pairs with kStaffPlan by position: the key at an index must set the status at the same index.
// Both are read with row % 5, so they must keep five entries each.
const QList<Qt::Key> kStaffKeys{Qt::Key_P, Qt::Key_L, Qt::Key_H, Qt::Key_V, Qt::Key_A};

} // namespace

// Both tests write registers to the same running service, one for a class and one for a
// department, so neither disturbs the other's starting state.
class DevserviceAttendanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServiceProcess> devservice_;
    QTemporaryDir folder_;
    std::unique_ptr<ErpApiService> service_;

private slots:
    void initTestCase() {
        initializeApplication();
        devservice_ = std::make_unique<DevServiceProcess>();
        QVERIFY2(devservice_->startError().isEmpty(), qPrintable(devservice_->startError()));
        service_ = clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), folder_.path());
        await(service_->login(devservice_->adminLoginId(), devservice_->adminPassword(), false));
    }
    // The client is let go before the process it is connected to.
    void cleanupTestCase() {
        service_.reset();
        devservice_.reset();
    }

    void aClassMarkedFromTheKeyboardIsSavedAndReopened() {
        LivePage<StudentAttendancePage> live(new StudentAttendancePage(*service_));
        QVERIFY(!live.page->loadError());
        // The class without sections is not marked in the seed.
        const QString className = QStringLiteral("Class 11");
        AttendanceMatrixCard* card = cardOf(*live.page, className);
        QVERIFY(card);
        QVERIFY(!card->look().marked);

        StudentAttendanceRegisterModal* modal = openFromKeyboard(live, card);
        QVERIFY(modal);
        const int size = modal->model()->rosterSize();
        // Eleven rows or more make sure that all three statuses occur: rows 4 and 9 are absent,
        // row 6 is late, the others up to row 10 present.
        QVERIFY(size > 10);
        // The roster must have the focus as soon as it is open, because the keys below go to
        // whichever widget holds it.
        QCOMPARE(QApplication::focusWidget(), modal->rosterView());
        int absent = 0;
        int late = 0;
        // The loop never selects a row itself. Each key has to mark the current row and move on to
        // the next; if it did not, the statuses compared afterwards would be out of step with the
        // plan.
        for (int row = 0; row < size; ++row) {
            const QString status = plannedStatus(row);
            absent += status == u"absent";
            late += status == u"late";
            QTest::keyClick(QApplication::focusWidget(), keyOf(status));
        }
        for (int row = 0; row < size; ++row)
            QCOMPARE(modal->model()->status(row), plannedStatus(row));
        // Tab to "Save Attendance Register", Space presses it.
        for (int i = 0; i < 12 && QApplication::focusWidget() != modal->saveButton(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The Tab loop stops after 12 presses, so a tab order that never reaches the button fails
        // here and does not run on forever.
        QCOMPARE(QApplication::focusWidget(), modal->saveButton());
        QTest::keyClick(modal->saveButton(), Qt::Key_Space);

        // Three things must have happened before the card is read: the page has its message, the
        // dialog is gone and the page has finished loading.
        QVERIFY(QTest::qWaitFor([&] { return live.page->flashMessage().has_value(); }, kWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return live.dialog() == nullptr; }, kWaitMs));
        QVERIFY(live.waitIdle());
        // Looked up afresh, so the test does not depend on the first card outliving the refresh.
        card = cardOf(*live.page, className);
        QVERIFY(card);
        QVERIFY(card->look().marked);
        // Late students count neither as P nor as A. With 20 rows, 4 are absent (4, 9, 14, 19) and
        // 2 late (6, 13), so the badge reads 14 P and 4 A.
        QCOMPARE(card->look().badge.text,
                 QStringLiteral("✓ Marked (%1 P • %2 A)").arg(size - absent - late).arg(absent));

        // A second register, whose statuses can come only from what was saved.
        modal = openFromKeyboard(live, card);
        QVERIFY(modal);
        QCOMPARE(modal->model()->rosterSize(), size);
        for (int row = 0; row < size; ++row)
            QCOMPARE(modal->model()->status(row), plannedStatus(row));
        QVERIFY(modal->registerBadge()->text().startsWith(QStringLiteral("Saved on ")));
        settle(200);
        saveScreenshot(live.page.get(), QStringLiteral("devservice_student_register_reopened"));
    }

    void aDepartmentsStaffIsSavedAndExported() {
        // The platform's download folder of a user of our own.
        QTemporaryDir home;
        // On Linux, Qt finds the download folder through user-dirs.dirs in the configuration
        // folder. Both folders are made inside the temporary home, so the export does not touch
        // the real user's files.
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Downloads")));
        QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
        // Closing flushes the line to disk before Qt reads the file.
        dirs.close();
        // Both variables are set before the page exists, so whatever it asks about the user's
        // folders is answered from the temporary home.
        const ScopedEnv homeVariable("HOME", home.path());
        const ScopedEnv config("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));

        LivePage<StaffAttendancePage> live(new StaffAttendancePage(*service_));
        QVERIFY(!live.page->loadError());
        const QString department = QStringLiteral("R&D/Labs");
        QComboBox* scopes = live.page->scopeChooser();
        const int index = scopes->findData(department);
        QVERIFY(index >= 0);
        scopes->setCurrentIndex(index);
        // QComboBox emits activated only when a user chooses; setCurrentIndex() alone does not, so
        // the signal is sent by hand.
        emit scopes->activated(index);
        QVERIFY(live.waitIdle());
        QCOMPARE(live.page->scope(), department);

        QTest::mouseClick(live.page->openPopupButton(), Qt::LeftButton);
        StaffAttendanceRegisterModal* modal = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                modal = qobject_cast<StaffAttendanceRegisterModal*>(live.dialog());
                return modal && !modal->loading();
            },
            kWaitMs));
        QCOMPARE(modal->scope(), department);
        const int size = modal->model()->rosterSize();
        QVERIFY(size >= 2);
        QTRY_COMPARE(QApplication::focusWidget(), modal->rosterView());
        for (int row = 0; row < size; ++row)
            QTest::keyClick(modal->rosterView(), kStaffKeys[row % 5]);
        // Pressed after the statuses are set, since the hours depend on them: those at work get
        // hours, those on leave or absent none.
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("defaultHours")),
                          Qt::LeftButton);
        // The names are collected while the register is open; after saving it is gone, and the CSV
        // is checked against them.
        QStringList names;
        for (int row = 0; row < size; ++row) {
            QCOMPARE(modal->model()->status(row), kStaffPlan[row % 5]);
            names.append(modal->model()->index(row, 1).data().toString());
        }
        QTest::mouseClick(modal->saveButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return live.dialog() == nullptr; }, kWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return live.page->flashMessage().has_value(); }, kWaitMs));
        QVERIFY(live.waitIdle());
        // The scope's register is saved now.
        QVERIFY(live.page->matrix()->cards().first()->look().marked);

        // The file is named for the register's day, the page's today.
        const QString file =
            home.filePath(QStringLiteral("Downloads/Staff_Attendance_") +
                          live.page->day().toString(Qt::ISODate) + QStringLiteral("_R&D_Labs.csv"));
        // The message is compared without a wait, so the export must be finished when the click
        // returns. The slash of "R&D/Labs" has become an underscore in the file name, as it would
        // otherwise name a folder.
        QTest::mouseClick(live.page->csvButton(), Qt::LeftButton);
        QCOMPARE(live.page->flashMessage(),
                 std::optional<QString>(QStringLiteral("CSV exported to: ") +
                                        QDir::toNativeSeparators(file)));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n');
        QCOMPARE(lines.first(),
                 QStringLiteral("Staff ID,Full Name,Role,Department,Status,Check-In,Check-Out,"
                                "Remarks"));
        // One heading and one line per member. A line break at the end of the file would add an
        // empty last element and fail here.
        QCOMPARE(lines.size(), size + 1);
        for (int row = 0; row < size; ++row) {
            const QString& line = lines[row + 1];
            // The quotes are part of the search, so a name that is only a piece of a longer one
            // does not pass.
            QVERIFY2(line.contains(u'"' + names[row] + u'"'), qPrintable(line));
            QVERIFY2(line.contains(QStringLiteral("\"R&D/Labs\",\"") + kStaffPlan[row % 5] + u'"'),
                     qPrintable(line));
            // Default hours for those at work; none for leave and absence.
            const bool working = row % 5 < 3;
            // Equality with the flag checks both ways: row 7 (7 % 5 is 2, half day) must show the
            // hours, row 8 (leave) must not.
            QVERIFY2(line.contains(QStringLiteral("\"08:00 AM\",\"03:30 PM\"")) == working,
                     qPrintable(line));
        }
        saveScreenshot(live.page.get(), QStringLiteral("devservice_staff_exported"));
    }
};

QTEST_MAIN(DevserviceAttendanceTest)
#include "tst_devservice_attendance.moc"

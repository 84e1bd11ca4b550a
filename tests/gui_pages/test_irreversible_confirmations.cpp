// Every confirmation of what cannot be taken back, on the page that asks it: it opens with the
// focus on "Cancel", so Enter as it opens sends nothing; Tab then Enter presses the red button
// and sends the request once.
#include "kit/table/erp_data_table.h"
#include "page_harness.h"
#include "shell/shell_page_catalogue.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace erp;
using erp::test::FakeResponse;

namespace {

// Serves both the classes and the sessions page. The ids 2 and 12 come back at the end of the
// paths that the rows below expect.
const QByteArray kAcademics = R"({"data":{
"sessions":[{"id":12,"name":"2024-25","start_date":"2024-04-01","end_date":"2025-03-31",
             "is_current":false}],
"classes":[{"id":2,"name":"Class 2","sort_order":2,"sections":["A"],"subjects":[]}]}})";

const QByteArray kLibrary = R"({"data":{
"books":[{"id":11,"accession_number":"BK-101","title":"Wings of Fire","copies_total":5,
          "copies_available":3}],
"issues":[]}})";

const QByteArray kNotices = R"({"data":[{"id":4,"title":"Parent meeting","is_pinned":false}]})";

const QByteArray kStudents = R"({"data":[{"id":102,"admission_number":"ADM-2024-002",
 "full_name":"Asha Iyer","class_name":"Class 5","roll_number":7,"status":"active"}]})";

const QByteArray kAttendance = R"({"data":{
 "stats":{"total_students":42,"present_today":40,"absent_today":2,"rate":95.2},
 "classes":[{"class_name":"Class 5","total_students":42,"is_marked":true,"sections":["A"]}],
 "recent_registers":[{"id":31,"attendance_date":"2025-03-07","class_name":"Class 5",
   "section":"A","present_count":40,"absent_count":2,"late_count":0,"rate":95}]}})";

// A backup has no id here. Its file name takes that place in the delete path.
const QByteArray kBackups =
    R"({"data":[{"filename":"backup-2026-12-30.sql.gz","size_human":"1.2 MB"}]})";

// The path of a permanent delete is made of the group's key and the entry's id: "staff" and 3 give
// staff/3.
const QByteArray kBin = R"({"data":{"staff":[{"id":3,"name":"R. Menon"}]}})";

// The first row action labelled `label` in any of the page's tables, clicked.
bool clickRowAction(QWidget* page, const QString& label) {
    // A page may hold several tables, so each is searched in turn until one offers the label. The
    // caller needn't know the table, row or column.
    for (ErpDataTable* table : page->findChildren<ErpDataTable*>()) {
        const QAbstractItemModel* model = table->view()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                // An action cell's text is its labels joined by ", ", so the position in the split
                // list is also the action's index for actionRect(). In "Approve Leave, Reject
                // Leave, Delete Leave" the delete is 2. A label that itself contains ", " could
                // not be found this way.
                const QStringList actions =
                    model->index(row, column).data().toString().split(QStringLiteral(", "));
                const qsizetype action = actions.indexOf(label);
                if (action < 0)
                    continue;
                // The click goes to a point in the viewport, so the cell has to be scrolled into
                // view before its rectangle is asked for.
                table->view()->scrollTo(model->index(row, column));
                QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {},
                                  table->actionRect(row, column, int(action)).center());
                settle();
                // The offscreen platform hands activation to the action's tooltip window.
                page->activateWindow();
                // True only when the window is active again, because the focus checks that follow
                // depend on it.
                return QTest::qWaitForWindowActive(page);
            }
        }
    }
    // No table offers the label. The caller's QVERIFY turns this into a failed test instead of a
    // wait for a dialog that can't come.
    return false;
}

} // namespace

// One test runs over a table of pages, so a new confirmation is covered by adding a row to
// opensOnCancel_data().
class TestIrreversibleConfirmations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void opensOnCancel_data();
    void opensOnCancel();
};

void TestIrreversibleConfirmations::opensOnCancel_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QByteArray>("rows");
    // A row action's label, or else the object name of the page's button.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    // Fills whichever of "action" and "button" a row doesn't use. Each row sets exactly one of
    // them, and the test clicks a row action when "button" is empty.
    const QString none;
    QTest::newRow("Delete Class") << "classes"
                                  << "/school/academics" << kAcademics << "Delete Class" << none
                                  << "Delete Class" << QByteArray("DELETE")
                                  << "/school/academics/classes/2";
    QTest::newRow("Delete Session")
        << "sessions"
        << "/school/academics" << kAcademics << "Delete Session" << none << "Delete Session"
        << QByteArray("DELETE") << "/school/academics/sessions/12";
    QTest::newRow("Delete Book") << "library"
                                 << "/school/library" << kLibrary << "Delete Book" << none
                                 << "Delete Book" << QByteArray("DELETE")
                                 << "/school/library/books/11";
    QTest::newRow("Delete Notice")
        << "notices"
        << "/school/notices" << kNotices << "Delete Notice" << none << "Delete Notice"
        << QByteArray("DELETE") << "/school/notices/4";
    QTest::newRow("Delete Student")
        << "students"
        << "/school/students" << kStudents << "Delete Student" << none << "Delete Student"
        << QByteArray("DELETE") << "/school/students/102";
    // The dialog's title differs from the label of the action that opens it, which is why the two
    // are separate columns. The 31 in the path is the register's id.
    QTest::newRow("Delete Attendance Register")
        << "attendance"
        << "/school/attendance/summary" << kAttendance << "Delete Register" << none
        << "Delete Attendance Register" << QByteArray("DELETE") << "/school/attendance/31";
    // Not a delete, but a message that has been sent can't be recalled, so it is held to the same
    // rule. It is a POST whose path carries no id.
    QTest::newRow("Dispatch Absence Alerts")
        << "attendance"
        << "/school/attendance/summary" << kAttendance
        << "Send SMS/WhatsApp Alert to Absent Parents" << none << "Dispatch Absence Alerts"
        << QByteArray("POST") << "/school/attendance/notify-absentees";
    QTest::newRow("Delete Backup")
        << "backup"
        << "/school/backup" << kBackups << "Delete Backup" << none << "Delete Backup"
        << QByteArray("DELETE") << "/school/backup/backup-2026-12-30.sql.gz";
    QTest::newRow("Permanent Delete")
        << "recycle_bin"
        << "/school/recycle-bin" << kBin << "Permanent Delete" << none << "Permanent Delete"
        << QByteArray("DELETE") << "/school/recycle-bin/staff/3";
    QTest::newRow("Empty Recycle Bin")
        << "recycle_bin"
        << "/school/recycle-bin" << kBin << none << "emptyBinButton"
        << "Empty Recycle Bin" << QByteArray("POST") << "/school/recycle-bin/empty";
}

void TestIrreversibleConfirmations::opensOnCancel() {
    QFETCH(QString, key);
    QFETCH(QString, load);
    QFETCH(QByteArray, rows);
    QFETCH(QString, action);
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    ServiceFixture backend;
    backend.fake.on("GET", load, FakeResponse::json(200, rows));
    // The write is answered with success, so a request sent too early would be recorded like any
    // other and fail the count of 0.
    backend.fake.on(method, path, FakeResponse::json(200, R"({"message":"Done."})"));
    // The page is built by way of the shell's route for the key. It uses the service of `backend`,
    // which is declared first and so outlives the page.
    std::unique_ptr<QWidget> page(buildShellPage(shellPageRoute(key), {*backend.service, {}}));
    page->resize(1366, 820);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->activateWindow();
    // QApplication::focusWidget() gives a widget only while a window of the application is active,
    // so the focus checks need this to hold first.
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QTRY_COMPARE(backend.requests("GET", load).size(), 1);
    settle(150);

    // Shared by both rounds, since the dialog has to be opened anew after the first one is
    // cancelled.
    const auto ask = [&] {
        if (button.isEmpty())
            QVERIFY(clickRowAction(page.get(), action));
        else
            findNamed<QPushButton>(page.get(), qPrintable(button))->click();
        QTRY_VERIFY(ErpOverlayDialog::openDialog(page.get()) != nullptr);
    };
    ask();
    ErpOverlayDialog* dialog = ErpOverlayDialog::openDialog(page.get());
    QCOMPARE(dialog->accessibleName(), title);
    // The rule under test: the focus starts on the harmless button. The key press then goes to
    // whatever has the focus, as a real one would.
    QCOMPARE(QApplication::focusWidget(), findNamed<QPushButton>(dialog, "dialogCancel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(ErpOverlayDialog::openDialog(page.get()) == nullptr);
    // A request could leave shortly after the dialog closes, so the test pauses before it counts
    // none.
    settle(150);
    QCOMPARE(backend.requests(method, path).size(), 0);

    ask();
    // The first dialog is gone, so the pointer is fetched again and not reused.
    dialog = ErpOverlayDialog::openDialog(page.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab must be enough to reach the red button. Checking it before Enter tells a wrong tab
    // order from a button that doesn't send.
    QCOMPARE(QApplication::focusWidget(), dialog->primaryButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(backend.requests(method, path).size(), 1);
}

QTEST_MAIN(TestIrreversibleConfirmations)
#include "test_irreversible_confirmations.moc"

// The backup and recycle-bin page in both modes: rows, actions, confirmations, hostile names.

#include "kit/table/erp_cell_text.h"
#include "page_harness.h"
#include "pages/admin/backup_bin_crud_page.h"

#include <QLabel>
#include <QPushButton>

using namespace erp;
using erp::test::FakeResponse;

namespace {

// The tests pick rows by their position in this list, so new entries belong at the end. Rows 0 and
// 1 give the same facts under different keys, row 2 has no name, and rows 3 to 5 have names that
// mean something else inside a URL: a parent step, slashes and a question mark.
const QByteArray kBackups = R"({"data":[
{"filename":"backup-2026-12-30.sql.gz","size_human":"1.2 MB","created_at":"2026-12-30 10:00"},
{"name":"backup-old.sql","size":2048,"date":"2025-01-01"},
{"size":"1 KB"},
{"filename":".."},
{"filename":"../students/12"},
{"filename":"a?b"}]})";

// Flattened, this gives five rows: 0 and 1 from "students", 2 from "staff", 3 and 4 from
// "notices". The text under "notes" gives none. Rows 3 and 4 have no whole-number id: one leaves
// it out, the other holds a text. The click tests rely on these positions and on the ids 7 and 3.
const QByteArray kBin = R"({"data":{
"students":[{"id":7,"full_name":"Asha Iyer","deleted_at":"2026-12-29"},
            {"id":8,"name":"Kabir Nair","type":"alumni"}],
"staff":[{"id":3,"name":"R. Menon"}],
"notes":"not a list",
"notices":[{"title":"Holiday"},{"id":"x","title":"Bad id"}]}})";

// One flag picks both the GET route that answers and the mode the page is built in, so the two
// cannot drift apart. The body is served with status 200 for the first load; a test that needs a
// failure swaps the route afterwards.
struct BinHarness : PageHarness<BackupBinCrudPage> {
    BinHarness(bool recycleBin, const QByteArray& answer, QSize size = {1366, 820},
               std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness(
              {{"GET",
                recycleBin ? QStringLiteral("/school/recycle-bin")
                           : QStringLiteral("/school/backup"),
                FakeResponse::json(200, answer)}},
              size,
              [recycleBin](ErpApiService& service) {
                  return new BackupBinCrudPage(service, recycleBin);
              },
              timeout) {}
    // Clicks with the mouse, so the result does not depend on the focus. If no dialog comes, the
    // macro leaves this helper before the null pointer is used, but it does not end the calling
    // test function.
    void confirm() const {
        QTRY_VERIFY(dialog() != nullptr);
        QTest::mouseClick(dialog()->primaryButton(), Qt::LeftButton);
    }
    QString message() const { return findNamed<QLabel>(dialog(), "confirmMessage")->text(); }
};

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data". QFETCH reads the
// columns back by name and type, so a renamed column must change in both places.
class TestBackupBinPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void backupRows_data();
    void backupRows();
    void backupShapes_data();
    void backupShapes();
    void generateTwiceSendsTwo();
    void deleteBackupByName_data();
    void deleteBackupByName();
    void binFlattening_data();
    void binFlattening();
    void restoreAndErase();
    void emptyBin_data();
    void emptyBin();
    void faultsShowInTheBanner_data();
    void faultsShowInTheBanner();
    void wrongKinds_data();
    void wrongKinds();
    void screenshots();
};

void TestBackupBinPage::backupRows_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("filename, size_human, created_at")
        << 0
        << QStringList{QStringLiteral("backup-2026-12-30.sql.gz"), QStringLiteral("1.2 MB"),
                       QStringLiteral("2026-12-30 10:00"), QStringLiteral("Delete Backup")};
    // A numeric size is shown as its plain digits, 2048, and not turned into a unit such as 2 KB.
    QTest::newRow("name, size, date")
        << 1
        << QStringList{QStringLiteral("backup-old.sql"), QStringLiteral("2048"),
                       QStringLiteral("2025-01-01"), QStringLiteral("Delete Backup")};
    // A missing name leaves its cell empty, while a missing date shows "-". Without a name there
    // is no path to delete, so no action is offered.
    QTest::newRow("no name: no delete")
        << 2 << QStringList{QString(), QStringLiteral("1 KB"), QStringLiteral("-"), QString()};
    // Percent-encoding leaves dots alone, so a path ending in ".." would resolve to the parent of
    // the backup path. The row shows the name but offers no action.
    QTest::newRow("dot-dot: no delete")
        << 3
        << QStringList{QStringLiteral(".."), QStringLiteral("-"), QStringLiteral("-"), QString()};
}

void TestBackupBinPage::backupRows() {
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    BinHarness harness(false, kBackups);
    QCOMPARE(findNamed<QLabel>(harness.page.get(), "pageTitle")->text(),
             QStringLiteral("Database Backup & Cloud Archives"));
    for (int column = 0; column < cells.size(); ++column)
        QCOMPARE(harness.cell(row, column), cells[column]);
}

void TestBackupBinPage::backupShapes_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("error");
    QTest::newRow("backups") << QByteArray(R"({"data":{"backups":[{"filename":"a"}]}})") << 1
                             << false;
    QTest::newRow("files only") << QByteArray(R"({"data":{"files":[{"name":"a"},{"name":"b"}]}})")
                                << 2 << false;
    // A null "backups" counts as absent, so "files" is read instead; its empty object still makes
    // a row.
    QTest::newRow("backups null, files")
        << QByteArray(R"({"data":{"backups":null,"files":[{}]}})") << 1 << false;
    // A key that is present but holds the wrong kind is an error, whereas a text in place of the
    // whole data is taken as an empty list.
    QTest::newRow("backups not a list") << QByteArray(R"({"data":{"backups":"x"}})") << 0 << true;
    QTest::newRow("text") << QByteArray(R"({"data":"none"})") << 0 << false;
}

void TestBackupBinPage::backupShapes() {
    QFETCH(QByteArray, answer);
    QFETCH(int, rows);
    QFETCH(bool, error);
    BinHarness harness(false, answer);
    // Compared without waiting, so the harness constructor must return with the first load
    // finished.
    QCOMPARE(harness.table()->rowCount(), rows);
    QCOMPARE(harness.page->loadError().has_value(), error);
}

// Neither of two clicks in a row may be dropped or merged. The flash message is the page's own
// sentence, not the "Queued" of the answer.
void TestBackupBinPage::generateTwiceSendsTwo() {
    BinHarness harness(false, kBackups);
    harness.backend.fake.on("POST", QStringLiteral("/school/backup/generate"),
                            FakeResponse::json(200, R"({"message":"Queued"})"));
    auto* generate = findNamed<QPushButton>(harness.page.get(), "generateBackupButton");
    generate->click();
    generate->click();
    QTRY_COMPARE(harness.count("POST", QStringLiteral("/school/backup/generate")), 2);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Database backup generated successfully."));
}

void TestBackupBinPage::deleteBackupByName_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("rawPath");
    QTest::newRow("plain name") << 0
                                << QByteArray("/api/v1/school/backup/backup-2026-12-30.sql.gz");
    // The slashes of "../students/12" must travel as %2F. Sent plain,
    // /school/backup/../students/12 would resolve to /school/students/12 and address a student
    // instead of an archive.
    QTest::newRow("slashes stay one segment")
        << 4 << QByteArray("/api/v1/school/backup/..%2Fstudents%2F12");
    // A plain "?" would start the query and cut the path to /school/backup/a; as %3F it stays part
    // of the name.
    QTest::newRow("a question mark stays in the name")
        << 5 << QByteArray("/api/v1/school/backup/a%3Fb");
}

void TestBackupBinPage::deleteBackupByName() {
    QFETCH(int, row);
    QFETCH(QByteArray, rawPath);
    BinHarness harness(false, kBackups);
    // The route is registered without the prefix and decoded: mid(7) drops the seven characters of
    // "/api/v1", and "..%2Fstudents%2F12" becomes "../students/12". The encoding is therefore
    // checked separately, by comparing rawPath with the raw target of the request.
    harness.backend.fake.on("DELETE",
                            QString::fromUtf8(QByteArray::fromPercentEncoding(rawPath.mid(7))),
                            FakeResponse::json(200, R"({"message":"Removed"})"));
    harness.clickAction(row, 3, 0);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.message(), QStringLiteral("Delete archive ") + isolate(harness.cell(row, 0)) +
                                    QStringLiteral("?"));
    // What cannot be undone opens with the focus on "Cancel".
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    // The text is read as a Qt property because focusWidget() returns a plain QWidget, which has
    // no text() method.
    QCOMPARE(QApplication::focusWidget()->property("text").toString(), QStringLiteral("Cancel"));
    harness.confirm();
    QTRY_VERIFY(harness.backend.fake.requests().size() >= 2);
    // Request 0 is the GET of the first load, so the deletion is request 1. The wait asks for at
    // least two because a reload may add more.
    const erp::test::FakeRequest sent = harness.backend.fake.requests().at(1);
    QCOMPARE(sent.method, QByteArray("DELETE"));
    QCOMPARE(sent.target, rawPath);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Backup deleted."));
}

void TestBackupBinPage::binFlattening_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("types");
    // Rows follow the order of the keys in the answer, not the alphabet, which would put "notices"
    // first. The record's own "type", "alumni", wins over the key it is listed under; the others
    // take their key as the type.
    QTest::newRow("object by type, in order")
        << kBin
        << QStringList{QStringLiteral("Asha Iyer"), QStringLiteral("Kabir Nair"),
                       QStringLiteral("R. Menon"), QStringLiteral("Holiday"),
                       QStringLiteral("Bad id")}
        << QStringList{QStringLiteral("students"), QStringLiteral("alumni"),
                       QStringLiteral("staff"), QStringLiteral("notices"),
                       QStringLiteral("notices")};
    // With no key to take a type from, a record without its own counts as "students". A missing
    // name becomes "#" and the id, so id 2 shows "#2"; the text "x" gives no row.
    QTest::newRow("bare list: own type or students")
        << QByteArray(R"({"data":[{"id":1,"type":"staff","name":"A"},{"id":2},"x"]})")
        << QStringList{QStringLiteral("A"), QStringLiteral("#2")}
        << QStringList{QStringLiteral("staff"), QStringLiteral("students")};
    QTest::newRow("no id, no name")
        << QByteArray(R"({"data":[{}]})") << QStringList{QStringLiteral("#0")}
        << QStringList{QStringLiteral("students")};
}

void TestBackupBinPage::binFlattening() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, records);
    QFETCH(QStringList, types);
    BinHarness harness(true, answer);
    QCOMPARE(harness.table()->rowCount(), records.size());
    for (int row = 0; row < records.size(); ++row) {
        QCOMPARE(harness.cell(row, 0), records[row]);
        QCOMPARE(harness.cell(row, 1), types[row]);
    }
}

// Restoring acts at once, while erasing asks first. The type and id of the clicked row form the
// path: row 0 gives students/7 and row 2 gives staff/3.
void TestBackupBinPage::restoreAndErase() {
    BinHarness harness(true, kBin);
    // Rows without a whole-number id offer nothing.
    QCOMPARE(harness.cell(3, 3), QString());
    QCOMPARE(harness.cell(4, 3), QString());
    // The labels stand in the order in which clickAction counts them: 0 restores, 1 erases.
    QCOMPARE(harness.cell(0, 3), QStringLiteral("Restore, Permanent Delete"));

    harness.backend.fake.on("POST", QStringLiteral("/school/recycle-bin/students/7/restore"),
                            FakeResponse::json(200, R"({"message":"Back"})"));
    harness.clickAction(0, 3, 0);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Record restored."));
    // The next action must start on an idle page. The list route still gives the same answer, so
    // row 2 keeps its record even if the page reloads.
    QTRY_VERIFY(!harness.page->busy());

    harness.backend.fake.on("DELETE", QStringLiteral("/school/recycle-bin/staff/3"),
                            FakeResponse::json(200, R"({"message":"Gone"})"));
    harness.clickAction(2, 3, 1);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.message(), QStringLiteral("Permanently erase this record?"));
    harness.confirm();
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Record permanently deleted."));
    QCOMPARE(harness.count("DELETE", QStringLiteral("/school/recycle-bin/staff/3")), 1);
}

void TestBackupBinPage::emptyBin_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("cancel sends nothing") << false;
    QTest::newRow("delete empties") << true;
}

void TestBackupBinPage::emptyBin() {
    QFETCH(bool, confirmed);
    BinHarness harness(true, kBin);
    harness.backend.fake.on("POST", QStringLiteral("/school/recycle-bin/empty"),
                            FakeResponse::json(200, R"({"message":"ok"})"));
    findNamed<QPushButton>(harness.page.get(), "emptyBinButton")->click();
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Empty Recycle Bin"));
    QCOMPARE(harness.message(), QStringLiteral("Permanently delete all items in Recycle Bin?"));
    // Enter presses the focused "Cancel".
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    // Return on "Cancel" closes the dialog without a request. Tab moves the focus to the next
    // button, where Return confirms; the focus widget is asked for again because it has changed.
    QTest::keyClick(QApplication::focusWidget(), confirmed ? Qt::Key_Tab : Qt::Key_Return);
    if (confirmed)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    // Leaves time for a request that should not come; without the pause a count of 0 could be read
    // too early.
    settle(100);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/recycle-bin/empty")), confirmed ? 1 : 0);
    if (confirmed)
        QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                     QStringLiteral("Recycle Bin emptied."));
}

void TestBackupBinPage::faultsShowInTheBanner_data() {
    QTest::addColumn<bool>("recycleBin");
    QTest::addColumn<FakeResponse>("fault");
    QTest::addColumn<QString>("text");
    // A server that never answers makes the page run into its own time-out. The test sets that to
    // 1500 ms and the expected text says 1.5 seconds, so the two must change together.
    const FakeResponse silent = FakeResponse::json(200, "{}").neverAnswer();
    const FakeResponse gateway = FakeResponse::raw(502, "text/html", "<html>Bad gateway</html>");
    const QString late = QStringLiteral("The server did not answer within 1.5 seconds.");
    const QString bad = QStringLiteral("Server returned unexpected response (502).");
    QTest::newRow("backups, time-out") << false << silent << late;
    QTest::newRow("backups, 502 page") << false << gateway << bad;
    QTest::newRow("bin, time-out") << true << silent << late;
    QTest::newRow("bin, 502 page") << true << gateway << bad;
}

// The load and the page's own actions put their failure in the red banner; the rows stay and
// nothing reloads after a failed action.
void TestBackupBinPage::faultsShowInTheBanner() {
    QFETCH(bool, recycleBin);
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // The first load succeeds, so there are rows to keep; the faults are put in place after it.
    BinHarness harness(recycleBin, recycleBin ? kBin : kBackups, {1366, 820},
                       std::chrono::milliseconds(1500));
    const QString list =
        recycleBin ? QStringLiteral("/school/recycle-bin") : QStringLiteral("/school/backup");
    const int rows = harness.table()->rowCount();
    harness.backend.fake.on("GET", list, fault);
    findNamed<QPushButton>(harness.page.get(), "refreshButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(harness.page->loadError().has_value(), 5000);
    QCOMPARE(*harness.page->loadError(), text);
    QCOMPARE(harness.table()->rowCount(), rows);

    const QString action = recycleBin ? QStringLiteral("/school/recycle-bin/students/7/restore")
                                      : QStringLiteral("/school/backup/generate");
    harness.backend.fake.on("POST", action, fault);
    // Taken after the failed refresh, so it includes that request and the first load. The same
    // number at the end shows that the failed action caused no reload.
    const qsizetype loads = harness.count("GET", list);
    if (recycleBin)
        harness.clickAction(0, 3, 0);
    else
        findNamed<QPushButton>(harness.page.get(), "generateBackupButton")->click();
    // The request must be seen first, and then the page must come to rest. The other way round,
    // the page could look idle before the action had begun.
    QTRY_VERIFY_WITH_TIMEOUT(harness.count("POST", action) == 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!harness.page->dialogFlowRunning() && !harness.page->busy(), 5000);
    QCOMPARE(harness.page->loadError().value_or(QString()), text);
    QVERIFY(!harness.page->flashMessage());
    settle(100);
    QCOMPARE(harness.count("GET", list), loads);
    QCOMPARE(harness.table()->rowCount(), rows);
}

void TestBackupBinPage::wrongKinds_data() {
    QTest::addColumn<bool>("recycleBin");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("error");
    QTest::newRow("backups: a text where the list belongs")
        << false << QByteArray(R"({"data":{"backups":"backup.sql"}})")
        << QStringLiteral("Unexpected response format: \"backups\" is not a list.");
    QTest::newRow("backups: data is a number") << false << QByteArray(R"({"data":5})") << QString();
    QTest::newRow("bin: data is text") << true << QByteArray(R"({"data":"bin"})") << QString();
    // In bin mode a value that is not a list is skipped without an error, so an object and a
    // number leave an empty table.
    QTest::newRow("bin: no lists at all")
        << true << QByteArray(R"({"data":{"students":{"id":1},"staff":7}})") << QString();
}

void TestBackupBinPage::wrongKinds() {
    QFETCH(bool, recycleBin);
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    BinHarness harness(recycleBin, answer);
    QCOMPARE(harness.page->loadError().value_or(QString()), error);
    QCOMPARE(harness.table()->rowCount(), 0);
}

void TestBackupBinPage::screenshots() {
    for (const QSize size : {QSize(1366, 820), QSize(900, 700)}) {
        for (bool bin : {false, true}) {
            BinHarness harness(bin, bin ? kBin : kBackups, size);
            QVERIFY2(
                controlsWithoutName(harness.page.get()).isEmpty(),
                qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
            // Mode, width and height keep the four pictures apart, for example
            // "recycle_bin_page_900x700".
            erp::test::saveScreenshot(
                harness.page.get(),
                QStringLiteral("%1_page_%2x%3")
                    .arg(bin ? QStringLiteral("recycle_bin") : QStringLiteral("backup"))
                    .arg(size.width())
                    .arg(size.height()));
        }
    }
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in a
// .cpp and not in a header.
QTEST_MAIN(TestBackupBinPage)
#include "test_backup_bin_page.moc"

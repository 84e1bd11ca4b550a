// The library page against the fake service: books, the issues card, the book form, returns.

#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/library/library_crud_page.h"

#include <QLabel>
#include <QPushButton>

using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;
using namespace std::chrono_literals;

namespace {

// The service answer most tests load. Tests address it by row and id, so reordering entries breaks
// them. Book 12 has only a title, to exercise the fallbacks, and the bare string must be dropped,
// leaving two book rows. The four issues differ in status: "Issued", "returned", "Returned" and
// none at all.
const QByteArray kLibrary = R"({"data":{
"books":[{"id":11,"accession_number":"BK-101","title":"Wings of Fire","author":"A. P. J. Abdul Kalam",
          "category":"Biography","copies_total":5,"copies_available":3},
         {"id":12,"title":"Panchatantra"},
         "not a book"],
"issues":[{"id":71,"book_title":"Wings of Fire","student_name":"Asha Iyer",
           "issue_date":"2026-12-01","due_date":"2026-12-15T00:00:00Z","status":"Issued"},
          {"id":72,"book_title":"Godaan","student_name":"Kabir Nair","status":"returned"},
          {"id":73,"book_title":"Malgudi Days","status":"Returned"},
          {"id":74,"book_title":"Gitanjali"}]}})";

// Registers the GET route in the base constructor call, so the page's first load already finds an
// answer. Tests that need another answer replace the route afterwards through backend.fake.on and
// then trigger a request.
struct LibraryHarness : PageHarness<LibraryCrudPage> {
    explicit LibraryHarness(const QByteArray& answer = kLibrary, QSize size = {1366, 820},
                            std::chrono::milliseconds timeout = 5s)
        : PageHarness({{"GET", QStringLiteral("/school/library"), FakeResponse::json(200, answer)}},
                      size, {}, timeout) {}
    ErpDataTable* issues() const { return page->issuesSection()->table(); }
    QString issueCell(int row, int column) const { return cellOf(issues(), row, column); }
    // Counts the first load too, so one reload after an action makes this 2.
    qsizetype loads() const { return count("GET", QStringLiteral("/school/library")); }
    // QTRY_VERIFY returns from this helper only: when the form never opens, the failure is
    // recorded but the calling test carries on with its next line.
    void openNewBook() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "addBookButton"), Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
    // Hands back the body as raw bytes, so that key order and number formatting can be checked.
    // With no matching request it gives an empty array, which makes the caller's comparison fail
    // instead of calling last() on an empty list.
    QByteArray lastRaw(QByteArrayView method, const QString& path) const {
        const auto sent = backend.requests(method, path);
        return sent.isEmpty() ? QByteArray() : sent.last().body;
    }
};

} // namespace

// Qt Test runs the private slots in declaration order and calls a test once per row of its _data
// slot. Tests that need the page build their own LibraryHarness, so no routes or request counts
// carry over from one row to the next.
class TestLibraryPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void booksAndIssues_data();
    void booksAndIssues();
    void issuesCardOnlyWithIssues_data();
    void issuesCardOnlyWithIssues();
    void issuesCardKeepsItsRowsWhileReloading();
    void accessionProposal_data();
    void accessionProposal();
    void bookFormBody_data();
    void bookFormBody();
    void returnAndDelete();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void wrongKindsShowNoRows_data();
    void wrongKindsShowNoRows();
    void screenshots();
};

// In "table", 0 means the books and 1 the issues card; row and column count from zero. So 1, 0, 3
// is the due date of the first issue.
void TestLibraryPage::booksAndIssues_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("accession") << 0 << 0 << 0 << QStringLiteral("BK-101");
    QTest::newRow("accession missing") << 0 << 1 << 0 << QStringLiteral("-");
    QTest::newRow("author missing") << 0 << 1 << 2 << QStringLiteral("-");
    QTest::newRow("category default") << 0 << 1 << 3 << QStringLiteral("General");
    QTest::newRow("copies") << 0 << 0 << 4 << QStringLiteral("5");
    QTest::newRow("copies missing") << 0 << 1 << 4 << QStringLiteral("0");
    QTest::newRow("available missing") << 0 << 1 << 5 << QStringLiteral("0");
    // The timestamp has to come through exactly as the service sent it, time part included.
    QTest::newRow("due date unshortened") << 1 << 0 << 3 << QStringLiteral("2026-12-15T00:00:00Z");
    QTest::newRow("issue date missing") << 1 << 1 << 2 << QStringLiteral("-");
    QTest::newRow("status missing") << 1 << 3 << 4 << QStringLiteral("Issued");
    // The status check is case-sensitive: "returned" in row 1 still gets a Return button, while
    // "Returned" in row 2 gets the dash. returnAndDelete relies on this when it clicks Return in
    // row 1.
    QTest::newRow("lower-case returned offers Return") << 1 << 1 << 5 << QStringLiteral("Return");
    QTest::newRow("Returned shows a dash") << 1 << 2 << 5 << QStringLiteral("—");
}

void TestLibraryPage::booksAndIssues() {
    QFETCH(int, table);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    LibraryHarness harness;
    // Three entries were sent, but the one that is a string gives no row.
    QCOMPARE(harness.table()->rowCount(), 2);
    QCOMPARE(harness.issues()->rowCount(), 4);
    QCOMPARE(table == 0 ? harness.cell(row, column) : harness.issueCell(row, column), shown);
}

void TestLibraryPage::issuesCardOnlyWithIssues_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("books");
    QTest::addColumn<bool>("card");
    QTest::newRow("issues") << kLibrary << 2 << true;
    // Here "data" is the list itself rather than an object with "books"; its entries still count
    // as books, and there are no issues to show.
    QTest::newRow("bare book list")
        << QByteArray(R"({"data":[{"id":1,"title":"A"},{"id":2}]})") << 2 << false;
    QTest::newRow("no issues") << QByteArray(R"({"data":{"books":[{"id":1}],"issues":[]}})") << 1
                               << false;
    QTest::newRow("issues not a list")
        << QByteArray(R"({"data":{"books":[{"id":1}],"issues":{"id":3}}})") << 1 << false;
    // The two lists are read independently: an unusable "books" leaves zero books, yet the single
    // issue still brings up its card.
    QTest::newRow("books not a list")
        << QByteArray(R"({"data":{"books":{"id":1},"issues":[{"id":3}]}})") << 0 << true;
}

void TestLibraryPage::issuesCardOnlyWithIssues() {
    QFETCH(QByteArray, answer);
    QFETCH(int, books);
    QFETCH(bool, card);
    LibraryHarness harness(answer);
    QCOMPARE(harness.table()->rowCount(), books);
    QCOMPARE(harness.page->issuesSection()->isVisible(), card);
    QVERIFY(!harness.page->loadError());
    // The expected number comes from the issues table itself, so the title and the rows must
    // agree.
    if (card)
        QCOMPARE(harness.page->issuesSection()->titleLabel()->text(),
                 QStringLiteral("Active Book Issues (%1)").arg(harness.issues()->rowCount()));
}

// Checks the page in the middle of a reload and again after it, when the new answer has neither
// books nor issues.
void TestLibraryPage::issuesCardKeepsItsRowsWhileReloading() {
    LibraryHarness harness;
    // The 300 ms delay keeps the page busy long enough for the checks below to see the reload in
    // progress.
    harness.backend.fake.on("GET", QStringLiteral("/school/library"),
                            FakeResponse::json(200, R"({"data":{"books":[]}})").withDelay(300ms));
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QVERIFY(harness.page->busy());
    QVERIFY(harness.issues()->isVisible());
    QCOMPARE(harness.issues()->rowCount(), 4);
    // The books table is hidden during a reload, unlike the issues card, so a test must wait for
    // the page to be idle before clicking a book row.
    QVERIFY(!harness.table()->isVisible());
    QTRY_VERIFY(!harness.page->busy());
    QVERIFY(!harness.page->issuesSection()->isVisible());
    QVERIFY(harness.table()->emptyLabel()->isVisible());
    QCOMPARE(harness.table()->emptyLabel()->text(),
             QStringLiteral("No library books cataloged yet."));
}

void TestLibraryPage::accessionProposal_data() {
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("proposal");
    // The number is the last four digits of the millisecond count, written without leading zeros:
    // 0042 becomes 42, and 0000 becomes 0.
    QTest::newRow("ends in 0042") << qint64(1767225600042) << QStringLiteral("BK-42");
    QTest::newRow("ends in 9999") << qint64(1767225609999) << QStringLiteral("BK-9999");
    QTest::newRow("ends in 0000") << qint64(1767225600000) << QStringLiteral("BK-0");
}

void TestLibraryPage::accessionProposal() {
    QFETCH(qint64, milliseconds);
    QFETCH(QString, proposal);
    QCOMPARE(proposedAccessionNumber(milliseconds), proposal);
}

// An editRow of -1 opens the new-book form; otherwise it is the book row to edit. A null total or
// available leaves that field as the form filled it, whereas an empty but non-null string clears
// it.
void TestLibraryPage::bookFormBody_data() {
    QTest::addColumn<int>("editRow");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("available");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("new book, defaults")
        << -1 << QString() << QString() << QStringLiteral("/school/library/books")
        << QByteArray(R"("copies_total":5,"copies_available":5,"status":"Available"})");
    // Neither an empty field nor "five" blocks the save; both go out as the number 1.
    QTest::newRow("copies empty or letters are sent as 1")
        << -1 << QStringLiteral("") << QStringLiteral("five")
        << QStringLiteral("/school/library/books")
        << QByteArray(R"("copies_total":1,"copies_available":1,"status":"Available"})");
    // Row 0 starts with 5 and 3 copies, so 7 and 2 can only come from what was typed. The blanks
    // around the 7 are dropped, and the path carries that row's id, 11.
    QTest::newRow("edit always sends Available")
        << 0 << QStringLiteral(" 7 ") << QStringLiteral("2")
        << QStringLiteral("/school/library/books/11")
        << QByteArray(R"("copies_total":7,"copies_available":2,"status":"Available"})");
}

void TestLibraryPage::bookFormBody() {
    QFETCH(int, editRow);
    QFETCH(QString, total);
    QFETCH(QString, available);
    QFETCH(QString, path);
    QFETCH(QByteArray, tail);
    LibraryHarness harness;
    const QByteArray method = editRow < 0 ? "POST" : "PUT";
    // The route must be in place before the click on the primary button sends the request.
    harness.backend.fake.on(method, path, FakeResponse::json(200, R"({"data":{}})"));
    if (editRow < 0) {
        harness.openNewBook();
        QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Add Library Book"));
        QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Add Book"));
        // Only the prefix is checked, since the proposed number is not fixed by the test.
        QVERIFY(harness.field(QStringLiteral("Accession Number"))->text().startsWith(u"BK-"));
        QCOMPARE(harness.field(QStringLiteral("Category"))->text(), QStringLiteral("General"));
    } else {
        // Column 6 of the books table holds the row's actions: button 0 edits, button 1 deletes.
        harness.clickAction(editRow, 6, 0);
        QTRY_VERIFY(harness.form() != nullptr);
        QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Edit Library Book"));
        QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Update Book"));
        QCOMPARE(harness.field(QStringLiteral("Accession Number"))->text(),
                 QStringLiteral("BK-101"));
    }
    if (!total.isNull())
        harness.field(QStringLiteral("Total Copies"))->setText(total);
    if (!available.isNull())
        harness.field(QStringLiteral("Available Copies"))->setText(available);
    // No precondition: an empty title is sent too.
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // The dialog closes once the save has succeeded and stays open on an error, so after this wait
    // the request has been sent and its body can be read.
    QTRY_VERIFY(harness.dialog() == nullptr);
    const QByteArray body = harness.lastRaw(method, path);
    // Only the start and the tail are compared, which pins the key order at both ends and leaves
    // out the varying accession number.
    QVERIFY2(body.startsWith(R"({"accession_number":)"), body.constData());
    QVERIFY2(body.endsWith(tail), body.constData());
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), QStringLiteral("Book saved."));
    // The first load plus the reload that follows a successful save.
    QTRY_COMPARE(harness.loads(), 2);
}

void TestLibraryPage::returnAndDelete() {
    LibraryHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/library/issues/72/return"),
                            FakeResponse::json(200, R"({"message":"Marked returned"})"));
    // Row 1 is issue 72, matching the route above. Return sends its request straight away, with no
    // confirmation dialog, unlike the delete below.
    harness.clickAction(1, 5, 0, harness.issues());
    // The banner shows the page's own wording, not the "Marked returned" from the service.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Book returned."));
    QTRY_COMPARE(harness.loads(), 2);
    // The reload after the return hides the books table, so the delete button can be clicked only
    // once the page is idle again.
    QTRY_VERIFY(!harness.page->busy());

    harness.backend.fake.on("DELETE", QStringLiteral("/school/library/books/11"),
                            FakeResponse::json(200, R"({"message":"Gone"})"));
    harness.clickAction(0, 6, 1);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
             QStringLiteral("Delete \"") + isolate(QStringLiteral("Wings of Fire")) +
                 QStringLiteral("\"?"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), QStringLiteral("Book deleted."));
    // The first load, the reload after the return and the one after the delete.
    QTRY_COMPARE(harness.loads(), 3);
}

// The shared helpers must supply the columns "fault" and "text", which the test fetches by name.
void TestLibraryPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
}

// Sends each fault through a load, a save and a return in turn, since each reports it in its own
// way. The page first loads normally, so there are rows that a failed reload could lose.
void TestLibraryPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // The shorter request timeout of 1500 ms lets a request that runs into it fail well within the
    // 5000 ms waits below.
    LibraryHarness harness(kLibrary, {1366, 820}, 1500ms);
    harness.backend.fake.on("GET", QStringLiteral("/school/library"), fault);
    harness.backend.fake.on("POST", QStringLiteral("/school/library/books"), fault);
    harness.backend.fake.on("POST", QStringLiteral("/school/library/issues/71/return"), fault);

    // The load: the red banner; the books and the issues card stay.
    findNamed<QPushButton>(harness.page.get(), "refreshButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(harness.page->loadError().has_value(), 5000);
    QCOMPARE(*harness.page->loadError(), text);
    QCOMPARE(harness.table()->rowCount(), 2);
    QCOMPARE(harness.issues()->rowCount(), 4);

    // The book form: the message bar, the dialog still open with what was typed.
    harness.openNewBook();
    harness.field(QStringLiteral("Book Title"))->setText(QStringLiteral("Godaan"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(harness.page.get()) != nullptr, 5000);
    // The toast puts "Error: " before the text, while the red banner shows the text alone.
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: ") + text);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.field(QStringLiteral("Book Title"))->text(), QStringLiteral("Godaan"));
    // A failed save leaves the dialog open, so it has to be closed before the test goes on to the
    // issues table.
    harness.dialog()->dismiss();
    QTRY_VERIFY(harness.dialog() == nullptr);

    // A return: the red banner and no reload.
    const qsizetype loads = harness.loads();
    harness.clickAction(0, 5, 0, harness.issues());
    // The failed load already left the same text in loadError, so the text alone would not show
    // that the click reached the service; the request count does.
    QTRY_VERIFY_WITH_TIMEOUT(
        harness.count("POST", QStringLiteral("/school/library/issues/71/return")) == 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 5000);
    QVERIFY(!harness.page->flashMessage());
    // Gives an unwanted reload time to reach the fake service; comparing at once could pass before
    // such a request was sent.
    settle(100);
    QCOMPARE(harness.loads(), loads);
}

void TestLibraryPage::wrongKindsShowNoRows_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("data is text") << QByteArray(R"({"data":"library"})");
    QTest::newRow("books and issues of the wrong kind")
        << QByteArray(R"({"data":{"books":{"id":1},"issues":"none"}})");
    // A number, a string and a null in the list are each skipped, leaving no rows.
    QTest::newRow("rows that are no objects") << QByteArray(R"({"data":{"books":[1,"x",null]}})");
}

void TestLibraryPage::wrongKindsShowNoRows() {
    QFETCH(QByteArray, answer);
    LibraryHarness harness(answer);
    // An answer with status 200 but the wrong shape counts as an empty library, not as a failed
    // load.
    QVERIFY(!harness.page->loadError());
    QCOMPARE(harness.table()->rowCount(), 0);
    QVERIFY(!harness.page->issuesSection()->isVisible());
}

// Builds a new page for each window size, fails with the list of controls lacking a name, and
// saves one picture per size, such as library_page_900x700.
void TestLibraryPage::screenshots() {
    for (const QSize size : {QSize(1366, 820), QSize(1366, 620), QSize(900, 700)}) {
        LibraryHarness harness(kLibrary, size);
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
        erp::test::saveScreenshot(
            harness.page.get(),
            QStringLiteral("library_page_%1x%2").arg(size.width()).arg(size.height()));
    }
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below, after
// the class.
QTEST_MAIN(TestLibraryPage)
#include "test_library_page.moc"

// The finance ledger against the fake service: its figures, its two voucher tables, the voucher
// dialog of each kind and the delete that must reach the voucher of the right kind.

#include "days_around.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/money/finance_crud_page.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;

// QFETCH(FakeResponse, fault) reads its column through Qt's meta-type system, so the type is
// declared to it here. The macro specialises a Qt template and therefore has to stand outside
// every namespace, with the name fully qualified.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

// The page's one GET path, which loads() counts. Vouchers are created under it at /incomes and
// /expenses, and deleted there with the id appended.
const QString kPath = QStringLiteral("/school/finance");

// Incomes and expenses share ids 7 and 8: a delete must name its kind.
const QByteArray kLedger = R"({"data":{
"metrics":{"total_inflow":"182500.50","total_outflow":64250,"net_profit":-1234.6},
"incomes":[
 {"id":7,"title":"Annual Day Sponsorship","category":"Donations","amount":"1500.50",
  "entry_date":"2025-03-04T10:00:00Z","payment_method":"UPI"},
 {"id":8,"title":"Bus Fee Arrears","amount":"n/a","entry_date":"2025-03-02"},
 "not a voucher",
 {"title":"Old Row Without Id","category":"Grants","amount":250}],
"expenses":[
 {"id":7,"title":"Electricity Bill","category":"Utilities","amount":48250.4,
  "entry_date":"2025-03-03","payment_method":"Bank Transfer"},
 {"id":8,"title":"مصاريف الصيانة","amount":16000}]
}})";

// Builds the page on one canned ledger. The plain text in "incomes" gets no row, so income rows 0,
// 1 and 2 are id 7, id 8 and the voucher without an id, while expense rows 0 and 1 are ids 7 and
// 8. The row numbers in the tests below rest on this order, so an entry added to kLedger goes at
// the end of its list.
struct FinanceHarness : PageHarness<FinanceCrudPage> {
    // The answer is registered before the page exists, so the first load already finds it. A test
    // that wants another answer later replaces it through backend.fake.on(), which takes effect
    // from the next request.
    explicit FinanceHarness(const QByteArray& answer = kLedger, QSize size = {1366, 820},
                            std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness({{"GET", kPath, FakeResponse::json(200, answer)}}, size, {}, timeout) {}

    ErpDataTable* incomes() const { return page->incomes()->table(); }
    ErpDataTable* expenses() const { return page->expenses()->table(); }
    ErpDataTable* tableOf(bool income) const { return income ? incomes() : expenses(); }
    // Index 0 is the inflow, 1 the outflow and 2 the net profit, in the order of the metrics in
    // kLedger.
    QString figure(int index) const { return page->figures()->value(index)->text(); }
    // Counts from the building of the harness, so the first load is already 1. A test that expects
    // exactly one reload after a write waits for 2.
    qsizetype loads() const { return count("GET", kPath); }
    // Goes through the page's own button, as a user would, and waits until the form is there.
    // field(), choice() and dialog() are used only after this has returned.
    void openDialog(bool income) const {
        QTest::mouseClick(
            findNamed<QPushButton>(page.get(), income ? "addIncomeButton" : "addExpenseButton"),
            Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
};

} // namespace

// QtTest finds the tests as private slots and runs a slot once for each row of the _data slot with
// the same name. Each run builds its own harness, so answers, request counts and open dialogs
// don't carry over from one row to the next.
class TestFinanceCrudPage : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test, so the application is set up before a harness
    // creates any widget.
    void initTestCase() { initializeApplication(); }

    void figuresReadTheMetrics_data();
    void figuresReadTheMetrics();
    void voucherCells_data();
    void voucherCells();
    void headingsCountTheVouchersShown_data();
    void headingsCountTheVouchersShown();
    void figuresStayWhileTablesReload();
    void voucherDialogOfEachKind_data();
    void voucherDialogOfEachKind();
    void emptyTitleSendsNothing();
    void deleteReachesTheVoucherOfItsKind_data();
    void deleteReachesTheVoucherOfItsKind();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void screenshots();
};

void TestFinanceCrudPage::figuresReadTheMetrics_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("shown");
    // Covers a text and a number side by side, and rounding to whole rupees: the text "182500.50"
    // becomes 182501, 64250 stays as it is, and -1234.6 becomes -1235.
    QTest::newRow("service figures, numeric text, negative net")
        << kLedger << QStringList{moneyText(182501), moneyText(64250), moneyText(-1235)};
    // A ledger without "metrics" is a valid answer that reads as zeros, not a fault. Metrics of
    // the wrong kind are a fault, which the fault rows further down cover.
    QTest::newRow("no metrics") << QByteArray(R"({"data":{"incomes":[]}})")
                                << QStringList{moneyText(0), moneyText(0), moneyText(0)};
    // Inside a proper metrics object a single bad value does no harm: a word, a null and a boolean
    // each read as 0, and the load still succeeds.
    QTest::newRow("figures not numeric")
        << QByteArray(R"({"data":{"metrics":{"total_inflow":"lots","total_outflow":null,)"
                      R"("net_profit":true}}})")
        << QStringList{moneyText(0), moneyText(0), moneyText(0)};
}

void TestFinanceCrudPage::figuresReadTheMetrics() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, shown);
    FinanceHarness harness(answer);
    // Comes before the figures because the last two rows expect zeros. Zeros must result from an
    // accepted answer, not from a page that gave up on loading.
    QVERIFY(!harness.page->loadError());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(harness.figure(i), shown[i]);
    // The rows build their expected text with moneyText itself, so a change in its format would
    // alter both sides alike and go unnoticed. This literal pins the format: the symbol, a space,
    // the minus sign, then the grouped digits.
    QCOMPARE(moneyText(-1235), QStringLiteral("₹ -1,235"));
}

// The columns are 0 title, 1 category, 2 amount, 3 date, 4 payment method and 5 the delete action.
// Both tables share this layout, so one test serves both and the "income" flag picks the table.
void TestFinanceCrudPage::voucherCells_data() {
    QTest::addColumn<bool>("income");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("title bold") << true << 0 << 0 << QStringLiteral("Annual Day Sponsorship");
    QTest::newRow("category") << true << 0 << 1 << QStringLiteral("Donations");
    // Voucher 8 has no category in either list. The cell then names the voucher's own kind, which
    // is why the income and the expense row expect different words.
    QTest::newRow("income without category") << true << 1 << 1 << QStringLiteral("Income");
    QTest::newRow("expense without category") << false << 1 << 1 << QStringLiteral("Expense");
    // The amount arrives as the text "1500.50" and rounds up to 1,501. The expense amount 48250.4
    // arrives as a number and rounds down to 48,250.
    QTest::newRow("amount as numeric text") << true << 0 << 2 << QStringLiteral("₹ 1,501");
    QTest::newRow("amount not numeric") << true << 1 << 2 << QStringLiteral("₹ 0");
    QTest::newRow("expense amount") << false << 0 << 2 << QStringLiteral("₹ 48,250");
    QTest::newRow("date of a timestamp") << true << 0 << 3 << QStringLiteral("2025-03-04");
    QTest::newRow("method") << false << 0 << 4 << QStringLiteral("Bank Transfer");
    // A voucher without a method reads as "Cash", the same method that the voucher dialog
    // proposes.
    QTest::newRow("method missing") << true << 1 << 4 << QStringLiteral("Cash");
    QTest::newRow("income delete") << true << 0 << 5 << QStringLiteral("Delete Income");
    QTest::newRow("expense delete") << false << 0 << 5 << QStringLiteral("Delete Expense");
    // Row 2 is the fourth entry of the list, since the plain text before it is skipped. Without an
    // id there is no path a delete could name, so the voucher is shown but its action cell stays
    // empty.
    QTest::newRow("no id, no delete") << true << 2 << 5 << QString();
}

void TestFinanceCrudPage::voucherCells() {
    QFETCH(bool, income);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    FinanceHarness harness;
    ErpDataTable* table = harness.tableOf(income);
    // The page has two tables, so the one to read is passed along with the row and column.
    QCOMPARE(PageHarness<FinanceCrudPage>::cellOf(table, row, column), shown);
    const ErpCell cell = table->cellAt(row, column);
    if (column == 0 || column == 2)
        QCOMPARE(cell.kind, ErpCell::Kind::Bold);
    // The colour tells the kinds apart: the success tone for an income amount, the danger tone for
    // an expense. The category badge follows the same rule.
    if (column == 2)
        QCOMPARE(cell.color, ErpTheme::toneText(income ? ErpTone::Success : ErpTone::Danger));
    // value(0) returns a default-made badge when the list is empty, so a missing badge can't read
    // past the end of the list.
    if (column == 1)
        QCOMPARE(cell.badges.value(0).tone, income ? ErpTone::Success : ErpTone::Danger);
    // The voucher without an id has no action to take a colour from, so its row is left out.
    if (column == 5 && !shown.isEmpty())
        QCOMPARE(cell.actions.value(0).color, ErpTheme::danger());
}

void TestFinanceCrudPage::headingsCountTheVouchersShown_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("incomeHeading");
    QTest::addColumn<QString>("expenseHeading");
    // Of the four income entries the plain text isn't counted, but the voucher without an id is,
    // which gives 3. The heading thus counts the rows shown, not the entries received.
    QTest::newRow("objects only") << kLedger << QStringLiteral("Income Vouchers (3)")
                                  << QStringLiteral("Expense Vouchers (2)");
    QTest::newRow("empty ledger") << QByteArray(R"({"data":{}})")
                                  << QStringLiteral("Income Vouchers (0)")
                                  << QStringLiteral("Expense Vouchers (0)");
    // "data" as a list holds neither incomes nor expenses, so both tables are empty and no error
    // is raised. The object inside the list must not turn up as a voucher.
    QTest::newRow("a list is no ledger")
        << QByteArray(R"({"data":[{"id":1,"title":"x"}]})") << QStringLiteral("Income Vouchers (0)")
        << QStringLiteral("Expense Vouchers (0)");
    // A null list counts as a missing one. An object in its place is a load error, as the fault
    // row about "expenses" shows.
    QTest::newRow("lists null") << QByteArray(R"({"data":{"incomes":null,"expenses":null}})")
                                << QStringLiteral("Income Vouchers (0)")
                                << QStringLiteral("Expense Vouchers (0)");
}

void TestFinanceCrudPage::headingsCountTheVouchersShown() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, incomeHeading);
    QFETCH(QString, expenseHeading);
    FinanceHarness harness(answer);
    QVERIFY(!harness.page->loadError());
    QCOMPARE(harness.page->incomes()->titleLabel()->text(), incomeHeading);
    QCOMPARE(harness.page->expenses()->titleLabel()->text(), expenseHeading);
    // The opening bracket is part of the match, so a heading such as "(10)" would not pass for
    // empty. Where the income heading is 0 in these rows the expense heading is too, so both empty
    // texts can be checked here.
    if (incomeHeading.endsWith(u"(0)")) {
        QVERIFY(harness.incomes()->emptyLabel()->isVisible());
        QCOMPARE(harness.incomes()->emptyLabel()->text(),
                 QStringLiteral("No income vouchers yet."));
        QCOMPARE(harness.expenses()->emptyLabel()->text(),
                 QStringLiteral("No expense vouchers yet."));
    }
}

void TestFinanceCrudPage::figuresStayWhileTablesReload() {
    FinanceHarness harness;
    // Replaces the answer only after the first load has filled the page. The delay of 600 ms holds
    // the page in its busy state long enough for the checks in between.
    harness.backend.fake.on("GET", kPath,
                            FakeResponse::json(200, R"({"data":{"metrics":{"total_inflow":10}}})")
                                .withDelay(std::chrono::milliseconds(600)));
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    // The click only starts the reload, so the test waits for the busy state before it looks at
    // what is hidden and what stays.
    QTRY_VERIFY(harness.page->busy());
    QVERIFY(harness.page->figures()->isVisible());
    // While the reload runs, the figure is still the one from the first answer. It changes to 10
    // only once the new answer has been read.
    QCOMPARE(harness.figure(0), moneyText(182501));
    QVERIFY(!harness.incomes()->isVisible());
    QVERIFY(!harness.expenses()->isVisible());
    QTRY_VERIFY(!harness.page->busy());
    QCOMPARE(harness.figure(0), moneyText(10));
    // The second answer has no "net_profit", so the earlier -1235 must give way to 0: figures are
    // replaced as a set, not merged with the old ones.
    QCOMPARE(harness.figure(2), moneyText(0));
}

void TestFinanceCrudPage::voucherDialogOfEachKind_data() {
    QTest::addColumn<bool>("income");
    QTest::addColumn<QString>("amountTyped");
    QTest::addColumn<double>("amountSent");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("banner");
    // The typed amount has a space at either end and must still be sent as 2500.75. The service's
    // message becomes the banner.
    QTest::newRow("income, service message")
        << true << QStringLiteral(" 2500.75 ") << 2500.75
        << QByteArray(R"({"message":"Income voucher recorded."})")
        << QStringLiteral("Income voucher recorded.");
    // The answer carries no message, so the page falls back on its own text.
    QTest::newRow("expense, default text")
        << false << QStringLiteral("1200") << 1200.0 << QByteArray(R"({"data":{"id":9}})")
        << QStringLiteral("Voucher saved.");
    // An amount that isn't a number doesn't hold the voucher back: "abc" is sent as 0. Only the
    // title is required, as emptyTitleSendsNothing shows.
    QTest::newRow("amount of letters sends 0")
        << true << QStringLiteral("abc") << 0.0 << QByteArray(R"({})")
        << QStringLiteral("Voucher saved.");
}

void TestFinanceCrudPage::voucherDialogOfEachKind() {
    QFETCH(bool, income);
    QFETCH(QString, amountTyped);
    QFETCH(double, amountSent);
    QFETCH(QByteArray, answer);
    QFETCH(QString, banner);
    FinanceHarness harness;
    const QString path = income ? QStringLiteral("/school/finance/incomes")
                                : QStringLiteral("/school/finance/expenses");
    harness.backend.fake.on("POST", path, FakeResponse::json(201, answer));
    // The dialog proposes the current day. Keeping the days around its opening lets the test pass
    // when midnight falls in between.
    const test::DaysAround days = test::daysAround([&] { harness.openDialog(income); });
    QCOMPARE(harness.dialog()->accessibleName(), income ? QStringLiteral("Record Income Voucher")
                                                        : QStringLiteral("Record Expense Voucher"));
    QCOMPARE(harness.dialog()->primaryButton()->text(),
             income ? QStringLiteral("Save Income") : QStringLiteral("Save Expense"));
    QCOMPARE(harness.dialog()->primaryButton()->property("erpKind").toString(),
             income ? QStringLiteral("success") : QStringLiteral("danger"));
    QCOMPARE(harness.field(QStringLiteral("Category"))->text(),
             income ? QStringLiteral("Donations") : QStringLiteral("Utilities"));
    QCOMPARE(harness.field(QStringLiteral("Amount (₹)"))->text(), QString());
    // The date is taken from the field and compared with the request later, so the test doesn't
    // ask the clock a second time.
    const QString today = harness.field(QStringLiteral("Entry Date"))->text();
    QVERIFY(days.contains(QDate::fromString(today, Qt::ISODate)));
    QCOMPARE(harness.choice(QStringLiteral("Payment Method"))->currentText(),
             QStringLiteral("Cash"));
    QCOMPARE(harness.choice(QStringLiteral("Payment Method"))->count(), 4);

    harness.field(QStringLiteral("Title / Description"))->setText(QStringLiteral("  Fair stall "));
    harness.field(QStringLiteral("Amount (₹)"))->setText(amountTyped);
    // One step down from "Cash" selects "UPI", which the request must carry. This shows that the
    // choice is sent and not just its default.
    QTest::keyClick(harness.choice(QStringLiteral("Payment Method")), Qt::Key_Down);
    // Enter in a text field submits the form as the primary button does. The button itself is
    // pressed in the tests that follow.
    QTest::keyClick(harness.field(QStringLiteral("Title / Description")), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    const auto sent = harness.backend.requests("POST", path);
    QCOMPARE(sent.size(), 1);
    // QJsonObject sorts its keys, so the order in which they were sent is lost once the body is
    // parsed. The raw bytes are checked for it instead: {"title": is exactly nine characters.
    QCOMPARE(sent.first().body.left(9), QByteArray(R"({"title":)"));
    const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
    // Counting the keys catches an extra one that none of the checks below would name.
    QCOMPARE(body.keys().size(), 5);
    QCOMPARE(body.value(u"title").toString(), QStringLiteral("Fair stall"));
    QCOMPARE(body.value(u"amount").toDouble(), amountSent);
    QVERIFY(body.value(u"amount").isDouble());
    QCOMPARE(body.value(u"entry_date").toString(), today);
    QCOMPARE(body.value(u"payment_method").toString(), QStringLiteral("UPI"));
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    QTRY_COMPARE(harness.loads(), 2);
}

void TestFinanceCrudPage::emptyTitleSendsNothing() {
    FinanceHarness harness;
    harness.openDialog(false);
    // Spaces alone count as no title. The amount is filled in so that the title is the only thing
    // that can stop the voucher.
    harness.field(QStringLiteral("Title / Description"))->setText(QStringLiteral("   "));
    harness.field(QStringLiteral("Amount (₹)"))->setText(QStringLiteral("500"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // Nothing is expected to happen, so there is no event to wait for. The pause gives a request
    // or a closing dialog time to show up before the checks.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.count("POST", QStringLiteral("/school/finance/expenses")), 0);
    // The refusal is quiet: no message bar, just the dialog staying open.
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
}

void TestFinanceCrudPage::deleteReachesTheVoucherOfItsKind_data() {
    QTest::addColumn<bool>("income");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("banner");
    QTest::newRow("income 7") << true << 0 << QStringLiteral("/school/finance/incomes/7")
                              << QStringLiteral("Delete \"") +
                                     isolate(QStringLiteral("Annual Day Sponsorship")) +
                                     QStringLiteral("\"?")
                              << QStringLiteral("Income deleted.");
    QTest::newRow("expense 7") << false << 0 << QStringLiteral("/school/finance/expenses/7")
                               << QStringLiteral("Delete \"") +
                                      isolate(QStringLiteral("Electricity Bill")) +
                                      QStringLiteral("\"?")
                               << QStringLiteral("Expense deleted.");
    // The title runs from right to left. Only the title goes through isolate(), so the quotes and
    // the question mark remain outside what it wraps.
    QTest::newRow("expense 8, right-to-left title")
        << false << 1 << QStringLiteral("/school/finance/expenses/8")
        << QStringLiteral("Delete \"") + isolate(QStringLiteral("مصاريف الصيانة")) +
               QStringLiteral("\"?")
        << QStringLiteral("Expense deleted.");
}

void TestFinanceCrudPage::deleteReachesTheVoucherOfItsKind() {
    QFETCH(bool, income);
    QFETCH(int, row);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(QString, banner);
    FinanceHarness harness;
    // All four vouchers can be deleted, so a request for the wrong kind or id would be answered
    // like the right one. The mistake then shows up in the list of deleted paths instead of being
    // hidden behind an error.
    for (const char* kind : {"incomes", "expenses"}) {
        for (int id : {7, 8})
            harness.backend.fake.on(
                "DELETE", QStringLiteral("/school/finance/%1/%2").arg(QLatin1String(kind)).arg(id),
                FakeResponse::json(200, R"({"message":"The service's own words."})"));
    }
    harness.clickAction(row, 5, 0, harness.tableOf(income));
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(),
             income ? QStringLiteral("Delete Income") : QStringLiteral("Delete Expense"));
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(), message);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // The banner is the page's fixed text although the service sends a message of its own. Saving
    // a voucher does the opposite and shows the service's words.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    // Collects each DELETE whatever its path. Comparing with a list of one proves both that the
    // right voucher was reached and that no other was.
    QList<QString> deleted;
    for (const auto& request : harness.backend.fake.requests()) {
        if (request.method == "DELETE")
            deleted.append(request.path);
    }
    QCOMPARE(deleted, QList<QString>{path});
    QTRY_COMPARE(harness.loads(), 2);
}

void TestFinanceCrudPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    // Missing metrics read as zeros, but a list in their place is a fault that names the key. The
    // message is the page's own, as the answer itself is a normal 200.
    QTest::newRow("wrong kind: figures")
        << FakeResponse::json(200, R"({"data":{"metrics":[1,2,3],"incomes":[]}})")
        << QStringLiteral("Unexpected response format: \"metrics\" is not an object.");
    QTest::newRow("wrong kind: vouchers")
        << FakeResponse::json(200, R"({"data":{"incomes":[],"expenses":{"id":1}}})")
        << QStringLiteral("Unexpected response format: \"expenses\" is not a list.");
}

// Takes one fault through the three places where it can surface: the load, the dialog and the row
// action. Each has its own display, and the steps build on each other, so their order matters.
void TestFinanceCrudPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // A request that runs into this limit of 1500 ms fails well within the 5000 ms that the waits
    // below allow.
    FinanceHarness harness(kLedger, {1366, 820}, std::chrono::milliseconds(1500));
    const QString incomes = QStringLiteral("/school/finance/incomes");
    // The faults are registered after the harness has loaded kLedger, so there are good figures
    // and rows on the page for the failing reload to leave alone.
    harness.backend.fake.on("POST", incomes, fault);
    harness.backend.fake.on("DELETE", QStringLiteral("/school/finance/expenses/7"), fault);
    harness.backend.fake.on("GET", kPath, fault);

    // The load: the red banner, the last figures and rows stay.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(harness.page->loadError().has_value(), 5000);
    QCOMPARE(*harness.page->loadError(), text);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    QCOMPARE(harness.incomes()->rowCount(), 3);
    QCOMPARE(harness.expenses()->rowCount(), 2);
    QCOMPARE(harness.figure(0), moneyText(182501));
    // A write is read only for its message: no answer of it has a wrong kind.
    if (QByteArrayView(QTest::currentDataTag()).startsWith("wrong kind"))
        return;

    // The dialog: the message bar, the dialog open with what was typed.
    harness.openDialog(true);
    harness.field(QStringLiteral("Title / Description"))->setText(QStringLiteral("PTA gift"));
    harness.field(QStringLiteral("Amount (₹)"))->setText(QStringLiteral("900"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // The toast appears only when the failed answer is in. Waiting for it makes the checks on the
    // open dialog say something about the state after the failure.
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(harness.page.get()) != nullptr, 5000);
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: ") + text);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.field(QStringLiteral("Title / Description"))->text(),
             QStringLiteral("PTA gift"));
    QCOMPARE(harness.field(QStringLiteral("Amount (₹)"))->text(), QStringLiteral("900"));
    // The row action opens a dialog of its own and the test waits for one to exist, so the voucher
    // dialog has to be gone first.
    harness.dialog()->dismiss();
    QTRY_VERIFY(harness.dialog() == nullptr);

    // The row action: the red banner, no reload.
    harness.backend.fake.on("GET", kPath, FakeResponse::json(200, kLedger));
    // A good reload clears the load error. Without it the error awaited after the delete would
    // already be there from the first step.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY(!harness.page->busy() && !harness.page->loadError());
    // Several reloads have run by now, so the count is noted here and compared at the end instead
    // of expecting a fixed number.
    const qsizetype loads = harness.loads();
    harness.clickAction(0, 5, 0, harness.expenses());
    QTRY_VERIFY(harness.dialog() != nullptr);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        harness.count("DELETE", QStringLiteral("/school/finance/expenses/7")) == 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 5000);
    QVERIFY(!harness.page->flashMessage());
    // Leaves time for a reload to start, as one does after a delete that succeeds, before the
    // count is compared.
    settle(100);
    QCOMPARE(harness.loads(), loads);
}

void TestFinanceCrudPage::screenshots() {
    // The page area of the shell in windows of 1366×820, 1366×620 and 900×700.
    const QList<std::pair<QSize, QString>> sizes = {
        {{1116, 720}, QStringLiteral("1366x820")},
        {{1116, 520}, QStringLiteral("1366x620")},
        {{650, 600}, QStringLiteral("900x700")},
    };
    // A fresh harness for each size lays the page out at that size from the start and leaves no
    // dialog open from the round before.
    for (const auto& [size, name] : sizes) {
        FinanceHarness harness(kLedger, size);
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
        // Every figure shows whole at every width.
        for (int i = 0; i < 3; ++i) {
            // A label narrower than its size hint would cut off its text, so this comparison
            // stands in for looking at the picture.
            QLabel* value = harness.page->figures()->value(i);
            QVERIFY2(value->width() >= value->sizeHint().width(), qPrintable(name));
        }
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("finance_page_") + name);
        harness.openDialog(false);
        QVERIFY(controlsWithoutName(harness.dialog()).isEmpty());
        settle();
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("finance_voucher_") + name);
    }
}

QTEST_MAIN(TestFinanceCrudPage)
#include "test_finance_crud_page.moc"

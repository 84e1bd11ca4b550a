// The money desk against the real demo service, driven through its own widgets: a cashier
// takes three fees in a row with the keyboard and saves one receipt, and the day's total rises
// by their sum; an income voucher moves the ledger's inflow and goes again; a salary payment is
// recorded and removed.
#include "devservice_client.h"
#include "gui_fixture.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_page_header.h"
#include "live_page.h"
#include "models/erp_models.h"
#include "pages/money/fees_counter_page.h"
#include "pages/money/finance_crud_page.h"
#include "pages/money/salaries_crud_page.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace erp;
using namespace erp::test;

namespace {

// Limit in milliseconds for waits that hang on the service. The QTRY macros poll and go on as soon
// as the condition holds, so the full time is spent only when a test fails.
constexpr int kWaitMs = 20000;

// Reads the figure from the page's own data and asks the service for nothing, so after a save it
// is read only once waitIdle() has passed.
double todayTotal(const FeesCounterPage& page) {
    return realOrZero(page.data()["today_total"]);
}

} // namespace

// The tests share one service process and one signed-in client, and the three receipts stay in
// place after their test. Each test therefore compares with a figure read before its own change,
// not with a fixed total.
class DevserviceMoneyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServiceProcess> devservice_;
    // Declared before service_, so it is destroyed after the client that was given its path.
    QTemporaryDir folder_;
    std::unique_ptr<ErpApiService> service_;

private slots:
    // Runs once before the tests. If the process did not start, the failed check leaves here
    // before a client is made, and Qt Test then runs none of the tests.
    void initTestCase() {
        initializeApplication();
        devservice_ = std::make_unique<DevServiceProcess>();
        QVERIFY2(devservice_->startError().isEmpty(), qPrintable(devservice_->startError()));
        service_ = clientFor(*devservice_, std::make_shared<MemoryTokenStore>(), folder_.path());
        await(service_->login(devservice_->adminLoginId(), devservice_->adminPassword(), false));
    }
    // The client goes before the process it talks to, the reverse of the order in which they were
    // made.
    void cleanupTestCase() {
        service_.reset();
        devservice_.reset();
    }

    void threeFeesInARowWithTheKeyboard() {
        // Three children of the seeded school, found by admission number.
        const JsonList students = await(service_->fetchStudents());
        // With fewer than three students the step below would be zero, and every round would pick
        // the first entry.
        QVERIFY(students.size() >= 3);
        QList<std::pair<QString, std::int64_t>> families;
        for (std::size_t i = 0; i < 3; ++i) {
            // Spreads the picks over the list: ten students give a step of 3 and the indexes 0, 3
            // and 6. The last index, twice the step, stays below the size.
            const JsonValue& student = students[i * (students.size() / 3)];
            families.append({textOr(student["admission_number"]), intOrZero(student["id"])});
        }
        const QStringList amounts = {QStringLiteral("1500"), QStringLiteral("2250.50"),
                                     QStringLiteral("999")};

        LivePage<FeesCounterPage> counter(new FeesCounterPage(*service_, true));
        QVERIFY(!counter.page->loadError());
        const double before = todayTotal(*counter.page);
        QPushButton* collect = counter.page->collectButton();
        // Focus is set by hand only for the first round. Later rounds depend on the page giving it
        // back to the button once the dialog has closed.
        collect->setFocus();
        QStringList receipts;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(counter.page->focusWidget(), collect);
            QTest::keyClick(collect, Qt::Key_Return);
            QVERIFY(counter.waitDialog());
            QLineEdit* search = counter.field(QStringLiteral("Select Student"));
            QCOMPARE(counter.page->focusWidget(), search);
            // Typing the full admission number and pressing Return has to choose the child. The
            // label is checked before any amount is entered, so a wrong match stops the test
            // before a receipt is made.
            QTest::keyClicks(search, families[i].first);
            QTest::keyClick(search, Qt::Key_Return);
            QVERIFY(counter.dialog()
                        ->findChild<QLabel*>(QStringLiteral("chosenStudent"))
                        ->text()
                        .contains(families[i].first));
            // Two Tabs lead from the search field to the amount. The second goes to whichever
            // widget the first one reached, so the check below fails if the tab order changes.
            QTest::keyClick(search, Qt::Key_Tab);
            QTest::keyClick(counter.page->focusWidget(), Qt::Key_Tab);
            QLineEdit* amount = counter.field(QStringLiteral("Amount (₹)"));
            QCOMPARE(counter.page->focusWidget(), amount);
            // Selects what the field already holds, so the typed digits replace it and are not
            // added to it.
            QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(amount, amounts[i]);
            QTest::keyClick(amount, Qt::Key_Return);
            // The dialog has to close first, then the page has to fall idle; only after that are
            // the message and the totals read.
            QTRY_VERIFY_WITH_TIMEOUT(counter.dialog() == nullptr, kWaitMs);
            QVERIFY(counter.waitIdle());
            QVERIFY2(!counter.page->loadError(),
                     qPrintable(counter.page->loadError().value_or(QString())));
            const QString message = counter.page->flashMessage().value_or(QString());
            QVERIFY2(message.startsWith(QStringLiteral("Receipt RCPT-")), qPrintable(message));
            // Takes the second word of the message: "Receipt RCPT-7 saved" would give "RCPT-7".
            // The number finds the row again below.
            receipts << message.section(u' ', 1, 1);
            QTRY_COMPARE(counter.page->focusWidget(), collect);
        }

        // The sum is 4749.5. The amount with a fraction shows that the total is not cut to whole
        // rupees.
        const double sum = 1500 + 2250.5 + 999;
        QCOMPARE(todayTotal(*counter.page), before + sum);
        QCOMPARE(counter.page->header()->subtitleLabel()->text(),
                 QStringLiteral("Today's live counter collection: ") + moneyText(before + sum));
        ErpDataTable* table = counter.page->receipts()->table();
        for (int i = 0; i < 3; ++i) {
            // Rows are found by receipt number, so the table's order does not matter. Column 2
            // then shows that each receipt went to its own child.
            const int row = LivePage<FeesCounterPage>::rowWith(table, 0, receipts[i]);
            QVERIFY2(row >= 0, qPrintable(receipts[i]));
            QCOMPARE(LivePage<FeesCounterPage>::cellOf(table, row, 2), families[i].first);
        }

        // The second receipt saved as a PDF in the documents folder.
        QTemporaryDir home;
        // On Linux, Qt finds the documents folder through HOME and the user directories file under
        // XDG_CONFIG_HOME. Both variables are scoped to this test, so the PDF lands in the
        // temporary folder.
        const ScopedEnv homeEnv("HOME", home.path());
        const ScopedEnv configEnv("XDG_CONFIG_HOME");
        const int row = LivePage<FeesCounterPage>::rowWith(table, 0, receipts[1]);
        counter.clickAction(table, row, 7, 1);
        const QString path = QDir(home.path())
                                 .filePath(QStringLiteral("Documents/Fee-Receipt-") + receipts[1] +
                                           QStringLiteral(".pdf"));
        // The test watches for the file itself, then reads its first bytes: a PDF begins with
        // "%PDF-".
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWaitMs);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF-"));
        saveScreenshot(counter.page.get(), QStringLiteral("devservice_fees_counter"));
    }

    // Records a voucher and deletes it again, so the inflow is checked on the way up and back at
    // its starting value.
    void incomeVoucherMovesTheInflow() {
        LivePage<FinanceCrudPage> ledger(new FinanceCrudPage(*service_));
        QVERIFY(!ledger.page->loadError());
        const double inflow = realOrZero(ledger.page->data()["metrics"]["total_inflow"]);
        ledger.page->findChild<QPushButton*>(QStringLiteral("addIncomeButton"))->click();
        QVERIFY(ledger.waitDialog());
        ledger.field(QStringLiteral("Title / Description"))->setText(QStringLiteral("E2E Fair"));
        ledger.field(QStringLiteral("Amount (₹)"))->setText(QStringLiteral("1234.50"));
        QTest::keyClick(ledger.field(QStringLiteral("Amount (₹)")), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(ledger.dialog() == nullptr, kWaitMs);
        QVERIFY(ledger.waitIdle());
        // Comparing with an optional makes a missing message fail like a wrong one, without
        // reading an empty value.
        QCOMPARE(ledger.page->flashMessage(),
                 std::optional(QStringLiteral("Income voucher \"E2E Fair\" recorded.")));
        QCOMPARE(realOrZero(ledger.page->data()["metrics"]["total_inflow"]), inflow + 1234.5);
        // The same sum is checked in the data and in the first figure on the page, so a figure
        // that was not refreshed is caught.
        QCOMPARE(ledger.page->figures()->value(0)->text(), moneyText(inflow + 1234.5));

        ErpDataTable* incomes = ledger.page->incomes()->table();
        const int row = LivePage<FinanceCrudPage>::rowWith(incomes, 0, QStringLiteral("E2E Fair"));
        QVERIFY(row >= 0);
        ledger.clickAction(incomes, row, 5, 0);
        ledger.confirm();
        // Waits for this exact text, so the earlier "recorded" message cannot pass for the
        // deletion.
        QTRY_COMPARE_WITH_TIMEOUT(ledger.page->flashMessage(),
                                  std::optional(QStringLiteral("Income deleted.")), kWaitMs);
        QVERIFY(ledger.waitIdle());
        QCOMPARE(realOrZero(ledger.page->data()["metrics"]["total_inflow"]), inflow);
    }

    void salaryPaymentRecordedAndRemoved() {
        LivePage<SalariesCrudPage> salaries(new SalariesCrudPage(*service_));
        QVERIFY(!salaries.page->loadError());
        // The dialog's first combo box must offer somebody to pay.
        QVERIFY(!salaries.page->staff().empty());
        const int before = salaries.page->table()->rowCount();
        salaries.page->findChild<QPushButton*>(QStringLiteral("recordSalaryButton"))->click();
        QVERIFY(salaries.waitDialog());
        // Keeps the text before the first " (": "A. Teacher (Maths)" becomes "A. Teacher", the
        // form compared with column 0 below. Text without a bracket is kept whole.
        const QString member =
            salaries.dialog()->findChildren<QComboBox*>().first()->currentText().section(
                QStringLiteral(" ("), 0, 0);
        salaries.field(QStringLiteral("Salary Month (YYYY-MM)"))
            ->setText(QStringLiteral("2031-01"));
        salaries.field(QStringLiteral("Amount (₹)"))->setText(QStringLiteral("41000"));
        QTest::mouseClick(salaries.dialog()->primaryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(salaries.dialog() == nullptr, kWaitMs);
        QVERIFY(salaries.waitIdle());
        QVERIFY(salaries.page->flashMessage().has_value());
        ErpDataTable* table = salaries.page->table();
        QCOMPARE(table->rowCount(), before + 1);
        int row = -1;
        // Month and name must both match, since either may occur in other rows. The loop runs to
        // the end, so the last match wins and -1 means none.
        for (int i = 0; i < table->rowCount(); ++i) {
            if (LivePage<SalariesCrudPage>::cellOf(table, i, 1) == u"2031-01" &&
                LivePage<SalariesCrudPage>::cellOf(table, i, 0) == member)
                row = i;
        }
        QVERIFY2(row >= 0, qPrintable(member));
        QCOMPARE(LivePage<SalariesCrudPage>::cellOf(table, row, 2), QStringLiteral("₹ 41,000"));
        salaries.clickAction(table, row, 5, 0);
        salaries.confirm();
        QTRY_COMPARE_WITH_TIMEOUT(salaries.page->flashMessage(),
                                  std::optional(QStringLiteral("Salary payment deleted.")),
                                  kWaitMs);
        QVERIFY(salaries.waitIdle());
        // The same table object is asked again, so this relies on the page refilling its table in
        // place after a deletion.
        QCOMPARE(table->rowCount(), before);
    }
};

// Supplies main() for this test program. The moc output is included below because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(DevserviceMoneyTest)
#include "tst_devservice_money.moc"

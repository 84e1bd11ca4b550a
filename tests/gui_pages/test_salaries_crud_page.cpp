// The salaries page against the fake service: two loads in order, the payments table with its
// fallbacks, the payment dialog with its defaults and the delete of a payment.

#include "days_around.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/money/salaries_crud_page.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;

// Registers the type with Qt's meta-type system, so that a test's data table can carry it as the
// fault column and QFETCH can take it out again. The macro has to stand at global scope, so it
// comes before the anonymous namespace and not inside it.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

const QString kSalaries = QStringLiteral("/school/salaries");
const QString kStaff = QStringLiteral("/school/staff");
const QString kCreate = QStringLiteral("/school/salaries/payments");

// Each payment leans on a different fallback: a second name key, a net salary in place of an
// amount, letters for a number, nulls that must count as missing. The bare 7 at the end is no
// payment and gives no row, so five entries make four rows.
const QByteArray kPayments = R"({"data":{"payments":[
 {"id":31,"staff_name":"Kavita Menon","month":"2025-02","amount":"52000.50",
  "payment_mode":"UPI","payment_date":"2025-02-28T09:30:00Z"},
 {"id":32,"user_name":"Ravi Kulkarni","month":"2025-02","net_salary":45000},
 {"name":"Joseph Fernandes","amount":"forty"},
 {"id":34,"staff_name":null,"user_name":null,"amount":null,"net_salary":"38000"},
 7
]}})";

// One id is a number, one is text and one is missing. All three members are still kept and offered
// in the dialog; a missing id matters only when a payment is sent.
const QByteArray kStaffList = R"({"data":[
 {"id":12,"name":"Kavita Menon","user_type":"teacher"},
 {"id":"14","name":"נועה כהן","user_type":"accountant"},
 {"name":"No Id Clerk","user_type":"clerk"}
]})";

// Scripts both GET routes before the page exists, as its first load starts without a click. The
// tests read rows and staff straight after construction, so they count on that load being over by
// then. A test replaces an answer later with backend.fake.on.
struct SalariesHarness : PageHarness<SalariesCrudPage> {
    explicit SalariesHarness(const QByteArray& payments = kPayments,
                             const QByteArray& staff = kStaffList, QSize size = {1366, 820},
                             std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness({{"GET", kSalaries, FakeResponse::json(200, payments)},
                       {"GET", kStaff, FakeResponse::json(200, staff)}},
                      size, {}, timeout) {}

    // The QTRY macros leave the function they stand in when they fail, so these helpers have to
    // return void. A failed wait ends the helper, not the test that called it.
    void openDialog() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "recordSalaryButton"), Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
    // Waits for the load to begin before waiting for it to end. With the second wait alone, a page
    // that has not yet turned busy would pass at once, and the caller would check the rows of the
    // previous load.
    void refresh() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "refreshButton"), Qt::LeftButton);
        QTRY_VERIFY(page->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!page->busy(), 5000);
    }
    QComboBox* staffChoice() const { return choice(QStringLiteral("Select Staff Member")); }
};

} // namespace

// Each test builds its own harness, and with it a fake service and a page, so no request count or
// scripted answer passes from one test or data row to the next.
class TestSalariesCrudPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void loadsPaymentsThenStaff();
    void paymentCells_data();
    void paymentCells();
    void paymentRowsByFirstKeyThere_data();
    void paymentRowsByFirstKeyThere();
    void aFailedHalfKeepsBothLists_data();
    void aFailedHalfKeepsBothLists();
    void payDialogDefaultsAndBody_data();
    void payDialogDefaultsAndBody();
    void nobodyChosenSendsNothing_data();
    void nobodyChosenSendsNothing();
    void deleteConfirmedShowsItsFixedText();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void screenshots();
};

// The exact count of two also shows that the first load asks nothing twice. The staff size of 3
// includes the member without an id.
void TestSalariesCrudPage::loadsPaymentsThenStaff() {
    SalariesHarness harness;
    const auto requests = harness.backend.fake.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].path, kSalaries);
    QCOMPARE(requests[1].path, kStaff);
    QCOMPARE(harness.page->staff().size(), std::size_t(3));
}

// Row and column are positions in the table made from kPayments: 0 is the name, 1 the month, 2 the
// amount, 3 the mode, 4 the date and 5 the delete action.
void TestSalariesCrudPage::paymentCells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("staff_name") << 0 << 0 << QStringLiteral("Kavita Menon");
    QTest::newRow("user_name") << 1 << 0 << QStringLiteral("Ravi Kulkarni");
    QTest::newRow("name") << 2 << 0 << QStringLiteral("Joseph Fernandes");
    QTest::newRow("no name present") << 3 << 0 << QStringLiteral("-");
    QTest::newRow("month missing") << 2 << 1 << QStringLiteral("-");
    // The text "52000.50" is read as a number and shown in whole rupees with the half rounded up,
    // hence 52,001 and not 52,000.
    QTest::newRow("amount as numeric text") << 0 << 2 << QStringLiteral("₹ 52,001");
    QTest::newRow("net_salary only") << 1 << 2 << QStringLiteral("₹ 45,000");
    // An amount that is present but unreadable shows as zero. It falls back neither to another key
    // nor to the dash used for a missing name, month or date.
    QTest::newRow("amount of letters") << 2 << 2 << QStringLiteral("₹ 0");
    QTest::newRow("amount null, net_salary text") << 3 << 2 << QStringLiteral("₹ 38,000");
    QTest::newRow("mode") << 0 << 3 << QStringLiteral("UPI");
    QTest::newRow("mode missing") << 1 << 3 << QStringLiteral("Bank");
    QTest::newRow("date of a timestamp") << 0 << 4 << QStringLiteral("2025-02-28");
    QTest::newRow("date missing") << 1 << 4 << QStringLiteral("-");
    QTest::newRow("delete") << 0 << 5 << QStringLiteral("Delete Payment");
    // The delete request carries the payment's id in its path, so a row without an id gets an
    // empty cell instead of an action.
    QTest::newRow("no id, no delete") << 2 << 5 << QString();
}

void TestSalariesCrudPage::paymentCells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    SalariesHarness harness;
    // Checked before any cell is read: if the bare 7 became a row, or a sparse payment were
    // dropped, the row numbers in the data would point at other payments.
    QCOMPARE(harness.table()->rowCount(), 4);
    QCOMPARE(harness.cell(row, column), shown);
    const ErpCell cell = harness.table()->cellAt(row, column);
    if (column == 0 || column == 2)
        QCOMPARE(cell.kind, ErpCell::Kind::Bold);
    if (column == 2)
        QCOMPARE(cell.color, ErpTheme::toneText(ErpTone::Success));
    if (column == 3)
        QCOMPARE(cell.badges.value(0).tone, ErpTone::Primary);
}

// The rows may come under several keys or as the data itself. A null key is passed over for the
// next one, an answer with none of the keys is an empty table, and a key that holds something
// other than a list fails the load.
void TestSalariesCrudPage::paymentRowsByFirstKeyThere_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("fails");
    QTest::newRow("recent_payments only")
        << QByteArray(R"({"data":{"recent_payments":[{"id":1},{"id":2}]}})") << 2 << false;
    QTest::newRow("payments null, then salaries")
        << QByteArray(R"({"data":{"payments":null,"salaries":[{"id":1}]}})") << 1 << false;
    QTest::newRow("a bare list") << QByteArray(R"({"data":[{"id":1},{"id":2},{"id":3}]})") << 3
                                 << false;
    QTest::newRow("none of the keys")
        << QByteArray(R"({"data":{"rows":[{"id":1}]}})") << 0 << false;
    // The difference from the row above: there no key is found, which counts as no payments, while
    // here the key is found with an object under it, which is an error.
    QTest::newRow("payments not a list")
        << QByteArray(R"({"data":{"payments":{"id":1}}})") << 0 << true;
}

void TestSalariesCrudPage::paymentRowsByFirstKeyThere() {
    QFETCH(QByteArray, answer);
    QFETCH(int, rows);
    QFETCH(bool, fails);
    SalariesHarness harness(answer);
    QCOMPARE(harness.page->loadError().has_value(), fails);
    QCOMPARE(harness.table()->rowCount(), rows);
    // The empty text is checked only after a load that worked. A failed load also leaves zero rows
    // here, but its error is what counts.
    if (rows == 0 && !fails)
        QCOMPARE(harness.table()->emptyLabel()->text(),
                 QStringLiteral("No salary disbursements recorded yet."));
}

void TestSalariesCrudPage::aFailedHalfKeepsBothLists_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("salaries refused") << kSalaries << QByteArray(R"({"message":"Refused."})");
    QTest::newRow("staff refused") << kStaff << QByteArray(R"({"message":"Refused."})");
}

// A refresh takes over both lists or neither. The half that works answers with an empty list, so a
// page that applied it on its own would drop to 0 rows or 0 members instead of keeping 4 and 3.
void TestSalariesCrudPage::aFailedHalfKeepsBothLists() {
    QFETCH(QString, failing);
    QFETCH(QByteArray, answer);
    SalariesHarness harness;
    harness.backend.fake.on("GET", failing == kSalaries ? kStaff : kSalaries,
                            FakeResponse::json(200, R"({"data":[]})"));
    harness.backend.fake.on("GET", failing, FakeResponse::json(500, answer));
    harness.refresh();
    QCOMPARE(harness.page->loadError().value_or(QString()), QStringLiteral("Refused."));
    QCOMPARE(harness.table()->rowCount(), 4);
    QCOMPARE(harness.page->staff().size(), std::size_t(3));
    // A failed first half asks nothing more.
    QCOMPARE(harness.count("GET", kStaff), failing == kSalaries ? 1 : 2);
}

// The pick is how many times Down is pressed in the staff list. A null amount leaves the proposed
// 25000 in its field, which is not the same as typing an empty text.
void TestSalariesCrudPage::payDialogDefaultsAndBody_data() {
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("amountTyped");
    QTest::addColumn<qint64>("userId");
    QTest::addColumn<double>("amountSent");
    QTest::newRow("first member, proposed amount") << 0 << QString() << qint64(12) << 25000.0;
    QTest::newRow("id as text, partial amount")
        << 1 << QStringLiteral("12500.5") << qint64(14) << 12500.5;
    QTest::newRow("amount of letters sends 0") << 0 << QStringLiteral("lots") << qint64(12) << 0.0;
}

void TestSalariesCrudPage::payDialogDefaultsAndBody() {
    QFETCH(int, pick);
    QFETCH(QString, amountTyped);
    QFETCH(qint64, userId);
    QFETCH(double, amountSent);
    SalariesHarness harness;
    harness.backend.fake.on("POST", kCreate,
                            FakeResponse::json(201, R"({"message":"Salary for 2025-03 paid."})"));
    // The date is read from the dialog and checked against the days around its opening, so a run
    // that crosses midnight does not fail. The later checks use that same date and do not ask the
    // clock again.
    const test::DaysAround days = test::daysAround([&] { harness.openDialog(); });
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Record Salary Payment"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Disburse Salary"));
    QComboBox* staff = harness.staffChoice();
    QCOMPARE(staff->count(), 3);
    QCOMPARE(staff->currentText(), QStringLiteral("Kavita Menon (teacher)"));
    QCOMPARE(staff->itemText(1), QStringLiteral("נועה כהן (accountant)"));
    const QDate today =
        QDate::fromString(harness.field(QStringLiteral("Payment Date"))->text(), Qt::ISODate);
    QVERIFY(days.contains(today));
    QCOMPARE(harness.field(QStringLiteral("Salary Month (YYYY-MM)"))->text(),
             today.toString(QStringLiteral("yyyy-MM")));
    QCOMPARE(harness.field(QStringLiteral("Payment Date"))->text(),
             today.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(harness.field(QStringLiteral("Amount (₹)"))->text(), QStringLiteral("25000"));
    QCOMPARE(harness.choice(QStringLiteral("Type"))->currentText(), QStringLiteral("Full"));
    QCOMPARE(harness.choice(QStringLiteral("Payment Mode"))->currentText(),
             QStringLiteral("Bank Transfer"));

    for (int i = 0; i < pick; ++i)
        QTest::keyClick(staff, Qt::Key_Down);
    // Tests for null and not for empty: QString() in the data means the field is left alone, so
    // the first row sends the amount the dialog proposed.
    if (!amountTyped.isNull())
        harness.field(QStringLiteral("Amount (₹)"))->setText(amountTyped);
    // One step down from "Full" chooses the next type, which goes out in lower case as "partial".
    // The month below is typed with spaces around it, to show that they are trimmed before
    // sending.
    QTest::keyClick(harness.choice(QStringLiteral("Type")), Qt::Key_Down);
    harness.field(QStringLiteral("Salary Month (YYYY-MM)"))->setText(QStringLiteral(" 2025-03 "));
    // Return in a field submits the form as the primary button would; the dialog closes once the
    // payment is accepted.
    QTest::keyClick(harness.field(QStringLiteral("Payment Date")), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    const auto sent = harness.backend.requests("POST", kCreate);
    QCOMPARE(sent.size(), 1);
    // Looks at the raw bytes, since a parsed QJsonObject keeps its keys sorted and would hide the
    // order they were sent in. The eleven bytes are the opening brace, the quoted key and its
    // colon.
    QCOMPARE(sent.first().body.left(11), QByteArray(R"({"user_id":)"));
    const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
    QCOMPARE(body.keys().size(), 6);
    // toInteger gives 0 for a JSON string, so the second row also proves that the id "14", text in
    // the staff list, is sent as the number 14.
    QCOMPARE(body.value(u"user_id").toInteger(), userId);
    QCOMPARE(body.value(u"month").toString(), QStringLiteral("2025-03"));
    QCOMPARE(body.value(u"payment_type").toString(), QStringLiteral("partial"));
    QCOMPARE(body.value(u"amount").toDouble(), amountSent);
    QCOMPARE(body.value(u"payment_mode").toString(), QStringLiteral("Bank Transfer"));
    QCOMPARE(body.value(u"payment_date").toString(), today.toString(QStringLiteral("yyyy-MM-dd")));
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Salary for 2025-03 paid."));
    // A payment that went through loads the page again: one request from the harness and one after
    // the save.
    QTRY_COMPARE(harness.count("GET", kSalaries), 2);
}

void TestSalariesCrudPage::nobodyChosenSendsNothing_data() {
    QTest::addColumn<QByteArray>("staff");
    QTest::newRow("empty staff list") << QByteArray(R"({"data":{"staff":[]}})");
    QTest::newRow("first member without id")
        << QByteArray(R"({"data":{"staff":[{"name":"No Id Clerk","user_type":"clerk"},)"
                      R"({"id":5,"name":"Asha","user_type":"teacher"}]}})");
}

// Without a staff id the button does nothing visible: no request, no toast, and the dialog stays
// open for another choice.
void TestSalariesCrudPage::nobodyChosenSendsNothing() {
    QFETCH(QByteArray, staff);
    SalariesHarness harness(kPayments, staff);
    harness.backend.fake.on("POST", kCreate, FakeResponse::json(201, R"({})"));
    harness.openDialog();
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // Nothing can be awaited when nothing should happen, so the test gives a stray request time to
    // reach the fake service before it counts.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.count("POST", kCreate), 0);
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
    // True only for the data row with two members; with an empty list there is nobody else to
    // pick. The POST answers with an empty object, so the message falls back to the page's own
    // text.
    if (harness.staffChoice()->count() == 2) {
        // Picking a member who has an id makes the payment possible.
        QTest::keyClick(harness.staffChoice(), Qt::Key_Down);
        QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
        QTRY_VERIFY(harness.dialog() == nullptr);
        QCOMPARE(harness.lastBody("POST", kCreate).value(u"user_id").toInteger(), 5);
        QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                     QStringLiteral("Salary payment recorded."));
    }
}

void TestSalariesCrudPage::deleteConfirmedShowsItsFixedText() {
    SalariesHarness harness;
    harness.backend.fake.on("DELETE", QStringLiteral("/school/salaries/payments/32"),
                            FakeResponse::json(200, R"({"message":"Gone."})"));
    // Row 1 is the payment with id 32, which is why that id stands in the scripted path. The
    // service answers "Gone.", but the page shows its own fixed text.
    harness.clickAction(1, 5, 0);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Delete Salary Payment"));
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
             QStringLiteral("Remove this salary voucher?"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Salary payment deleted."));
    QCOMPARE(harness.count("DELETE", QStringLiteral("/school/salaries/payments/32")), 1);
    QTRY_COMPARE(harness.count("GET", kSalaries), 2);
}

void TestSalariesCrudPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    QTest::newRow("wrong kind") << FakeResponse::json(200, R"({"data":{"staff":"everyone"}})")
                                << QStringLiteral(
                                       "Unexpected response format: \"staff\" is not a list.");
}

// The same fault shows in three places: a failed load in the banner, a failed payment in a toast
// over the open dialog, and a failed delete in the page's error again. In each case what was on
// the page stays.
void TestSalariesCrudPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // The shorter deadline lets a request that runs into it fail well inside the 5-second waits
    // below. The faults are scripted after this line, so the first load still succeeds and leaves
    // rows to keep.
    SalariesHarness harness(kPayments, kStaffList, {1366, 820}, std::chrono::milliseconds(1500));
    harness.backend.fake.on("POST", kCreate, fault);
    harness.backend.fake.on("DELETE", QStringLiteral("/school/salaries/payments/31"), fault);
    harness.backend.fake.on("GET", kStaff, fault);

    harness.refresh();
    QCOMPARE(harness.page->loadError().value_or(QString()), text);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    QCOMPARE(harness.table()->rowCount(), 4);
    QCOMPARE(harness.page->staff().size(), std::size_t(3));
    // A write is read only for its message: no answer of it has a wrong kind.
    if (QTest::currentDataTag() == QByteArrayLiteral("wrong kind"))
        return;

    harness.openDialog();
    harness.field(QStringLiteral("Amount (₹)"))->setText(QStringLiteral("31000"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(harness.page.get()) != nullptr, 5000);
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: ") + text);
    // The dialog stays open with the typed 31000, so a failed payment can be sent again without
    // filling in the form anew.
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.field(QStringLiteral("Amount (₹)"))->text(), QStringLiteral("31000"));
    harness.dialog()->dismiss();
    QTRY_VERIFY(harness.dialog() == nullptr);

    // Clears the load error with a good refresh first. Otherwise the same text would still be
    // there from the failed load, and the wait after the delete would pass without the delete
    // having failed.
    harness.backend.fake.on("GET", kStaff, FakeResponse::json(200, kStaffList));
    harness.refresh();
    QVERIFY(!harness.page->loadError());
    // Taken just before the delete, so the last check can tell that a failed delete does not load
    // the page again; the short settle leaves time for such a request to show.
    const qsizetype loads = harness.count("GET", kSalaries);
    harness.clickAction(0, 5, 0);
    QTRY_VERIFY(harness.dialog() != nullptr);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 5000);
    QVERIFY(!harness.page->flashMessage());
    settle(100);
    QCOMPARE(harness.count("GET", kSalaries), loads);
}

void TestSalariesCrudPage::screenshots() {
    // The file names give a size 250 wider and 100 taller than the page drawn: 1116 by 720 is
    // saved as 1366x820.
    const QList<std::pair<QSize, QString>> sizes = {
        {{1116, 720}, QStringLiteral("1366x820")},
        {{1116, 520}, QStringLiteral("1366x620")},
        {{650, 600}, QStringLiteral("900x700")},
    };
    for (const auto& [size, name] : sizes) {
        SalariesHarness harness(kPayments, kStaffList, size);
        // Checks that the controls have a name for assistive tools, and prints those without one
        // when it fails. The dialog gets the same check once it is open.
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("salaries_page_") + name);
        harness.openDialog();
        QVERIFY(controlsWithoutName(harness.dialog()).isEmpty());
        settle();
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("salaries_dialog_") + name);
    }
}

// The test class is defined in this .cpp with Q_OBJECT, so the moc output has to be included here,
// after the class, for its slots to be found and linked.
QTEST_MAIN(TestSalariesCrudPage)
#include "test_salaries_crud_page.moc"

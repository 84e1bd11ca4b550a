// The fee desk against the fake service: both modes, the fee heads and receipts, the fee head
// form, and the collect dialog that must record one payment per press, for the chosen child,
// quickly with the keyboard; receipts printed and saved.

#include "kit/dialog/erp_form_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/form/erp_search_choice.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/money/fee_receipt.h"
#include "pages/money/fees_counter_page.h"
#include "shell/shell_page_catalogue.h"
#include "test_env.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using namespace std::chrono_literals;
using erp::test::FakeResponse;

// Makes the type storable in a QVariant, which QTest::addColumn and QFETCH need for the fault
// column. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

// The fake service is asked for these exact paths. One fee head is reached by adding its id to
// kHeads, as in "/school/fees/heads/3".
const QString kCounter = QStringLiteral("/school/fees/counter");
const QString kStudents = QStringLiteral("/school/students");
const QString kCollect = QStringLiteral("/school/fees/collect");
const QString kHeads = QStringLiteral("/school/fees/heads");

// Good and odd entries side by side. The text among the heads is skipped, so four entries give
// three rows and "Lab Fee" is row 2. The empty payment object does count as a row, which shows the
// default of every column. Amounts come both as numbers and as text.
const QByteArray kCounterAnswer = R"({"data":{
"fee_heads":[
 {"id":3,"name":"Tuition Fee","category":"Monthly","amount":2500},
 {"id":4,"name":"Transport Fee","amount":"1200.00"},
 "not a head",
 {"name":"Lab Fee","category":"Annual","amount":"n/a"}],
"recent_payments":[
 {"receipt_number":"RCPT-2025-0042","student_name":"Aarav Sharma","admission_number":"ADM-2024-001",
  "fee_head":"Tuition Fee","amount_paid":1499.5,"payment_mode":"UPI","payment_date":"2025-03-07"},
 {"receipt_number":"RCPT-2025-0041","student_name":"محمد علي","admission_number":"ADM-2024-002",
  "fee_head":"Transport Fee","amount_paid":"1200.00","payment_date":"2025-03-07T09:00:00Z"},
 {}],
"today_total":"1234567.4"}})";

// Five entries, of which the plain text is dropped. The others cover an id sent as text, a name in
// two parts, a child without an admission number and one without an id, who can be listed but not
// paid for.
const QByteArray kStudentList = R"({"data":[
 {"id":17,"full_name":"Aarav Sharma","admission_number":"ADM-2024-001","class_name":"Class 5",
  "section":"A","roll_number":"12","guardian_name":"Raj Sharma"},
 {"id":18,"first_name":"Diya","last_name":"Patel","class_name":"Class 7"},
 {"id":"19","full_name":"محمد علي","admission_number":"ADM-2024-002","class_name":"Class 5"},
 {"full_name":"No Id Kid","admission_number":"ADM-X"},
 "not a student"]})";

// The longest values the demo service takes (a fee head of 100 characters) beside a
// right-to-left name, for the screenshots.
const QByteArray kLongestAnswer = R"json({"data":{
"fee_heads":[
 {"id":3,"name":"Annual Development, Laboratory, Library, Sports and Co-curricular Fee 2025-26 (All)",
  "category":"One-Time (Payable at Admission)","amount":9999999.99}],
"recent_payments":[
 {"receipt_number":"RCPT-2026-000001234567",
  "student_name":"Venkatanarasimha Rajuvaripeta Subrahmanya Lakshminarayana",
  "admission_number":"ADM-2026-00001",
  "fee_head":"Annual Development, Laboratory, Library, Sports and Co-curricular Fee 2025-26 (All)",
  "amount_paid":9999999.99,"payment_mode":"Bank Transfer","payment_date":"2026-12-31T23:59:59Z"},
 {"receipt_number":"RCPT-2026-000001234568","student_name":"محمد عبد الرحمن بن عبد العزيز",
  "admission_number":"ADM-2026-00002","fee_head":"Tuition Fee","amount_paid":1500,
  "payment_mode":"Cheque","payment_date":"2026-12-31"}],
"today_total":99999999.99}})json";

// The number in this message does not occur in the counter answer, so a banner that shows it can
// only have come from the collect call.
const QByteArray kRecorded = R"({"message":"Receipt RCPT-2025-0043 recorded."})";

// Builds the page over a fake service that already answers the load, the student list and the
// collect call. Tests replace an answer with backend.fake.on() after construction, when the first
// load is already through. The short timeout is for tests in which the service stays silent.
struct FeesHarness : PageHarness<FeesCounterPage> {
    explicit FeesHarness(bool counterMode = false, const QByteArray& counter = kCounterAnswer,
                         const QByteArray& students = kStudentList, QSize size = {1366, 820},
                         std::chrono::milliseconds timeout = 5s)
        : PageHarness(
              {{"GET", kCounter, FakeResponse::json(200, counter)},
               {"GET", kStudents, FakeResponse::json(200, students)},
               {"POST", kCollect, FakeResponse::json(201, kRecorded)}},
              size,
              [counterMode](ErpApiService& service) {
                  return new FeesCounterPage(service, counterMode);
              },
              timeout) {}

    // Only for the fee types mode: in counter mode the page has no fee heads section and
    // feeHeads() is null.
    ErpDataTable* heads() const { return page->feeHeads()->table(); }
    ErpDataTable* receipts() const { return page->receipts()->table(); }
    // Includes the load made when the page opens, so one reload after an action brings this to 2.
    qsizetype loads() const { return count("GET", kCounter); }
    qsizetype collected() const { return count("POST", kCollect); }
    // The press first fetches the students and the dialog opens when they arrive, hence the wait.
    // QTRY_VERIFY returns from this helper alone on failure; the calling test runs on.
    void openCollect() const {
        QTest::mouseClick(page->collectButton(), Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
        keepActive();
    }
    // The offscreen platform hands activation to a new window: a tooltip under the mouse, a
    // drop-down's list.
    void keepActive() const {
        // Keyboard tests need the page's window active, otherwise focus changes do not take effect
        // in it. Returning early avoids a needless wait.
        if (page->isActiveWindow())
            return;
        page->activateWindow();
        // A warning and no failure, so the log explains a focus check that fails later on.
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("page window not active again");
    }
    ErpSearchChoiceField* student() const {
        return dialog()->template findChild<ErpSearchChoiceField*>();
    }
    // Fields are looked up by their label text, so a changed label makes the lookup fail and the
    // test with it.
    QLineEdit* search() const { return field(QStringLiteral("Select Student")); }
    QLineEdit* amount() const { return field(QStringLiteral("Amount (₹)")); }
    // The first line holds the child's name and number, the second the class, roll number and
    // guardian when they are known.
    QString chosen() const { return findNamed<QLabel>(dialog(), "chosenStudent")->text(); }
    QJsonObject lastCollect() const { return lastBody("POST", kCollect); }
};

// Imitates a key held down. The last constructor argument sets the auto-repeat flag, which
// QTest::keyClick does not set and by which a widget can tell a held key from a new press.
void sendRepeatedEnter(QWidget* target) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack.
    QApplication::sendEvent(target, &repeat);
}

} // namespace

// Each test builds its own harness, so no request count, banner or dialog carries over from one
// test or data row to the next.
class TestFeesCounterPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void modes_data();
    void modes();
    void shellKeysAndIdentities();
    void feeHeadCells_data();
    void feeHeadCells();
    void receiptCells_data();
    void receiptCells();
    void oddCounterMaps_data();
    void oddCounterMaps();
    void feeHeadForm_data();
    void feeHeadForm();
    void deleteFeeHead_data();
    void deleteFeeHead();
    void collectStartValues_data();
    void collectStartValues();
    void collectAmounts_data();
    void collectAmounts();
    void remarksOnlyWhenGiven_data();
    void remarksOnlyWhenGiven();
    void searchFindsTheChild_data();
    void searchFindsTheChild();
    void nobodyChosenSendsNothing_data();
    void nobodyChosenSendsNothing();
    void feeHeadCompletesAndFillsTheAmount();
    void onePaymentPerPress_data();
    void onePaymentPerPress();
    void threeFamiliesWithTheKeyboard();
    void timeOutMayHaveRecorded();
    void failedStudentFetchOpensNothing();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void receiptSavedAsPdf();
    void receiptPrinted();
    void screenshots();
};

void TestFeesCounterPage::modes_data() {
    QTest::addColumn<bool>("counterMode");
    QTest::addColumn<QString>("title");
    QTest::newRow("counter") << true << QStringLiteral("Wallets & Fee Collection Counter");
    QTest::newRow("fee types") << false << QStringLiteral("Fee Types & Collections");
}

// The same page class serves both modes, so each check states what one mode has and the other
// lacks.
void TestFeesCounterPage::modes() {
    QFETCH(bool, counterMode);
    QFETCH(QString, title);
    FeesHarness harness(counterMode);
    QCOMPARE(harness.page->header()->titleLabel()->text(), title);
    // The service sends the total as the text "1234567.4". It is read as a number, rounded to
    // whole rupees and grouped the Indian way.
    QCOMPARE(harness.page->header()->subtitleLabel()->text(),
             QStringLiteral("Today's live counter collection: ₹ 12,34,567"));
    QCOMPARE(findNamed<QPushButton>(harness.page.get(), "addFeeTypeButton") != nullptr,
             !counterMode);
    QCOMPARE(harness.page->feeHeads() != nullptr, !counterMode);
    // Counter mode shows the receipts alone; the other mode has the fee heads as well.
    QCOMPARE(harness.page->sections().size(), counterMode ? std::size_t(1) : std::size_t(2));
    // Header actions in their order: Add Fee Type, Collect Fee, Export CSV, Refresh.
    const QList<QPushButton*> buttons = harness.page->header()->findChildren<QPushButton*>();
    QStringList labels;
    for (QPushButton* button : buttons)
        labels << button->text();
    const QStringList expected =
        counterMode ? QStringList{QStringLiteral("Collect Fee"), QStringLiteral("Export CSV"),
                                  QStringLiteral("Refresh")}
                    : QStringList{QStringLiteral("Add Fee Type"), QStringLiteral("Collect Fee"),
                                  QStringLiteral("Export CSV"), QStringLiteral("Refresh")};
    QCOMPARE(labels, expected);
    // Opening the page opens no dialog; the counter still collects with the first head.
    QVERIFY(harness.dialog() == nullptr);
    // The student list is fetched when a payment is started, not when the page loads.
    QCOMPARE(harness.count("GET", kStudents), 0);
    harness.openCollect();
    QCOMPARE(harness.field(QStringLiteral("Fee Head / Description"))->text(),
             QStringLiteral("Tuition Fee"));
    // Counter mode has no table of heads, yet the loaded heads still feed the dialog.
    QCOMPARE(harness.amount()->text(), QStringLiteral("2500"));
}

void TestFeesCounterPage::shellKeysAndIdentities() {
    // "fee_types" and "reports_fees" are one page; "wallets" is the counter, a page of its own.
    const ShellPageRoute types = shellPageRoute(QStringLiteral("fee_types"));
    const ShellPageRoute reports = shellPageRoute(QStringLiteral("reports_fees"));
    const ShellPageRoute wallets = shellPageRoute(QStringLiteral("wallets"));
    // Routes that count as the same instance share one page, so moving between the two keys must
    // not build a second one.
    QVERIFY(types.sameInstanceAs(reports));
    QVERIFY(!types.sameInstanceAs(wallets));
    // Declared before the pages because they hold a reference to its service and must be destroyed
    // first.
    ServiceFixture backend;
    backend.fake.on("GET", kCounter, FakeResponse::json(200, kCounterAnswer));
    for (const auto& [route, counter] : {std::pair(types, false), std::pair(wallets, true)}) {
        // Owns the page for this round of the loop; the cast below only looks at it.
        std::unique_ptr<QWidget> built(buildShellPage(route, {*backend.service, {}}));
        auto* page = qobject_cast<FeesCounterPage*>(built.get());
        QVERIFY(page);
        QCOMPARE(page->counterMode(), counter);
        // Gives requests the page has started a moment to finish before it is destroyed.
        settle();
    }
}

// Row numbers are those after the entry that is no object was skipped: 0 is Tuition Fee, 1
// Transport Fee and 2 Lab Fee.
void TestFeesCounterPage::feeHeadCells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name") << 0 << 0 << QStringLiteral("Tuition Fee");
    QTest::newRow("category") << 0 << 1 << QStringLiteral("Monthly");
    // The list shows "General" for a missing category, although the edit form starts such a head
    // with "Monthly".
    QTest::newRow("no category") << 1 << 1 << QStringLiteral("General");
    QTest::newRow("amount") << 0 << 2 << QStringLiteral("₹ 2,500");
    QTest::newRow("amount as numeric text") << 1 << 2 << QStringLiteral("₹ 1,200");
    // "n/a" cannot be read as a number and counts as 0; the row itself stays.
    QTest::newRow("amount not numeric") << 2 << 2 << QStringLiteral("₹ 0");
    QTest::newRow("actions") << 0 << 3 << QStringLiteral("Edit Fee Head, Delete Fee Head");
    // Without an id there is no path to update or delete, so the row offers neither action.
    QTest::newRow("no id, no actions") << 2 << 3 << QString();
}

void TestFeesCounterPage::feeHeadCells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    FeesHarness harness;
    QCOMPARE(harness.heads()->rowCount(), 3);
    QCOMPARE(harness.page->feeHeads()->titleLabel()->text(),
             QStringLiteral("Configured Fee Heads (3)"));
    QCOMPARE(PageHarness<FeesCounterPage>::cellOf(harness.heads(), row, column), shown);
    // cellOf gives only the text, so the style is checked on the cell itself.
    const ErpCell cell = harness.heads()->cellAt(row, column);
    if (column == 0 || column == 2)
        QCOMPARE(cell.kind, ErpCell::Kind::Bold);
    if (column == 1)
        QCOMPARE(cell.badges.value(0).tone, ErpTone::Primary);
    // Action 1 is the delete action. Its danger colour sets it apart from the edit action beside
    // it, and clickAction uses the same index.
    if (column == 3 && !shown.isEmpty())
        QCOMPARE(cell.actions.value(1).color, ErpTheme::danger());
}

// Row 2 is the empty payment object, so its cells show what stands in for each missing value.
void TestFeesCounterPage::receiptCells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::newRow("receipt number") << 0 << 0 << QStringLiteral("RCPT-2025-0042");
    QTest::newRow("receipt number missing") << 2 << 0 << QStringLiteral("-");
    QTest::newRow("student") << 1 << 1 << QStringLiteral("محمد علي");
    QTest::newRow("admission missing") << 2 << 2 << QStringLiteral("-");
    QTest::newRow("fee head") << 0 << 3 << QStringLiteral("Tuition Fee");
    // 1499.5 becomes 1,500 because the table shows whole rupees. The printed receipt, by contrast,
    // shows paise.
    QTest::newRow("half rupee rounds up") << 0 << 4 << QStringLiteral("₹ 1,500");
    QTest::newRow("amount as numeric text") << 1 << 4 << QStringLiteral("₹ 1,200");
    QTest::newRow("amount missing") << 2 << 4 << QStringLiteral("₹ 0");
    QTest::newRow("mode") << 0 << 5 << QStringLiteral("UPI");
    QTest::newRow("mode missing") << 1 << 5 << QStringLiteral("Cash");
    // The table leaves the date text untouched, while the receipt on paper turns the same form of
    // date into "07 Mar 2025".
    QTest::newRow("date exactly as received") << 1 << 6 << QStringLiteral("2025-03-07T09:00:00Z");
    QTest::newRow("date missing") << 2 << 6 << QStringLiteral("-");
    // Even a payment with no fields can be printed and saved, since neither action needs an id.
    QTest::newRow("print and save") << 2 << 7 << QStringLiteral("Print receipt…, Save as PDF…");
}

void TestFeesCounterPage::receiptCells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);
    // The receipts table is in both modes; counter mode is used here, where it is the only
    // section.
    FeesHarness harness(true);
    QCOMPARE(harness.receipts()->rowCount(), 3);
    QCOMPARE(harness.page->receipts()->titleLabel()->text(),
             QStringLiteral("Recent Fee Receipts (3)"));
    QCOMPARE(PageHarness<FeesCounterPage>::cellOf(harness.receipts(), row, column), shown);
    const ErpCell cell = harness.receipts()->cellAt(row, column);
    if (column == 0 || column == 4)
        QCOMPARE(cell.kind, ErpCell::Kind::Bold);
    if (column == 4)
        QCOMPARE(cell.color, ErpTheme::toneText(ErpTone::Success));
    if (column == 5)
        QCOMPARE(cell.badges.value(0).tone, ErpTone::Success);
}

// Tells answers that are merely incomplete, which load as empty lists and a zero total, from an
// answer of the wrong shape, which must show an error.
void TestFeesCounterPage::oddCounterMaps_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<int>("heads");
    QTest::addColumn<int>("receipts");
    QTest::addColumn<QString>("error");
    // A head with nothing but an id still makes a row.
    QTest::newRow("no today_total") << QByteArray(R"({"data":{"fee_heads":[{"id":1}]}})")
                                    << QStringLiteral("₹ 0") << 1 << 0 << QString();
    // An object where the list of payments should be is treated as no payments, and text that is
    // no number as a total of 0. Neither is an error.
    QTest::newRow("today_total not a number")
        << QByteArray(R"({"data":{"today_total":"lots","recent_payments":{"x":1}}})")
        << QStringLiteral("₹ 0") << 0 << 0 << QString();
    QTest::newRow("no data at all")
        << QByteArray(R"({})") << QStringLiteral("₹ 0") << 0 << 0 << QString();
    // Here "data" is present but is a list, which is reported, unlike a missing "data" in the row
    // above.
    QTest::newRow("data of the wrong kind")
        << QByteArray(R"({"data":[{"id":1}]})") << QStringLiteral("₹ 0") << 0 << 0
        << QStringLiteral("Unexpected response from server: \"data\" is not an object.");
}

void TestFeesCounterPage::oddCounterMaps() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, subtitle);
    QFETCH(int, heads);
    QFETCH(int, receipts);
    QFETCH(QString, error);
    FeesHarness harness(false, answer);
    // Rows that expect no error hold an empty string, which is also what value_or gives when there
    // is none.
    QCOMPARE(harness.page->loadError().value_or(QString()), error);
    QCOMPARE(harness.page->header()->subtitleLabel()->text(),
             QStringLiteral("Today's live counter collection: ") + subtitle);
    QCOMPARE(harness.heads()->rowCount(), heads);
    QCOMPARE(harness.receipts()->rowCount(), receipts);
    // The empty texts are checked only without an error, because they claim that nothing exists,
    // which a failed load cannot know.
    if (receipts == 0 && error.isEmpty()) {
        QCOMPARE(harness.page->receipts()->titleLabel()->text(),
                 QStringLiteral("Recent Fee Receipts (0)"));
        QCOMPARE(harness.receipts()->emptyLabel()->text(),
                 QStringLiteral("No fee payments recorded yet."));
    }
    if (heads == 0 && error.isEmpty())
        QCOMPARE(harness.heads()->emptyLabel()->text(), QStringLiteral("No fee heads configured."));
}

// A row of -1 stands for the Add button; 0 and up edit the head in that table row. A null
// amountTyped leaves the prefilled amount alone.
void TestFeesCounterPage::feeHeadForm_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("amountTyped");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<double>("amountSent");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("banner");
    QTest::newRow("new, default amount")
        << -1 << QString() << kHeads << QByteArray("POST") << 1000.0
        << QByteArray(R"({"message":"Fee head created."})") << QStringLiteral("Fee head created.");
    // Letters in the amount do not stop this form: the amount goes out as 0. The collect dialog,
    // in contrast, refuses such an amount.
    QTest::newRow("edit, amount of letters sends 0")
        << 0 << QStringLiteral("abc") << kHeads + QStringLiteral("/3") << QByteArray("PUT") << 0.0
        << QByteArray(R"({"data":{}})") << QStringLiteral("Fee head saved.");
    // The prefilled text "1200.00" is left as it is and must still be sent as the number 1200.
    QTest::newRow("edit, numeric text kept")
        << 1 << QString() << kHeads + QStringLiteral("/4") << QByteArray("PUT") << 1200.0
        << QByteArray(R"({})") << QStringLiteral("Fee head saved.");
}

void TestFeesCounterPage::feeHeadForm() {
    QFETCH(int, row);
    QFETCH(QString, amountTyped);
    QFETCH(QString, path);
    QFETCH(QByteArray, method);
    QFETCH(double, amountSent);
    QFETCH(QByteArray, answer);
    QFETCH(QString, banner);
    FeesHarness harness;
    // The harness has no answer for the fee head paths, so each row registers the one it is going
    // to call.
    harness.backend.fake.on(method, path, FakeResponse::json(200, answer));
    if (row < 0)
        QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "addFeeTypeButton"),
                          Qt::LeftButton);
    else
        harness.clickAction(row, 3, 0, harness.heads());
    QTRY_VERIFY(harness.form() != nullptr);
    const bool editing = row >= 0;
    QCOMPARE(harness.dialog()->accessibleName(),
             editing ? QStringLiteral("Edit Fee Type") : QStringLiteral("Add Fee Type"));
    QCOMPARE(harness.dialog()->primaryButton()->text(),
             editing ? QStringLiteral("Update Fee Type") : QStringLiteral("Create Fee Type"));
    QLineEdit* name = harness.field(QStringLiteral("Fee Head Name"));
    QLineEdit* amount = harness.field(QStringLiteral("Standard Amount (₹)"));
    QLineEdit* type = harness.field(QStringLiteral("Frequency / Type (Monthly, Annual, One-Time)"));
    QVERIFY(name && amount && type);
    // Row 1 has no category, so its type starts as "Monthly". Its amount keeps the service's own
    // spelling "1200.00", where row 0 turns the number 2500 into text.
    const QStringList prefill =
        row < 0    ? QStringList{QString(), QStringLiteral("1000"), QStringLiteral("Monthly")}
        : row == 0 ? QStringList{QStringLiteral("Tuition Fee"), QStringLiteral("2500"),
                                 QStringLiteral("Monthly")}
                   : QStringList{QStringLiteral("Transport Fee"), QStringLiteral("1200.00"),
                                 QStringLiteral("Monthly")};
    QCOMPARE((QStringList{name->text(), amount->text(), type->text()}), prefill);
    // Surrounding spaces are typed on purpose: the body must carry "Exam Fee" without them.
    if (row < 0)
        name->setText(QStringLiteral("  Exam Fee "));
    // isNull and not isEmpty, so that a row could also type an empty amount.
    if (!amountTyped.isNull())
        amount->setText(amountTyped);
    type->setText(QStringLiteral(" Annual "));
    // Enter in the last field submits the form, so the primary button is not needed here.
    QTest::keyClick(type, Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    const auto sent = harness.backend.requests(method, path);
    QCOMPARE(sent.size(), 1);
    // The order of keys is checked on the raw bytes, because QJsonObject sorts its keys once the
    // body is parsed.
    QCOMPARE(sent.first().body.left(8), QByteArray(R"({"name":)"));
    const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
    QCOMPARE(body.keys().size(), 3);
    QCOMPARE(body.value(u"name").toString(), row < 0 ? QStringLiteral("Exam Fee") : prefill[0]);
    QVERIFY(body.value(u"amount").isDouble());
    QCOMPARE(body.value(u"amount").toDouble(), amountSent);
    // The frequency goes as "fee_type" although the list shows it from "category".
    QCOMPARE(body.value(u"fee_type").toString(), QStringLiteral("Annual"));
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    // The load on opening and the reload after saving, which brings the changed head into the
    // table.
    QTRY_COMPARE(harness.loads(), 2);
}

void TestFeesCounterPage::deleteFeeHead_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("banner");
    // The service's own message is shown when there is one; the second row has none and gets the
    // page's text.
    QTest::newRow("service message")
        << QByteArray(R"({"message":"Fee head removed."})") << QStringLiteral("Fee head removed.");
    QTest::newRow("default text") << QByteArray(R"({})") << QStringLiteral("Deleted.");
}

void TestFeesCounterPage::deleteFeeHead() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, banner);
    FeesHarness harness;
    harness.backend.fake.on("DELETE", kHeads + QStringLiteral("/4"),
                            FakeResponse::json(200, answer));
    // Row 1 is Transport Fee, whose id 4 is the one in the registered path, and action 1 is the
    // delete action.
    harness.clickAction(1, 3, 1, harness.heads());
    QTRY_VERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Delete Fee Type"));
    // The name passes through isolate() on the page, so that a right-to-left name cannot reorder
    // the sentence. The expected text has to do the same.
    QCOMPARE(findNamed<QLabel>(harness.dialog(), "confirmMessage")->text(),
             QStringLiteral("Delete ") + isolate(QStringLiteral("Transport Fee")) + u'?');
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    // One request for one confirmation, and the list is loaded again afterwards.
    QCOMPARE(harness.count("DELETE", kHeads + QStringLiteral("/4")), 1);
    QTRY_COMPARE(harness.loads(), 2);
}

// The dialog starts from the first head in the answer. What that head lacks is filled with
// "Tuition Fee" and "1000".
void TestFeesCounterPage::collectStartValues_data() {
    QTest::addColumn<QByteArray>("counter");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("amount");
    QTest::newRow("the first head")
        << kCounterAnswer << QStringLiteral("Tuition Fee") << QStringLiteral("2500");
    QTest::newRow("no heads") << QByteArray(R"({"data":{"fee_heads":[]}})")
                              << QStringLiteral("Tuition Fee") << QStringLiteral("1000");
    // The first head is not passed over for lacking a name; the defaults take the place of its
    // missing values.
    QTest::newRow("a first head without name or amount")
        << QByteArray(R"({"data":{"fee_heads":[{"id":9,"category":"Annual"}]}})")
        << QStringLiteral("Tuition Fee") << QStringLiteral("1000");
    // Text is kept as sent, so the trailing zero of "750.50" survives; going through a number
    // would show 750.5.
    QTest::newRow("a first head with numeric text")
        << QByteArray(R"({"data":{"fee_heads":[{"id":9,"name":"Bus","amount":"750.50"}]}})")
        << QStringLiteral("Bus") << QStringLiteral("750.50");
}

void TestFeesCounterPage::collectStartValues() {
    QFETCH(QByteArray, counter);
    QFETCH(QString, head);
    QFETCH(QString, amount);
    FeesHarness harness(false, counter);
    harness.openCollect();
    QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Collect Student Fee"));
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Record Receipt"));
    // All students, asked for without a query.
    const auto asked = harness.backend.requests("GET", kStudents);
    QCOMPARE(asked.size(), 1);
    // An empty query means that the search field filters this list itself instead of asking the
    // service again while the user types.
    QCOMPARE(asked.first().query, QByteArray());
    ErpSearchChoiceField* student = harness.student();
    // Five entries less the plain text. The child without an id stays in the list.
    QCOMPARE(student->model()->entries().size(), 4);
    // The choice holds ids as text, although the service sent the number 17. Nobody has picked
    // yet, so this is the first child chosen as the start value.
    QCOMPARE(student->value(), QStringLiteral("17"));
    // The brackets hold the admission number and fall back to the class when there is none. This
    // child's name is joined from its two parts.
    QCOMPARE(student->model()->entries().at(1).label, QStringLiteral("Diya Patel (Class 7)"));
    QCOMPARE(student->model()->entries().at(2).label, QStringLiteral("محمد علي (ADM-2024-002)"));
    // leftToRightLine() is applied to the expected text as well, since the field shows the label
    // in that form and a plain comparison would not match.
    QCOMPARE(harness.search()->text(),
             leftToRightLine(QStringLiteral("Aarav Sharma (ADM-2024-001)")));
    QCOMPARE(harness.chosen(),
             leftToRightLine(QStringLiteral("Aarav Sharma (ADM-2024-001)")) + u'\n' +
                 leftToRightLine(QStringLiteral("Class 5 - A · Roll 12 · Guardian: Raj Sharma")));
    QCOMPARE(harness.field(QStringLiteral("Fee Head / Description"))->text(), head);
    QCOMPARE(harness.amount()->text(), amount);
    QComboBox* mode = harness.choice(QStringLiteral("Payment Mode"));
    QCOMPARE(mode->currentText(), QStringLiteral("Cash"));
    QStringList modes;
    for (int i = 0; i < mode->count(); ++i)
        modes << mode->itemText(i);
    // The order matters too: the first mode is the one a payment gets when nobody touches the
    // field.
    QCOMPARE(modes,
             (QStringList{QStringLiteral("Cash"), QStringLiteral("UPI"), QStringLiteral("Card"),
                          QStringLiteral("Cheque"), QStringLiteral("Bank Transfer")}));
    QCOMPARE(harness.field(QStringLiteral("Remarks (optional)"))->text(), QString());
    // The search field has the focus: typing finds the child at once.
    QCOMPARE(harness.page->focusWidget(), harness.search());
}

// A payment needs a finite amount above zero. Only the first row meets that; the others must leave
// the dialog open and send nothing.
void TestFeesCounterPage::collectAmounts_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sends");
    QTest::newRow("2500.50") << QStringLiteral("2500.50") << true;
    QTest::newRow("abc") << QStringLiteral("abc") << false;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("-5") << QStringLiteral("-5") << false;
    QTest::newRow("nan") << QStringLiteral("nan") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestFeesCounterPage::collectAmounts() {
    QFETCH(QString, typed);
    QFETCH(bool, sends);
    FeesHarness harness;
    harness.openCollect();
    harness.amount()->setText(typed);
    // Enter in the amount field submits the dialog, the way the desk does it by keyboard.
    QTest::keyClick(harness.amount(), Qt::Key_Return);
    if (!sends) {
        // There is no event to wait for when nothing should happen, so the test waits a fixed time
        // before it counts the requests.
        settle(200);
        QCOMPARE(harness.collected(), 0);
        QVERIFY(harness.dialog() != nullptr);
        // A refused amount never reaches the service, so no error message bar may appear either.
        QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
        return;
    }
    QTRY_VERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.collected(), 1);
    const QJsonObject body = harness.lastCollect();
    QVERIFY(body.value(u"amount_paid").isDouble());
    QCOMPARE(body.value(u"amount_paid").toDouble(), 2500.5);
    // The choice holds the id as the text "17", but it has to go out as a number. toInteger would
    // give 0 for a string.
    QCOMPARE(body.value(u"student_id").toInteger(), 17);
    QCOMPARE(body.value(u"fee_head_name").toString(), QStringLiteral("Tuition Fee"));
    QCOMPARE(body.value(u"payment_mode").toString(), QStringLiteral("Cash"));
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Receipt RCPT-2025-0043 recorded."));
    // The receipts are loaded again so that the new payment shows in the table.
    QTRY_COMPARE(harness.loads(), 2);
}

// Remarks are trimmed first and the key is left out when nothing remains, so "   " gives the same
// four keys as an empty field.
void TestFeesCounterPage::remarksOnlyWhenGiven_data() {
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("banner");
    const QStringList four = {QStringLiteral("student_id"), QStringLiteral("fee_head_name"),
                              QStringLiteral("amount_paid"), QStringLiteral("payment_mode")};
    QTest::newRow("empty: four keys")
        << QString() << four << kRecorded << QStringLiteral("Receipt RCPT-2025-0043 recorded.");
    QTest::newRow("spaces only: four keys")
        << QStringLiteral("   ") << four << QByteArray("{}") << QStringLiteral("Fee collected.");
    // This answer has data but no message, so the page shows its own "Fee collected." and does not
    // build a text from the receipt number.
    QTest::newRow("given: five keys")
        << QStringLiteral("  Paid by father ") << (four + QStringList{QStringLiteral("remarks")})
        << QByteArray(R"({"data":{"receipt_number":"R-1"}})") << QStringLiteral("Fee collected.");
}

void TestFeesCounterPage::remarksOnlyWhenGiven() {
    QFETCH(QString, remarks);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, answer);
    QFETCH(QString, banner);
    FeesHarness harness;
    // Takes the place of the answer the harness registered for the collect call.
    harness.backend.fake.on("POST", kCollect, FakeResponse::json(201, answer));
    harness.openCollect();
    harness.field(QStringLiteral("Remarks (optional)"))->setText(remarks);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    const auto sent = harness.backend.requests("POST", kCollect);
    QCOMPARE(sent.size(), 1);
    // The keys in the order the operation writes them.
    QStringList order;
    for (const QString& key : keys)
        order << QStringLiteral("\"%1\"").arg(key);
    // Each search starts where the last key was found. A key that is missing or stands too early
    // gives -1, which is below "at" and fails, so this loop checks both presence and order.
    qsizetype at = 0;
    for (const QString& key : order) {
        const qsizetype found = sent.first().body.indexOf(key.toUtf8(), at);
        QVERIFY2(found >= at, qPrintable(key));
        at = found;
    }
    const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
    // The loop above would not notice an additional key, so the number of keys is compared as
    // well.
    QCOMPARE(body.keys().size(), keys.size());
    if (keys.size() == 5)
        QCOMPARE(body.value(u"remarks").toString(), QStringLiteral("Paid by father"));
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
}

// "downs" is how often Down is pressed before Enter: 0 takes the first match and 1 the second.
void TestFeesCounterPage::searchFindsTheChild_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<qint64>("studentId");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("by name") << QStringLiteral("diya") << 0 << qint64(18)
                             << QStringLiteral("Diya Patel (Class 7)");
    QTest::newRow("by admission number") << QStringLiteral("2024-002") << 0 << qint64(19)
                                         << QStringLiteral("محمد علي (ADM-2024-002)");
    // "class 5" matches the children 17 and 19 in list order, so one Down moves to 19. The class
    // is not in the label of either, as both have an admission number there.
    QTest::newRow("by class, the second match") << QStringLiteral("class 5") << 1 << qint64(19)
                                                << QStringLiteral("محمد علي (ADM-2024-002)");
    // The guardian is not in the label, so the search covers more of a child's details than the
    // list shows.
    QTest::newRow("by guardian") << QStringLiteral("raj") << 0 << qint64(17)
                                 << QStringLiteral("Aarav Sharma (ADM-2024-001)");
}

void TestFeesCounterPage::searchFindsTheChild() {
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(qint64, studentId);
    QFETCH(QString, chosen);
    FeesHarness harness;
    harness.openCollect();
    QLineEdit* search = harness.search();
    QTest::keyClicks(search, typed);
    QVERIFY(harness.student()->isListOpen());
    // Enter with the list open picks; it records nothing.
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(!harness.student()->isListOpen());
    // Time for a payment sent by mistake to reach the fake service before the count is read.
    settle(100);
    QCOMPARE(harness.collected(), 0);
    // Only the start is compared, because the label goes on with a second line of details.
    QVERIFY(harness.chosen().startsWith(leftToRightLine(chosen)));
    QCOMPARE(search->text(), leftToRightLine(chosen));
    // What was typed but not picked never changes the child.
    QTest::keyClicks(search, QStringLiteral("zzz"));
    // Escape first gives up the typed text and puts the chosen child's label back. It must not
    // close the dialog at the same time.
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(search->text(), leftToRightLine(chosen));
    // With the list closed the same key now records the payment, for the child picked earlier.
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.lastCollect().value(u"student_id").toInteger(), studentId);
}

// Three ways to be left without a child who can be charged: an empty list, an answer of the wrong
// kind, and a first child who has no id.
void TestFeesCounterPage::nobodyChosenSendsNothing_data() {
    QTest::addColumn<QByteArray>("students");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("no students") << QByteArray(R"({"data":[]})")
                                 << QStringLiteral("No students found.");
    QTest::newRow("students of the wrong kind") << QByteArray(R"({"data":{"students":[{"id":1}]}})")
                                                << QStringLiteral("No students found.");
    // The first child is chosen at the start even without an id, so the dialog shows a name but
    // cannot send a payment for it.
    QTest::newRow("the first without an id")
        << QByteArray(R"({"data":[{"full_name":"No Id Kid","admission_number":"ADM-X"},)"
                      R"({"id":5,"full_name":"Asha Rao","class_name":"Class 2"}]})")
        << leftToRightLine(QStringLiteral("No Id Kid (ADM-X)"));
}

void TestFeesCounterPage::nobodyChosenSendsNothing() {
    QFETCH(QByteArray, students);
    QFETCH(QString, chosen);
    FeesHarness harness(false, kCounterAnswer, students);
    harness.openCollect();
    QCOMPARE(harness.chosen(), chosen);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    // A fixed wait again, since the press is expected to have no effect.
    settle(150);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.collected(), 0);
    // True only for the last data row, the one with two children.
    if (harness.student()->model()->entries().size() == 2) {
        // Picking a child who has an id makes the payment possible.
        harness.keepActive();
        // The press on the button may have moved the focus, and the keys below are meant for the
        // search field.
        harness.search()->setFocus();
        QTest::keyClicks(harness.search(), QStringLiteral("asha"));
        QTest::keyClick(harness.search(), Qt::Key_Return);
        QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
        QTRY_VERIFY(harness.dialog() == nullptr);
        // Proves that the earlier refusal was tied to the child and did not lock the dialog.
        QCOMPARE(harness.lastCollect().value(u"student_id").toInteger(), 5);
    }
}

void TestFeesCounterPage::feeHeadCompletesAndFillsTheAmount() {
    FeesHarness harness;
    harness.openCollect();
    QLineEdit* head = harness.field(QStringLiteral("Fee Head / Description"));
    QCompleter* completer = head->completer();
    QVERIFY(completer);
    // Three heads, without the entry that is no object; the one without an id is offered too, as a
    // payment names its head by text.
    QCOMPARE(completer->model()->rowCount(), 3);
    head->setFocus();
    head->clear();
    QTest::keyClicks(head, QStringLiteral("trans"));
    // The drop-down opens through the event loop, so its visibility has to be waited for before
    // keys are sent to it.
    QTRY_VERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->completionCount(), 1);
    // Keys go to the drop-down and not to the field, because an open popup receives the keyboard.
    // Down marks the single match and Enter takes it.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QTRY_COMPARE(head->text(), QStringLiteral("Transport Fee"));
    // Taking a head replaces the amount 2500 of the first head with this head's own, in the
    // service's spelling.
    QCOMPARE(harness.amount()->text(), QStringLiteral("1200.00"));
    // Picking the head records nothing; the text stays free.
    settle(100);
    QCOMPARE(harness.collected(), 0);
    // The service takes the head as free text, so a note may be added to a configured name, and
    // the amount may differ from the head's own.
    head->setText(QStringLiteral("Transport Fee (March, half)"));
    harness.amount()->setText(QStringLiteral("600"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.lastCollect().value(u"fee_head_name").toString(),
             QStringLiteral("Transport Fee (March, half)"));
    QCOMPARE(harness.lastCollect().value(u"amount_paid").toDouble(), 600.0);
}

// The last row expects 0: an Enter held since before the dialog opened must not count as a press
// inside it.
void TestFeesCounterPage::onePaymentPerPress_data() {
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("recorded");
    QTest::newRow("two clicks") << QStringLiteral("clicks") << 1;
    QTest::newRow("two Enters") << QStringLiteral("enters") << 1;
    QTest::newRow("a held Enter") << QStringLiteral("held") << 1;
    QTest::newRow("the held Enter that opened the dialog") << QStringLiteral("opening") << 0;
}

void TestFeesCounterPage::onePaymentPerPress() {
    QFETCH(QString, presses);
    QFETCH(int, recorded);
    FeesHarness harness;
    // The delay keeps the first payment under way while the second press arrives. With an instant
    // answer the dialog might be closed already and the guard would go untested.
    harness.backend.fake.on("POST", kCollect, FakeResponse::json(201, kRecorded).withDelay(300ms));
    if (presses == u"opening") {
        harness.keepActive();
        QPushButton* collect = harness.page->collectButton();
        collect->setFocus();
        // Pressed but not released, so what follows are repeats of the same press.
        QTest::keyPress(collect, Qt::Key_Return);
        // The key stays down while the students arrive and the dialog opens.
        for (int i = 0; i < 30; ++i) {
            // The target is looked up each time, because the focus moves from the button to a
            // dialog field once the dialog opens. The repeats then reach the new field, as with a
            // real keyboard.
            sendRepeatedEnter(harness.page->focusWidget());
            settle(10);
        }
        QVERIFY(harness.form() != nullptr);
        // More repeats once the dialog is certainly open, in case the loop above ended just as it
        // appeared.
        for (int i = 0; i < 10; ++i)
            sendRepeatedEnter(harness.page->focusWidget());
        QTest::keyRelease(harness.page->focusWidget(), Qt::Key_Return);
        // One dialog, opened once.
        QCOMPARE(harness.count("GET", kStudents), 1);
    } else {
        harness.openCollect();
        QLineEdit* amount = harness.amount();
        if (presses == u"clicks") {
            QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
            // Sent straight after the first click without running the event loop for an answer, so
            // the first request is still open.
            QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
        } else if (presses == u"enters") {
            QTest::keyClick(amount, Qt::Key_Return);
            QTest::keyClick(amount, Qt::Key_Return);
        } else {
            // The first press is a real one and must record; the eight repeats after it must not.
            QTest::keyPress(amount, Qt::Key_Return);
            for (int i = 0; i < 8; ++i)
                sendRepeatedEnter(amount);
            QTest::keyRelease(amount, Qt::Key_Return);
        }
    }
    // Well past the 300 ms delay, so that a second payment would have been counted by now.
    settle(700);
    QCOMPARE(harness.collected(), qsizetype(recorded));
    // A recorded payment closes the dialog; in the "opening" row it is still open because nothing
    // was submitted.
    QCOMPARE(harness.dialog() == nullptr, recorded == 1);
}

// A whole round at the desk without the mouse, done three times to show that each payment leaves
// the page ready for the next.
void TestFeesCounterPage::threeFamiliesWithTheKeyboard() {
    FeesHarness harness(true);
    harness.keepActive();
    QPushButton* collect = harness.page->collectButton();
    collect->setFocus();
    // The order differs from that of the list, so a dialog that kept its start value, child 17,
    // would fail in the first and third rounds.
    const QList<std::pair<QString, qint64>> families = {{QStringLiteral("diya"), 18},
                                                        {QStringLiteral("aarav"), 17},
                                                        {QStringLiteral("ADM-2024-002"), 19}};
    for (const auto& [typed, id] : families) {
        // Holds at the start because of setFocus, and in later rounds only if the closed dialog
        // gave the focus back to the button.
        QCOMPARE(harness.page->focusWidget(), collect);
        QTest::keyClick(collect, Qt::Key_Return);
        QTRY_VERIFY(harness.form() != nullptr);
        harness.keepActive();
        QLineEdit* search = harness.search();
        // Typing can begin at once; no Tab is needed to reach the search.
        QCOMPARE(harness.page->focusWidget(), search);
        QTest::keyClicks(search, typed);
        // The list is open, so this Enter picks the child and does not submit.
        QTest::keyClick(search, Qt::Key_Return);
        // Tab to the fee head, then to the amount, and type it.
        QTest::keyClick(search, Qt::Key_Tab);
        QTest::keyClick(harness.page->focusWidget(), Qt::Key_Tab);
        // Fixes the tab order of search, fee head, amount. A field put between them would break
        // the desk's routine.
        QCOMPARE(harness.page->focusWidget(), harness.amount());
        // Selects the prefilled amount so that the typing replaces it; otherwise "1500" would be
        // added to "2500".
        QTest::keyClick(harness.amount(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(harness.amount(), QStringLiteral("1500"));
        QTest::keyClick(harness.amount(), Qt::Key_Return);
        QTRY_VERIFY(harness.dialog() == nullptr);
        QCOMPARE(harness.lastCollect().value(u"student_id").toInteger(), id);
        QCOMPARE(harness.lastCollect().value(u"amount_paid").toDouble(), 1500.0);
        // Ready for the next family.
        QTRY_COMPARE(harness.page->focusWidget(), collect);
        // The reload after the payment has to end before the next round presses the button.
        QTRY_VERIFY(!harness.page->busy());
    }
    QCOMPARE(harness.collected(), 3);
}

// After a timeout nobody knows whether the payment was stored, so the page must neither claim a
// failure nor send it again. It warns and loads the receipts for the user to look.
void TestFeesCounterPage::timeOutMayHaveRecorded() {
    // 1500 ms instead of 5 s, which also gives the "1.5 seconds" in the message below.
    FeesHarness harness(true, kCounterAnswer, kStudentList, {1366, 820}, 1500ms);
    harness.backend.fake.on("POST", kCollect, FakeResponse::json(201, kRecorded).neverAnswer());
    harness.openCollect();
    harness.amount()->setText(QStringLiteral("1750"));
    harness.field(QStringLiteral("Remarks (optional)"))->setText(QStringLiteral("March"));
    // Taken just before the press, so the reload after the timeout can be told from the load on
    // opening.
    const qsizetype loads = harness.loads();
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(harness.page.get()) != nullptr, 5000);
    QCOMPARE(ErpToast::current(harness.page.get())->text(),
             QStringLiteral("Error: The server did not answer within 1.5 seconds. The receipt may "
                            "have been recorded: check Recent Fee Receipts before you record it "
                            "again."));
    // The receipts load again behind the dialog, which keeps what was typed.
    QTRY_COMPARE(harness.loads(), loads + 1);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.amount()->text(), QStringLiteral("1750"));
    QCOMPARE(harness.field(QStringLiteral("Remarks (optional)"))->text(), QStringLiteral("March"));
    // Still one request: the page does not repeat a payment on its own.
    QCOMPARE(harness.collected(), 1);
}

void TestFeesCounterPage::failedStudentFetchOpensNothing() {
    FeesHarness harness(true);
    // Set after the page has loaded, so only the fetch behind the collect button fails.
    harness.backend.fake.on("GET", kStudents,
                            FakeResponse::json(500, R"({"message":"Students are offline."})"));
    QTest::mouseClick(harness.page->collectButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.page->loadError().value_or(QString()),
                 QStringLiteral("Students are offline."));
    QVERIFY(harness.dialog() == nullptr);
    // The failed fetch shows its error but does not clear the receipts already on the page.
    QCOMPARE(harness.receipts()->rowCount(), 3);
    // It can be tried again.
    harness.backend.fake.on("GET", kStudents, FakeResponse::json(200, kStudentList));
    // openCollect itself waits for the dialog, so this call is the check that the failure left the
    // button working.
    harness.openCollect();
}

// The shared rows hold general service faults with the text each one shows. The added row is an
// answer with status 200 whose "data" is a list, which only the page's load can get wrong.
void TestFeesCounterPage::faultsShowWhereTheCyclePutsThem_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    QTest::newRow("wrong kind")
        << FakeResponse::json(200, R"({"data":["Tuition Fee"]})")
        << QStringLiteral("Unexpected response from server: \"data\" is not an object.");
}

void TestFeesCounterPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // 1500 ms keeps the service's timeout below the 5000 ms waits used in this test.
    FeesHarness harness(false, kCounterAnswer, kStudentList, {1366, 820}, 1500ms);
    // Registered after the first good load, so there are rows and a total that the failed refresh
    // could lose.
    harness.backend.fake.on("GET", kCounter, fault);
    harness.backend.fake.on("POST", kHeads, fault);
    harness.backend.fake.on("DELETE", kHeads + QStringLiteral("/3"), fault);

    // The load: the red banner, the last rows and total stay.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(harness.page->loadError().has_value(), 5000);
    QCOMPARE(*harness.page->loadError(), text);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    // Three rows in each table and the old total: a failed load replaces nothing.
    QCOMPARE(harness.receipts()->rowCount(), 3);
    QCOMPARE(harness.heads()->rowCount(), 3);
    QCOMPARE(harness.page->header()->subtitleLabel()->text(),
             QStringLiteral("Today's live counter collection: ₹ 12,34,567"));
    // The remaining steps are about failed form and delete calls, which an answer with status 200
    // does not stand for.
    if (QTest::currentDataTag() == QByteArrayLiteral("wrong kind"))
        return;

    // The fee head dialog: the message bar, the dialog open with what was typed.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "addFeeTypeButton"),
                      Qt::LeftButton);
    QTRY_VERIFY(harness.form() != nullptr);
    harness.field(QStringLiteral("Fee Head Name"))->setText(QStringLiteral("Exam Fee"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(harness.page.get()) != nullptr, 5000);
    // The dialog's error has the prefix "Error: ", while the page's banner shows the bare text.
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: ") + text);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.field(QStringLiteral("Fee Head Name"))->text(), QStringLiteral("Exam Fee"));
    // Closes the form unsaved, so that the row action below starts with no dialog open.
    harness.dialog()->dismiss();
    QTRY_VERIFY(harness.dialog() == nullptr);

    // The row action: the red banner, no reload.
    harness.backend.fake.on("GET", kCounter, FakeResponse::json(200, kCounterAnswer));
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    // The old error must be gone first, or the check after the delete would pass on the text left
    // by the failed refresh.
    QTRY_VERIFY(!harness.page->busy() && !harness.page->loadError());
    const qsizetype loads = harness.loads();
    // Action 1 of row 0 deletes the head with id 3, whose path has the fault registered above.
    harness.clickAction(0, 3, 1, harness.heads());
    QTRY_VERIFY(harness.dialog() != nullptr);
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 5000);
    QVERIFY(!harness.page->flashMessage());
    settle(100);
    // Nothing changed on the service, so the list is not loaded again; a good reload would also
    // clear the error before it could be read.
    QCOMPARE(harness.loads(), loads);
}

void TestFeesCounterPage::receiptSavedAsPdf() {
    QTemporaryDir home;
    // Points the documents folder into the temporary directory, so the test does not write to the
    // user's own. Both variables matter because Qt on Linux also reads the folder from a file
    // under XDG_CONFIG_HOME. They are set before the page exists and restored before "home" is
    // removed.
    const erp::test::ScopedEnv homeEnv("HOME", home.path());
    const erp::test::ScopedEnv configEnv("XDG_CONFIG_HOME");
    FeesHarness harness(true);
    // Action 1 of the last column saves the PDF; action 0 prints.
    harness.clickAction(0, 7, 1, harness.receipts());
    const QString path =
        QDir(home.path()).filePath(QStringLiteral("Documents/Fee-Receipt-RCPT-2025-0042.pdf"));
    // The banner names the full path in the platform's own form, isolated so that its characters
    // keep their order within the sentence.
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("Receipt saved to ") + isolate(QDir::toNativeSeparators(path)) +
                     u'.');
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF-"));
    // A receipt without a number still gets a safe name of its own.
    harness.clickAction(2, 7, 1, harness.receipts());
    QTRY_VERIFY(QFileInfo::exists(home.filePath(QStringLiteral("Documents/Fee-Receipt.pdf"))));
    // Saving works from the row already loaded, so the service is asked for nothing new.
    QCOMPARE(harness.count("GET", kCounter), 1);
}

void TestFeesCounterPage::receiptPrinted() {
    QTemporaryDir out;
    FeesHarness harness(true);
    harness.clickAction(1, 7, 0, harness.receipts());
    QPrintDialog* dialog = nullptr;
    // The assignment sits inside the macro so that each retry looks again; the extra brackets make
    // it read as intended.
    QTRY_VERIFY((dialog = harness.page->findChild<QPrintDialog*>()) != nullptr);
    QTRY_VERIFY(dialog->isVisible());
    QPrinter* printer = dialog->printer();
    // The page size and orientation are set before the dialog shows, so the user gets the
    // receipt's own format without choosing it.
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A5);
    QCOMPARE(printer->pageLayout().orientation(), QPageLayout::Landscape);
    // Printed to a file, as the dialog would on "Print" with that printer chosen.
    const QString file = out.filePath(QStringLiteral("printed.pdf"));
    // Sends the output to a file, so the test needs no printer. This has to come before the dialog
    // is accepted, when the receipt is painted.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    dialog->done(QDialog::Accepted);
    // A new QFileInfo on each try, because one object may cache the size it saw first.
    QTRY_VERIFY(QFileInfo(file).size() > 0);
    // The dialog must be gone from the page once it is finished, or each printing would leave one
    // more behind.
    QTRY_VERIFY(harness.page->findChild<QPrintDialog*>() == nullptr);
    QVERIFY(ErpToast::current(harness.page.get()) == nullptr);
}

// Saves pictures for looking at and also fails if a control has no name for screen readers, in the
// page or in the dialog.
void TestFeesCounterPage::screenshots() {
    // The size in each name is 250 wider and 100 higher than the page itself, so 1116 by 720 is
    // saved as "1366x820".
    const QList<std::pair<QSize, QString>> sizes = {
        {{1116, 720}, QStringLiteral("1366x820")},
        {{1116, 520}, QStringLiteral("1366x620")},
        {{650, 600}, QStringLiteral("900x700")},
    };
    for (const auto& [size, name] : sizes) {
        for (bool counterMode : {true, false}) {
            // The longest values at each size, so that clipped or overlapping text shows in the
            // pictures.
            FeesHarness harness(counterMode, kLongestAnswer, kStudentList, size);
            QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                     qPrintable(controlsWithoutName(harness.page.get()).join(u", ")));
            const QString mode =
                counterMode ? QStringLiteral("counter_") : QStringLiteral("types_");
            erp::test::saveScreenshot(harness.page.get(), QStringLiteral("fees_") + mode + name);
            // The dialog is the same in both modes, so it is pictured once for each size.
            if (!counterMode)
                continue;
            harness.openCollect();
            QVERIFY(controlsWithoutName(harness.dialog()).isEmpty());
            settle();
            erp::test::saveScreenshot(harness.page.get(), QStringLiteral("fees_collect_") + name);
            // Opens the list with its two matches, so the third picture shows the drop-down over
            // the dialog.
            QTest::keyClicks(harness.search(), QStringLiteral("class 5"));
            settle();
            erp::test::saveScreenshot(harness.page.get(),
                                      QStringLiteral("fees_collect_search_") + name);
        }
    }
}

QTEST_MAIN(TestFeesCounterPage)
#include "test_fees_counter_page.moc"

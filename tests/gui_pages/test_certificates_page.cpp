// The transfer certificates page against the fake service: the log, the issue dialog prefilled
// from the first student, issue mode opening it after the first frame, and the faults of each
// cycle.

#include "days_around.h"
#include "kit/form/erp_date_field.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_toast.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/people/certificates_crud_page.h"

#include <QLabel>
#include <QPushButton>

using erp::test::addNotJsonRow;
using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;

// Makes FakeResponse known to Qt's meta-type system, where Qt Test looks up the type of a data
// column. The macro must stand outside any namespace and take the fully qualified name.
Q_DECLARE_METATYPE(erp::test::FakeResponse)

namespace {

// GET on this path reads the log and POST issues a certificate, so the tests tell the two apart by
// method.
const QString kPath = QStringLiteral("/school/transfer-certificates");
const QString kStudentsPath = QStringLiteral("/school/students");

// Five entries give four rows: the text is skipped and the empty object is kept, which makes it
// row 3. The second entry has a null "class_leaving" beside a filled "class_name"; the third fills
// both with different values, which shows which one wins.
const QByteArray kCertificates = R"({"data":{"certificates":[
{"id":1,"tc_number":"TC-2026-0001","student_name":"Asha Iyer","admission_number":"ADM-2026-00001",
 "class_leaving":"Class 10","issue_date":"2026-12-01T09:30:00Z","reason_for_leaving":"Relocation"},
{"id":2,"student_name":"Kabir Nair","class_name":"Class 7","class_leaving":null},
{"tc_number":"TC-2026-0003","class_leaving":"Class 9","class_name":"Class 8"},
"not a certificate",
{}]}})";

// The first student comes last both by name and by admission number, so a page that sorted the
// list before taking the first one would prefill Kabir Nair and fail.
const QByteArray kStudents = R"({"data":[
{"id":101,"full_name":"Zoya Khan","admission_number":"ADM-2026-00102","class_name":"Class 9"},
{"id":102,"full_name":"Kabir Nair","admission_number":"ADM-2026-00101","class_name":"Class 5"}]})";

struct CertificatesHarness : PageHarness<CertificatesCrudPage> {
    // The common case, where the student list is a body sent with status 200. It delegates to the
    // constructor below, which takes a whole response so that the lookup itself can fail.
    explicit CertificatesHarness(bool issueMode = false, const QByteArray& students = kStudents,
                                 QSize size = {1366, 820},
                                 std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                 const QByteArray& log = kCertificates)
        : CertificatesHarness(issueMode, FakeResponse::json(200, students), size, timeout, log) {}
    CertificatesHarness(bool issueMode, const FakeResponse& students, QSize size,
                        std::chrono::milliseconds timeout, const QByteArray& log)
        : PageHarness(
              {{"GET", kPath, FakeResponse::json(200, log)}, {"GET", kStudentsPath, students}},
              size,
              [issueMode](ErpApiService& service) {
                  return new CertificatesCrudPage(service, issueMode);
              },
              timeout) {}
    qsizetype loads() const { return count("GET", kPath); }
    // The form appears after the student lookup has been answered, so this waits for it. It suits
    // lookups that succeed; the test of a failing one clicks the button itself.
    void openIssue() const {
        QTest::mouseClick(findNamed<QPushButton>(page.get(), "issueCertificateButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(form() != nullptr);
    }
    ErpDateField* issueDate() const { return dialog()->findChild<ErpDateField*>(); }
    // Returns the bytes as sent, not parsed, so a comparison also covers key order and spacing.
    // The result is empty when nothing was posted, which keeps last() off an empty list.
    QByteArray lastRaw() const {
        const auto sent = backend.requests("POST", kPath);
        return sent.isEmpty() ? QByteArray() : sent.last().body;
    }
};

// Stands for the issue date in the expected bodies: the form proposes today.
constexpr const char* kIssueDay = "ISSUE-DAY";

} // namespace

// Each test function builds its own harness with its own fake service, so an answer swapped for
// one data row does not reach the next.
class TestCertificatesPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void logCells_data();
    void logCells();
    void rowsOfEitherKey_data();
    void rowsOfEitherKey();
    void modes_data();
    void modes();
    void prefillFromTheFirstStudent_data();
    void prefillFromTheFirstStudent();
    void issueSendsTrimmedTexts_data();
    void issueSendsTrimmedTexts();
    void studentsThatFailToLoadOpenNoDialog();
    void faultsShowWhereTheCyclePutsThem_data();
    void faultsShowWhereTheCyclePutsThem();
    void screenshots();
};

void TestCertificatesPage::logCells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    // The time part of the date is cut: 2026-12-01T09:30:00Z shows as 2026-12-01.
    QTest::newRow("every value") << 0 << QStringList{QStringLiteral("TC-2026-0001"),
                                                     QStringLiteral("Asha Iyer"),
                                                     QStringLiteral("ADM-2026-00001"),
                                                     QStringLiteral("Class 10"),
                                                     QStringLiteral("2026-12-01"),
                                                     QStringLiteral("Relocation")};
    QTest::newRow("class_name when class_leaving is null")
        << 1 << QStringList{QStringLiteral("-"), QStringLiteral("Kabir Nair"),
                            QStringLiteral("-"), QStringLiteral("Class 7"),
                            QStringLiteral("-"), QStringLiteral("-")};
    // Both keys are filled here: "Class 9" is shown and "Class 8" is ignored.
    QTest::newRow("class_leaving before class_name")
        << 2
        << QStringList{QStringLiteral("TC-2026-0003"), QStringLiteral("-"), QStringLiteral("-"),
                       QStringLiteral("Class 9"),      QStringLiteral("-"), QStringLiteral("-")};
    QTest::newRow("nothing at all")
        << 3 << QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                            QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
}

void TestCertificatesPage::logCells() {
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    CertificatesHarness harness;
    QCOMPARE(harness.table()->rowCount(), 4);
    QCOMPARE(harness.table()->view()->model()->columnCount(), 6);
    for (int column = 0; column < cells.size(); ++column)
        QCOMPARE(harness.cell(row, column), cells[column]);
    QCOMPARE(harness.table()->cellAt(row, 0).kind, ErpCell::Kind::Bold);
    // value(0) gives a default badge if the list is empty, where an index would be out of range.
    // The tone is checked on all four rows, so a class shown as "-" must have it too.
    QCOMPARE(harness.table()->cellAt(row, 3).badges.value(0).tone, ErpTone::Primary);
}

void TestCertificatesPage::rowsOfEitherKey_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("failed");
    QTest::newRow("certificates") << kCertificates << 4 << false;
    QTest::newRow("a bare list") << QByteArray(R"({"data":[{"tc_number":"A"}]})") << 1 << false;
    // Null counts as absent and sends the page on to the second key, where two empty objects still
    // make two rows.
    QTest::newRow("transfer_certificates when certificates is null")
        << QByteArray(R"({"data":{"certificates":null,"transfer_certificates":[{},{}]}})") << 2
        << false;
    // An unknown key means an empty log, while a known key that holds a text, as in the next row,
    // is an error.
    QTest::newRow("neither") << QByteArray(R"({"data":{"logs":[{}]}})") << 0 << false;
    QTest::newRow("certificates not a list")
        << QByteArray(R"({"data":{"certificates":"none"}})") << 0 << true;
}

void TestCertificatesPage::rowsOfEitherKey() {
    QFETCH(QByteArray, answer);
    QFETCH(int, rows);
    QFETCH(bool, failed);
    CertificatesHarness harness(false, kStudents, {1366, 820}, std::chrono::seconds(5), answer);
    QCOMPARE(harness.table()->rowCount(), rows);
    QCOMPARE(harness.page->loadError().has_value(), failed);
    // The empty-log sentence is checked where the load succeeded; after an error, missing rows do
    // not mean that nothing was issued.
    if (rows == 0 && !failed)
        QCOMPARE(harness.table()->emptyLabel()->text(),
                 QStringLiteral("No transfer certificates issued yet."));
}

void TestCertificatesPage::modes_data() {
    QTest::addColumn<bool>("issueMode");
    QTest::addColumn<QString>("title");
    QTest::newRow("issue_certificate") << true << QStringLiteral("Issue Transfer Certificate");
    QTest::newRow("certificate_logs") << false << QStringLiteral("Certificate Logs");
}

void TestCertificatesPage::modes() {
    QFETCH(bool, issueMode);
    QFETCH(QString, title);
    CertificatesHarness harness(issueMode);
    QCOMPARE(harness.page->header()->titleLabel()->text(), title);
    QCOMPARE(
        harness.page->header()->subtitleLabel()->text(),
        QStringLiteral("Generate official Transfer Certificates and view issuance audit logs"));
    // The log loads in both; issue mode has the dialog open over it, once.
    QCOMPARE(harness.table()->rowCount(), 4);
    // In issue mode the dialog comes up without a click, once the students have been fetched, so
    // the test waits for it. In log mode it pauses and then checks that nothing opened.
    if (issueMode) {
        QTRY_VERIFY(harness.form() != nullptr);
        QCOMPARE(harness.dialog()->accessibleName(), QStringLiteral("Issue Transfer Certificate"));
    } else {
        settle(150);
        QVERIFY(harness.dialog() == nullptr);
    }
    QCOMPARE(harness.count("GET", kStudentsPath), issueMode ? 1 : 0);
    QCOMPARE(harness.loads(), 1);
    if (issueMode) {
        QTest::keyClick(harness.field(QStringLiteral("Admission Number")), Qt::Key_Escape);
        QTRY_VERIFY(harness.dialog() == nullptr && !harness.page->dialogFlowRunning());
        // Showing the page again must not open the dialog a second time. The wait above lets the
        // first dialog flow end, so that a flow still running cannot be what holds a second one
        // back.
        harness.page->hide();
        harness.page->show();
        settle(150);
        QVERIFY(harness.dialog() == nullptr);
        QCOMPARE(harness.count("GET", kStudentsPath), 1);
    }
}

void TestCertificatesPage::prefillFromTheFirstStudent_data() {
    QTest::addColumn<QByteArray>("students");
    QTest::addColumn<QStringList>("prefill");
    QTest::newRow("the first student, in the service's order")
        << kStudents
        << QStringList{QStringLiteral("ADM-2026-00102"), QStringLiteral("Zoya Khan"),
                       QStringLiteral("Class 9")};
    // A numeric admission number is turned into text, 42 into "42", and a missing class falls back
    // to "Class 10".
    QTest::newRow("no class: Class 10")
        << QByteArray(R"({"data":[{"id":1,"full_name":"A. B.","admission_number":42}]})")
        << QStringList{QStringLiteral("42"), QStringLiteral("A. B."), QStringLiteral("Class 10")};
    // Nulls are treated like missing values and do not appear as text in the fields.
    QTest::newRow("nulls: empty, empty, Class 10")
        << QByteArray(
               R"({"data":[{"id":1,"full_name":null,"admission_number":null,"class_name":null}]})")
        << QStringList{QString(), QString(), QStringLiteral("Class 10")};
    QTest::newRow("no students") << QByteArray(R"({"data":[]})")
                                 << QStringList{QString(), QString(), QStringLiteral("Class 10")};
    // The first entry is a text and is passed over, so the second supplies the values; its missing
    // number leaves that field empty.
    QTest::newRow("only objects count")
        << QByteArray(R"({"data":["x",{"full_name":"Second","class_name":"Class 3"}]})")
        << QStringList{QString(), QStringLiteral("Second"), QStringLiteral("Class 3")};
}

void TestCertificatesPage::prefillFromTheFirstStudent() {
    QFETCH(QByteArray, students);
    QFETCH(QStringList, prefill);
    CertificatesHarness harness(false, students);
    // The proposed date depends on the clock, so it is checked against the days noted around the
    // opening and not against a fixed value.
    const test::DaysAround days = test::daysAround([&] { harness.openIssue(); });
    QCOMPARE(harness.dialog()->primaryButton()->text(), QStringLiteral("Issue Certificate"));
    QCOMPARE(harness.field(QStringLiteral("Admission Number"))->text(), prefill[0]);
    QCOMPARE(harness.field(QStringLiteral("Student Full Name"))->text(), prefill[1]);
    QCOMPARE(harness.field(QStringLiteral("Class Leaving"))->text(), prefill[2]);
    QVERIFY(days.contains(harness.issueDate()->date()));
    QCOMPARE(harness.field(QStringLiteral("Reason for Leaving"))->text(),
             QStringLiteral("Parent transfer / Higher studies"));
}

void TestCertificatesPage::issueSendsTrimmedTexts_data() {
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("banner");
    // The expected body is built around a marker for the date, which is not known until the dialog
    // is open. Adjacent raw strings join without a separator, so the commas must stand inside
    // them. This answer carries a "message", and the banner repeats it.
    QTest::newRow("overwritten texts, trimmed")
        << false
        << QByteArray(R"({"message":"Transfer certificate TC-2026-0004 issued to Kabir Nair."})")
        << QByteArray(R"({"admission_number":"ADM-2026-00101","student_name":"Kabir Nair",)"
                      R"("class_leaving":"Class 5","issue_date":")") +
               kIssueDay + R"(","reason_for_leaving":"Relocation to Pune"})"
        << QStringLiteral("Transfer certificate TC-2026-0004 issued to Kabir Nair.");
    // Empty fields do not stop the submit, and their keys are sent with empty strings instead of
    // being left out. This answer has no "message", so the page uses its own sentence.
    QTest::newRow("all texts cleared: still sent")
        << true << QByteArray(R"({"data":{"tc_number":"TC-1"}})")
        << QByteArray(R"({"admission_number":"","student_name":"","class_leaving":"",)"
                      R"("issue_date":")") +
               kIssueDay + R"(","reason_for_leaving":""})"
        << QStringLiteral("Transfer certificate issued.");
}

void TestCertificatesPage::issueSendsTrimmedTexts() {
    QFETCH(bool, clear);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, body);
    QFETCH(QString, banner);
    CertificatesHarness harness;
    harness.backend.fake.on("POST", kPath, FakeResponse::json(201, answer));
    const test::DaysAround days = test::daysAround([&] { harness.openIssue(); });
    // Read while the dialog is open, because the field is gone by the time the body is compared.
    const QDate issued = harness.issueDate()->date();
    QVERIFY(days.contains(issued));
    body.replace(kIssueDay, issued.toString(Qt::ISODate).toUtf8());
    const QStringList texts = {QStringLiteral("Admission Number"),
                               QStringLiteral("Student Full Name"), QStringLiteral("Class Leaving"),
                               QStringLiteral("Reason for Leaving")};
    // Matched by index to the labels above. The texts have spaces on both sides, after or before,
    // and one starts with a tab; the spaces inside "Relocation to Pune" must survive the trimming.
    const QStringList typed = {QStringLiteral(" ADM-2026-00101 "), QStringLiteral("Kabir Nair  "),
                               QStringLiteral("\tClass 5"), QStringLiteral(" Relocation to Pune")};
    for (int i = 0; i < texts.size(); ++i)
        harness.field(texts[i])->setText(clear ? QString() : typed[i]);
    // Return in a text field must submit the form, without a click on the primary button.
    QTest::keyClick(harness.field(texts[0]), Qt::Key_Return);
    QTRY_VERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.lastRaw(), body);
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()), banner);
    // Two reads: the first load and one reload after the certificate was issued.
    QTRY_COMPARE(harness.loads(), 2);
}

void TestCertificatesPage::studentsThatFailToLoadOpenNoDialog() {
    // Issue mode: the log shows, the failed lookup opens nothing and says why in the red banner.
    CertificatesHarness harness(true, FakeResponse::raw(502, "text/html", "<h1>Bad Gateway</h1>"),
                                {1366, 820}, std::chrono::seconds(5), kCertificates);
    QTRY_COMPARE(harness.count("GET", kStudentsPath), 1);
    QTRY_COMPARE(harness.page->loadError().value_or(QString()),
                 QStringLiteral("Server returned unexpected response (502)."));
    // The error is already shown; the pause gives a dialog that should not come the time to
    // appear.
    settle(100);
    QVERIFY(harness.dialog() == nullptr);
    QCOMPARE(harness.table()->rowCount(), 4);
    // The button tries again.
    harness.backend.fake.on("GET", kStudentsPath, FakeResponse::json(200, kStudents));
    // The lookup now succeeds, and the dialog must open with the new list: the failed attempt may
    // leave nothing behind that blocks the next.
    harness.openIssue();
    QCOMPARE(harness.field(QStringLiteral("Student Full Name"))->text(),
             QStringLiteral("Zoya Khan"));
}

void TestCertificatesPage::faultsShowWhereTheCyclePutsThem_data() {
    // The shared helpers supply the "fault" and "text" columns fetched by the test. Qt Test needs
    // columns before rows, so this call stays first.
    addPageFaultColumns();
    addServiceFaultRows();
    addNotJsonRow("wrong kind");
}

// Runs a fault through three cycles. A failed refresh fills the red banner and keeps the rows, a
// failed submit shows a toast and keeps the dialog with its contents, and a failed lookup fills
// the banner without opening a dialog.
void TestCertificatesPage::faultsShowWhereTheCyclePutsThem() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    CertificatesHarness harness(false, kStudents, {1366, 820}, std::chrono::milliseconds(1500));
    // Set after the first load has succeeded, so there are four rows that a failed refresh could
    // lose. The student route still works, which the dialog below needs.
    harness.backend.fake.on("GET", kPath, fault);
    harness.backend.fake.on("POST", kPath, fault);

    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(harness.page->loadError().has_value(), 5000);
    QCOMPARE(*harness.page->loadError(), text);
    QVERIFY(harness.page->banner()->errorBox()->isVisible());
    QCOMPARE(harness.table()->rowCount(), 4);

    harness.openIssue();
    // One field is changed and the others stay as prefilled, so both kinds of value can be checked
    // after the failed submit.
    harness.field(QStringLiteral("Student Full Name"))->setText(QStringLiteral("Kabir Nair"));
    QTest::mouseClick(harness.dialog()->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(harness.page.get()) != nullptr, 5000);
    QCOMPARE(ErpToast::current(harness.page.get())->text(), QStringLiteral("Error: ") + text);
    QVERIFY(harness.dialog() != nullptr);
    QCOMPARE(harness.field(QStringLiteral("Student Full Name"))->text(),
             QStringLiteral("Kabir Nair"));
    QCOMPARE(harness.field(QStringLiteral("Admission Number"))->text(),
             QStringLiteral("ADM-2026-00102"));
    harness.dialog()->dismiss();
    // The button below starts a new flow, so the old one must have ended, not just its dialog
    // closed.
    QTRY_VERIFY(harness.dialog() == nullptr && !harness.page->dialogFlowRunning());

    // The dialog's lookup: nothing opens, the red banner says why.
    harness.backend.fake.on("GET", kStudentsPath, fault);
    // Clicked directly, because openIssue() would wait for a form that must not appear.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "issueCertificateButton"),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(harness.page->loadError().value_or(QString()), text, 5000);
    settle(100);
    QVERIFY(harness.dialog() == nullptr);
}

void TestCertificatesPage::screenshots() {
    // 120 characters: 60 wide letters, a space as the one place to break the line, and 59 more.
    const QString longName = QString(60, u'W') + u' ' + QString(59, u'M');
    // Row 0 stretches the columns with a number of 30 digits, a class of 50 characters and a
    // reason of 500. Row 1 has Arabic and Hebrew text, which runs from right to left.
    const QByteArray log =
        R"({"data":{"certificates":[{"tc_number":"TC-2026-0001","student_name":")" +
        longName.toUtf8() + R"(","admission_number":")" + QByteArray(30, '9') +
        R"(","class_leaving":")" + QByteArray(50, 'C') +
        R"(","issue_date":"2026-12-01","reason_for_leaving":")" + QByteArray(500, 'r') +
        R"("},{"tc_number":"TC-2026-0002","student_name":"محمد שלום",)"
        R"("admission_number":"ADM-2026-00002","class_leaving":"Class 9",)"
        R"("issue_date":"2026-12-02","reason_for_leaving":"انتقال"}]}})";
    const QByteArray students = R"({"data":[{"id":1,"full_name":"محمد שלום",)"
                                R"("admission_number":"ADM-2026-00002","class_name":")" +
                                QByteArray(50, 'C') + R"("}]})";
    // Each page is 250 narrower and 100 lower than the size its picture is named after: 1366x820
    // gives 1116x720.
    const QList<std::pair<QSize, QString>> sizes = {
        {{1116, 720}, QStringLiteral("1366x820")},
        {{1116, 520}, QStringLiteral("1366x620")},
        {{650, 600}, QStringLiteral("900x700")},
    };
    for (const auto& [size, name] : sizes) {
        // Issue mode gives both pictures from one page: first the dialog that opens without a
        // click, then, once it is dismissed, the log beneath it.
        CertificatesHarness harness(true, students, size, std::chrono::seconds(5), log);
        QTRY_VERIFY(harness.form() != nullptr);
        QVERIFY(controlsWithoutName(harness.dialog()).isEmpty());
        settle();
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("certificate_issue_") + name);
        harness.dialog()->dismiss();
        QTRY_VERIFY(harness.dialog() == nullptr && !harness.page->dialogFlowRunning());
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
        erp::test::saveScreenshot(harness.page.get(), QStringLiteral("certificate_log_") + name);
    }
}

// Supplies main(); the moc include must follow the class, whose Q_OBJECT code it completes.
QTEST_MAIN(TestCertificatesPage)
#include "test_certificates_page.moc"

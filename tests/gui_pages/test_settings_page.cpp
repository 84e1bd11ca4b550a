// The school settings page: a form loaded on the page cycle and saved with its own action.

#include "kit/widgets/erp_flash_banner.h"
#include "page_faults.h"
#include "page_harness.h"
#include "pages/admin/settings_crud_page.h"

#include <QPushButton>

using erp::test::addPageFaultColumns;
using erp::test::addServiceFaultRows;
using namespace erp;
using erp::test::FakeResponse;
using namespace std::chrono_literals;

namespace {

// The profile sits one level down, under "school". Its pincode is a number and its principal is
// null, so both the reading and the saving have something to convert.
const QByteArray kNested = R"({"data":{"school":{"name":"Brookfield International School",
"email":"office@brookfield.edu.in","phone":"+91 80 4000 1234","address":"12 Lake Road",
"city":"Bengaluru","state":"Karnataka","pincode":560034,"affiliation_number":"CBSE-830221",
"udise_code":"29281000101","principal_name":null}}})";

const QByteArray kFlat = R"({"data":{"name":"Green Valley","city":"Pune","pincode":"411001"}})";

// The GET is scripted before the page is built, and the tests use the fields right away, so they
// count on the first load being over. The tests change the answers afterwards for reloads and
// saves.
struct SettingsHarness : PageHarness<SettingsCrudPage> {
    explicit SettingsHarness(const FakeResponse& answer = FakeResponse::json(200, kNested),
                             QSize size = {1366, 820},
                             std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : PageHarness({{"GET", QStringLiteral("/school/settings"), answer}}, size, {}, timeout) {}
    // Finds a field by its accessible name, the label text a user would hear, and gives null when
    // no field has it. A renamed label therefore breaks the tests that look it up.
    QLineEdit* field(const QString& name) const {
        for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            if (edit->accessibleName() == name)
                return edit;
        }
        return nullptr;
    }
    QPushButton* save() const { return page->saveButton(); }
    // Gives empty bytes while nothing has been posted, so a test can wait for the first save by
    // waiting for a body.
    QByteArray lastSaved() const {
        const auto sent = backend.requests("POST", QStringLiteral("/school/settings"));
        return sent.isEmpty() ? QByteArray() : sent.last().body;
    }
};

} // namespace

class TestSettingsPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }
    void profileFromEitherShape_data();
    void profileFromEitherShape();
    void saveSendsTheTenTrimmedKeys();
    void saveOnlyOverALoadedProfile();
    void whileSaving();
    void failedSaveAndFailedReload();
    void retryAfterAFailedSaveSavesAgain();
    void faultsKeepWhatWasTyped_data();
    void faultsKeepWhatWasTyped();
    void screenshots();
};

// The profile is read from the "school" object when there is one and from the data itself
// otherwise. Missing and null values become empty fields, not the word "null".
void TestSettingsPage::profileFromEitherShape_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("school object")
        << kNested << QStringLiteral("City") << QStringLiteral("Bengaluru");
    // The service sends 560034 as a JSON number; the field must show exactly those six digits,
    // with no separators or decimals.
    QTest::newRow("numeric pincode as its digits")
        << kNested << QStringLiteral("Pincode") << QStringLiteral("560034");
    QTest::newRow("null is empty") << kNested << QStringLiteral("Principal Name") << QString();
    QTest::newRow("flat answer") << kFlat << QStringLiteral("Institution Name")
                                 << QStringLiteral("Green Valley");
    QTest::newRow("flat, missing key") << kFlat << QStringLiteral("UDISE Code") << QString();
    // The text under "school" is not taken for a profile and is no error either: the city is read
    // from the level above it.
    QTest::newRow("school not an object: the answer itself")
        << QByteArray(R"({"data":{"school":"x","city":"Mysuru"}})") << QStringLiteral("City")
        << QStringLiteral("Mysuru");
}

void TestSettingsPage::profileFromEitherShape() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    SettingsHarness harness(FakeResponse::json(200, answer));
    QVERIFY(harness.field(label));
    QCOMPARE(harness.field(label)->text(), shown);
    QVERIFY(harness.save()->isEnabled());
    QCOMPARE(findNamed<QPushButton>(harness.page.get(), "refreshButton")->text(),
             QStringLiteral("Reload"));
}

// Compares the whole body as bytes, so the key order counts as well. It also shows what loading
// and saving do to a value: the numeric pincode goes back as the text "560034", the null principal
// as an empty text, and the typed city without its spaces.
void TestSettingsPage::saveSendsTheTenTrimmedKeys() {
    SettingsHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/settings"),
                            FakeResponse::json(200, R"({"message":"Saved by the service"})"));
    harness.field(QStringLiteral("City"))->setText(QStringLiteral("  Mysuru "));
    QTest::mouseClick(harness.save(), Qt::LeftButton);
    QTRY_VERIFY(!harness.lastSaved().isEmpty());
    QCOMPARE(harness.lastSaved(),
             QByteArray(R"({"name":"Brookfield International School",)"
                        R"("email":"office@brookfield.edu.in","phone":"+91 80 4000 1234",)"
                        R"("address":"12 Lake Road","city":"Mysuru","state":"Karnataka",)"
                        R"("pincode":"560034","affiliation_number":"CBSE-830221",)"
                        R"("udise_code":"29281000101","principal_name":""})"));
    // The fixed text naming the service's host, whatever the answer says; no reload.
    const QString host = harness.backend.service->hostName();
    QTRY_COMPARE(harness.page->flashMessage().value_or(QString()),
                 QStringLiteral("School settings updated live on ") + host + QStringLiteral("."));
    // The one request is the page's first load; a save does not fetch the profile again.
    QCOMPARE(harness.count("GET", QStringLiteral("/school/settings")), 1);
    // The success text stays through a reload.
    QTest::mouseClick(findNamed<QPushButton>(harness.page.get(), "refreshButton"), Qt::LeftButton);
    // The second request is awaited before busy() is read. Right after the click the page might
    // not be busy yet, and the message would then be checked before the reload had run.
    QTRY_COMPARE(harness.count("GET", QStringLiteral("/school/settings")), 2);
    QTRY_VERIFY(!harness.page->busy());
    QVERIFY(harness.page->flashMessage().has_value());
}

// Builds the page by hand, without the harness, because it has to look at the page while its first
// load is still running.
void TestSettingsPage::saveOnlyOverALoadedProfile() {
    ServiceFixture backend;
    // The delay of 200 ms keeps that load open long enough for the first check of the save button.
    backend.fake.on(
        "GET", QStringLiteral("/school/settings"),
        FakeResponse::json(500, R"({"message":"Database unavailable"})").withDelay(200ms));
    SettingsCrudPage page(*backend.service);
    page.resize(1366, 820);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Not while the first load runs, and not after it failed: the fields hold no profile.
    QVERIFY(!page.saveButton()->isEnabled());
    QTRY_VERIFY(!page.busy());
    QCOMPARE(page.loadError().value_or(QString()), QStringLiteral("Database unavailable"));
    QVERIFY(!page.saveButton()->isEnabled());
    // A click on a disabled button does nothing in Qt. The pause after it gives a wrongly sent
    // save time to arrive before the zero is checked.
    page.saveButton()->click();
    settle(100);
    QCOMPARE(backend.requests("POST", QStringLiteral("/school/settings")).size(), 0);

    backend.fake.on("GET", QStringLiteral("/school/settings"), FakeResponse::json(200, kFlat));
    // Here Retry repeats the load, as that is what failed. Once it brings a profile, saving is
    // allowed.
    page.banner()->retryButton()->click();
    QTRY_VERIFY(!page.busy());
    QVERIFY(page.saveButton()->isEnabled());
}

// One save at a time: the button is disabled and renamed until the answer comes, so the second
// click sends nothing and the count at the end is 1. Reload stays available meanwhile.
void TestSettingsPage::whileSaving() {
    SettingsHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/settings"),
                            FakeResponse::json(200, R"({"message":"ok"})").withDelay(300ms));
    harness.save()->click();
    // Checked without waiting, since click() runs the page's handler before it returns. The 300 ms
    // delay on the answer keeps the save open for the checks that follow.
    QCOMPARE(harness.save()->text(), QStringLiteral("Saving..."));
    QVERIFY(!harness.save()->isEnabled());
    harness.save()->click();
    auto* reload = findNamed<QPushButton>(harness.page.get(), "refreshButton");
    QVERIFY(reload->isEnabled());
    QTRY_COMPARE(harness.save()->text(), QStringLiteral("Save Settings"));
    QVERIFY(harness.save()->isEnabled());
    QCOMPARE(harness.backend.requests("POST", QStringLiteral("/school/settings")).size(), 1);
}

// Failed saves and failed loads share the page's error and its Retry. Neither touches the fields:
// the typed city outlives a refused save and then a reload that answers with an HTML page.
void TestSettingsPage::failedSaveAndFailedReload() {
    SettingsHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/settings"),
                            FakeResponse::json(422, R"({"message":"Invalid pincode"})"));
    harness.field(QStringLiteral("City"))->setText(QStringLiteral("Typed"));
    harness.save()->click();
    QTRY_COMPARE(harness.page->loadError().value_or(QString()), QStringLiteral("Invalid pincode"));
    QVERIFY(harness.page->banner()->retryButton()->isVisible());
    QCOMPARE(harness.field(QStringLiteral("City"))->text(), QStringLiteral("Typed"));

    // A failed reload keeps the fields, and saving stays possible.
    harness.backend.fake.on("GET", QStringLiteral("/school/settings"),
                            FakeResponse::raw(502, "text/html", "<html>Bad gateway</html>"));
    findNamed<QPushButton>(harness.page.get(), "refreshButton")->click();
    QTRY_VERIFY(!harness.page->busy());
    QVERIFY(harness.page->loadError().has_value());
    QCOMPARE(harness.field(QStringLiteral("City"))->text(), QStringLiteral("Typed"));
    // The profile from the first load still counts as loaded, unlike on a page whose very first
    // load failed.
    QVERIFY(harness.save()->isEnabled());
}

// Retry repeats the action that failed last. After a failed save that is the save, so it must post
// the same body again and not load the old profile over what was typed.
void TestSettingsPage::retryAfterAFailedSaveSavesAgain() {
    SettingsHarness harness;
    harness.backend.fake.on("POST", QStringLiteral("/school/settings"),
                            FakeResponse::json(503, R"({"message":"Try again shortly"})"));
    // Each field gets its own text, so a reload over any of them, or two values swapped between
    // fields, would show in the comparison at the end.
    const QStringList labels = {QStringLiteral("Institution Name"),
                                QStringLiteral("Official Email"),
                                QStringLiteral("Official Phone"),
                                QStringLiteral("Campus Street Address"),
                                QStringLiteral("City"),
                                QStringLiteral("State"),
                                QStringLiteral("Pincode"),
                                QStringLiteral("Affiliation Number"),
                                QStringLiteral("UDISE Code"),
                                QStringLiteral("Principal Name")};
    for (const QString& label : labels) {
        QLineEdit* edit = harness.field(label);
        QVERIFY(edit);
        edit->setText(QStringLiteral("typed ") + label);
    }
    harness.save()->click();
    QTRY_COMPARE(harness.page->loadError().value_or(QString()),
                 QStringLiteral("Try again shortly"));
    const QByteArray firstTry = harness.lastSaved();

    harness.backend.fake.on("POST", QStringLiteral("/school/settings"),
                            FakeResponse::json(200, R"({"message":"ok"})"));
    QTest::mouseClick(harness.page->banner()->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(harness.backend.requests("POST", QStringLiteral("/school/settings")).size(), 2);
    // Equal bytes mean the second try was built from the same field values as the first.
    QCOMPARE(harness.lastSaved(), firstTry);
    QTRY_VERIFY(harness.page->flashMessage().has_value());
    QVERIFY(!harness.page->loadError());
    // Nothing was reloaded over the fields.
    QCOMPARE(harness.count("GET", QStringLiteral("/school/settings")), 1);
    for (const QString& label : labels)
        QCOMPARE(harness.field(label)->text(), QStringLiteral("typed ") + label);
}

void TestSettingsPage::faultsKeepWhatWasTyped_data() {
    addPageFaultColumns();
    addServiceFaultRows();
    // A list where an object is expected. This fails the load although the status is 200.
    QTest::newRow("wrong kind")
        << FakeResponse::json(200, R"({"data":["Brookfield"]})")
        << QStringLiteral("Unexpected response from server: \"data\" is not an object.");
}

// A failed reload or save shows in the banner; the typed city stays and saving stays possible.
void TestSettingsPage::faultsKeepWhatWasTyped() {
    QFETCH(FakeResponse, fault);
    QFETCH(QString, text);
    // The deadline of 1500 ms is shorter than the waits below, so a fault that runs into it still
    // ends in time. The first load gets the good profile, and the fault is scripted only
    // afterwards.
    SettingsHarness harness(FakeResponse::json(200, kNested), {1366, 820},
                            std::chrono::milliseconds(1500));
    // Differs from the loaded "Bengaluru", so a field filled again from the service would be
    // noticed.
    harness.field(QStringLiteral("City"))->setText(QStringLiteral("Mysuru"));
    harness.backend.fake.on("GET", QStringLiteral("/school/settings"), fault);
    findNamed<QPushButton>(harness.page.get(), "refreshButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(harness.page->loadError().has_value(), 5000);
    QCOMPARE(*harness.page->loadError(), text);
    QCOMPARE(harness.field(QStringLiteral("City"))->text(), QStringLiteral("Mysuru"));
    QVERIFY(harness.save()->isEnabled());

    // This row's answer is wrong only in the shape a load expects, so it stops before the save.
    if (QTest::currentDataTag() == QByteArrayLiteral("wrong kind"))
        return;
    harness.backend.fake.on("POST", QStringLiteral("/school/settings"), fault);
    harness.save()->click();
    // The error already holds the same text from the failed reload, so waiting for it would prove
    // nothing. The button going disabled and then enabled marks the start and end of the save, and
    // the error is read after that.
    QTRY_VERIFY_WITH_TIMEOUT(!harness.save()->isEnabled(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(harness.save()->isEnabled(), 5000);
    QCOMPARE(harness.page->loadError().value_or(QString()), text);
    QVERIFY(!harness.page->flashMessage());
    QCOMPARE(harness.field(QStringLiteral("City"))->text(), QStringLiteral("Mysuru"));
}

void TestSettingsPage::screenshots() {
    // Each size gets a page of its own and goes into the file name, as in settings_page_900x700.
    for (const QSize size : {QSize(1366, 820), QSize(1366, 620), QSize(900, 700)}) {
        SettingsHarness harness(FakeResponse::json(200, kNested), size);
        QVERIFY2(controlsWithoutName(harness.page.get()).isEmpty(),
                 qPrintable(controlsWithoutName(harness.page.get()).join(QStringLiteral(", "))));
        erp::test::saveScreenshot(
            harness.page.get(),
            QStringLiteral("settings_page_%1x%2").arg(size.width()).arg(size.height()));
    }
}

QTEST_MAIN(TestSettingsPage)
#include "test_settings_page.moc"

// What a person reads when the network or the service fails: one sentence per kind of failure,
// naming the service's host, the cause and what to try, on a page's red strip, on the sign-in
// screen and in a write's message bar; the HTTP client's own text stays in the tooltip. And the
// page whose load failed for lack of the network loads again, once, when the network returns.

#include "gui_fixture.h"
#include "kit/async/erp_reachability.h"
#include "kit/async/erp_reload_on_return.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/form/erp_form.h"
#include "kit/page/module_page.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_toast.h"
#include "sign_in/login_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <atomic>
#include <memory>
#include <optional>

using namespace erp;
using erp::test::FakeResponse;
using erp::test::FakeService;
using namespace std::chrono_literals;

namespace {

// The time-out sentence below spells this value out as "1.5 seconds", so the two must change
// together. The tests that wait for a failure poll for up to 10000 ms, which leaves room for more
// than one expired deadline.
constexpr std::chrono::milliseconds kDeadline = 1500ms;
// One row on purpose: the reload test expects a row count of exactly 1 after this answer is
// loaded.
const QByteArray kThings = R"({"data":[{"id":1,"name":"Globe"}]})";

// A value selects the backend that provokes the failure, the sentence expected for it and a row in
// addFaultRows(). A new value therefore needs a case in sentence() and a row, and, if it concerns
// the certificate, a case in certificateOf(); otherwise it falls through to the defaults there.
enum class Fault {
    Refused,
    ClosedMidAnswer,
    TimeOut,
    Expired,
    OtherName,
    UnknownAuthority,
    OutsideNames,
    NameNotFound,
};

// A page of one table with one form, as the module pages are made.
class ThingsPage : public ErpModulePage {
public:
    // The button is made and connected first because buildPage() takes it as an argument. Its
    // object name is what the tests search for when they click it.
    explicit ThingsPage(ErpApiService& service)
        : ErpModulePage(service, {QStringLiteral("Things"), {}, QStringLiteral("No things.")}) {
        auto* add = ErpButtons::primary(QStringLiteral("Add Thing"));
        add->setObjectName(QStringLiteral("addThing"));
        connect(add, &QPushButton::clicked, this, [this] { form(); });
        buildPage({add}, {ErpColumn::bold(QStringLiteral("Name"), "name")});
        initState();
    }

protected:
    // A failed get is not handled here; it is left to the base page, where the tests observe it
    // through loadError().
    QCoro::Task<JsonList> fetchRows() override {
        co_return rowsByListKey(co_await service().get(QStringLiteral("/school/things")), "data");
    }

private:
    // The submit function holds a reference to the service, not a copy, so the service must
    // outlive the page. The tests ensure this by declaring the backend before the page.
    void form() {
        openForm(
            {QStringLiteral("New Thing"), QStringLiteral("Save Thing"), 420}, {},
            [](ErpForm& form) { form.addRow(form.text("name", QStringLiteral("Name"))); },
            [&api = service()](JsonBody body) {
                return api.post(QStringLiteral("/school/things"), std::move(body));
            },
            ErpResultText::messageOr(QStringLiteral("Thing saved.")));
    }
};

// A service whose requests meet `fault`: a fake that serves it, or an address that never
// answers at all.
struct FaultyBackend {
    // Stays null for Refused and NameNotFound, which have no server behind them. Members are
    // destroyed in reverse order, so the service goes first, while the fake it talks to and its
    // session folder still exist.
    std::unique_ptr<FakeService> fake;
    QTemporaryDir folder;
    std::unique_ptr<ErpApiService> service;
    QString host;

    explicit FaultyBackend(Fault fault) {
        QString address;
        switch (fault) {
        // The braces matter: the fake lives just long enough to give out its address and is
        // destroyed at the closing brace, before any request is sent. The address is kept outside
        // the block.
        case Fault::Refused: {
            // A port nobody listens on any more.
            FakeService gone;
            address = gone.baseAddress();
            break;
        }
        case Fault::NameNotFound:
            // The .invalid top-level domain is reserved and never registered, so the lookup fails
            // whatever network the test runs on.
            address = QStringLiteral("https://nonexistent.invalid:8443/api/v1");
            break;
        default:
            // The remaining faults need a live server. For the certificate faults the certificate
            // alone causes the failure, so they get no routes below.
            fake = std::make_unique<FakeService>(certificateOf(fault));
            address = fake->baseAddress();
            break;
        }
        // Both of these faults went through the default case above, so the fake is not null here.
        if (fault == Fault::ClosedMidAnswer || fault == Fault::TimeOut) {
            const auto broken = [fault](const QByteArray& body) {
                const FakeResponse answer = FakeResponse::json(200, body);
                return fault == Fault::TimeOut ? answer.neverAnswer() : answer.dropMidBody();
            };
            // One route for each way the tests reach the service: the page's load, the form's
            // write and the sign-in.
            fake->on("GET", QStringLiteral("/school/things"), broken(kThings));
            fake->on("POST", QStringLiteral("/school/things"), broken(R"({"message":"Saved"})"));
            fake->on("POST", QStringLiteral("/auth/login"), broken(R"({"data":{"token":"t"}})"));
        }
        ErpApiService::Config config;
        config.baseAddress = address;
        config.timeout = kDeadline;
        // The test authority is made known for every fault, so that a dropped or unanswered
        // request gets past the certificate check, and an expired certificate is reported as
        // expired instead of as coming from an unknown authority.
        config.extraCaCertificates = FakeService::caCertificates();
        config.tokenStore = std::make_shared<MemoryTokenStore>();
        config.sessionFolder = folder.path();
        service = std::make_unique<ErpApiService>(std::move(config));
        // Taken from the service, not cut out of the address here, so that the expected sentences
        // name the host as the service itself reports it.
        host = service->hostName();
    }

    static FakeService::Certificate certificateOf(Fault fault) {
        switch (fault) {
        case Fault::Expired:
            return FakeService::Certificate::Expired;
        case Fault::OtherName:
            return FakeService::Certificate::OtherName;
        case Fault::UnknownAuthority:
            return FakeService::Certificate::SelfSigned;
        case Fault::OutsideNames:
            return FakeService::Certificate::OutsideNameConstraints;
        default:
            return FakeService::Certificate::SignedByTestCa;
        }
    }
};

// The sentence of `fault` for a request to `host`; `write` for a request that changes data.
QString sentence(Fault fault, const QString& host, bool write) {
    const QString unreachable = QStringLiteral("The school service at %1 cannot be reached: %2. "
                                               "Check the network connection or whether the "
                                               "school service is running.");
    const QString untrusted =
        QStringLiteral("The certificate of the school service at %1 is not trusted: it %2. %3");
    switch (fault) {
    case Fault::Refused:
        return unreachable.arg(host, QStringLiteral("the connection was refused"));
    case Fault::NameNotFound:
        return unreachable.arg(host, QStringLiteral("its name was not found"));
    case Fault::ClosedMidAnswer:
        // The host is filled in before the advice is appended. The advice differs because
        // repeating a read is harmless, while a write may already have taken effect although its
        // answer was lost.
        return QStringLiteral("The connection to the school service at %1 was lost before its "
                              "answer arrived. ")
                   .arg(host) +
               (write ? QStringLiteral("The change may have been carried out: reload before "
                                       "trying again.")
                      : QStringLiteral("Try again."));
    case Fault::TimeOut:
        return QStringLiteral("The server did not answer within 1.5 seconds.");
    case Fault::Expired:
        return untrusted.arg(host, QStringLiteral("has expired"),
                             QStringLiteral("Check this computer's date and time, or ask whoever "
                                            "runs the school service to renew its certificate."));
    case Fault::OtherName:
        // The advice has a %1 of its own and is completed first. The outer arg() with several
        // arguments replaces its markers in one pass, so a %1 inside an argument would stay in the
        // text.
        return untrusted.arg(host, QStringLiteral("was issued for another name"),
                             QStringLiteral("Ask whoever runs the school service for a "
                                            "certificate issued for %1.")
                                 .arg(host));
    case Fault::UnknownAuthority:
        return untrusted.arg(host,
                             QStringLiteral("comes from an authority this computer does not "
                                            "know"),
                             QStringLiteral("Ask whoever runs the school service which "
                                            "certificate authority this computer must trust."));
    case Fault::OutsideNames:
        return untrusted.arg(host,
                             QStringLiteral("lies outside the names its authority may vouch for"),
                             QStringLiteral("Ask whoever runs the school service for a "
                                            "certificate within its authority's names."));
    }
    // Reached by no current value. A fault added without a case would expect an empty sentence,
    // and its comparison would show the gap.
    return {};
}

// Shared by three tests, so each of them runs once for each of the eight rows. writeDialog()
// leaves the "technical" column unread.
void addFaultRows() {
    QTest::addColumn<Fault>("fault");
    // A word of the HTTP client's own text, kept in the tooltip.
    QTest::addColumn<QString>("technical");
    QTest::newRow("refused") << Fault::Refused << QStringLiteral("refused");
    QTest::newRow("closed mid-answer") << Fault::ClosedMidAnswer << QStringLiteral("closed");
    QTest::newRow("time-out") << Fault::TimeOut << QStringLiteral("deadline");
    QTest::newRow("expired certificate") << Fault::Expired << QStringLiteral("expired");
    QTest::newRow("certificate for another name")
        << Fault::OtherName << QStringLiteral("host name");
    QTest::newRow("unknown authority") << Fault::UnknownAuthority << QStringLiteral("self-signed");
    QTest::newRow("outside the authority's names")
        << Fault::OutsideNames << QStringLiteral("name constraints");
    QTest::newRow("name not found") << Fault::NameNotFound << QStringLiteral("not found");
}

// A failing QVERIFY2 returns from this helper, not from the test that called it, so the callers
// use it as their last step.
void checkTooltip(const QString& tooltip, const QString& technical) {
    QVERIFY2(tooltip.contains(technical, Qt::CaseInsensitive), qPrintable(tooltip));
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(erp::test::FakeResponse)

class TestFailureSentences : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initializeApplication(); }

    void pageStrip_data() { addFaultRows(); }
    void pageStrip();
    void signIn_data() { addFaultRows(); }
    void signIn();
    void writeDialog_data() { addFaultRows(); }
    void writeDialog();

    void networkReturnReloadsOnce_data();
    void networkReturnReloadsOnce();
    void networkReturnResendsNoWrite();
};

void TestFailureSentences::pageStrip() {
    QFETCH(Fault, fault);
    QFETCH(QString, technical);
    // Declared before the page, so the page is destroyed while its service is still alive.
    FaultyBackend backend(fault);
    ThingsPage page(*backend.service);
    page.resize(1000, 700);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.loadError().has_value(), 10000);
    QCOMPARE(page.banner()->errorLabel()->text(), sentence(fault, backend.host, false));
    QVERIFY(page.banner()->errorBox()->isVisible());
    checkTooltip(page.banner()->errorLabel()->toolTip(), technical);
}

void TestFailureSentences::signIn() {
    QFETCH(Fault, fault);
    QFETCH(QString, technical);
    FaultyBackend backend(fault);
    LoginScreen screen(*backend.service, [] {});
    screen.resize(900, 700);
    screen.show();
    findNamed<QLineEdit>(&screen, "loginField")->setText(QStringLiteral("admin"));
    findNamed<QLineEdit>(&screen, "passwordField")->setText(QStringLiteral("pw"));
    QTest::mouseClick(findNamed<QPushButton>(&screen, "signInButton"), Qt::LeftButton);
    QLabel* error = findNamed<QLabel>(&screen, "signInError");
    // The label's text turning non-empty is the signal that the attempt has failed.
    QTRY_VERIFY_WITH_TIMEOUT(!error->text().isEmpty(), 10000);
    // Signing in changes no data: a dropped sign-in is told as a read's.
    QCOMPARE(error->text(),
             QStringLiteral("Connection error: ") + sentence(fault, backend.host, false));
    checkTooltip(error->toolTip(), technical);
}

void TestFailureSentences::writeDialog() {
    QFETCH(Fault, fault);
    FaultyBackend backend(fault);
    ThingsPage page(*backend.service);
    page.resize(1000, 700);
    page.show();
    // The page's own load meets the same fault. Waiting for it to end first keeps that failure
    // apart from the write's, and shows that the form can still be opened on a page that failed to
    // load.
    QTRY_VERIFY_WITH_TIMEOUT(page.loadError().has_value(), 10000);
    QTest::mouseClick(findNamed<QPushButton>(&page, "addThing"), Qt::LeftButton);
    QTRY_VERIFY(ErpOverlayDialog::openDialog(&page) != nullptr);
    ErpOverlayDialog* dialog = ErpOverlayDialog::openDialog(&page);
    // The form has a single field, so the first line edit found is "Name".
    dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Globe"));
    QTest::mouseClick(dialog->primaryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ErpToast::current(&page) != nullptr, 10000);
    // Passing true makes the ClosedMidAnswer row expect the warning that the change may have been
    // carried out.
    QCOMPARE(ErpToast::current(&page)->text(),
             QStringLiteral("Error: ") + sentence(fault, backend.host, true));
    // The dialog stays open with what was typed.
    QCOMPARE(ErpOverlayDialog::openDialog(&page), dialog);
    QCOMPARE(dialog->findChild<QLineEdit*>()->text(), QStringLiteral("Globe"));
    dialog->dismiss();
    settle();
}

void TestFailureSentences::networkReturnReloadsOnce_data() {
    QTest::addColumn<FakeResponse>("failure");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("dropped connection")
        << FakeResponse::json(200, kThings).dropBeforeHeaders() << true;
    QTest::newRow("no answer in time") << FakeResponse::json(200, kThings).neverAnswer() << true;
    // The service answered: the network's return changes nothing.
    QTest::newRow("service error") << FakeResponse::json(500, R"({"message":"Broken"})") << false;
}

// The load fails, the network comes back: the page loads again by itself and the green strip
// says so; a second report of the network's return loads nothing more.
void TestFailureSentences::networkReturnReloadsOnce() {
    QFETCH(FakeResponse, failure);
    QFETCH(bool, reloads);
    ErpReachability network;
    ErpReachability::install(&network);
    // Declared after `network`, so it runs before that object is destroyed and no dangling pointer
    // stays installed, even when a check fails and returns early. The page and the backend,
    // declared later still, are gone by then.
    const auto uninstall = qScopeGuard([] { ErpReachability::install(nullptr); });
    ServiceFixture backend(kDeadline);
    // Fails until the network is back (the HTTP client may send a read twice on its own).
    auto back = std::make_shared<std::atomic_bool>(false);
    // The flag is read anew for each request, so one route serves both phases: `failure` before
    // the return, the one-row list after it.
    backend.fake.onRequest("GET", QStringLiteral("/school/things"),
                           [back, failure](const erp::test::FakeRequest&) {
                               return *back ? FakeResponse::json(200, kThings) : failure;
                           });
    ThingsPage page(*backend.service);
    page.resize(1000, 700);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.loadError().has_value(), 10000);
    // The load must be over before requests are counted, or a late one would be mistaken for a
    // reload.
    QVERIFY(!page.busy());
    const qsizetype failed = backend.requests("GET", QStringLiteral("/school/things")).size();

    *back = true;
    // The flag is set before the report, because the report may start the reload at once and that
    // request must already succeed.
    network.reportReturned();
    if (reloads) {
        QTRY_VERIFY(!page.loadError() && !page.busy());
        QCOMPARE(page.table()->rowCount(), 1);
        // flashMessage() is optional, so the expected text is wrapped to compare like with like.
        QCOMPARE(page.flashMessage(), std::optional(ErpReloadOnReturn::reloadedText()));
        QVERIFY(page.banner()->successBox()->isVisible());
    } else {
        // A reload that does not happen gives nothing to poll for, so some time is allowed to pass
        // before checking that the error still stands.
        settle(300);
        QVERIFY(page.loadError().has_value());
        QVERIFY(!page.flashMessage());
    }
    const qsizetype loads = backend.requests("GET", QStringLiteral("/school/things")).size();
    // Counted relative to `failed`, not to 1. If the client sent the failing read twice, `failed`
    // is 2: the dropped connection then expects 3 requests and the service error still 2.
    QCOMPARE(loads, reloads ? failed + 1 : failed);
    network.reportReturned();
    settle(300);
    QCOMPARE(backend.requests("GET", QStringLiteral("/school/things")).size(), loads);
}

// A write that met the dropped connection is never sent again when the network returns.
void TestFailureSentences::networkReturnResendsNoWrite() {
    ErpReachability network;
    ErpReachability::install(&network);
    const auto uninstall = qScopeGuard([] { ErpReachability::install(nullptr); });
    ServiceFixture backend(kDeadline);
    // The load succeeds here, so the write is the sole failure when the network returns.
    backend.fake.on("GET", QStringLiteral("/school/things"), FakeResponse::json(200, kThings));
    backend.fake.on("POST", QStringLiteral("/school/things"),
                    FakeResponse::json(200, R"({"message":"Saved"})").dropBeforeHeaders());
    ThingsPage page(*backend.service);
    page.resize(1000, 700);
    page.show();
    QTRY_VERIFY(!page.busy());
    QTest::mouseClick(findNamed<QPushButton>(&page, "addThing"), Qt::LeftButton);
    QTRY_VERIFY(ErpOverlayDialog::openDialog(&page) != nullptr);
    ErpOverlayDialog* dialog = ErpOverlayDialog::openDialog(&page);
    dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Globe"));
    QTest::mouseClick(dialog->primaryButton(), Qt::LeftButton);
    // The message shows that the write has already failed, so the report that follows cannot
    // overlap with it.
    QTRY_VERIFY(ErpToast::current(&page) != nullptr);

    network.reportReturned();
    settle(300);
    // Exactly one request means that neither the client on its own nor the network's return sent
    // the write again.
    QCOMPARE(backend.requests("POST", QStringLiteral("/school/things")).size(), 1);
    // The page had loaded without error, so the return gives it no reason to load again either.
    QCOMPARE(backend.requests("GET", QStringLiteral("/school/things")).size(), 1);
    dialog->dismiss();
    settle();
}

// Supplies main(). The moc output is included below because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_MAIN(TestFailureSentences)
#include "test_failure_sentences.moc"

/*
 * Starts the root window against a local fake service and checks which screen it settles on. Each
 * test builds its own fixture, optionally stores a session and a canned answer for GET /auth/user,
 * then creates the app and runs the event loop until bootstrapping ends. The answer's delay keeps
 * the check open long enough to look at the loading screen or destroy the app.
 */
#include "await_task.h"
#include "fake_service.h"
#include "kit/widgets/erp_spinner.h"
#include "loading_screen.h"
#include "main.h"
#include "memory_token_store.h"
#include "services/api_service.h"
#include "test_env.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace erp;
using erp::test::FakeResponse;
using erp::test::MemoryTokenStore;
using namespace std::chrono_literals;

namespace {

struct RootFixture {
    test::FakeService fake;
    QTemporaryDir folder;
    // Shared with the service, so a token that storeSession() sets here is in the same store the
    // service was given.
    std::shared_ptr<MemoryTokenStore> tokens = std::make_shared<MemoryTokenStore>();

    std::unique_ptr<ErpApiService> service() {
        ErpApiService::Config config;
        config.baseAddress = fake.baseAddress();
        config.extraCaCertificates = test::FakeService::caCertificates();
        config.tokenStore = tokens;
        config.sessionFolder = folder.path();
        // Well above the longest delayed answer, 400 ms, and below the 5 s that QTRY_VERIFY waits
        // by default.
        config.timeout = 3s;
        return std::make_unique<ErpApiService>(std::move(config));
    }

    void storeSession() {
        QFile file(folder.filePath("session.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope at the end of this function, so
        // the tests call this before creating the app.
        file.write(R"({"user":{"id":1,"name":"Meera Iyer"},"school":{"id":1,"name":"DPS"}})");
        tokens->stored = QStringLiteral("tok");
    }
};

bool showsLoading(const CampuslineApp& app) {
    return qobject_cast<LoadingScreen*>(app.home()) != nullptr;
}

} // namespace

class TstRoot : public QObject {
    Q_OBJECT

private slots:
    void loadingScreenNamesTheHost() {
        RootFixture f;
        f.storeSession();
        f.fake.on("GET", "/auth/user", FakeResponse::json(200, "{}").withDelay(400ms));
        CampuslineApp app(f.service());
        app.resize(1366, 820);
        app.show();
        QVERIFY(showsLoading(app));
        auto* text = app.findChild<QLabel*>("loadingText");
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Connecting to 127.0.0.1:%1...").arg(f.fake.port()));
        // The text follows the first frame; the spinner stands where it stays.
        auto* spinner = app.findChild<ErpSpinner*>();
        QVERIFY(spinner);
        // Applies pending layout work without running the event loop, so the position is measured
        // while the text is still hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(!text->isVisible());
        const int spinnerAt = spinner->mapTo(&app, QPoint(0, 0)).y();
        QTRY_VERIFY(text->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Both positions are in window coordinates: a spinner at y 400 may end between 398 and
        // 402.
        QVERIFY(qAbs(spinner->mapTo(&app, QPoint(0, 0)).y() - spinnerAt) <= 2);
        QVERIFY(!text->geometry().intersects(spinner->geometry()));
        QVERIFY(app.bootstrapping());
        test::saveScreenshot(&app, "loading-screen");
        QTRY_VERIFY(!app.bootstrapping());
    }

    void noSessionFileGoesToSignInWithoutRequest() {
        RootFixture f;
        CampuslineApp app(f.service());
        QTRY_VERIFY(!app.bootstrapping());
        QVERIFY(!app.signedIn());
        QCOMPARE(app.home()->objectName(), u"loginScreen");
        QCOMPARE(f.fake.requestCount(), 0);
    }

    void storedSessionShowsShellAfterTheCheck() {
        RootFixture f;
        f.storeSession();
        f.fake.on(
            "GET", "/auth/user",
            FakeResponse::json(200, R"({"data":{"user":{"name":"Meera Iyer"}}})").withDelay(300ms));
        CampuslineApp app(f.service());
        // Half of the 300 ms delay, so the answer is still outstanding when the loading screen is
        // checked.
        QTest::qWait(150);
        QVERIFY(app.bootstrapping());
        QVERIFY(showsLoading(app));
        QTRY_VERIFY(!app.bootstrapping());
        QVERIFY(app.signedIn());
        QCOMPARE(app.home()->objectName(), u"shellScreen");
    }

    void rejectedSessionGoesToSignIn() {
        RootFixture f;
        f.storeSession();
        f.fake.on("GET", "/auth/user",
                  FakeResponse::json(401, R"({"message":"Unauthenticated."})"));
        CampuslineApp app(f.service());
        QTRY_VERIFY(!app.bootstrapping());
        QVERIFY(!app.signedIn());
        QVERIFY(!QFile::exists(f.folder.filePath("session.json")));
    }

    void rootClosedBeforeTheAnswerDropsIt() {
        RootFixture f;
        f.storeSession();
        f.fake.on("GET", "/auth/user", FakeResponse::json(200, "{}").withDelay(300ms));
        {
            auto app = std::make_unique<CampuslineApp>(f.service());
            // The request must have reached the fake service before the app is destroyed, or no
            // answer would be pending. It falls due after 300 ms, inside the 500 ms wait below.
            QVERIFY(f.fake.waitForRequests(1));
        }
        // The continuation of the check must not touch the destroyed root.
        QTest::qWait(500);
    }
};

// Supplies main() with the application object that widgets need.
QTEST_MAIN(TstRoot)
#include "tst_root.moc"

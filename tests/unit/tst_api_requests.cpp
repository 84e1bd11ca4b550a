/*
 * Checks how ErpApiService turns calls into HTTPS requests and how it reports what goes wrong on
 * the way. A typical test scripts an answer on a local fake service, runs one service call to its
 * end with await(), and then compares the request that arrived, or the exception thrown. Some
 * tests script nothing: they look at addresses derived from the configuration, or at calls that
 * must fail before anything is sent. Each test builds its own service, so no session or script
 * carries over between tests or data rows. Within a test, an answer must be scripted before the
 * call that needs it.
 */
#include "campusline_settings.h"
#include "service_fixture.h"
#include "test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

using namespace erp;
using erp::test::FakeResponse;
using erp::test::FakeService;
using namespace std::chrono_literals;

namespace {

// Starts `count` reads at once and gives how many of them timed out.
QCoro::Task<int> timeOutTogether(ErpApiService& service, int count) {
    std::vector<QCoro::Task<JsonValue>> running;
    // A QCoro task starts running when it is created, so after this loop all the requests are
    // under way together. Awaiting each one as it is made would time them out one after another
    // instead.
    for (int i = 0; i < count; ++i)
        running.push_back(service.fetchLibrary());
    int timeouts = 0;
    // The loop goes on after a time-out, so the result covers all the tasks. An exception other
    // than TimeoutError leaves the loop and reaches the caller.
    for (QCoro::Task<JsonValue>& task : running) {
        try {
            co_await std::move(task);
        } catch (const TimeoutError&) {
            ++timeouts;
        }
    }
    co_return timeouts;
}

} // namespace

// Qt Test runs the private slots as tests and calls a test once for each row its _data partner
// adds. Columns are fetched by name and type, so a changed addColumn() line needs the same change
// in the matching QFETCH.
class TstApiRequests : public QObject {
    Q_OBJECT

private slots:
    void headersFollowTheToken_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QByteArray>("authorization");
        // The first two rows differ only in null against empty: with QString() no sign-in is
        // tried, while with QString("") the server hands out an empty token. Both must end without
        // an authorization header.
        QTest::newRow("no token") << QString() << QByteArray();
        QTest::newRow("empty token") << QString("") << QByteArray();
        QTest::newRow("token") << QString("tok-123") << QByteArray("Bearer tok-123");
    }
    void headersFollowTheToken() {
        QFETCH(QString, token);
        QFETCH(QByteArray, authorization);
        ServiceFixture f;
        if (!token.isNull()) {
            f.fake.on("POST", "/auth/login",
                      FakeResponse::json(200, "{\"data\":{\"token\":\"" + token.toUtf8() + "\"}}"));
            if (token.isEmpty()) {
                // An empty token makes the sign-in fail, and the notices request that follows must
                // go out as if nobody had signed in.
                QVERIFY_THROWS_EXCEPTION(ApiException, await(f.service->login("a", "b", false)));
            } else {
                await(f.service->login("a", "b", false));
            }
        }
        f.fake.on("GET", "/school/notices", FakeResponse::json(200, R"({"data":[]})"));
        await(f.service->fetchNotices());
        const auto request = f.fake.lastRequest();
        QCOMPARE(request.header("accept"), QByteArray("application/json"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        // Presence is checked apart from the value, because a null and an empty QByteArray compare
        // equal and the next line alone could not tell a missing header from an empty one.
        QCOMPARE(request.hasHeader("authorization"), !authorization.isEmpty());
        QCOMPARE(request.header("authorization"), authorization);
        QCOMPARE(request.body, QByteArray());
    }

    void hostAndWebSiteFollowTheBaseAddress_data() {
        QTest::addColumn<QString>("baseAddress");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("website");
        QTest::newRow("name") << "https://erp.example-school.in/api/v1"
                              << "erp.example-school.in"
                              << "https://erp.example-school.in";
        QTest::newRow("address and port") << "https://127.0.0.1:8443/api/v1"
                                          << "127.0.0.1:8443"
                                          << "https://127.0.0.1:8443";
        QTest::newRow("ipv6 and port") << "https://[::1]:8443/api/v1"
                                       << "[::1]:8443"
                                       << "https://[::1]:8443";
        QTest::newRow("ipv6") << "https://[2001:db8::5]/api/v1"
                              << "[2001:db8::5]"
                              << "https://[2001:db8::5]";
    }
    void hostAndWebSiteFollowTheBaseAddress() {
        QFETCH(QString, baseAddress);
        QFETCH(QString, host);
        QFETCH(QString, website);
        ErpApiService::Config config;
        config.baseAddress = baseAddress;
        config.tokenStore = std::make_shared<MemoryTokenStore>();
        const ErpApiService service(config);
        QCOMPARE(service.hostName(), host);
        QCOMPARE(service.websiteAddress(), website);
        // Strict parsing refuses text that tolerant parsing would repair, so this shows that a
        // page path can be appended to the web site address as it stands. The path check fails if
        // a part of /api/v1 is left over or a slash is doubled.
        const QUrl site(service.websiteAddress() + "/forgot-password", QUrl::StrictMode);
        QVERIFY2(site.isValid(), qPrintable(site.errorString()));
        QCOMPARE(site.path(), u"/forgot-password");
    }

    // The call takes class, date and section, but the query has date, class_name and section, and
    // an empty section is left out altogether. A space becomes a plus sign, so a real plus must
    // become %2B: sent bare, "x+y" would be read as "x y".
    void queryIsEncodedInOrder_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("plain") << "V"
                               << "A" << QByteArray("date=2026-12-31&class_name=V&section=A");
        QTest::newRow("no section") << "V"
                                    << "" << QByteArray("date=2026-12-31&class_name=V");
        QTest::newRow("space as plus")
            << "Class V"
            << "Rose Garden"
            << QByteArray("date=2026-12-31&class_name=Class+V&section=Rose+Garden");
        QTest::newRow("reserved characters")
            << "A&B=C"
            << "x+y" << QByteArray("date=2026-12-31&class_name=A%26B%3DC&section=x%2By");
        // Text is sent as its UTF-8 bytes, one escape per byte: the five code points of this word
        // take three bytes each, which gives 15 escapes.
        QTest::newRow("utf-8")
            << QString::fromUtf8("कक्षा") << ""
            << QByteArray(
                   "date=2026-12-31&class_name=%E0%A4%95%E0%A4%95%E0%A5%8D%E0%A4%B7%E0%A4%BE");
    }
    void queryIsEncodedInOrder() {
        QFETCH(QString, className);
        QFETCH(QString, section);
        QFETCH(QByteArray, query);
        ServiceFixture f;
        f.fake.on("GET", "/school/attendance/register", FakeResponse::json(200, "{}"));
        await(f.service->fetchAttendanceRegister(className, "2026-12-31", section));
        QCOMPARE(f.fake.lastRequest().query, query);
    }

    // The arguments are fee head, payment mode, remarks, student id and amount, while the body has
    // a key order of its own, so its text is compared whole instead of being parsed. The amount
    // goes out as a real number, so the integer 1500 is written as 1500.0, and empty remarks leave
    // their key out.
    void bodyKeepsKeyOrderAndNumberKinds() {
        ServiceFixture f;
        f.fake.on("POST", "/school/fees/collect", FakeResponse::json(200, R"({"message":"ok"})"));
        await(f.service->collectFee("Tuition", "cash", "", 12, 1500));
        auto request = f.fake.lastRequest();
        QCOMPARE(request.body, QByteArray(R"({"student_id":12,"fee_head_name":"Tuition",)"
                                          R"("amount_paid":1500.0,"payment_mode":"cash"})"));
        // A request with a body names its charset, unlike the GET in headersFollowTheToken(),
        // which has the bare type.
        QCOMPARE(request.header("content-type"), QByteArray("application/json; charset=utf-8"));

        await(
            f.service->collectFee(QString::fromUtf8("Bus ₹"), "upi", "Paid by father", 7, 2500.5));
        QCOMPARE(
            f.fake.lastRequest().body,
            QByteArray(
                "{\"student_id\":7,\"fee_head_name\":\"Bus \xE2\x82\xB9\",\"amount_paid\":2500.5,"
                "\"payment_mode\":\"upi\",\"remarks\":\"Paid by father\"}"));
    }

    void wholeRealAndIntegerInPageBodies() {
        ServiceFixture f;
        f.fake.on("POST", "/school/fees/heads", FakeResponse::json(200, R"({"message":"ok"})"));
        // The C++ type assigned settles how a number is written: the double 1500.0 keeps its
        // decimal point, the int 1500 gets none. Keys stay in the order of assignment; sorted,
        // "amount" would come before "name".
        JsonBody body;
        body["name"] = "Tuition";
        body["amount"] = 1500.0;
        body["capacity"] = 1500;
        await(f.service->createFeeHead(body));
        QCOMPARE(f.fake.lastRequest().body,
                 QByteArray(R"({"name":"Tuition","amount":1500.0,"capacity":1500})"));
    }

    // A name must not change which address is called. Left unescaped, "../../auth/logout" would
    // climb from /api/v1/school/backup/ to /api/v1/auth/logout, and a "?" or "#" would cut the
    // path short. A percent sign becomes %25, so that it is not taken for the start of an escape.
    void dataSegmentsStayOneSegment_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("plain") << "backup-2026-12-31.zip"
                               << QByteArray("/api/v1/school/backup/backup-2026-12-31.zip");
        QTest::newRow("slash") << "a/b" << QByteArray("/api/v1/school/backup/a%2Fb");
        QTest::newRow("climb") << "../../auth/logout"
                               << QByteArray("/api/v1/school/backup/..%2F..%2Fauth%2Flogout");
        QTest::newRow("query") << "a?b" << QByteArray("/api/v1/school/backup/a%3Fb");
        QTest::newRow("fragment") << "a#b" << QByteArray("/api/v1/school/backup/a%23b");
        QTest::newRow("percent") << "100%" << QByteArray("/api/v1/school/backup/100%25");
        QTest::newRow("space") << "my file" << QByteArray("/api/v1/school/backup/my%20file");
    }
    void dataSegmentsStayOneSegment() {
        QFETCH(QString, name);
        QFETCH(QByteArray, target);
        ServiceFixture f;
        f.fake.onRequest("DELETE", "/school/backup/" + name,
                         [](const auto&) { return FakeResponse::json(200, "{}"); });
        try {
            await(f.service->deleteBackup(name));
        } catch (const ApiException&) {
            // Unscripted targets answer 404; the target that arrived is what counts.
        }
        QCOMPARE(f.fake.requestCount(), 1);
        QCOMPARE(f.fake.lastRequest().target, target);
        QCOMPARE(f.fake.lastRequest().method, QByteArray("DELETE"));
    }

    // The type stands in the middle of the path, so an unescaped "?" would turn the id and
    // "/restore" behind it into a query. No answer is scripted here, so the exception is dropped
    // and only the recorded target is compared.
    void recycleBinTypeIsOneSegment() {
        ServiceFixture f;
        try {
            await(f.service->restoreRecycleBinItem("../staff?x=1", 5));
        } catch (const ApiException&) {
        }
        QCOMPARE(f.fake.lastRequest().target,
                 QByteArray("/api/v1/school/recycle-bin/..%2Fstaff%3Fx%3D1/5/restore"));
    }

    // Escaping cannot help these names: an empty one leaves no segment at all, and "." and ".."
    // are steps within a path, so /school/backup/.. means /school/. They must be refused with
    // RequestError before a request is made.
    void segmentsThatCannotStandAloneAreRefusedUnsent_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
    }
    void segmentsThatCannotStandAloneAreRefusedUnsent() {
        QFETCH(QString, name);
        ServiceFixture f;
        QVERIFY_THROWS_EXCEPTION(RequestError, await(f.service->deleteBackup(name)));
        QVERIFY_THROWS_EXCEPTION(RequestError,
                                 await(f.service->forceDeleteRecycleBinItem(name, 3)));
        QVERIFY_THROWS_EXCEPTION(RequestError, await(f.service->restoreRecycleBinItem(name, 3)));
        // Checked after the three calls, so it covers them all: a single request from any of them
        // fails the test.
        QCOMPARE(f.fake.requestCount(), 0);
    }

    void deadlineEndsSilentAndTricklingAnswers_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("never answers") << 0;
        QTest::newRow("trickles bytes") << 1;
    }
    void deadlineEndsSilentAndTricklingAnswers() {
        QFETCH(int, mode);
        ServiceFixture f(700ms);
        // In the trickling row bytes keep arriving, so a limit on silence alone would not end the
        // call. The body is 4,000 spaces and then {}, which is valid JSON, so its content gives no
        // reason to fail.
        const FakeResponse slow =
            mode == 0 ? FakeResponse::json(200, "{}").neverAnswer()
                      : FakeResponse::json(200, QByteArray(4000, ' ') + "{}").trickle(50ms);
        f.fake.on("GET", "/school/library", slow);
        QElapsedTimer clock;
        clock.start();
        QVERIFY_THROWS_EXCEPTION(TimeoutError, await(f.service->fetchLibrary()));
        // The bound lies 50 ms under the 700 ms deadline to leave room for timer inaccuracy. It
        // catches a call that gives up early.
        QVERIFY(clock.elapsed() >= 650);

        // The same service goes on working after a time-out.
        f.fake.on("GET", "/school/library", FakeResponse::json(200, R"({"data":{"books":[]}})"));
        // The caller gets what is inside "data", not the wrapper around it.
        QCOMPARE(QByteArray::fromStdString(await(f.service->fetchLibrary()).toJsonText()),
                 QByteArray(R"({"books":[]})"));
    }

    // A time-out gives later requests a fresh network manager; the one that owned the stuck
    // replies goes once they are gone, however many time out together.
    void timedOutManagersAreFreed_data() {
        QTest::addColumn<int>("together");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    void timedOutManagersAreFreed() {
        QFETCH(int, together);
        ServiceFixture f(300ms);
        f.fake.on("GET", "/school/library", FakeResponse::json(200, "{}").neverAnswer());
        QCOMPARE(await(timeOutTogether(*f.service, together)), together);
        // QTRY_COMPARE keeps the event loop running while it polls, so objects that are deleted
        // later get their turn. The count must reach 0, not 1, so at this point the service has no
        // replacement manager among its children either.
        QTRY_COMPARE(f.service->findChildren<QNetworkAccessManager*>().size(), 0);

        f.fake.on("GET", "/school/library", FakeResponse::json(200, R"({"data":{"books":[]}})"));
        QCOMPARE(QByteArray::fromStdString(await(f.service->fetchLibrary()).toJsonText()),
                 QByteArray(R"({"books":[]})"));
    }

    void refusedPortIsATransportError() {
        // With no port named, the system picks a free one, and once the probe is closed a
        // connection to it is refused. The number has to be read before close(), because
        // serverPort() gives 0 when the server is not listening.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        ErpApiService::Config config;
        config.baseAddress = QStringLiteral("https://127.0.0.1:%1/api/v1").arg(port);
        config.tokenStore = std::make_shared<MemoryTokenStore>();
        ErpApiService service(config);
        try {
            await(service.fetchStaff());
            QFAIL("a refused connection succeeded");
        } catch (const TransportError& error) {
            QCOMPARE(error.cause(), TransportError::Cause::Unreachable);
            // The host name includes the port here, so the error text must show both.
            QVERIFY(error.text().contains(service.hostName()));
            QVERIFY(isConnectivityFailure(error));
        }
    }

    void untrustedCertificateSendsNothing() {
        // The service is given the fake CA, but this server shows a self-signed certificate, which
        // that CA has not signed. The TLS handshake fails before any HTTP is sent, hence the
        // request count of 0 at the end.
        FakeService untrusted(FakeService::Certificate::SelfSigned);
        ErpApiService::Config config;
        config.baseAddress = untrusted.baseAddress();
        config.extraCaCertificates = FakeService::caCertificates();
        config.tokenStore = std::make_shared<MemoryTokenStore>();
        ErpApiService service(config);
        try {
            await(service.fetchStaff());
            QFAIL("an untrusted service answered");
        } catch (const TransportError& error) {
            QCOMPARE(error.cause(), TransportError::Cause::Untrusted);
            // A certificate stays wrong when the network comes back.
            QVERIFY(!isConnectivityFailure(error));
        }
        QCOMPARE(untrusted.requestCount(), 0);
    }

    // A build for the demo service trusts the demo CA of the user running the program,
    // looked up when it runs.
    void defaultConfigTrustsTheRunningUsersDemoCa_data() {
        QTest::addColumn<bool>("dataHomeSet");
        QTest::addColumn<QString>("caFolder"); // under the temporary home; empty: no CA file
        QTest::newRow("XDG_DATA_HOME") << true << "data/campusline-devservice";
        QTest::newRow("home") << false << ".local/share/campusline-devservice";
        QTest::newRow("no demo CA") << true << QString();
        QTest::newRow("CA beside, not in the data home")
            << true << ".local/share/campusline-devservice";
    }
    void defaultConfigTrustsTheRunningUsersDemoCa() {
        if (!CAMPUSLINE_TRUSTS_DEMO_CA)
            QSKIP("this build trusts no demo CA");
        QFETCH(bool, dataHomeSet);
        QFETCH(QString, caFolder);
        QTemporaryDir home;
        test::ScopedEnv homeEnv("HOME", home.path());
        test::ScopedEnv dataHomeEnv("XDG_DATA_HOME",
                                    dataHomeSet ? home.filePath("data") : QString());
        if (!caFolder.isEmpty()) {
            QVERIFY(QDir(home.path()).mkpath(caFolder));
            QVERIFY(QFile::copy(FakeService::caFilePath(), home.filePath(caFolder + "/ca.pem")));
        }
        // A CA file counts only in the data home in force: "data" when XDG_DATA_HOME is set,
        // ".local/share" when it is not. So the file under .local/share is trusted in the "home"
        // row and ignored in the last row.
        const bool trusted = !caFolder.isEmpty() && (caFolder.startsWith("data") || !dataHomeSet);
        // The file is read at the first request, not before.
        FakeService fake;
        fake.on("GET", "/school/staff", FakeResponse::json(200, R"({"data":[]})"));
        ErpApiService::Config config = ErpApiService::defaultConfig();
        // The configuration carries no certificates itself, so a request that succeeds below owes
        // its trust to the file in the temporary home.
        QVERIFY(config.extraCaCertificates.isEmpty());
        config.baseAddress = fake.baseAddress();
        config.tokenStore = std::make_shared<MemoryTokenStore>();
        ErpApiService service(config);
        if (trusted) {
            QVERIFY(await(service.fetchStaff()).isArray());
            QCOMPARE(fake.requestCount(), 1);
        } else {
            QVERIFY_THROWS_EXCEPTION(TransportError, await(service.fetchStaff()));
            QCOMPARE(fake.requestCount(), 0);
        }
    }

    // After a dropped connection nobody can tell whether the server did the work, and sending the
    // same POST again could collect a fee twice. The service must report TransportError and leave
    // a second try to its caller.
    void writesAreNeverResentAfterADroppedConnection_data() {
        QTest::addColumn<bool>("afterDelay");
        QTest::newRow("dropped at once") << false;
        QTest::newRow("dropped after the server worked") << true;
    }
    void writesAreNeverResentAfterADroppedConnection() {
        QFETCH(bool, afterDelay);
        ServiceFixture f;
        FakeResponse dropped =
            FakeResponse::json(200, R"({"message":"Collected"})").dropBeforeHeaders();
        if (afterDelay)
            dropped = dropped.withDelay(200ms);
        f.fake.on("POST", "/school/fees/collect", dropped);
        QVERIFY_THROWS_EXCEPTION(TransportError,
                                 await(f.service->collectFee("Tuition", "cash", "", 3, 1500)));
        // A resend could still come after the exception, so it gets 300 ms to arrive before the
        // requests are counted.
        QTest::qWait(300);
        QCOMPARE(f.fake.requestCount(), 1);

        f.fake.on("POST", "/school/fees/collect",
                  FakeResponse::json(200, R"({"message":"Collected"})"));
        // A new call by the caller is sent as usual. This answer has no "data", so it comes back
        // whole and its message can be read.
        const JsonValue answer = await(f.service->collectFee("Tuition", "cash", "", 3, 1500));
        QCOMPARE(answer["message"].textForm(), u"Collected");
        QCOMPARE(
            f.fake.lastRequest().body,
            QByteArray(
                R"({"student_id":3,"fee_head_name":"Tuition","amount_paid":1500.0,"payment_mode":"cash"})"));
    }

    // Status 200 has already been sent when the connection breaks, so the status alone would look
    // like success. The cut body must be reported as a dropped connection, not as malformed JSON,
    // so that it counts as a connectivity failure.
    void connectionDroppedMidBodyIsATransportError() {
        ServiceFixture f;
        f.fake.on("GET", "/school/staff",
                  FakeResponse::json(200, R"({"data":[{"id":1,"name":"Asha"}]})").dropMidBody());
        try {
            await(f.service->fetchStaff());
            QFAIL("a dropped answer succeeded");
        } catch (const TransportError& error) {
            QCOMPARE(error.cause(), TransportError::Cause::Dropped);
            QVERIFY(isConnectivityFailure(error));
        }
    }
};

// The tests need an event loop for the network but no GUI. The .moc file is included below because
// a Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstApiRequests)
#include "tst_api_requests.moc"

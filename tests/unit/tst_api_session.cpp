/*
 * Checks the life of a sign-in session: login() starts it, restoreSession() picks it up again and
 * logout() ends it. A remembered session is kept in two places, a JSON file with the user and
 * school and a token store with the token, and the tests check that the two stay in step. The
 * fixture's store can be filled and read directly, so a test can set up what an earlier run would
 * have left and look at what remains. Two tests bring stores of their own: a slow one to make
 * sign-ins overlap, and the real keychain.
 */
#include "service_fixture.h"
#include "slow_token_store.h"
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTcpServer>
#include <QTest>

using namespace erp;
using erp::test::FakeResponse;
using namespace std::chrono_literals;

namespace {

// The names here start with "Stored" and those in the server's answer with "Fresh", so the name
// held after a restore tells which of the two sources was used.
const QByteArray kFileUser = R"({"id":5,"name":"Stored Admin","email":"s@dps.in","phone":null,)"
                             R"("user_type":"school_admin","school_id":2})";
const QByteArray kFileSchool = R"({"id":2,"name":"Stored School","slug":"stored","code":null,)"
                               R"("logo_url":null,"address":null,"phone":null,"email":null})";

// A missing file gives the same empty result as an empty one, so tests that care about absence ask
// QFile::exists() instead.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    // The file is closed, and so flushed, when this object goes at the end of the function, before
    // a service reads it. A failed QVERIFY returns from this helper only; the calling test is
    // marked as failed but runs on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each test has its own fixture, with its own session folder and store, so sessions do not leak
// from one data row to the next.
class TstApiSession : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the saved file, the stored token and the server's answer, then what must come
    // of them. Without a readable file and a token the server is not asked. A usable answer
    // rewrites the file, 401 deletes it, and the other answers leave it as it was.
    void restore_data() {
        QTest::addColumn<QByteArray>("file");     // null: no file
        QTest::addColumn<QString>("storedToken"); // null: nothing in protected storage
        QTest::addColumn<int>("checkStatus");     // 0: the server cannot be reached
        QTest::addColumn<QByteArray>("checkBody");
        QTest::addColumn<bool>("resumed");
        QTest::addColumn<QString>("fileAfter"); // unchanged | deleted | rewritten | none
        QTest::addColumn<QString>("userName");  // the user held afterwards, if resumed

        const QByteArray full = "{\"user\":" + kFileUser + ",\"school\":" + kFileSchool + "}";
        const QByteArray noUser = "{\"user\":null,\"school\":" + kFileSchool + "}";
        const QByteArray fresh =
            R"({"data":{"user":{"id":5,"name":"Fresh Admin"},"school":{"id":2,"name":"Fresh School"}}})";

        // A token in the store is not enough: without a session file nothing is resumed and the
        // server is not asked.
        QTest::newRow("no file") << QByteArray() << "tok" << 200 << fresh << false << "none"
                                 << "";
        QTest::newRow("not json") << QByteArray("{oops") << "tok" << 200 << fresh << false
                                  << "unchanged"
                                  << "";
        QTest::newRow("not an object")
            << QByteArray("[1]") << "tok" << 200 << fresh << false << "unchanged"
            << "";
        QTest::newRow("empty plain token")
            << QByteArray(R"({"token":""})") << QString() << 200 << fresh << false << "unchanged"
            << "";
        QTest::newRow("no token anywhere")
            << full << QString() << 200 << fresh << false << "unchanged"
            << "";
        QTest::newRow("checked") << full << "tok" << 200 << fresh << true << "rewritten"
                                 << "Fresh Admin";
        // Here the token is in the file and the store is empty. The session must resume, and the
        // rewrite must move the token into the store and leave it out of the file.
        QTest::newRow("older plain form migrates")
            << QByteArray("{\"token\":\"tok\",\"user\":" + kFileUser + "}") << QString() << 200
            << fresh << true << "rewritten"
            << "Fresh Admin";
        // Of the answers tried here, only 401 ends the saved session, because with it the server
        // refuses the token itself. The file, the stored token and the session held in memory must
        // all go.
        QTest::newRow("401 clears")
            << full << "tok" << 401 << QByteArray(R"({"message":"Unauthenticated."})") << false
            << "deleted"
            << "";
        // A server error says nothing about the token, so the session resumes with the user from
        // the file. With no user in the file, as in the next row, it does not resume, but the file
        // stays for a later try.
        QTest::newRow("500 with stored user")
            << full << "tok" << 500 << QByteArray("{}") << true << "unchanged"
            << "Stored Admin";
        QTest::newRow("500 without stored user")
            << noUser << "tok" << 500 << QByteArray("{}") << false << "unchanged"
            << "";
        QTest::newRow("html 502 with stored user")
            << full << "tok" << 502 << QByteArray("<html>") << true << "unchanged"
            << "Stored Admin";
        // Unlike an error status, no answer at all does not resume the session, even though the
        // file holds a user. The file stays as it was, so a later restore can still succeed.
        QTest::newRow("unreachable") << full << "tok" << 0 << QByteArray() << false << "unchanged"
                                     << "";
        QTest::newRow("no data, stored user")
            << full << "tok" << 200 << QByteArray("{}") << true << "unchanged"
            << "Stored Admin";
        QTest::newRow("no data, no stored user")
            << noUser << "tok" << 200 << QByteArray("{}") << false << "unchanged"
            << "";
        // A "user" of the wrong type is passed over and the stored user serves instead. When
        // "data" itself is a list, as in the next row, the session is not resumed although the
        // file has a user.
        QTest::newRow("user not an object")
            << full << "tok" << 200 << QByteArray(R"({"data":{"user":"x"}})") << true << "unchanged"
            << "Stored Admin";
        QTest::newRow("data a list")
            << full << "tok" << 200 << QByteArray(R"({"data":[]})") << false << "unchanged"
            << "";
    }
    void restore() {
        QFETCH(QByteArray, file);
        QFETCH(QString, storedToken);
        QFETCH(int, checkStatus);
        QFETCH(QByteArray, checkBody);
        QFETCH(bool, resumed);
        QFETCH(QString, fileAfter);
        QFETCH(QString, userName);

        ServiceFixture f;
        // Null and empty differ here: a null value means no file, or nothing in the store, while
        // an empty one would be put in place. Both must be set up before restoreSession() runs.
        if (!file.isNull())
            writeAll(f.sessionFile(), file);
        if (!storedToken.isNull())
            f.tokens->stored = storedToken;
        std::unique_ptr<test::FakeService> unreachable;
        if (checkStatus == 0) {
            // Point the service at a port where nothing listens.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            ErpApiService::Config config;
            config.baseAddress =
                QStringLiteral("https://127.0.0.1:%1/api/v1").arg(probe.serverPort());
            // The probe may only close once its port is in the address, because serverPort() gives
            // 0 afterwards.
            probe.close();
            config.tokenStore = f.tokens;
            config.sessionFolder = f.folder.path();
            // The new service shares the fixture's store and session folder, so the checks on the
            // file and token below work for this row too. The fake service gets no request in this
            // case, so its count is not looked at.
            f.service = std::make_unique<ErpApiService>(config);
        } else {
            // A body that starts with "<" is sent as HTML, so the 502 row looks like an error page
            // from a gateway, not like an answer of the API.
            f.fake.on("GET", "/auth/user",
                      FakeResponse::raw(
                          checkStatus, checkBody.startsWith('<') ? "text/html" : "application/json",
                          checkBody));
        }

        QCOMPARE(await(f.service->restoreSession()), resumed);

        // Only a readable file with a token leads to the check against the server.
        static const QSet<QByteArray> unchecked{"no file", "not json", "not an object",
                                                "empty plain token", "no token anywhere"};
        // Rows are matched by their name as text. A renamed row, or a new one that must send
        // nothing, needs the same change in the set above, or one request is expected of it.
        const bool checks = !unchecked.contains(QTest::currentDataTag());
        if (checkStatus != 0) {
            QCOMPARE(f.fake.requestCount(), checks ? 1 : 0);
            if (checks)
                QCOMPARE(f.fake.lastRequest().header("authorization"), QByteArray("Bearer tok"));
        }

        const QByteArray after = readAll(f.sessionFile());
        if (fileAfter == u"unchanged") {
            QCOMPARE(after, file);
        } else if (fileAfter == u"deleted" || fileAfter == u"none") {
            QVERIFY(!QFile::exists(f.sessionFile()));
            // "none" only says that no file was created; the stored token may remain. "deleted"
            // also means that the store and the session in memory are empty.
            if (fileAfter == u"deleted") {
                QVERIFY(!f.tokens->stored);
                QVERIFY(!f.service->token());
                QVERIFY(!f.service->user());
            }
        } else {
            // The rewritten file must hold the user from the server's answer and no token, whether
            // the token came from the store or from the file.
            const JsonValue written = *JsonValue::parse(after.toStdString());
            QVERIFY(!written.contains("token"));
            QCOMPARE(written["user"]["name"].textForm(), userName);
            QCOMPARE(f.tokens->stored, std::optional<QString>(u"tok"_qs));
        }
        if (resumed) {
            QCOMPARE(f.service->user()->name, userName);
            QCOMPARE(f.service->token(), std::optional<QString>(u"tok"_qs));
        }
    }

    // The server's answer replaces only what it contains. This one has a user but no school, so
    // the school from the file must survive the check.
    void checkedSessionKeepsStoredSchoolWhenAnswerHasNone() {
        ServiceFixture f;
        writeAll(f.sessionFile(), "{\"user\":" + kFileUser + ",\"school\":" + kFileSchool + "}");
        f.tokens->stored = u"tok"_qs;
        f.fake.on("GET", "/auth/user",
                  FakeResponse::json(200, R"({"data":{"user":{"name":"A"}}})"));
        QVERIFY(await(f.service->restoreSession()));
        QCOMPARE(f.service->school()->name, u"Stored School");
    }

    void loginSendsTrimmedLoginAndHostName() {
        ServiceFixture f;
        f.fake.on("POST", "/auth/login",
                  FakeResponse::json(200, R"({"data":{"token":"t1","user":{"name":"Asha"}}})"));
        await(f.service->login("  admin@dps.in \t", " pass word ", false));
        // Blanks and the tab around the login are cut off, while the password goes out as typed,
        // since its spaces may belong to it. The last raw string needs the delimiter x because its
        // text contains a closing bracket followed by a quote, which would end a plain one.
        QCOMPARE(f.fake.lastRequest().body,
                 QByteArray(R"({"login":"admin@dps.in","password":" pass word ",)"
                            R"x("device_name":"Windows Desktop App (FRONT-DESK-1)"})x"));
        QVERIFY(!f.fake.lastRequest().hasHeader("authorization"));
    }

    void loginAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("userType");
        QTest::addColumn<bool>("hasSchool");
        QTest::newRow("full")
            << QByteArray(
                   R"({"data":{"token":"t","user":{"name":"Asha","user_type":"accountant"},"school":{"name":"DPS"}}})")
            << QString() << "Asha"
            << "accountant" << true;
        // A token is all that a sign-in needs. Without a user object the session gets a default
        // user, named Administrator with the type school_admin; a null user, as in the next row,
        // counts as none.
        QTest::newRow("no user") << QByteArray(R"({"data":{"token":"t"}})") << QString()
                                 << "Administrator"
                                 << "school_admin" << false;
        QTest::newRow("numeric token")
            << QByteArray(R"({"data":{"token":99,"user":null}})") << QString() << "Administrator"
            << "school_admin" << false;
        // A school that is not an object is dropped without failing the sign-in.
        QTest::newRow("school not an object")
            << QByteArray(R"({"data":{"token":"t","school":"DPS"}})") << QString()
            << "Administrator"
            << "school_admin" << false;
        QTest::newRow("no token") << QByteArray(R"({"data":{"user":{}}})")
                                  << "No authentication token returned by server."
                                  << ""
                                  << "" << false;
        QTest::newRow("empty token") << QByteArray(R"({"data":{"token":""}})")
                                     << "No authentication token returned by server."
                                     << ""
                                     << "" << false;
        QTest::newRow("no data") << QByteArray(R"({"message":"ok"})")
                                 << "No authentication token returned by server."
                                 << ""
                                 << "" << false;
        // "type" is not a message but a marker for ResponseTypeError, checked in the test's second
        // catch. A list in place of the "data" object is a different failure from a missing token,
        // which gives an ApiException.
        QTest::newRow("data a list") << QByteArray(R"({"data":["t"]})") << "type"
                                     << ""
                                     << "" << false;
    }
    void loginAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        QFETCH(QString, userName);
        QFETCH(QString, userType);
        QFETCH(bool, hasSchool);
        ServiceFixture f;
        // A session held before: a failed sign-in leaves it, a new one replaces it whole.
        f.fake.on("POST", "/auth/login",
                  FakeResponse::json(200, R"({"data":{"token":"old","school":{"name":"Old"}}})"));
        // This first session has a school, so a school that lingers shows up: after the "no user"
        // answer school() must be empty, not "Old".
        await(f.service->login("a", "b", false));
        f.fake.on("POST", "/auth/login", FakeResponse::json(200, answer));
        try {
            await(f.service->login("a", "b", false));
            QVERIFY2(failure.isEmpty(), "sign-in succeeded");
            QCOMPARE(f.service->user()->name, userName);
            QCOMPARE(f.service->user()->userType, userType);
            QCOMPARE(f.service->school().has_value(), hasSchool);
        } catch (const ApiException& error) {
            QCOMPARE(error.message(), failure);
            // The server answered 200 and the fault lies in the content, so the error carries no
            // status code.
            QVERIFY(!error.statusCode());
            QCOMPARE(f.service->token(), std::optional<QString>(u"old"_qs));
        } catch (const ResponseTypeError&) {
            QCOMPARE(failure, u"type");
        }
    }

    void rememberWritesFileWithoutTokenAndProtectedEntry() {
        ServiceFixture f;
        f.fake.on(
            "POST", "/auth/login",
            FakeResponse::json(
                200,
                R"({"data":{"token":"secret-tok","user":{"id":1,"name":"Asha"},"school":{"id":2,"name":"DPS","slug":"dps"}}})"));
        await(f.service->login("a", "b", false));
        QVERIFY(!QFile::exists(f.sessionFile()));
        // Writes are counted because an unremembered sign-in must not even touch the store. An
        // empty store alone would not show that, as an entry could have been written and removed
        // again.
        QCOMPARE(f.tokens->writes, 0);

        await(f.service->login("a", "b", true));
        const QByteArray file = readAll(f.sessionFile());
        QVERIFY(!file.contains("secret-tok"));
        const JsonValue written = *JsonValue::parse(file.toStdString());
        // Exactly two members, user and school: anything else saved in the file, under whatever
        // name, fails here.
        QCOMPARE(written.members().size(), 2u);
        QCOMPARE(written["user"]["name"].textForm(), u"Asha");
        QCOMPARE(written["school"]["slug"].textForm(), u"dps");
        QCOMPARE(f.tokens->stored, std::optional<QString>(u"secret-tok"_qs));
    }

    // A's sign-in, remembered, is still storing its token when B signs in: the file never
    // pairs B with A's token, and a remembered B ends up whole in the file and the store.
    void overlappingSignIns_data() {
        QTest::addColumn<bool>("secondRemembers");
        QTest::addColumn<QString>("fileUser"); // empty: no file
        QTest::addColumn<QString>("storedToken");
        // The first sign-in was to be remembered, so its write ends and leaves tok-a in the store.
        // With no file beside it, that token resumes nothing, as the "no file" row of
        // restore_data() shows.
        QTest::newRow("second not remembered") << false << QString() << "tok-a";
        QTest::newRow("second remembered") << true << "Bea"
                                           << "tok-b";
    }
    void overlappingSignIns() {
        QFETCH(bool, secondRemembers);
        QFETCH(QString, fileUser);
        QFETCH(QString, storedToken);
        ServiceFixture f;
        auto store = std::make_shared<test::SlowTokenStore>();
        auto service = serviceFor(f.fake, store, f.folder.path());
        f.fake.onRequest("POST", "/auth/login", [](const test::FakeRequest& request) {
            // The answer depends on who signs in, not on the order of the requests. The match
            // relies on the body being written without blanks around the colon.
            const bool first = request.body.contains(R"("login":"a")");
            return FakeResponse::json(
                200, first ? R"({"data":{"token":"tok-a","user":{"name":"Ann"}}})"
                           : R"({"data":{"token":"tok-b","user":{"name":"Bea"}}})");
        });

        // The task starts at once and is kept in a variable, so that it can be awaited after the
        // second sign-in.
        auto first = service->login("a", "pw", true);
        // Waits until the first sign-in has its answer and is busy storing the token. Starting the
        // second one earlier would overlap the network requests instead of the write.
        QTRY_COMPARE(store->writesRunning, 1);
        await(service->login("b", "pw", secondRemembers));
        // The older sign-in is now run to its end. This is the moment when it could put Ann back
        // in memory or write her file, so the checks come after it.
        await(std::move(first));
        QTRY_COMPARE(store->writesRunning, 0);

        QCOMPARE(service->token(), std::optional<QString>(u"tok-b"_qs));
        QCOMPARE(service->user()->name, u"Bea");
        QCOMPARE(store->stored, std::optional<QString>(storedToken));
        if (fileUser.isEmpty()) {
            QVERIFY2(!QFile::exists(f.sessionFile()), readAll(f.sessionFile()).constData());
        } else {
            const JsonValue written = *JsonValue::parse(readAll(f.sessionFile()).toStdString());
            QCOMPARE(written["user"]["name"].textForm(), fileUser);
        }
    }

    // Signing out must work without the server. The request is sent but gets no answer, so the
    // call ends at the 600 ms deadline, and logout() must then clear memory, file and store
    // without throwing.
    void logoutClearsEvenWhenUnreachable() {
        ServiceFixture f(600ms);
        f.fake.on("POST", "/auth/login", FakeResponse::json(200, R"({"data":{"token":"t"}})"));
        await(f.service->login("a", "b", true));
        QVERIFY(QFile::exists(f.sessionFile()));
        f.fake.on("POST", "/auth/logout", FakeResponse::json(200, "{}").neverAnswer());
        await(f.service->logout());
        QCOMPARE(f.fake.lastRequest().path, u"/auth/logout");
        QCOMPARE(f.fake.lastRequest().body, QByteArray("{}"));
        QVERIFY(!f.service->token() && !f.service->user() && !f.service->school());
        QVERIFY(!QFile::exists(f.sessionFile()));
        QVERIFY(!f.tokens->stored);

        // Without a token nothing is sent.
        f.fake.clear();
        // The count of 0 works only because clear() has also dropped the requests recorded above,
        // a sign-in and a sign-out.
        await(f.service->logout());
        QCOMPARE(f.fake.requestCount(), 0);
    }

    // In the first row both variables are set and LOCALAPPDATA must win; in the second only
    // APPDATA is there to be used.
    void sessionFolderRule_data() {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("roaming");
        QTest::addColumn<QString>("expectedBase");
        QTest::newRow("LOCALAPPDATA first") << true << true << "local";
        QTest::newRow("then APPDATA") << false << true << "roaming";
    }
    void sessionFolderRule() {
        QFETCH(bool, local);
        QFETCH(bool, roaming);
        QFETCH(QString, expectedBase);
        QTemporaryDir root;
        // Neither folder exists yet, and this one is two levels deep, so the service has to create
        // the whole path and not just its last part.
        const QString localDir = root.filePath("local/deeper");
        const QString roamingDir = root.filePath("roaming");
        test::ScopedEnv localEnv("LOCALAPPDATA", local ? localDir : QString());
        test::ScopedEnv roamingEnv("APPDATA", roaming ? roamingDir : QString());
        // The configuration names no session folder, so the environment decides. The address is
        // never called.
        ErpApiService::Config config;
        config.baseAddress = "https://127.0.0.1:1/api/v1";
        config.tokenStore = std::make_shared<MemoryTokenStore>();
        ErpApiService service(config);
        const QString base = expectedBase == u"local" ? localDir : roamingDir;
        QCOMPARE(service._sessionFile(), QDir(base).filePath("Campusline/session.json"));
        QVERIFY(QDir(QDir(base).filePath("Campusline")).exists());
    }

    // Needs the Secret Service of the test session (scripts/with-test-session).
    void keychainEntryIsReallyWrittenAndRemoved() {
        // The process id keeps the entries of test runs going on at the same time apart.
        const QString serviceName = QStringLiteral("com.brelmont.campusline.test-%1")
                                        .arg(QCoreApplication::applicationPid());
        ServiceFixture f;
        ErpApiService::Config config;
        config.baseAddress = f.fake.baseAddress();
        config.extraCaCertificates = test::FakeService::caCertificates();
        config.tokenStore = std::make_shared<KeychainTokenStore>(serviceName);
        config.sessionFolder = f.folder.path();
        ErpApiService service(config);
        f.fake.on("POST", "/auth/login",
                  FakeResponse::json(200, R"({"data":{"token":"kc-tok","user":{}}})"));
        await(service.login("a", "b", true));

        // A second store object with the same name reads the entry back, so the token must come
        // from the keychain itself and not from anything the service's own store holds in memory.
        KeychainTokenStore reader(serviceName);
        QCOMPARE(await(reader.read()), std::optional<QString>(u"kc-tok"_qs));

        f.fake.on("POST", "/auth/logout", FakeResponse::json(200, "{}"));
        await(service.logout());
        // Once the entry is removed, read() must give an empty optional rather than throw.
        QVERIFY(!await(reader.read()));
    }
};

// The event loop started here, without a GUI, also serves the timers and the keychain calls, not
// just the network.
QTEST_GUILESS_MAIN(TstApiSession)
#include "tst_api_session.moc"

#include "service_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace erp;
using erp::test::FakeResponse;
using erp::test::FakeService;
using namespace std::chrono_literals;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Protected storage that is there to read but refuses every write (a locked or missing
// keyring, a denied credential store).
class ReadOnlyTokenStore : public TokenStore {
public:
    std::optional<QString> stored;
    QCoro::Task<std::optional<QString>> read() override { co_return stored; }
    QCoro::Task<bool> write(QString) override { co_return false; }
    QCoro::Task<bool> remove() override {
        stored.reset();
        co_return true;
    }
};

} // namespace

class TstApiEdgeAnswers : public QObject {
    Q_OBJECT

private slots:
    // Every non-2xx answer that arrived is decoded by the message rules, whatever status
    // the network layer files it under.
    void everyErrorStatusIsDecoded_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("400") << 400;
        QTest::newRow("401") << 401;
        QTest::newRow("404") << 404;
        QTest::newRow("407") << 407;
        QTest::newRow("418") << 418;
        QTest::newRow("422") << 422;
        QTest::newRow("500") << 500;
    }
    void everyErrorStatusIsDecoded() {
        QFETCH(int, status);
        ServiceFixture f;
        f.fake.on("GET", "/school/settings",
                  FakeResponse::json(status, R"({"message":"The given data was invalid."})"));
        try {
            await(f.service->fetchSettings());
            QFAIL("the request succeeded");
        } catch (const ApiException& error) {
            QCOMPARE(error.message(), u"The given data was invalid.");
            QCOMPARE(error.statusCode(), std::optional<int>(status));
        } catch (const ErpError& error) {
            QFAIL(qPrintable(QStringLiteral("not an ApiException: ") + error.text()));
        }
    }

    // A write is never followed to another address: a 307 or 308 is its answer, decoded like
    // any other, and nothing is printed on the way.
    void writeAnsweredWithARedirect_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::newRow("POST 307") << QByteArray("POST") << 307;
        QTest::newRow("POST 308") << QByteArray("POST") << 308;
        QTest::newRow("PUT 307") << QByteArray("PUT") << 307;
        QTest::newRow("PUT 308") << QByteArray("PUT") << 308;
    }
    void writeAnsweredWithARedirect() {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        ServiceFixture f;
        const QString path = QStringLiteral("/school/settings");
        f.fake.on(method, path,
                  FakeResponse::json(status, R"({"message":"Moved."})")
                      .withHeader("Location", (f.fake.baseAddress() + path).toUtf8()));
        try {
            await(method == "POST" ? f.service->post(path, JsonBody{{"name", "DPS"}})
                                   : f.service->put(path, JsonBody{{"name", "DPS"}}));
            QFAIL("the redirect was taken as success");
        } catch (const ApiException& error) {
            QCOMPARE(error.message(), u"Moved.");
            QCOMPARE(error.statusCode(), std::optional<int>(status));
        }
        QCOMPARE(f.fake.requestCount(), 1);
    }

    // A write that the protected storage refuses must not cost the only copy of the token:
    // an older plain file keeps its "token", so the next start still resumes.
    void refusedProtectedWriteKeepsAPlainFilesToken() {
        ServiceFixture f;
        auto store = std::make_shared<ReadOnlyTokenStore>();
        const QByteArray plain = R"({"token":"tok","user":{"id":5,"name":"Stored Admin"}})";
        writeAll(f.sessionFile(), plain);
        f.fake.on("GET", "/auth/user",
                  FakeResponse::json(200, R"({"data":{"user":{"id":5,"name":"Fresh Admin"}}})"));

        auto first = serviceFor(f.fake, store, f.folder.path());
        QVERIFY(await(first->restoreSession()));

        auto second = serviceFor(f.fake, store, f.folder.path());
        QVERIFY2(await(second->restoreSession()),
                 qPrintable("session file after the first start: " +
                            QString::fromUtf8(readAll(f.sessionFile()))));
    }

    // Remembering a sign-in whose token could not be stored must not write a file that pairs
    // the new user with whatever token the store still holds from an earlier account. The
    // sign-in itself succeeds, and the service says once that it was not kept.
    void signInWithRefusingProtectedStorage_data() {
        QTest::addColumn<bool>("refuses");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("fileWritten");
        QTest::addColumn<bool>("unkept");
        QTest::newRow("refused, remembered") << true << true << false << true;
        QTest::newRow("refused, not remembered") << true << false << false << false;
        QTest::newRow("accepted, remembered") << false << true << true << false;
    }
    void signInWithRefusingProtectedStorage() {
        QFETCH(bool, refuses);
        QFETCH(bool, remember);
        QFETCH(bool, fileWritten);
        QFETCH(bool, unkept);
        ServiceFixture f;
        auto refusing = std::make_shared<ReadOnlyTokenStore>();
        refusing->stored = QStringLiteral("token-of-an-earlier-account");
        f.fake.on("POST", "/auth/login",
                  FakeResponse::json(200, R"({"data":{"token":"new","user":{"name":"Asha"}}})"));
        auto service = refuses ? serviceFor(f.fake, refusing, f.folder.path())
                               : serviceFor(f.fake, f.tokens, f.folder.path());
        await(service->login("a", "b", remember));
        QCOMPARE(service->token(), std::optional<QString>(QStringLiteral("new")));
        QVERIFY2(QFile::exists(f.sessionFile()) == fileWritten,
                 readAll(f.sessionFile()).constData());
        QCOMPARE(service->takeUnkeptSignIn(), unkept);
        QVERIFY(!service->takeUnkeptSignIn());
    }

    // "user" must be an object when present: another kind fails the sign-in with a type
    // error and leaves the session held so far.
    void loginWithUserOfAnotherKindFails_data() {
        QTest::addColumn<QByteArray>("user");
        QTest::newRow("text") << QByteArray(R"("bob")");
        QTest::newRow("list") << QByteArray(R"([{"name":"bob"}])");
        QTest::newRow("number") << QByteArray("7");
    }
    void loginWithUserOfAnotherKindFails() {
        QFETCH(QByteArray, user);
        ServiceFixture f;
        f.fake.on("POST", "/auth/login",
                  FakeResponse::json(200, "{\"data\":{\"token\":\"t\",\"user\":" + user + "}}"));
        QVERIFY_THROWS_EXCEPTION(ResponseTypeError, await(f.service->login("a", "b", false)));
        QVERIFY(!f.service->token());
        QVERIFY(!f.service->user());
    }

    // The bearer token goes to the service only: a redirect to another origin does not
    // carry it there.
    void redirectToAnotherOriginDoesNotCarryTheToken() {
        ServiceFixture f;
        FakeService elsewhere;
        elsewhere.on("GET", "/school/staff", FakeResponse::json(200, R"({"data":[]})"));
        f.fake.on("POST", "/auth/login",
                  FakeResponse::json(200, R"({"data":{"token":"secret-tok"}})"));
        await(f.service->login("a", "b", false));
        f.fake.on("GET", "/school/staff",
                  FakeResponse::json(302, "{}").withHeader(
                      "Location", (elsewhere.baseAddress() + "/school/staff").toUtf8()));
        try {
            await(f.service->fetchStaff());
        } catch (const ErpError&) {
        }
        for (const auto& request : elsewhere.requests())
            QVERIFY2(!request.header("authorization").contains("secret-tok"),
                     "the token reached another origin");
    }
};

QTEST_GUILESS_MAIN(TstApiEdgeAnswers)
#include "tst_api_edge_answers.moc"

/*
 * Checks the fake service with Qt's own network client over real TLS connections. Apart from the
 * CA file check, each test starts a fake, scripts a route, sends through the access manager and
 * compares what the client saw with the script or the log. Client and test share one thread, so a
 * reply's signals arrive only while a wait runs the event loop; a spy attached right after send()
 * therefore misses nothing. The fake answers from its own threads meanwhile, which is why tests
 * wait for the reply before they read it.
 */
#include "fake_service.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>

#include <memory>

// Needed for these types to serve as columns of the data tables.
Q_DECLARE_METATYPE(erp::test::FakeResponse)
Q_DECLARE_METATYPE(erp::test::FakeService::Certificate)

using namespace erp::test;
using namespace std::chrono_literals;

namespace {

using ReplyPtr = std::unique_ptr<QNetworkReply>;

// The target is taken as already encoded, so an escape such as %2F reaches the server unchanged
// instead of being encoded again.
QUrl urlOf(const FakeService& fake, const QByteArray& target,
           const QByteArray& host = "127.0.0.1") {
    return QUrl::fromEncoded("https://" + host + ':' + QByteArray::number(fake.port()) + target,
                             QUrl::StrictMode);
}

// The test CA is added to the default ones, not put in their place; with trustTestCa false only
// the defaults remain, and the fake's certificate has no trusted issuer.
QNetworkRequest requestTo(const QUrl& url, bool trustTestCa = true) {
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (trustTestCa) {
        tls.addCaCertificates(FakeService::caCertificates());
    }
    request.setSslConfiguration(tls);
    // A fixed type for requests with a body; logsRequestsExactly() sets its own over it.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    return request;
}

// A reply that has already finished will not emit the signal again, so waiting for it would only
// run into the time-out. Gives false when the time is up.
bool waitFinished(QNetworkReply* reply, int timeoutMs = 20000) {
    if (reply->isFinished()) {
        return true;
    }
    QSignalSpy finished(reply, &QNetworkReply::finished);
    return finished.wait(timeoutMs);
}

// Gives 0 when no status line arrived, since the attribute is then invalid.
int statusOf(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The pattern repeats every 251 bytes, which does not divide the server's chunk size: byte 65536
// has the value 25, not 0. A lost, doubled or swapped chunk therefore changes the content.
QByteArray patternBody(qsizetype size) {
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        body[i] = static_cast<char>(i % 251);
    }
    return body;
}

} // namespace

class FakeServiceSelfTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row too, so no open connection carries over from one fake
    // to the next.
    void init() { nam_ = std::make_unique<QNetworkAccessManager>(); }
    void cleanup() { nam_.reset(); }

    void servesScriptedAnswerOverTrustedTls_data();
    void servesScriptedAnswerOverTrustedTls();
    void rejectsUntrustedCertificate_data();
    void rejectsUntrustedCertificate();
    void writesTheCaFile();
    void matchesRoutes_data();
    void matchesRoutes();
    void logsRequestsExactly();
    void answersSequenceInTurn();
    void computesAnswersWithResponder();
    void deliversSlowAnswersIntact_data();
    void deliversSlowAnswersIntact();
    void failsBrokenDeliveries_data();
    void failsBrokenDeliveries();
    void stopEndsHeldAnswers_data();
    void stopEndsHeldAnswers();
    void servesLargeBody();

private:
    // The caller owns the reply. It must be gone before cleanup() destroys the manager, which
    // local variables of a test function ensure.
    ReplyPtr send(const QNetworkRequest& request, const QByteArray& method = "GET",
                  const QByteArray& body = {}) {
        return ReplyPtr(nam_->sendCustomRequest(request, method, body));
    }

    std::unique_ptr<QNetworkAccessManager> nam_;
};

// Both names lead to the same server, so its certificate has to be valid for the address as well
// as for the host name.
void FakeServiceSelfTest::servesScriptedAnswerOverTrustedTls_data() {
    QTest::addColumn<QByteArray>("host");
    QTest::newRow("IP address") << QByteArray("127.0.0.1");
    QTest::newRow("localhost") << QByteArray("localhost");
}

void FakeServiceSelfTest::servesScriptedAnswerOverTrustedTls() {
    QFETCH(QByteArray, host);
    FakeService fake;
    QCOMPARE(fake.baseAddress(), QStringLiteral("https://127.0.0.1:%1/api/v1").arg(fake.port()));
    fake.on("GET", "/school/students",
            FakeResponse::json(200, R"({"data":[]})").withHeader("X-Request-Id", "7"));

    ReplyPtr reply = send(requestTo(urlOf(fake, "/api/v1/school/students", host)));
    QSignalSpy sslErrors(reply.get(), &QNetworkReply::sslErrors);
    QVERIFY(waitFinished(reply.get()));

    QCOMPARE(reply->error(), QNetworkReply::NoError);
    // The certificate must pass by itself: no TLS error was reported, and none was ignored to get
    // the answer.
    QCOMPARE(sslErrors.count(), 0);
    QCOMPARE(statusOf(reply.get()), 200);
    QCOMPARE(reply->rawHeader("Content-Type"), QByteArray("application/json"));
    QCOMPARE(reply->rawHeader("X-Request-Id"), QByteArray("7"));
    // Qt's client offers by itself to accept compressed content, yet the body has to arrive as
    // scripted.
    QVERIFY(!reply->hasRawHeader("Content-Encoding"));
    QCOMPARE(reply->readAll(), QByteArray(R"({"data":[]})"));
}

// The two rows fail for opposite reasons: a certificate no known CA signed, and a properly signed
// one whose CA the client does not know.
void FakeServiceSelfTest::rejectsUntrustedCertificate_data() {
    QTest::addColumn<FakeService::Certificate>("certificate");
    QTest::addColumn<bool>("trustTestCa");
    QTest::newRow("self-signed server") << FakeService::Certificate::SelfSigned << true;
    QTest::newRow("test CA not trusted") << FakeService::Certificate::SignedByTestCa << false;
}

void FakeServiceSelfTest::rejectsUntrustedCertificate() {
    QFETCH(FakeService::Certificate, certificate);
    QFETCH(bool, trustTestCa);
    FakeService fake(certificate);
    fake.on("GET", "/ping", FakeResponse::json(200, "{}"));

    ReplyPtr reply = send(requestTo(urlOf(fake, "/api/v1/ping"), trustTestCa));
    QSignalSpy sslErrors(reply.get(), &QNetworkReply::sslErrors);
    QVERIFY(waitFinished(reply.get()));

    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QVERIFY(sslErrors.count() > 0);
    // The client gives up during the handshake, before it sends any HTTP, so the log has to stay
    // empty.
    QCOMPARE(fake.requestCount(), 0);
}

void FakeServiceSelfTest::writesTheCaFile() {
    QFile file(FakeService::caFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QSslCertificate> fromFile = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    // The test CA and the one with name constraints.
    QCOMPARE(fromFile.size(), 2);
    // A client may take its CAs from the file or from the list, so both must hold the same
    // certificates in the same order.
    QCOMPARE(fromFile, FakeService::caCertificates());
    for (const QSslCertificate& ca : fromFile)
        QVERIFY(ca.isSelfSigned());
}

// A row pairs a scripted route with the request sent to it; the last column tells whether the
// script or the 404 for unscripted requests should answer.
void FakeServiceSelfTest::matchesRoutes_data() {
    QTest::addColumn<QByteArray>("scriptMethod");
    QTest::addColumn<QString>("scriptPath");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<bool>("matched");

    QTest::newRow("path below the API root")
        << QByteArray("GET") << "/school/students" << QByteArray("GET")
        << QByteArray("/api/v1/school/students") << true;
    QTest::newRow("path ignores the query")
        << QByteArray("GET") << "/school/students" << QByteArray("GET")
        << QByteArray("/api/v1/school/students?page=2") << true;
    QTest::newRow("other method") << QByteArray("GET") << "/school/students" << QByteArray("POST")
                                  << QByteArray("/api/v1/school/students") << false;
    // The script is written in lower case and the request sent in upper case, so the two must be
    // compared without regard to case.
    QTest::newRow("method in any case")
        << QByteArray("delete") << "/school/students/4" << QByteArray("DELETE")
        << QByteArray("/api/v1/school/students/4") << true;
    QTest::newRow("target with its query")
        << QByteArray("GET") << "/school/x?page=2" << QByteArray("GET")
        << QByteArray("/api/v1/school/x?page=2") << true;
    QTest::newRow("target with another query")
        << QByteArray("GET") << "/school/x?page=2" << QByteArray("GET")
        << QByteArray("/api/v1/school/x?page=3") << false;
    QTest::newRow("raw path keeps %2F")
        << QByteArray("GET") << "/school/backup/a%2Fb" << QByteArray("GET")
        << QByteArray("/api/v1/school/backup/a%2Fb") << true;
    // Counterpart of the row above: the script demands the escape, so a client that sends a real
    // slash must not match.
    QTest::newRow("raw path not met by a slash")
        << QByteArray("GET") << "/school/backup/a%2Fb" << QByteArray("GET")
        << QByteArray("/api/v1/school/backup/a/b") << false;
    // Neither the target nor the raw path equals the script here, as both hold %20; only the
    // decoded path does.
    QTest::newRow("decoded path") << QByteArray("GET") << "/school/backup/a b" << QByteArray("GET")
                                  << QByteArray("/api/v1/school/backup/a%20b") << true;
    QTest::newRow("whole path") << QByteArray("GET") << "/api/v1/school/students"
                                << QByteArray("GET") << QByteArray("/api/v1/school/students")
                                << true;
    QTest::newRow("outside the API root")
        << QByteArray("GET") << "/health" << QByteArray("GET") << QByteArray("/health") << true;
    // The request target comes to 7015 bytes: 7 for /api/v1, 8 for /school/ and 7000 letters. It
    // must be neither cut nor refused.
    const QString longPath = QStringLiteral("/school/") + QString(7000, u'x');
    QTest::newRow("long path") << QByteArray("GET") << longPath << QByteArray("GET")
                               << "/api/v1" + longPath.toUtf8() << true;
    QTest::newRow("unscripted") << QByteArray("GET") << "/school/students" << QByteArray("GET")
                                << QByteArray("/api/v1/school/staff") << false;
}

void FakeServiceSelfTest::matchesRoutes() {
    QFETCH(QByteArray, scriptMethod);
    QFETCH(QString, scriptPath);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(bool, matched);
    FakeService fake;
    fake.on(scriptMethod, scriptPath, FakeResponse::raw(200, "text/plain", "matched"));

    ReplyPtr reply = send(requestTo(urlOf(fake, target)), method);
    QVERIFY(waitFinished(reply.get()));

    // Shows first that the client sent the target unchanged, so that a wrong answer below can only
    // come from the matching.
    QCOMPARE(fake.lastRequest().target, target);
    if (matched) {
        QCOMPARE(statusOf(reply.get()), 200);
        QCOMPARE(reply->readAll(), QByteArray("matched"));
    } else {
        QCOMPARE(statusOf(reply.get()), 404);
        QCOMPARE(reply->rawHeader("Content-Type"), QByteArray("application/json"));
        QCOMPARE(reply->readAll(), QByteArray(R"({"message":"Not scripted"})"));
    }
}

// Sends one request full of awkward bytes and compares the log entry field by field, then empties
// the log.
void FakeServiceSelfTest::logsRequestsExactly() {
    FakeService fake;
    // Mixes escapes, a flag without a value and a plus sign; a server that decoded and rebuilt the
    // query would change at least one of them.
    const QByteArray target = "/api/v1/school/backup/a%2Fb?note=x%2Fy%20z&flag&q=a+b";
    // The explicit length keeps the zero byte in the body; without it the text would end after
    // "name=".
    const QByteArray body("name=\0\xff\r\nend", 13);
    QNetworkRequest request = requestTo(urlOf(fake, target));
    request.setRawHeader("X-Custom-Header", "Some Value");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));

    ReplyPtr reply = send(request, "PUT", body);
    QVERIFY(waitFinished(reply.get()));

    QCOMPARE(fake.requestCount(), 1);
    const FakeRequest logged = fake.lastRequest();
    QCOMPARE(logged.method, QByteArray("PUT"));
    QCOMPARE(logged.target, target);
    // The path is decoded, so %2F has become a slash here, while the target above still tells the
    // two apart.
    QCOMPARE(logged.path, QStringLiteral("/school/backup/a/b"));
    QCOMPARE(logged.query, QByteArray("note=x%2Fy%20z&flag&q=a+b"));
    QCOMPARE(logged.body, body);
    QCOMPARE(logged.header("x-custom-header"), QByteArray("Some Value"));
    QCOMPARE(logged.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(logged.header("content-length"), QByteArray::number(body.size()));
    // The lookup ignores case, so this also rules out the upper-case REMOTE_ADDR that httplib
    // adds.
    QVERIFY(!logged.hasHeader("remote_addr"));
    for (const auto& [name, value] : logged.headers) {
        QCOMPARE(name, name.toLower());
    }
    QCOMPARE(fake.requests().size(), 1);
    QCOMPARE(fake.requests().first().body, body);

    fake.clear();
    QCOMPARE(fake.requestCount(), 0);
    // With an empty log, lastRequest() gives a default request, recognisable by its empty method.
    QVERIFY(fake.lastRequest().method.isEmpty());
}

void FakeServiceSelfTest::answersSequenceInTurn() {
    FakeService fake;
    fake.onSequence("GET", "/seq",
                    {FakeResponse::json(500, R"({"message":"first"})"),
                     FakeResponse::raw(200, "text/plain", "second"),
                     FakeResponse::raw(200, "text/plain", "last")});

    // Four requests for three answers: the fourth shows that the last one repeats.
    const QList<std::pair<int, QByteArray>> expected{
        {500, R"({"message":"first"})"}, {200, "second"}, {200, "last"}, {200, "last"}};
    for (const auto& [status, body] : expected) {
        ReplyPtr reply = send(requestTo(urlOf(fake, "/api/v1/seq")));
        // Each reply finishes before the next request is sent, which fixes the order in which the
        // answers are used up.
        QVERIFY(waitFinished(reply.get()));
        QCOMPARE(statusOf(reply.get()), status);
        QCOMPARE(reply->readAll(), body);
    }
}

void FakeServiceSelfTest::computesAnswersWithResponder() {
    FakeService fake;
    // Runs on a server thread, so it works only on its argument and touches nothing of the test.
    fake.onRequest("POST", "/echo", [](const FakeRequest& request) {
        return FakeResponse::raw(201, "text/plain", request.query + ':' + request.body);
    });

    ReplyPtr reply = send(requestTo(urlOf(fake, "/api/v1/echo?x=1")), "POST", "hello");
    QVERIFY(waitFinished(reply.get()));

    QCOMPARE(statusOf(reply.get()), 201);
    QCOMPARE(reply->readAll(), QByteArray("x=1:hello"));
}

// Slowness alone must not change an answer: the same 40 bytes come late, one at a time or in
// groups.
void FakeServiceSelfTest::deliversSlowAnswersIntact_data() {
    QTest::addColumn<FakeResponse>("answer");
    const FakeResponse plain = FakeResponse::raw(200, "application/octet-stream", patternBody(40));
    QTest::newRow("delayed") << plain.withDelay(50ms);
    QTest::newRow("trickled byte by byte") << plain.trickle(2ms);
    // 40 bytes in steps of 7 make six writes, five of 7 bytes and a last one of 5.
    QTest::newRow("trickled in steps") << plain.trickle(1ms, 7);
}

void FakeServiceSelfTest::deliversSlowAnswersIntact() {
    QFETCH(FakeResponse, answer);
    FakeService fake;
    fake.on("GET", "/slow", answer);

    ReplyPtr reply = send(requestTo(urlOf(fake, "/api/v1/slow")));
    QVERIFY(waitFinished(reply.get()));

    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->rawHeader("Content-Type"), answer.contentType);
    QCOMPARE(reply->readAll(), answer.body);
}

// The flag tells whether the client should see the headers before the connection breaks.
void FakeServiceSelfTest::failsBrokenDeliveries_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<bool>("headersArrive");
    const FakeResponse plain = FakeResponse::raw(200, "text/plain", patternBody(1000));
    QTest::newRow("dropped before headers") << plain.dropBeforeHeaders() << false;
    QTest::newRow("dropped mid-body") << plain.dropMidBody() << true;
    // Zero bytes of the body are sent, yet the headers are out by the time the provider first
    // refuses.
    QTest::newRow("dropped right after headers") << plain.dropMidBody(0) << true;
    QTest::newRow("dropped after a delay") << plain.withDelay(20ms).dropBeforeHeaders() << false;
}

void FakeServiceSelfTest::failsBrokenDeliveries() {
    QFETCH(FakeResponse, answer);
    QFETCH(bool, headersArrive);
    FakeService fake;
    fake.on("GET", "/broken", answer);

    ReplyPtr reply = send(requestTo(urlOf(fake, "/api/v1/broken")));
    QSignalSpy metaData(reply.get(), &QNetworkReply::metaDataChanged);
    QVERIFY(waitFinished(reply.get()));

    QCOMPARE_NE(reply->error(), QNetworkReply::NoError);
    // Not exactly one: Qt's client may send the request again when the connection closes without
    // an answer.
    QVERIFY(fake.requestCount() >= 1);
    QCOMPARE(metaData.count() > 0, headersArrive);
    if (headersArrive) {
        // The announced length is the full 1000 bytes even though only 500 or none follow; that is
        // how the client can tell that the body is short.
        QCOMPARE(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(),
                 answer.body.size());
    }
}

// The waits of an hour far exceed the 20 seconds of waitFinished(), so only the stop can end these
// replies in time. The trickled row expects one byte, because the first step is sent without a
// wait.
void FakeServiceSelfTest::stopEndsHeldAnswers_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<qint64>("bytesBeforeStop");
    const FakeResponse plain = FakeResponse::raw(200, "text/plain", "abc");
    QTest::newRow("never answered") << plain.neverAnswer() << qint64(0);
    QTest::newRow("long delay") << plain.withDelay(1h) << qint64(0);
    QTest::newRow("slow trickle") << plain.trickle(1h) << qint64(1);
}

void FakeServiceSelfTest::stopEndsHeldAnswers() {
    QFETCH(FakeResponse, answer);
    QFETCH(qint64, bytesBeforeStop);
    // Held by pointer so that the service can be destroyed while the reply is still open.
    auto fake = std::make_unique<FakeService>();
    fake->on("GET", "/held", answer);

    ReplyPtr reply = send(requestTo(urlOf(*fake, "/api/v1/held")));
    QVERIFY(fake->waitForRequests(1));
    // Waits until the first trickled byte is there; for the other rows zero holds at once, and
    // waitForRequests() has already shown that the request arrived.
    QTRY_COMPARE(reply->bytesAvailable(), bytesBeforeStop);
    QVERIFY(!reply->isFinished());

    // The destructor joins the server's thread, so an answer that the stop did not wake would make
    // the test hang here.
    fake.reset();
    QVERIFY(waitFinished(reply.get()));
    QCOMPARE_NE(reply->error(), QNetworkReply::NoError);
}

void FakeServiceSelfTest::servesLargeBody() {
    FakeService fake;
    // 50 MiB pass through the content provider in at least 800 writes of up to 64 KiB, so offsets
    // and chunk borders get a real test.
    const QByteArray body = patternBody(50 * 1024 * 1024);
    fake.on("GET", "/school/backup/download", FakeResponse::raw(200, "application/zip", body));

    ReplyPtr reply = send(requestTo(urlOf(fake, "/api/v1/school/backup/download")));
    QVERIFY(waitFinished(reply.get(), 120000));

    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), body.size());
    // Compared inside QVERIFY so that a failure does not try to print the bodies.
    QVERIFY(reply->readAll() == body);
}

// Gives the test a QCoreApplication, whose event loop the network client and waitForRequests()
// need, without asking for a display.
QTEST_GUILESS_MAIN(FakeServiceSelfTest)
#include "fake_service_selftest.moc"

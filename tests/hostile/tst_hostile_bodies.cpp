// Request bodies and heads that a hostile client shapes to take the service down: bodies
// beyond the limit in every transfer encoding, deep nesting, long heads.
#include "hostile_service.h"

#include <QFile>
#include <QTest>

#include <cstdio>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

using namespace hostile;

namespace {

constexpr std::size_t MiB = 1024 * 1024;

// One chunk of a chunked body.
std::string chunk(std::size_t size) {
    char head[32];
    std::snprintf(head, sizeof head, "%zx\r\n", size);
    return head + std::string(size, 'a') + "\r\n";
}

// A TLS handshake with the service at exactly that protocol version and those TLS 1.2 suites.
bool handshakes(int port, const std::string& caFile, int version, const char* ciphers) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_min_proto_version(ctx, version);
    SSL_CTX_set_max_proto_version(ctx, version);
    SSL_CTX_set_cipher_list(ctx, ciphers);
    SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    ok = ok && SSL_connect(ssl) == 1 && SSL_version(ssl) == version;
    SSL_free(ssl);
    ::close(fd);
    SSL_CTX_free(ctx);
    return ok;
}

std::string nested(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

} // namespace

class HostileBodiesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HostileService> service_;

private slots:
    void initTestCase() {
        service_ = std::make_unique<HostileService>();
        QVERIFY2(service_->startError().isEmpty(), qPrintable(service_->startError()));
    }

    // First in this file, so that the service's peak memory is still that of its start.
    void bodiesBeyondTheLimitAreRefusedAsSoonAsItIsPassed_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<int>("status");
        const QByteArray login = "/api/v1/auth/login";
        const QByteArray chunked = "Transfer-Encoding: chunked\r\n";
        QTest::newRow("300 MiB in chunks") << QByteArray("POST") << login << chunked << true << 413;
        QTest::newRow("chunks to an unknown path")
            << QByteArray("POST") << QByteArray("/api/v1/no/such/route") << chunked << true << 404;
        QTest::newRow("chunks with a delete")
            << QByteArray("DELETE") << QByteArray("/api/v1/school/notices/1") << chunked << true
            << 411;
        QTest::newRow("chunks with a patch")
            << QByteArray("PATCH") << QByteArray("/api/v1/school/notices/1") << chunked << true
            << 405;
        QTest::newRow("300 MiB announced")
            << QByteArray("POST") << login << QByteArray("Content-Length: 314572800\r\n") << false
            << 413;
        QTest::newRow("one byte more than 16 MiB")
            << QByteArray("PUT") << QByteArray("/api/v1/school/notices/1")
            << QByteArray("Content-Length: 16777217\r\n") << false << 413;
        QTest::newRow("a length beyond 64 bits")
            << QByteArray("POST") << login
            << QByteArray("Content-Length: 99999999999999999999999\r\n") << false << 413;
        QTest::newRow("gzip, which would grow as it is read")
            << QByteArray("POST") << login
            << QByteArray("Content-Encoding: gzip\r\nContent-Length: 100\r\n") << false << 415;
        QTest::newRow("another transfer coding")
            << QByteArray("POST") << login << QByteArray("Transfer-Encoding: gzip, chunked\r\n")
            << true << 501;
        QTest::newRow("chunks and a length")
            << QByteArray("POST") << login << "Content-Length: 10\r\n" + chunked << true << 400;
    }
    void bodiesBeyondTheLimitAreRefusedAsSoonAsItIsPassed() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, headers);
        QFETCH(bool, chunked);
        QFETCH(int, status);
        const long memoryBefore = service_->peakMemoryMiB();
        RawClient client(service_->port(), service_->caFile());
        QVERIFY(client.send(method.toStdString() + " " + path.toStdString() +
                            " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                            "Authorization: Bearer " +
                            service_->adminToken() + "\r\n" + headers.toStdString() + "\r\n"));
        // Bodies are sent until the service answers, for at most 48 MiB.
        std::optional<Answer> refused;
        const std::string piece = chunk(64 * 1024);
        for (std::size_t sent = 0; chunked && !refused && sent < 48 * MiB; sent += 64 * 1024) {
            if (!client.send(piece, 2s))
                break;
            refused = client.answer(0ms);
        }
        if (!refused)
            refused = client.answer(3s);
        QVERIFY2(refused, "no answer while the body goes on");
        QCOMPARE(refused->status, status);
        QVERIFY(!jsonOf(refused).value("message", "").empty());
        QVERIFY(client.closesWithin(5s));
        QVERIFY(service_->answers());
        QVERIFY2(service_->peakMemoryMiB() - memoryBefore < 40,
                 qPrintable(QStringLiteral("peak memory grew from %1 to %2 MiB")
                                .arg(memoryBefore)
                                .arg(service_->peakMemoryMiB())));
    }

    void deepBodiesAreRefusedBeforeAnyValueIsBuilt_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("message");
        const QString tooDeep = QStringLiteral("nested too deeply");
        const auto login = [](const std::string& value) {
            return QByteArray::fromStdString("{\"login\": " + value + ", \"password\": \"x\"}");
        };
        QTest::newRow("12,000 levels in a sign-in")
            << QByteArray("/api/v1/auth/login") << login(nested(12000)) << false << tooDeep;
        QTest::newRow("100,000 levels in a sign-in")
            << QByteArray("/api/v1/auth/login") << login(nested(100000)) << false << tooDeep;
        QTest::newRow("16 MiB of [") << QByteArray("/api/v1/auth/login")
                                     << QByteArray(16 * 1024 * 1024 - 64, '[') << false << tooDeep;
        QTest::newRow("65 levels in a notice")
            << QByteArray("/api/v1/school/notices")
            << QByteArray::fromStdString("{\"title\": \"t\", \"content\": " + nested(64) + "}")
            << true << tooDeep;
        // The limit itself is an ordinary body whose member has the wrong kind.
        QTest::newRow("64 levels") << QByteArray("/api/v1/auth/login") << login(nested(63)) << false
                                   << QStringLiteral("The login field must be a text.");
        QTest::newRow("brackets inside a text")
            << QByteArray("/api/v1/auth/login")
            << QByteArray::fromStdString("{\"login\": \"nobody\", \"password\": \"" +
                                         std::string(5000, '[') + "\\\"" + std::string(5000, '{') +
                                         "\"}")
            << false << QStringLiteral("These credentials do not match our records.");
    }
    void deepBodiesAreRefusedBeforeAnyValueIsBuilt() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        QFETCH(QString, message);
        const auto answer = service_->call({"POST", path.toStdString(), body.toStdString(),
                                            signedIn ? service_->adminToken() : std::string()});
        QVERIFY2(answer, "no answer: the service is gone");
        QCOMPARE(answer->status, 422);
        const Json json = jsonOf(answer);
        QVERIFY2(QString::fromStdString(json.value("message", "")).contains(message),
                 answer->body.c_str());
        QVERIFY(service_->answers());
    }

    // Route patterns and the Range header are matched by regular expressions, which recurse
    // once per character: the request line and header length limits keep that shallow.
    void longRequestHeadsAreNoDanger_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("headers");
        QTest::newRow("8,000 characters of path")
            << QByteArray("DELETE") << QByteArray("/api/v1/school/backup/" + QByteArray(8000, 'a'))
            << QByteArray();
        QTest::newRow("a Range header at the length limit")
            << QByteArray("GET") << QByteArray("/api/v1/school/students")
            << "Range: bytes=" + QByteArray("0-,").repeated(2700) + "0-\r\n";
    }
    void longRequestHeadsAreNoDanger() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, headers);
        Request request{method.toStdString(), path.toStdString()};
        request.extraHeaders = headers.toStdString();
        QVERIFY(service_->call(request).has_value());
        QVERIFY(service_->answers());
    }

    // One answer asked for thousands of times over: every answer is sent whole, once.
    void rangeHeadersAreIgnored_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("range");
        const QByteArray many = "bytes=" + QByteArray("0-,").repeated(2699) + "0-";
        QTest::newRow("2,700 whole copies") << true << many;
        QTest::newRow("2,700 copies of a refusal") << false << many;
        QTest::newRow("a part") << true << QByteArray("bytes=0-9");
        QTest::newRow("a suffix") << false << QByteArray("bytes=-5");
    }
    void rangeHeadersAreIgnored() {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, range);
        const std::string token = signedIn ? service_->adminToken() : std::string();
        const auto plain = service_->call({"GET", "/api/v1/school/students", {}, token});
        Request ranged{"GET", "/api/v1/school/students", {}, token};
        ranged.extraHeaders = "Range: " + range.toStdString() + "\r\n";
        const auto answer = service_->call(ranged);
        QVERIFY(plain && answer);
        QCOMPARE(answer->status, signedIn ? 200 : 401);
        QCOMPARE(answer->header("content-range"), std::string());
        QVERIFY(answer->header("content-type").starts_with("application/json"));
        QCOMPARE(answer->body.size(), plain->body.size());
        QCOMPARE(answer->body, plain->body);
    }

    // The service logs the request line of every request, also one that nobody signed: a
    // line break or a terminal escape in it must not forge or colour lines of the log.
    // A head framed in a way that parties read differently is refused whole.
    void malformedHeaderFramingIsRefused_data() {
        QTest::addColumn<QByteArray>("headers");
        QTest::newRow("a space before the colon")
            << QByteArray("Transfer-Encoding : chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
        QTest::newRow("a tab before the colon") << QByteArray("Content-Length\t: 2\r\n\r\n{}");
        QTest::newRow("a space inside the name") << QByteArray("X Forwarded: 1\r\n\r\n");
    }
    void malformedHeaderFramingIsRefused() {
        QFETCH(QByteArray, headers);
        RawClient client(service_->port(), service_->caFile());
        QVERIFY(client.isOpen());
        QVERIFY(client.send("POST /api/v1/school/notices HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Authorization: Bearer " +
                            service_->adminToken() + "\r\n" + headers.toStdString()));
        const auto answer = client.answer();
        QVERIFY(answer);
        QCOMPARE(answer->status, 400);
        QVERIFY(service_->answers());
    }

    // A text with a NUL in it is refused, not stored cut at the NUL.
    void textsWithANulAreRefused() {
        const std::string body =
            "{\"name\": \"Nul Tester\", \"email\": \"nul.tester@brookfield.school\","
            " \"user_type\": \"teacher\", \"department\": \"Sci\\u0000ence\"}";
        const auto answer =
            service_->call({"POST", "/api/v1/school/staff", body, service_->adminToken()});
        QVERIFY(answer);
        QCOMPARE(answer->status, 422);
        QVERIFY(jsonOf(answer)["errors"].contains("department"));
    }

    // TLS 1.2 is offered with forward-secret AEAD suites only; TLS 1.1 not at all.
    void tlsOffersAeadSuitesOnly_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("ciphers");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("TLS 1.3") << TLS1_3_VERSION << QByteArray("DEFAULT") << true;
        QTest::newRow("TLS 1.2 AES-GCM") << TLS1_2_VERSION << QByteArray("ECDHE+AESGCM") << true;
        QTest::newRow("TLS 1.2 ChaCha20") << TLS1_2_VERSION << QByteArray("ECDHE+CHACHA20") << true;
        for (const char* cbc : {"ECDHE-ECDSA-AES128-SHA", "ECDHE-ECDSA-AES256-SHA",
                                "ECDHE-ECDSA-AES128-SHA256", "ECDHE-ECDSA-AES256-SHA384"})
            QTest::newRow(cbc) << TLS1_2_VERSION << QByteArray(cbc) << false;
        QTest::newRow("TLS 1.1") << TLS1_1_VERSION << QByteArray("DEFAULT:@SECLEVEL=0") << false;
    }
    void tlsOffersAeadSuitesOnly() {
        QFETCH(int, version);
        QFETCH(QByteArray, ciphers);
        QFETCH(bool, accepted);
        QCOMPARE(handshakes(service_->port(), service_->caFile(), version, ciphers.constData()),
                 accepted);
    }

    void requestLinesAreLoggedEscapedAndShort() {
        const std::string forged =
            "/api/v1/%0Aforged%20200%20line%1B%5B31m%00" + std::string(6000, 'x');
        const auto answer = service_->call({"GET", forged});
        QVERIFY(answer);
        QCOMPARE(answer->status, 404);
        QVERIFY(service_->answers());
        QFile log(service_->process().logFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        bool seen = false;
        for (const QByteArray& line : log.readAll().split('\n')) {
            QVERIFY2(!line.startsWith("forged"), line.constData());
            QVERIFY2(!line.contains('\x1b') && !line.contains('\0') && !line.contains('\r'),
                     line.left(200).constData());
            QVERIFY2(line.size() <= 400, line.left(200).constData());
            seen = seen || line.contains("forged");
        }
        QVERIFY2(seen, "the request is not in the log at all");
    }
};

QTEST_GUILESS_MAIN(HostileBodiesTest)
#include "tst_hostile_bodies.moc"

// Request bodies and heads that a hostile client shapes to take the service down: deep
// nesting, bodies beyond the limit in every transfer encoding, a multiplying Range header,
// control bytes for the log.
#include "hostile_service.h"

#include <QTest>

using namespace hostile;

namespace {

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
};

QTEST_GUILESS_MAIN(HostileBodiesTest)
#include "tst_hostile_bodies.moc"

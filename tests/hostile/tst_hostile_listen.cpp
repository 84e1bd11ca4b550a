// The service for an office network: --listen on another address of the machine. Connections
// that arrive there are served with the network CA's certificate, which names the address;
// connections on 127.0.0.1 keep the loopback certificate the local client trusts.
#include "hostile_service.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace hostile;

namespace {

// Whether anything accepts TCP connections on the address and port.
bool accepts(const std::string& address, int port) {
    // If no socket can be made, fd is -1, the connect fails and the answer is false. No data is
    // sent: a finished TCP handshake is enough, whatever certificate would follow.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    // The port goes into the address in network byte order.
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &remote.sin_addr);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
    ::close(fd);
    return connected;
}

// Written out as raw HTTP because RawClient sends bytes as they are. Content-Length is taken from
// the finished body, so the server knows where the request ends for logins and passwords of any
// length.
std::string signInRequest(const std::string& login, const std::string& password) {
    const std::string body = loginBody(login, password);
    return "POST /api/v1/auth/login HTTP/1.1\r\nHost: service\r\nContent-Type: application/json\r\n"
           "Content-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The administrator's login and password from the data folder's login file.
std::pair<std::string, std::string> adminLogin(const QString& dataDir) {
    QFile file(QDir(dataDir).filePath(QStringLiteral("admin-login.txt")));
    std::pair<std::string, std::string> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QList<QByteArray> words = raw.simplified().split(' ');
        if (words.size() >= 2 && words[0] == "Login:")
            out.first = words[1].toStdString();
        else if (words.size() >= 2 && words[0] == "Password:")
            out.second = words[1].toStdString();
    }
    return out;
}

} // namespace

// Each test starts its own service in temporary folders and judges the certificate by which CA a
// client trusts when its connection opens.
class HostileListenTest : public QObject {
    Q_OBJECT

private slots:
    // A second loopback address plays the office network's address of the machine.
    void listensOnAnotherAddress() {
        QTemporaryDir data;
        QTemporaryDir user;
        auto process = startService({data.path(),
                                     user.path(),
                                     {QStringLiteral("--listen"), QStringLiteral("127.0.0.2")},
                                     {}});
        QString output;
        const int port = waitForListening(*process, output);
        QVERIFY2(port > 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("listening on https://127.0.0.2:%1").arg(port)),
                 qPrintable(output));
        const std::string networkCa =
            QDir(user.path())
                .filePath(QStringLiteral("campusline-devservice/network-ca.pem"))
                .toStdString();
        const std::string loopbackCa = QDir(user.path())
                                           .filePath(QStringLiteral("campusline-devservice/ca.pem"))
                                           .toStdString();
        // The user has to copy this file to the workstations, so the service must print where it
        // is.
        QVERIFY2(output.contains(QString::fromStdString(networkCa)), qPrintable(output));

        // A workstation that trusts the network CA signs in at the address.
        RawClient workstation(port, networkCa, "127.0.0.1", 10s, "127.0.0.2");
        QVERIFY2(workstation.isOpen(), "the network certificate does not verify for 127.0.0.2");
        const auto [login, password] = adminLogin(data.path());
        QVERIFY(workstation.send(signInRequest(login, password)));
        const auto signedIn = workstation.answer();
        QVERIFY(signedIn);
        QCOMPARE(signedIn->status, 200);

        // The loopback CA vouches for 127.0.0.1 only, and nothing listens there.
        RawClient loopbackTrust(port, loopbackCa, "127.0.0.1", 5s, "127.0.0.2");
        // The same port has just answered a client with the network CA, so this failure comes from
        // the trust in the certificate and not from a service that is down.
        QVERIFY(!loopbackTrust.isOpen());
        // A plain connection is tried as well, because a failed TLS handshake alone would not show
        // that the port is closed on 127.0.0.1.
        QVERIFY(!accepts("127.0.0.1", port));
        process->terminate();
        QVERIFY(process->waitForFinished(10000));

        // A second start keeps the network CA the workstations trust.
        const QByteArray ca = [&] {
            // The bytes are kept before the second start, which could otherwise replace the file
            // unnoticed.
            QFile file(QString::fromStdString(networkCa));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        auto again = startService({data.path(),
                                   user.path(),
                                   {QStringLiteral("--listen"), QStringLiteral("127.0.0.2")},
                                   {}});
        QString againOutput;
        const int againPort = waitForListening(*again, againOutput);
        QVERIFY2(againPort > 0, qPrintable(againOutput));
        // This note marks a newly made CA; it must be absent when the existing one is used again.
        QVERIFY2(!againOutput.contains(QStringLiteral("(new:")), qPrintable(againOutput));
        QFile file(QString::fromStdString(networkCa));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), ca);
        // The same file is not enough: the certificate served now must also verify against it, as
        // a workstation set up earlier would require.
        RawClient second(againPort, networkCa, "127.0.0.1", 10s, "127.0.0.2");
        QVERIFY(second.isOpen());
        again->terminate();
        QVERIFY(again->waitForFinished(10000));
    }

    // On every address, the local client's connection on 127.0.0.1 keeps the loopback
    // certificate it trusts.
    void allAddressesKeepTheLoopbackCertificate() {
        QTemporaryDir data;
        QTemporaryDir user;
        auto process = startService({data.path(),
                                     user.path(),
                                     {QStringLiteral("--listen"), QStringLiteral("0.0.0.0")},
                                     {}});
        QString output;
        const int port = waitForListening(*process, output);
        QVERIFY2(port > 0, qPrintable(output));
        const std::string loopbackCa = QDir(user.path())
                                           .filePath(QStringLiteral("campusline-devservice/ca.pem"))
                                           .toStdString();
        // No other address is given here, unlike in the test above, and the loopback CA is the one
        // trusted. The connection would not open if the network certificate were served.
        RawClient local(port, loopbackCa);
        QVERIFY(local.isOpen());
        const auto [login, password] = adminLogin(data.path());
        QVERIFY(local.send(signInRequest(login, password)));
        const auto signedIn = local.answer();
        QVERIFY(signedIn && signedIn->status == 200);
        process->terminate();
        QVERIFY(process->waitForFinished(10000));
    }

    // A host name, an address with a port and an empty value are all refused: the option takes a
    // bare address, and an empty one must not quietly fall back to a default.
    void refusesWhatIsNoAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("a name") << "office-pc";
        QTest::newRow("an address with a port") << "127.0.0.2:8443";
        QTest::newRow("empty") << "";
    }
    void refusesWhatIsNoAddress() {
        QFETCH(QString, address);
        QTemporaryDir data;
        QTemporaryDir user;
        auto process =
            startService({data.path(), user.path(), {QStringLiteral("--listen"), address}, {}});
        // The service has to end by itself; one that went on to listen would fail here after 10
        // seconds.
        QVERIFY(process->waitForFinished(10000));
        // A bad option exits with 2, apart from the 1 that a refused password change gives, so a
        // script can tell wrong usage from a failed task.
        QCOMPARE(process->exitCode(), 2);
        QVERIFY(QString::fromUtf8(process->readAll()).contains(QStringLiteral("--listen needs")));
    }
};

// These tests need an event loop but no display, so they run with a QCoreApplication.
QTEST_GUILESS_MAIN(HostileListenTest)
#include "tst_hostile_listen.moc"

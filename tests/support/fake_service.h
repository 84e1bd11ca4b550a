#pragma once

#include "fake_request.h"
#include "fake_response.h"

#include <QByteArrayView>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

namespace erp::test {

// A scripted school service for tests: HTTPS on an ephemeral port of 127.0.0.1, served from its
// own threads. Answers are scripted per method and path; every request is logged. Unscripted
// requests get 404 {"message":"Not scripted"}.
//
// A script's path is matched, in this order, against the raw request target with its query,
// the raw (still encoded) path, then the decoded path; each relative to /api/v1 when the
// request lies below it, or whole. So "/school/students" matches any query, "/school/x?page=2"
// only that query, and "/school/backup/a%2Fb" only a client that kept the %2F.
class FakeService {
public:
    enum class Certificate {
        // Signed by the test CA of caCertificates().
        SignedByTestCa,
        // Self-signed for the same names; no test CA vouches for it.
        SelfSigned,
        // Signed by the test CA, ended before today.
        Expired,
        // Signed by the test CA for "other.example" only.
        OtherName,
        // For 127.0.0.1, signed by a trusted CA whose name constraints leave that address out.
        OutsideNameConstraints,
    };

    // Computes the answer of one request; runs on a server thread.
    using Responder = std::function<FakeResponse(const FakeRequest&)>;

    explicit FakeService(Certificate certificate = Certificate::SignedByTestCa);
    // Stops at once: held and trickling answers end, open connections close.
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    quint16 port() const;
    // "https://127.0.0.1:PORT/api/v1"
    QString baseAddress() const;

    // The test CA, for the client's trusted certificates (shared by every fake of the process).
    static QString caFilePath();
    static QList<QSslCertificate> caCertificates();

    // Every matching request gets this answer (replacing any earlier script of the route).
    void on(QByteArrayView method, const QString& path, FakeResponse response);
    // Requests get these answers in turn; the last one then repeats.
    void onSequence(QByteArrayView method, const QString& path, QList<FakeResponse> responses);
    // Every matching request gets what the responder computes.
    void onRequest(QByteArrayView method, const QString& path, Responder responder);
    // Forgets all scripts (the log stays).
    void clearScripts();

    // The log of received requests, oldest first. A request is logged on arrival, before its
    // answer is delayed or held.
    QList<FakeRequest> requests() const;
    qsizetype requestCount() const;
    // The newest request, or an empty one when none arrived.
    FakeRequest lastRequest() const;
    void clear();
    // Processes events until at least `count` requests are logged; false on time-out.
    bool waitForRequests(qsizetype count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    class Server;
    std::unique_ptr<Server> server_;
};

} // namespace erp::test

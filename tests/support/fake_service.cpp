/*
 * Runs an HTTPS server inside the test process and answers it from a table of scripts. A request
 * is converted to a FakeRequest, logged, looked up in the route table and then delivered: at once,
 * after a delay, never, or through a content provider that can slow or cut the body. The public
 * class forwards to the hidden Server, whose table and log are shared by the test's thread and the
 * server's workers. Shutdown keeps a fixed order, since a held answer blocks its worker until the
 * stop signal is raised.
 */
#include "fake_service.h"

#include "request_log.h"
#include "route_table.h"
#include "stop_signal.h"
#include "test_certificates.h"
#include "tls_connections.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSslCertificate>

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <string_view>
#include <sys/socket.h>
#include <thread>

namespace erp::test {

namespace {

using namespace std::chrono_literals;

// Enough workers for several held requests beside ordinary ones.
constexpr size_t workerCount = 16;
// Upper limit of one write when the answer is not trickled; between chunks the provider sees the
// stop signal.
constexpr size_t bodyChunk = 64 * 1024;
// Unlike '.', this class also matches line breaks, so a decoded path that contains one still
// reaches the handler.
constexpr const char* anyPath = R"([\s\S]*)";

// httplib passes the peer's address among the headers; they were never sent.
bool isAddedByServer(const std::string& name) {
    constexpr std::array<std::string_view, 4> added{"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR",
                                                    "LOCAL_PORT"};
    return std::find(added.begin(), added.end(), name) != added.end();
}

FakeRequest toFakeRequest(const httplib::Request& request) {
    FakeRequest logged;
    logged.method = QByteArray::fromStdString(request.method);
    logged.target = QByteArray::fromStdString(request.target);
    const qsizetype queryStart = logged.target.indexOf('?');
    if (queryStart >= 0) {
        logged.query = logged.target.mid(queryStart + 1);
    }
    logged.path =
        QString::fromUtf8(RouteTable::relativeToApi(QByteArray::fromStdString(request.path)));
    for (const auto& [name, value] : request.headers) {
        // The names are compared in httplib's own spelling, so the test has to come before
        // toLower().
        if (!isAddedByServer(name)) {
            logged.headers.append(
                {QByteArray::fromStdString(name).toLower(), QByteArray::fromStdString(value)});
        }
    }
    logged.body = QByteArray::fromStdString(request.body);
    return logged;
}

// A peer that goes away mid-answer must fail the write, not kill the test process.
void ignoreBrokenPipes() {
    // The signal setting holds for the whole process, so one call serves every fake.
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

} // namespace

class FakeService::Server {
public:
    explicit Server(Certificate certificate);
    ~Server();
    // The handler and the listening thread capture this, so the object must stay at one address.
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    quint16 port() const { return port_; }
    RouteTable& routes() { return routes_; }
    RequestLog& log() { return log_; }

private:
    // Runs while http_ is still being constructed, before the members after it exist; being
    // static, it cannot touch them.
    static bool setUpTls(SSL_CTX& context, Certificate certificate);

    void handle(const httplib::Request& request, httplib::Response& response);
    void deliver(FakeResponse answer, const httplib::Request& request, httplib::Response& response);
    bool sendBodyStep(const FakeResponse& answer, size_t offset, size_t length,
                      httplib::DataSink& sink) const;
    static void dropConnection(const httplib::Request& request);

    // Workers use the table, the log and the stop signal, so these are declared before http_ and
    // destroyed after it.
    RouteTable routes_;
    RequestLog log_;
    StopSignal stop_;
    httplib::SSLServer http_;
    // Built from the TLS context of http_, so it has to be declared after it.
    TlsConnections connections_;
    quint16 port_ = 0;
    // Lets the constructor's wait end even when listening fails at once.
    std::atomic<bool> listenEnded_ = false;
    std::thread thread_;
};

// Returns once the listening loop has started or ended. A failed setup ends the test process
// through qFatal.
FakeService::Server::Server(Certificate certificate)
    : http_([certificate](SSL_CTX& context) { return setUpTls(context, certificate); })
    , connections_(http_.ssl_context()) {
    if (!http_.is_valid()) {
        qFatal("Fake service: the TLS setup failed");
    }
    ignoreBrokenPipes();
    // httplib takes ownership of the pool. A held answer keeps its worker until the stop, so 16 of
    // them would leave none for other requests.
    http_.new_task_queue = [] { return new httplib::ThreadPool(workerCount); };
    // Small trickled writes go out at once instead of being gathered into larger packets.
    http_.set_tcp_nodelay(true);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    http_.Get(anyPath, handler);
    http_.Post(anyPath, handler);
    http_.Put(anyPath, handler);
    http_.Patch(anyPath, handler);
    http_.Delete(anyPath, handler);
    http_.Options(anyPath, handler);

    // The system picks a free port, so several fakes can run side by side. Binding before the
    // thread starts makes the number known here.
    const int port = http_.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        qFatal("Fake service: cannot listen on 127.0.0.1");
    }
    port_ = static_cast<quint16>(port);
    thread_ = std::thread([this] {
        http_.listen_after_bind();
        listenEnded_ = true;
    });
    // stop() only reaches a server that has begun listening.
    while (!http_.is_running() && !listenEnded_) {
        std::this_thread::sleep_for(1ms);
    }
}

// The signal comes first: it wakes workers that wait in a delay, a hold or a trickle. Without it,
// join() would wait as long as they do, because the listening call returns only after its workers
// have finished.
FakeService::Server::~Server() {
    stop_.raise();
    connections_.closeAll();
    http_.stop();
    thread_.join();
}

// Chooses the certificate and key to serve. Only the self-signed case brings its own key; the
// other certificates go with the common server key. A false result leaves http_ invalid, which the
// constructor checks.
bool FakeService::Server::setUpTls(SSL_CTX& context, Certificate certificate) {
    const TestCertificates& certificates = TestCertificates::instance();
    X509* served = certificates.serverCertificate();
    EVP_PKEY* key = certificates.serverKey();
    switch (certificate) {
    case Certificate::SignedByTestCa:
        break;
    case Certificate::SelfSigned:
        served = certificates.selfSignedCertificate();
        key = certificates.selfSignedKey();
        break;
    case Certificate::Expired:
        served = certificates.expiredCertificate();
        break;
    case Certificate::OtherName:
        served = certificates.otherNameCertificate();
        break;
    case Certificate::OutsideNameConstraints:
        served = certificates.outsideNamesCertificate();
        break;
    }
    // Stops at the first failure. The pair check needs both certificate and key loaded, so it
    // comes last.
    return SSL_CTX_set_min_proto_version(&context, TLS1_2_VERSION) == 1 &&
           SSL_CTX_use_certificate(&context, served) == 1 &&
           SSL_CTX_use_PrivateKey(&context, key) == 1 && SSL_CTX_check_private_key(&context) == 1;
}

void FakeService::Server::handle(const httplib::Request& request, httplib::Response& response) {
    FakeRequest logged = toFakeRequest(request);
    const QList<QByteArray> keys =
        RouteTable::keysFor(logged.target, QByteArray::fromStdString(request.path));
    // Logged before the answer is worked out, so a responder that reads the log finds its own
    // request there.
    log_.append(logged);
    deliver(routes_.answer(logged, keys), request, response);
}

void FakeService::Server::deliver(FakeResponse answer, const httplib::Request& request,
                                  httplib::Response& response) {
    // A true result means that the stop came before the delay ran out; the client then gets a
    // broken connection, not an early answer. The delay comes before the delivery mode, so a drop
    // can be delayed too.
    if (answer.delay > 0ms && stop_.waitFor(answer.delay)) {
        dropConnection(request);
        return;
    }
    switch (answer.delivery) {
    case FakeResponse::Delivery::NeverAnswer:
        stop_.wait();
        dropConnection(request);
        return;
    case FakeResponse::Delivery::DropBeforeHeaders:
        dropConnection(request);
        return;
    case FakeResponse::Delivery::Complete:
        break;
    }

    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) {
        response.set_header(name.toStdString(), value.toStdString());
    }
    // Without a body no provider is needed, and the type is set only when the script names one:
    // empty(204) sends no Content-Type.
    if (answer.body.isEmpty()) {
        if (!answer.contentType.isEmpty()) {
            response.set_header("Content-Type", answer.contentType.toStdString());
        }
        return;
    }
    // A content provider sends the bytes as they are (never compressed) and lets an answer
    // be cut short or slowed down.
    const auto length = static_cast<size_t>(answer.body.size());
    // Copied before the call below, where the lambda moves the answer away and the order of
    // evaluating arguments is not fixed.
    const std::string contentType = answer.contentType.toStdString();
    response.set_content_provider(length, contentType,
                                  [this, answer = std::move(answer)](
                                      size_t offset, size_t remaining, httplib::DataSink& sink) {
                                      return sendBodyStep(answer, offset, remaining, sink);
                                  });
}

// httplib calls this with a growing offset until the announced length is sent; false makes it give
// up the connection. With 1000 bytes and a cut at 500, the first call writes 500 and the second,
// at offset 500, returns false.
bool FakeService::Server::sendBodyStep(const FakeResponse& answer, size_t offset, size_t length,
                                       httplib::DataSink& sink) const {
    const auto limit = static_cast<size_t>(answer.bytesToSend());
    if (offset >= limit || stop_.isRaised()) {
        return false;
    }
    size_t step = bodyChunk;
    if (answer.trickleStep > 0) {
        // The first step goes out without a wait; the interval lies between steps.
        if (offset > 0 && stop_.waitFor(answer.trickleInterval)) {
            return false;
        }
        step = static_cast<size_t>(answer.trickleStep);
    }
    // The check above ensures offset < limit, so the unsigned subtraction cannot wrap.
    const size_t count = std::min({step, length, limit - offset});
    return sink.write(answer.body.constData() + offset, count);
}

// Shuts down both directions but leaves the descriptor open, as closing it is httplib's task. What
// httplib still tries to write afterwards fails, so the client gets no answer.
void FakeService::Server::dropConnection(const httplib::Request& request) {
    if (request.ssl != nullptr) {
        ::shutdown(SSL_get_fd(request.ssl), SHUT_RDWR);
    }
}

FakeService::FakeService(Certificate certificate)
    : server_(std::make_unique<Server>(certificate)) {}

// Defined here because unique_ptr needs the complete Server type to delete it.
FakeService::~FakeService() = default;

quint16 FakeService::port() const {
    return server_->port();
}

QString FakeService::baseAddress() const {
    return QStringLiteral("https://127.0.0.1:%1/api/v1").arg(port());
}

QString FakeService::caFilePath() {
    return TestCertificates::instance().caFilePath();
}

QList<QSslCertificate> FakeService::caCertificates() {
    return QSslCertificate::fromData(TestCertificates::instance().caPem(), QSsl::Pem);
}

void FakeService::on(QByteArrayView method, const QString& path, FakeResponse response) {
    // One answer is a sequence of length one, whose last entry repeats.
    server_->routes().set(method.toByteArray(), path.toUtf8(), QList<FakeResponse>{response});
}

void FakeService::onSequence(QByteArrayView method, const QString& path,
                             QList<FakeResponse> responses) {
    server_->routes().set(method.toByteArray(), path.toUtf8(), std::move(responses));
}

void FakeService::onRequest(QByteArrayView method, const QString& path, Responder responder) {
    server_->routes().set(method.toByteArray(), path.toUtf8(), std::move(responder));
}

void FakeService::clearScripts() {
    server_->routes().clear();
}

QList<FakeRequest> FakeService::requests() const {
    return server_->log().all();
}

qsizetype FakeService::requestCount() const {
    return server_->log().count();
}

FakeRequest FakeService::lastRequest() const {
    return server_->log().last();
}

void FakeService::clear() {
    server_->log().clear();
}

bool FakeService::waitForRequests(qsizetype count, std::chrono::milliseconds timeout) const {
    const QDeadlineTimer deadline(timeout);
    // The count is read before the deadline, so a request that arrives in the last moment still
    // counts.
    for (qsizetype seen = requestCount(); seen < count; seen = requestCount()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // A client on this thread can send only while its events are processed; without an
        // application object there are none to process.
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        server_->log().waitForMoreThan(seen, 10ms);
    }
    return true;
}

} // namespace erp::test

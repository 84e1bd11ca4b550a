// Every named operation against every kind of hostile answer: each ends in the error (or the
// tolerant result) that the operation's kind calls for, never in a crash or a hang, and the
// same service object then serves the operation's next, ordinary answer.
#include "fake_service.h"
#include "matrix_operations.h"
#include "memory_token_store.h"
#include "tcp_relay.h"

#include <QEventLoop>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace erp;
using namespace erp::test;
using namespace std::chrono_literals;

namespace {

// Short, so that the column of silent answers stays quick.
constexpr std::chrono::milliseconds kDeadline = 1500ms;
// Long enough to read a 50 MB answer whole on a loaded machine under the sanitizers, so that
// this column meets the decoder rather than the deadline.
constexpr std::chrono::milliseconds kLargeBodyDeadline = 60s;
// A request still running this long counts as hung.
constexpr std::chrono::milliseconds kHangLimit = 90s;

enum class Fault {
    NoAnswer,
    ResetMidBody,
    UntrustedCertificate,
    BadGatewayHtml,
    TruncatedJson,
    WrongDataKind,
    InvalidUtf8,
    HugeBody,
};

const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::NoAnswer:
        return "no answer until the deadline";
    case Fault::ResetMidBody:
        return "connection reset mid-body";
    case Fault::UntrustedCertificate:
        return "untrusted certificate";
    case Fault::BadGatewayHtml:
        return "502 with HTML";
    case Fault::TruncatedJson:
        return "200 with truncated JSON";
    case Fault::WrongDataKind:
        return "200 with data of the wrong kind";
    case Fault::InvalidUtf8:
        return "200 with invalid UTF-8";
    case Fault::HugeBody:
        return "a 50 MB body";
    }
    return "";
}

// What a call ended in.
struct Outcome {
    enum class Kind { Success, ApiError, Timeout, Transport, TypeError, OtherError, Hung };
    Kind kind = Kind::Hung;
    QString text;
    std::optional<int> status;
};

const char* kindName(Outcome::Kind kind) {
    switch (kind) {
    case Outcome::Kind::Success:
        return "success";
    case Outcome::Kind::ApiError:
        return "ApiException";
    case Outcome::Kind::Timeout:
        return "TimeoutError";
    case Outcome::Kind::Transport:
        return "TransportError";
    case Outcome::Kind::TypeError:
        return "ResponseTypeError";
    case Outcome::Kind::OtherError:
        return "other error";
    case Outcome::Kind::Hung:
        return "hung";
    }
    return "";
}

QString describe(const Outcome& outcome) {
    QString text = QString::fromLatin1(kindName(outcome.kind));
    if (outcome.status)
        text += QStringLiteral(" %1").arg(*outcome.status);
    return text + QStringLiteral(": ") + outcome.text;
}

// Null text: any non-empty text (the HTTP client's own wording).
Outcome expectedOutcome(ResultKind kind, Fault fault) {
    using K = Outcome::Kind;
    const auto unreadable = [](int status) {
        return Outcome{K::ApiError,
                       QStringLiteral("Server returned unexpected response (%1).").arg(status),
                       status};
    };
    const auto success = [](const QString& text) { return Outcome{K::Success, text, {}}; };

    if (kind == ResultKind::Logout)
        return success(QStringLiteral("signed out"));
    if (kind == ResultKind::Restore) {
        // A check that got no readable answer resumes from the file only for an ApiException.
        const bool apiError = fault == Fault::BadGatewayHtml || fault == Fault::TruncatedJson ||
                              fault == Fault::InvalidUtf8 || fault == Fault::HugeBody;
        return success(apiError ? QStringLiteral("resumed") : QStringLiteral("not resumed"));
    }
    switch (fault) {
    case Fault::NoAnswer:
        return {K::Timeout, QStringLiteral("The server did not answer within 1.5 seconds."), {}};
    case Fault::ResetMidBody:
    case Fault::UntrustedCertificate:
        return {K::Transport, QString(), {}};
    case Fault::BadGatewayHtml:
        return unreadable(502);
    case Fault::TruncatedJson:
    case Fault::InvalidUtf8:
    case Fault::HugeBody:
        return unreadable(200);
    case Fault::WrongDataKind:
        break;
    }
    switch (kind) {
    case ResultKind::DataObject:
    case ResultKind::Dashboard:
    case ResultKind::Login:
        return {K::TypeError,
                QStringLiteral("Unexpected response from server: \"data\" is not an object."),
                {}};
    case ResultKind::Data:
        return success(QStringLiteral("42"));
    case ResultKind::ObjectList:
        return success(QStringLiteral("0 objects"));
    case ResultKind::Whole:
        return success(QStringLiteral("Saved"));
    default:
        return success(QStringLiteral("done"));
    }
}

// 50 MB of a JSON answer whose end never came.
const QByteArray& hugeBody() {
    static const QByteArray body = [] {
        const QByteArray row = R"({"id":1234567,"full_name":"Asha Rao","class_name":"V"},)";
        QByteArray text = R"({"data":[)";
        text.reserve(50 * 1024 * 1024 + row.size());
        while (text.size() < 50 * 1024 * 1024)
            text += row;
        return text;
    }();
    return body;
}

FakeResponse faultyAnswer(ResultKind kind, Fault fault) {
    const QByteArray good = goodAnswer(kind);
    switch (fault) {
    case Fault::NoAnswer:
        return FakeResponse::json(200, good).neverAnswer();
    case Fault::ResetMidBody:
        return FakeResponse::json(200, good).dropMidBody();
    case Fault::UntrustedCertificate:
        return FakeResponse::json(200, good);
    case Fault::BadGatewayHtml:
        return FakeResponse::raw(502, "text/html",
                                 "<html><head><title>502 Bad Gateway</title></head><body>"
                                 "<center><h1>502 Bad Gateway</h1></center><hr>"
                                 "<center>nginx</center></body></html>");
    case Fault::TruncatedJson:
        return FakeResponse::json(200, good.left(good.size() / 2));
    case Fault::WrongDataKind:
        return FakeResponse::json(200, R"({"message":"Saved","data":42})");
    case Fault::InvalidUtf8:
        return FakeResponse::json(200, "{\"message\":\"Saved\",\"data\":\"caf\xC3\x28 \xFF\"}");
    case Fault::HugeBody:
        return FakeResponse::json(200, hugeBody());
    }
    return {};
}

// One call in flight; held on the heap, so that a call that outlives its wait writes nowhere.
struct Run {
    bool done = false;
    Outcome outcome;
    std::function<void()> onDone;
};

using Call = std::function<QCoro::Task<QString>(ErpApiService&)>;

// Takes the call by value: the coroutine frame keeps it alive as long as it runs.
QCoro::Task<> runInto(Call call, ErpApiService& service, std::shared_ptr<Run> run) {
    using K = Outcome::Kind;
    try {
        // Awaited on its own line: g++ 12 destroys the result of a co_await inside a braced
        // initialiser too early.
        QString summary = co_await call(service);
        run->outcome = {K::Success, std::move(summary), {}};
    } catch (const ApiException& error) {
        run->outcome = {K::ApiError, error.message(), error.statusCode()};
    } catch (const TimeoutError& error) {
        run->outcome = {K::Timeout, error.text(), {}};
    } catch (const TransportError& error) {
        run->outcome = {K::Transport, error.text(), {}};
    } catch (const ResponseTypeError& error) {
        run->outcome = {K::TypeError, error.text(), {}};
    } catch (const std::exception& error) {
        run->outcome = {K::OtherError, QString::fromUtf8(error.what()), {}};
    }
    run->done = true;
    if (run->onDone)
        run->onDone();
}

QString rowName(const MatrixOperation& operation, Fault fault) {
    return operation.name + QStringLiteral(" / ") + QLatin1String(faultName(fault));
}

} // namespace

class TstFaultMatrix : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void hostileAnswer_data();
    void hostileAnswer();
    // The slow column waits once: its first row starts every operation against the silent
    // server at the same moment, and each row then checks its own outcome and next request.
    // The silent server is reached through the relay, which then moves to the trusted one: its
    // held requests keep its workers busy, and the next requests need a server with free ones.
    void noAnswerUntilTheDeadline_data();
    void noAnswerUntilTheDeadline();

private:
    QString relayAddress() const {
        return QStringLiteral("https://127.0.0.1:%1/api/v1").arg(relay_->port());
    }
    std::unique_ptr<ErpApiService> makeService(const QString& baseAddress,
                                               std::chrono::milliseconds deadline);
    // Runs calls side by side until all ended or the hang limit passed.
    std::vector<Outcome> runAll(const std::vector<std::pair<Call, ErpApiService*>>& calls);
    Outcome runOne(const Call& call, ErpApiService& service);
    bool prepare(const MatrixOperation& operation, ErpApiService& service);
    void scriptGoodAnswer(const MatrixOperation& operation);
    // A session prepared through the relay leaves a kept-alive connection to the trusted
    // server; the next request must open one to the relay's new upstream.
    void dropPreparedConnections();
    void checkOutcome(const Outcome& actual, const Outcome& expected);
    void checkNextRequestWorks(const MatrixOperation& operation, ErpApiService& service);

    std::unique_ptr<FakeService> trusted_;
    std::unique_ptr<FakeService> untrusted_;
    std::unique_ptr<FakeService> silent_;
    std::unique_ptr<TcpRelay> relay_;
    std::vector<std::unique_ptr<QTemporaryDir>> sessionFolders_;
    // The service of the current row. It goes with its row, and with it its kept-alive
    // connection, which would otherwise hold one of the fake's few workers.
    std::unique_ptr<ErpApiService> rowService_;
    // Kept until the end, so that a call that hung never outlives its service.
    std::vector<std::unique_ptr<ErpApiService>> retiredServices_;
    std::vector<QCoro::Task<>> hungCalls_;
    // The silent column's services and outcomes, per operation, filled by its first row.
    std::vector<std::unique_ptr<ErpApiService>> silentServices_;
    std::vector<Outcome> silentOutcomes_;
};

void TstFaultMatrix::initTestCase() {
    trusted_ = std::make_unique<FakeService>();
    untrusted_ = std::make_unique<FakeService>(FakeService::Certificate::SelfSigned);
    silent_ = std::make_unique<FakeService>();
    relay_ = std::make_unique<TcpRelay>(trusted_->port());

    QSet<QString> routes;
    for (const MatrixOperation& operation : matrixOperations())
        routes.insert(QString::fromLatin1(operation.method) + u' ' + operation.path);
    QCOMPARE(routes.size(), matrixOperations().size());
}

void TstFaultMatrix::init() {
    trusted_->clearScripts();
    untrusted_->clearScripts();
    untrusted_->clear();
    relay_->setUpstreamPort(trusted_->port());
    trusted_->on("POST", QStringLiteral("/auth/login"),
                 FakeResponse::json(200, goodAnswer(ResultKind::Login)));
}

void TstFaultMatrix::cleanup() {
    if (!hungCalls_.empty())
        retiredServices_.push_back(std::move(rowService_));
    rowService_.reset();
}

void TstFaultMatrix::cleanupTestCase() {
    // The servers end their held answers first, then the clients go.
    trusted_.reset();
    untrusted_.reset();
    silent_.reset();
    hungCalls_.clear();
    silentServices_.clear();
    retiredServices_.clear();
}

std::unique_ptr<ErpApiService> TstFaultMatrix::makeService(const QString& baseAddress,
                                                           std::chrono::milliseconds deadline) {
    sessionFolders_.push_back(std::make_unique<QTemporaryDir>());
    ErpApiService::Config config;
    config.baseAddress = baseAddress;
    config.timeout = deadline;
    config.extraCaCertificates = FakeService::caCertificates();
    config.tokenStore = std::make_shared<MemoryTokenStore>();
    config.sessionFolder = sessionFolders_.back()->path();
    config.deviceHostName = QStringLiteral("matrix");
    return std::make_unique<ErpApiService>(std::move(config));
}

std::vector<Outcome>
TstFaultMatrix::runAll(const std::vector<std::pair<Call, ErpApiService*>>& calls) {
    QEventLoop loop;
    std::size_t remaining = calls.size();
    std::vector<std::shared_ptr<Run>> runs;
    std::vector<QCoro::Task<>> tasks;
    for (const auto& [call, service] : calls) {
        auto run = std::make_shared<Run>();
        run->onDone = [&remaining, &loop] {
            if (--remaining == 0)
                loop.quit();
        };
        runs.push_back(run);
        tasks.push_back(runInto(call, *service, run));
    }
    if (remaining > 0) {
        QTimer::singleShot(kHangLimit, &loop, &QEventLoop::quit);
        loop.exec();
    }
    std::vector<Outcome> outcomes;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i]->onDone = nullptr;
        outcomes.push_back(runs[i]->outcome);
        if (!runs[i]->done)
            hungCalls_.push_back(std::move(tasks[i]));
    }
    return outcomes;
}

Outcome TstFaultMatrix::runOne(const Call& call, ErpApiService& service) {
    return runAll({{call, &service}}).front();
}

bool TstFaultMatrix::prepare(const MatrixOperation& operation, ErpApiService& service) {
    if (!operation.prepare)
        return true;
    const Call step = [&operation](ErpApiService& s) -> QCoro::Task<QString> {
        co_await operation.prepare(s);
        co_return QString();
    };
    const Outcome outcome = runOne(step, service);
    if (outcome.kind != Outcome::Kind::Success)
        qWarning().noquote() << "preparing failed:" << describe(outcome);
    return outcome.kind == Outcome::Kind::Success;
}

void TstFaultMatrix::dropPreparedConnections() {
    relay_->resetConnections();
    // The clients notice the reset on their own network threads; give them a moment.
    QTest::qWait(200);
}

void TstFaultMatrix::scriptGoodAnswer(const MatrixOperation& operation) {
    trusted_->on(operation.method, operation.path,
                 FakeResponse::json(200, goodAnswer(operation.kind)));
}

void TstFaultMatrix::checkOutcome(const Outcome& actual, const Outcome& expected) {
    QVERIFY2(actual.kind != Outcome::Kind::Hung, "the call hung past its deadline");
    QCOMPARE(QString::fromLatin1(kindName(actual.kind)),
             QString::fromLatin1(kindName(expected.kind)));
    if (expected.text.isNull())
        QVERIFY2(!actual.text.trimmed().isEmpty(), qPrintable(describe(actual)));
    else
        QCOMPARE(actual.text, expected.text);
    QCOMPARE(actual.status, expected.status);
}

void TstFaultMatrix::checkNextRequestWorks(const MatrixOperation& operation,
                                           ErpApiService& service) {
    relay_->setUpstreamPort(trusted_->port());
    scriptGoodAnswer(operation);
    QVERIFY(prepare(operation, service));
    const Outcome next = runOne(operation.call, service);
    QCOMPARE(describe(next), describe({Outcome::Kind::Success, goodSummary(operation.kind), {}}));
}

void TstFaultMatrix::hostileAnswer_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("fault");
    for (Fault fault :
         {Fault::ResetMidBody, Fault::UntrustedCertificate, Fault::BadGatewayHtml,
          Fault::TruncatedJson, Fault::WrongDataKind, Fault::InvalidUtf8, Fault::HugeBody}) {
        for (qsizetype i = 0; i < matrixOperations().size(); ++i) {
            QTest::newRow(qPrintable(rowName(matrixOperations()[i], fault)))
                << static_cast<int>(i) << static_cast<int>(fault);
        }
    }
}

void TstFaultMatrix::hostileAnswer() {
    QFETCH(int, operation);
    QFETCH(int, fault);
    const MatrixOperation& op = matrixOperations()[operation];
    const auto kind = static_cast<Fault>(fault);
    const bool viaRelay = kind == Fault::UntrustedCertificate;

    const QString base = viaRelay ? relayAddress() : trusted_->baseAddress();
    rowService_ = makeService(base, kind == Fault::HugeBody ? kLargeBodyDeadline : kDeadline);
    ErpApiService& service = *rowService_;

    scriptGoodAnswer(op);
    QVERIFY(prepare(op, service));
    if (viaRelay) {
        relay_->setUpstreamPort(untrusted_->port());
        if (op.prepare)
            dropPreparedConnections();
        untrusted_->on(op.method, op.path, faultyAnswer(op.kind, kind));
    } else {
        trusted_->on(op.method, op.path, faultyAnswer(op.kind, kind));
    }

    checkOutcome(runOne(op.call, service), expectedOutcome(op.kind, kind));
    if (viaRelay)
        QCOMPARE(untrusted_->requestCount(), 0); // nothing was sent to the untrusted peer
    checkNextRequestWorks(op, service);
}

void TstFaultMatrix::noAnswerUntilTheDeadline_data() {
    QTest::addColumn<int>("operation");
    for (qsizetype i = 0; i < matrixOperations().size(); ++i)
        QTest::newRow(qPrintable(rowName(matrixOperations()[i], Fault::NoAnswer)))
            << static_cast<int>(i);
}

void TstFaultMatrix::noAnswerUntilTheDeadline() {
    QFETCH(int, operation);
    const MatrixOperation& op = matrixOperations()[operation];

    if (silentOutcomes_.empty()) {
        std::vector<std::pair<Call, ErpApiService*>> calls;
        for (const MatrixOperation& each : matrixOperations()) {
            silentServices_.push_back(makeService(relayAddress(), kDeadline));
            scriptGoodAnswer(each);
            QVERIFY(prepare(each, *silentServices_.back()));
            calls.emplace_back(each.call, silentServices_.back().get());
        }
        for (const MatrixOperation& each : matrixOperations())
            silent_->on(each.method, each.path, faultyAnswer(each.kind, Fault::NoAnswer));
        relay_->setUpstreamPort(silent_->port());
        dropPreparedConnections();
        silentOutcomes_ = runAll(calls);
        init();
    }

    checkOutcome(silentOutcomes_[operation], expectedOutcome(op.kind, Fault::NoAnswer));
    rowService_ = std::move(silentServices_[operation]);
    checkNextRequestWorks(op, *rowService_);
}

QTEST_GUILESS_MAIN(TstFaultMatrix)
#include "tst_fault_matrix.moc"

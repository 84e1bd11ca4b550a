#include "services/api_service.h"

#include "campusline_settings.h"
#include "services/extra_ca_file.h"
#include "services/network_failure.h"
#include "services/reply_waiter.h"
#include "services/single_use_body.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace erp {

namespace {

QList<QSslCertificate> certificatesFromFile(const QString& path) {
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

QByteArray encodeQueryPart(const QString& text) {
    QByteArray encoded = QUrl::toPercentEncoding(text);
    encoded.replace("%20", "+");
    return encoded;
}

QByteArray buildQueryString(const Query& query) {
    QByteArray out;
    for (const auto& [key, value] : query) {
        if (!out.isEmpty())
            out += '&';
        out += encodeQueryPart(key) + '=' + encodeQueryPart(value);
    }
    return out;
}

struct MediaType {
    QByteArray type;
    std::optional<QByteArray> charset;
};

MediaType parseMediaType(const QByteArray& contentType) {
    MediaType media;
    const QList<QByteArray> parts = contentType.split(';');
    media.type = parts.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts[i].trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        media.charset = value.toLower();
        break;
    }
    return media;
}

// The body as UTF-8 text, or nothing when it cannot be read in its charset.
std::optional<QByteArray> bodyAsUtf8(const QByteArray& contentType, const QByteArray& body) {
    const MediaType media = parseMediaType(contentType);
    QByteArray charset = media.charset.value_or(media.type == "application/json" ? "utf-8" : "");
    if (charset == "utf-8" || charset == "utf8")
        return body; // validated by the parser
    if (charset.isEmpty())
        charset = "iso-8859-1";
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text.toUtf8();
}

std::string serialize(const JsonBody& body) {
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool isTransportFailure(QNetworkReply::NetworkError error) {
    // Only the network layer (refused, closed, TLS, time-out...): every other error Qt names
    // comes with an HTTP status whose answer is decoded like any other.
    const int code = static_cast<int>(error);
    return code >= 1 && code < 100;
}

// A request that ran out of time can leave its connection stuck (a TLS handshake that never
// ends), and the manager would queue every later request behind it until that one times out
// too. Later requests get a fresh manager; the one that owns the timed-out reply stays, owned
// by the service, until its last reply has gone. A reply whose manager was retired already
// (several timing out together) changes nothing.
void retireManager(std::unique_ptr<QNetworkAccessManager>& current,
                   const QNetworkAccessManager* replyOwner, QObject* owner) {
    if (current.get() != replyOwner)
        return;
    QNetworkAccessManager* old = current.release();
    current = std::make_unique<QNetworkAccessManager>();
    old->setParent(owner);
    const auto deleteWhenIdle = [old] {
        if (old->findChildren<QNetworkReply*>().isEmpty())
            old->deleteLater();
    };
    for (QNetworkReply* reply : old->findChildren<QNetworkReply*>())
        QObject::connect(reply, &QObject::destroyed, old, deleteWhenIdle, Qt::QueuedConnection);
}

} // namespace

ErpApiService::Config ErpApiService::defaultConfig() {
    Config config;
    config.baseAddress = QStringLiteral("https://" CAMPUSLINE_SERVICE_HOST "/api/v1");
    config.extraCaFile = extraCaFile();
    config.tokenStore = std::make_shared<KeychainTokenStore>();
    return config;
}

ErpApiService::ErpApiService(Config config, QObject* parent)
    : QObject(parent)
    , config_(std::move(config))
    , network_(std::make_unique<QNetworkAccessManager>())
    , largeBuffersIdle_(new QTimer(this)) {
    largeBuffersIdle_->setSingleShot(true);
    largeBuffersIdle_->setInterval(kLargeBuffersIdle);
    connect(largeBuffersIdle_, &QTimer::timeout, this, [] { releaseLargeJsonBuffers(); });
    if (!config_.tokenStore)
        config_.tokenStore = std::make_shared<KeychainTokenStore>();
}

ErpApiService::~ErpApiService() {
    *alive_ = false;
    // Requests still in flight end now, as transport failures, so that no awaiting task is
    // left suspended on a reply that its manager is about to delete. Their continuations
    // must not touch the service after this point (send() does not).
    // Those of managers retired after a time-out are found among the service's children.
    const auto replies = network_->findChildren<QNetworkReply*>() + findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        if (!reply->isFinished())
            reply->abort();
    }
}

QString ErpApiService::hostName() const {
    // The authority keeps an IPv6 address inside its brackets.
    QUrl url(config_.baseAddress);
    url.setUserInfo(QString());
    return url.authority();
}

QString ErpApiService::websiteAddress() const {
    return QStringLiteral("https://") + hostName();
}

std::vector<std::pair<QByteArray, QByteArray>> ErpApiService::_headers() const {
    std::vector<std::pair<QByteArray, QByteArray>> headers{
        {"Accept", "application/json"},
        {"Content-Type", "application/json"},
    };
    if (token_ && !token_->isEmpty())
        headers.emplace_back("Authorization", "Bearer " + token_->toUtf8());
    return headers;
}

QNetworkRequest ErpApiService::buildRequest(const QString& path, const std::optional<Query>& query,
                                            bool hasBody) const {
    QUrl url(config_.baseAddress + path);
    if (query)
        url.setQuery(QString::fromLatin1(buildQueryString(*query)), QUrl::StrictMode);
    QNetworkRequest request(url);
    for (const auto& [name, value] : _headers())
        request.setRawHeader(name, value);
    if (hasBody)
        request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!config_.extraCaCertificates.isEmpty())
        ssl.addCaCertificates(config_.extraCaCertificates);
    request.setSslConfiguration(ssl);
    // The deadline is our own timer; Qt's transfer timeout only measures inactivity.
    request.setTransferTimeout(0);

    return request;
}

QCoro::Task<ErpApiService::Reply> ErpApiService::receive(QByteArray verb, QString path,
                                                         std::optional<Query> query,
                                                         std::optional<QByteArray> body) {
    if (!extraCaFileRead_) {
        extraCaFileRead_ = true;
        config_.extraCaCertificates += certificatesFromFile(config_.extraCaFile);
    }
    QNetworkRequest request = buildRequest(path, query, body.has_value());
    // A redirect never takes the token to another origin, and a write is never turned into
    // a GET elsewhere: reads follow same-origin redirects, writes get the 3xx as their answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         verb == "GET" ? QNetworkRequest::SameOriginRedirectPolicy
                                       : QNetworkRequest::ManualRedirectPolicy);
    QPointer<QNetworkReply> reply;
    if (body) {
        // Writes are never sent twice behind our back (see SingleUseBody).
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        auto* upload = new SingleUseBody(*body);
        reply = network_->sendCustomRequest(request, verb, upload);
        upload->setParent(reply);
    } else {
        reply = network_->sendCustomRequest(request, verb);
    }
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });

    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // Runs only while the reply, and so its manager and the service, exist. The abort comes
    // last: it may end this coroutine, and the timer with it.
    QObject::connect(&deadline, &QTimer::timeout, reply, [this, &timedOut, reply] {
        timedOut = true;
        retireManager(network_, reply->manager(), this);
        reply->abort();
    });
    const std::chrono::milliseconds timeout = config_.timeout;
    // Taken now: a reply that is gone may have gone with the service.
    const QString host = hostName();
    deadline.start(timeout);
    QList<QSslError> sslErrors;
    QObject::connect(reply, &QNetworkReply::sslErrors, &deadline,
                     [&sslErrors](const QList<QSslError>& errors) { sslErrors += errors; });
    ReplyWaiter waiter;
    QObject::connect(reply, &QNetworkReply::finished, &waiter, &ReplyWaiter::ended);
    QObject::connect(reply, &QObject::destroyed, &waiter, &ReplyWaiter::ended);
    if (!reply->isFinished())
        co_await qCoro(&waiter, &ReplyWaiter::ended);
    deadline.stop();
    // Signing in or out changes no school data: only the other non-GET requests are writes.
    const bool write = verb != "GET" && !path.startsWith(QLatin1String("/auth/"));
    if (!reply)
        throw closedError(host, write);

    if (timedOut) {
        qWarning("%s %s: no answer within %lld ms", verb.constData(), qPrintable(path),
                 static_cast<long long>(timeout.count()));
        throw timeoutError(timeout.count() / 1000.0, host);
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isTransportFailure(reply->error()) || !status.isValid()) {
        const TransportError failure =
            transportError({host, reply->error(), reply->errorString(), sslErrors,
                            request.sslConfiguration().caCertificates(), write});
        qWarning("%s %s: %s (network error %d)", verb.constData(), qPrintable(path),
                 qPrintable(failure.detail()), static_cast<int>(reply->error()));
        throw failure;
    }
    const QByteArray contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    QByteArray bytes;
    bytes.reserve(reply->bytesAvailable() + qsizetype(JsonValue::kPadding));
    bytes.resize(std::max<qint64>(reply->read(bytes.data(), reply->bytesAvailable()), 0));
    bytes += reply->readAll();
    if (bytes.size() >= kDecodeElsewhereBytes)
        largeBuffersIdle_->start();
    co_return Reply{status.toInt(), contentType, std::move(bytes)};
}

QCoro::Task<JsonValue> ErpApiService::send(QByteArray verb, QString path,
                                           std::optional<Query> query,
                                           std::optional<QByteArray> body) {
    Reply reply =
        co_await receive(std::move(verb), std::move(path), std::move(query), std::move(body));
    co_return co_await _decodeResponseAsync(reply.status, std::move(reply.contentType),
                                            std::move(reply.body));
}

QCoro::Task<JsonList> ErpApiService::getRows(QString path, std::optional<Query> query,
                                             RowsOf rowsOf) {
    Reply reply = co_await receive("GET", std::move(path), std::move(query), std::nullopt);
    co_return co_await _decodeRowsAsync(reply.status, std::move(reply.contentType),
                                        std::move(reply.body), rowsOf);
}

namespace {

// Runs `read` on a pool thread; its value, or the exception it threw, comes back through the
// future. The value travels behind a pointer, so that a long list is not copied on the way
// back. Parsed documents are immutable and shared by reference count: reading them from two
// threads is safe.
template <typename T, typename Read> QFuture<std::shared_ptr<T>> readElsewhere(Read read) {
    auto promise = std::make_shared<QPromise<std::shared_ptr<T>>>();
    QFuture<std::shared_ptr<T>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, read = std::move(read)]() mutable {
        try {
            promise->addResult(std::make_shared<T>(read()));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

} // namespace

QCoro::Task<JsonValue> ErpApiService::_decodeResponseAsync(int status, QByteArray contentType,
                                                           QByteArray body) {
    if (body.size() < kDecodeElsewhereBytes)
        co_return _decodeResponse(status, contentType, body);
    // The lambda is made in a statement of its own: made inside the co_await, as an argument,
    // it was destroyed twice (GCC 12).
    const QFuture<std::shared_ptr<JsonValue>> decoding = readElsewhere<JsonValue>(
        [status, contentType = std::move(contentType), body = std::move(body)] {
            return _decodeResponse(status, contentType, body);
        });
    const std::shared_ptr<JsonValue> answer = co_await decoding;
    co_return std::move(*answer);
}

QCoro::Task<JsonList> ErpApiService::_decodeRowsAsync(int status, QByteArray contentType,
                                                      QByteArray body, RowsOf rowsOf) {
    if (body.size() < kDecodeElsewhereBytes)
        co_return rowsOf(_decodeResponse(status, contentType, body));
    const QFuture<std::shared_ptr<JsonList>> reading = readElsewhere<JsonList>(
        [status, contentType = std::move(contentType), body = std::move(body), rowsOf]() mutable {
            const JsonValue answer = _decodeResponse(status, contentType, body);
            // The document holds all it needs: the bytes go before the rows take room.
            body = QByteArray();
            return rowsOf(answer);
        });
    const std::shared_ptr<JsonList> rows = co_await reading;
    co_return std::move(*rows);
}

JsonValue ErpApiService::_decodeResponse(int status, const QByteArray& contentType,
                                         const QByteArray& body) {
    std::optional<JsonValue> parsed;
    if (const auto text = bodyAsUtf8(contentType, body)) {
        const std::string_view utf8(text->constData(), text->size());
        // The reply is read into a buffer with room to spare, so the parser reads it in place.
        parsed = text->capacity() - text->size() >= qsizetype(JsonValue::kPadding)
                     ? JsonValue::parsePadded(utf8)
                     : JsonValue::parse(utf8);
        if (parsed && !parsed->isObject()) {
            const QByteArray wrapped = "{\"data\":" + *text + '}';
            // One level more than the answer itself, which the parser already accepted.
            parsed = JsonValue::parse(std::string_view(wrapped.constData(), wrapped.size()),
                                      JsonValue::kMaxDepth + 1);
        }
    }
    if (!parsed) {
        throw ApiException(QStringLiteral("Server returned unexpected response (%1).").arg(status),
                           status);
    }
    if (status >= 200 && status <= 299)
        return *parsed;

    const JsonValue message = (*parsed)["message"];
    QString text = message.isAbsentOrNull() ? QStringLiteral("Request failed (%1)").arg(status)
                                            : message.textForm();
    const JsonValue errors = (*parsed)["errors"];
    if (errors.isObject() && errors.size() > 0) {
        const JsonValue first = errors.members().front().second;
        // A first error that is null or empty says nothing: the message above stands.
        const QString firstError = first.isArray() ? first.at(0).textForm() : QString();
        if (!firstError.isEmpty())
            text = firstError;
    }
    throw ApiException(text, status);
}

QCoro::Task<JsonValue> ErpApiService::get(QString path, std::optional<Query> query) {
    co_return co_await send("GET", std::move(path), std::move(query), std::nullopt);
}

QCoro::Task<JsonValue> ErpApiService::post(QString path, JsonBody body) {
    const std::string text = serialize(body);
    co_return co_await send("POST", std::move(path), std::nullopt,
                            QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

QCoro::Task<JsonValue> ErpApiService::put(QString path, JsonBody body) {
    const std::string text = serialize(body);
    co_return co_await send("PUT", std::move(path), std::nullopt,
                            QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

QCoro::Task<JsonValue> ErpApiService::del(QString path) {
    co_return co_await send("DELETE", std::move(path), std::nullopt, std::nullopt);
}

} // namespace erp

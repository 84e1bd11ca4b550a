#pragma once

#include <QByteArray>
#include <QList>

#include <chrono>
#include <optional>
#include <utility>

namespace erp::test {

// One scripted answer of the fake service. The factories make an ordinary answer; the `with`
// and delivery modifiers return a changed copy, so they chain:
//   FakeResponse::json(200, R"({"data":[]})").withDelay(300ms).trickle(10ms)
struct FakeResponse {
    // How much of the answer reaches the client.
    enum class Delivery {
        Complete,
        // The request is held until the server stops; then the connection is closed.
        NeverAnswer,
        // The connection is closed before any byte of the answer is sent.
        DropBeforeHeaders,
    };

    static FakeResponse json(int status, QByteArray body);
    // A body without a content type goes out as text/plain: the server library always names one.
    static FakeResponse raw(int status, QByteArray contentType, QByteArray body);
    // An answer without a body (no Content-Type).
    static FakeResponse empty(int status);

    // Extra header; may be given more than once for the same name.
    FakeResponse withHeader(QByteArray name, QByteArray value) const;
    // Waits this long after the request arrived before answering (or dropping).
    FakeResponse withDelay(std::chrono::milliseconds delay) const;
    // Sends the body `bytesPerStep` bytes at a time, waiting `interval` between steps.
    FakeResponse trickle(std::chrono::milliseconds interval, qsizetype bytesPerStep = 1) const;
    FakeResponse neverAnswer() const;
    FakeResponse dropBeforeHeaders() const;
    // Announces the whole body in Content-Length, sends only its first `bytesSent` bytes (half
    // of it when negative) and closes the connection. Needs a non-empty body.
    FakeResponse dropMidBody(qsizetype bytesSent = -1) const;

    // Bytes of the body sent before the connection closes, or the whole body.
    qsizetype bytesToSend() const;

    int status = 200;
    QByteArray contentType;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::chrono::milliseconds delay{0};
    Delivery delivery = Delivery::Complete;
    std::optional<qsizetype> dropAfterBytes;
    std::chrono::milliseconds trickleInterval{0};
    qsizetype trickleStep = 0;
};

} // namespace erp::test

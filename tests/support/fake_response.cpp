/*
 * Builds scripted answers as plain values. The factories fill a fresh object through raw(); a
 * modifier copies the object, changes its own fields and returns the copy, so one base answer can
 * serve several variants. bytesToSend() later turns the cut-off setting into a byte count.
 */
#include "fake_response.h"

#include <algorithm>

namespace erp::test {

FakeResponse FakeResponse::json(int status, QByteArray body) {
    return raw(status, QByteArrayLiteral("application/json"), std::move(body));
}

FakeResponse FakeResponse::raw(int status, QByteArray contentType, QByteArray body) {
    FakeResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

FakeResponse FakeResponse::empty(int status) {
    return raw(status, {}, {});
}

FakeResponse FakeResponse::withHeader(QByteArray name, QByteArray value) const {
    FakeResponse changed = *this;
    changed.headers.append({std::move(name), std::move(value)});
    return changed;
}

FakeResponse FakeResponse::withDelay(std::chrono::milliseconds delay) const {
    FakeResponse changed = *this;
    changed.delay = delay;
    return changed;
}

FakeResponse FakeResponse::trickle(std::chrono::milliseconds interval,
                                   qsizetype bytesPerStep) const {
    FakeResponse changed = *this;
    changed.trickleInterval = interval;
    // A step below 1 would never get through the body. A value above zero also marks the answer as
    // trickled.
    changed.trickleStep = std::max<qsizetype>(bytesPerStep, 1);
    return changed;
}

FakeResponse FakeResponse::neverAnswer() const {
    FakeResponse changed = *this;
    changed.delivery = Delivery::NeverAnswer;
    return changed;
}

FakeResponse FakeResponse::dropBeforeHeaders() const {
    FakeResponse changed = *this;
    changed.delivery = Delivery::DropBeforeHeaders;
    return changed;
}

FakeResponse FakeResponse::dropMidBody(qsizetype bytesSent) const {
    FakeResponse changed = *this;
    // The delivery mode stays as it was, so the headers still go out and only the body is cut.
    changed.dropAfterBytes = bytesSent;
    return changed;
}

qsizetype FakeResponse::bytesToSend() const {
    if (!dropAfterBytes) {
        return body.size();
    }
    // For a body of 1000 bytes, -1 gives 500, 0 gives 0 and 5000 gives 1000.
    return *dropAfterBytes < 0 ? body.size() / 2 : std::min(*dropAfterBytes, body.size());
}

} // namespace erp::test

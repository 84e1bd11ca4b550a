#pragma once

#include "fake_request.h"
#include "fake_response.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace erp::test {

// The scripted answers of a fake service by method and path, shared between its server threads
// and the test.
class RouteTable {
public:
    using Responder = std::function<FakeResponse(const FakeRequest&)>;

    // The keys a request is looked up by, most specific first: the raw target, the raw path,
    // the decoded path; each relative to the API root when below it, then whole.
    static QList<QByteArray> keysFor(const QByteArray& target, const QByteArray& decodedPath);
    // The part of a path or target below /api/v1, or the whole when it is not below it.
    static QByteArray relativeToApi(const QByteArray& pathOrTarget);

    void set(const QByteArray& method, const QByteArray& path, QList<FakeResponse> responses);
    void set(const QByteArray& method, const QByteArray& path, Responder responder);
    void clear();

    // The answer for a request looked up by `keys`; each sequence advances by one.
    FakeResponse answer(const FakeRequest& request, const QList<QByteArray>& keys);

private:
    struct Route {
        QList<FakeResponse> responses;
        Responder responder;
    };

    std::mutex mutex_;
    std::map<std::pair<QByteArray, QByteArray>, Route> routes_;
};

} // namespace erp::test

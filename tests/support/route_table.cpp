/*
 * Finds the scripted answer for a request by its method and the first of several keys that has a
 * route. Tests fill the table through set, keysFor builds the keys, and answer tries them in
 * order, falling back to a 404. One mutex guards the routes, so scripts can change while requests
 * are served.
 */
#include "route_table.h"

namespace erp::test {

namespace {

constexpr QByteArrayView apiRoot = "/api/v1";

bool isBelowApi(const QByteArray& pathOrTarget) {
    if (!pathOrTarget.startsWith(apiRoot)) {
        return false;
    }
    if (pathOrTarget.size() == apiRoot.size()) {
        return true;
    }
    // The root must end at a segment boundary: "/api/v1/users" and "/api/v1?x=1" are below it,
    // "/api/v10" is not.
    const char next = pathOrTarget.at(apiRoot.size());
    return next == '/' || next == '?';
}

void addKeys(QList<QByteArray>& keys, const QByteArray& pathOrTarget) {
    if (isBelowApi(pathOrTarget)) {
        keys.append(pathOrTarget.mid(apiRoot.size()));
    }
    keys.append(pathOrTarget);
}

FakeResponse notScripted() {
    return FakeResponse::json(404, QByteArrayLiteral(R"({"message":"Not scripted"})"));
}

} // namespace

QList<QByteArray> RouteTable::keysFor(const QByteArray& target, const QByteArray& decodedPath) {
    QList<QByteArray> keys;
    addKeys(keys, target);
    // For "/api/v1/a?x=1" the keys so far are "/a?x=1" and the whole target; cutting the query
    // adds "/a" and "/api/v1/a".
    const qsizetype queryStart = target.indexOf('?');
    if (queryStart >= 0) {
        addKeys(keys, target.left(queryStart));
    }
    addKeys(keys, decodedPath);
    return keys;
}

QByteArray RouteTable::relativeToApi(const QByteArray& pathOrTarget) {
    return isBelowApi(pathOrTarget) ? pathOrTarget.mid(apiRoot.size()) : pathOrTarget;
}

void RouteTable::set(const QByteArray& method, const QByteArray& path,
                     QList<FakeResponse> responses) {
    const std::lock_guard lock(mutex_);
    routes_[{method.toUpper(), path}] = Route{std::move(responses), {}};
}

void RouteTable::set(const QByteArray& method, const QByteArray& path, Responder responder) {
    const std::lock_guard lock(mutex_);
    routes_[{method.toUpper(), path}] = Route{{}, std::move(responder)};
}

void RouteTable::clear() {
    const std::lock_guard lock(mutex_);
    routes_.clear();
}

FakeResponse RouteTable::answer(const FakeRequest& request, const QList<QByteArray>& keys) {
    Responder responder;
    {
        const std::lock_guard lock(mutex_);
        const QByteArray method = request.method.toUpper();
        auto found = routes_.end();
        for (const QByteArray& key : keys) {
            found = routes_.find({method, key});
            if (found != routes_.end()) {
                break;
            }
        }
        if (found == routes_.end()) {
            return notScripted();
        }
        QList<FakeResponse>& responses = found->second.responses;
        if (!responses.isEmpty()) {
            // The last response stays in the list and repeats, so a script of A, B answers A, B,
            // B.
            return responses.size() > 1 ? responses.takeFirst() : responses.constFirst();
        }
        // The responder is copied out and runs after the lock is released, so it can call set or
        // clear on this table without deadlock.
        responder = found->second.responder;
    }
    return responder ? responder(request) : notScripted();
}

} // namespace erp::test

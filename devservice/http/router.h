#pragma once

#include "http/api_error.h"
#include "http/role_table.h"
#include "http/service_state.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

namespace devsvc {

using Json = nlohmann::ordered_json;

struct AuthUser {
    std::int64_t id = 0;
    std::string tokenHash;
    // The account's "user_type": what the role table lets it do.
    std::string role;
};

// A request body parsed before the database lock is taken: the object, or why it is none
// (given only to a handler that asks for the body).
struct ParsedBody {
    std::optional<Json> object;
    std::optional<ApiError> refusal;

    static ParsedBody of(std::string_view text);
};

struct Reply {
    int status = 200;
    Json body;
};

// One request as a handler sees it.
class Call {
public:
    Call(const httplib::Request& request, ParsedBody body, ServiceState& state,
         std::optional<AuthUser> user);

    // The database, for work under its lock: a handler of a route that locks for itself
    // reaches it only through locked() and inTransaction().
    Database& db();
    ServiceState& state() { return state_; }
    const AuthUser& user() const;
    // The JSON object sent as the body; anything else is a 422.
    const Json& body();
    // The n-th group of the path pattern.
    std::string pathPart(std::size_t n) const;
    // The n-th group as a record id; a number out of range means no such record (404).
    std::int64_t pathId(std::size_t n, const std::string& what) const;
    // A query parameter, empty when absent.
    std::string query(const std::string& key) const;
    // The address of the client machine.
    const std::string& clientAddress() const;

    // Runs database work under the lock, which every other request waits for: nothing slow
    // (password hashing) belongs inside.
    template <class Work> auto locked(Work&& work) {
        if (holdsLock_)
            return work(state_.db);
        const std::lock_guard guard(state_.lock);
        holdsLock_ = true;
        const Release release{holdsLock_};
        return work(state_.db);
    }
    // Runs write work in one transaction under the lock, with the audit row of the write; a
    // thrown error rolls both back.
    Reply inTransaction(const std::function<Reply(Database&)>& work);
    // Writes the audit row of a write that is no database transaction (a backup file).
    void recordFileWrite(const Reply& reply);
    // The request's writes are this user's (a sign-in, which has no user before it).
    void writesBy(std::int64_t userId) { writer_ = userId; }

private:
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    };

    const httplib::Request& request_;
    ServiceState& state_;
    std::optional<AuthUser> user_;
    std::optional<std::int64_t> writer_;
    ParsedBody body_;
    bool holdsLock_ = false;
};

Reply dataReply(Json data);
Reply messageReply(const std::string& message, Json data = nullptr);

using Handler = std::function<Reply(Call&)>;

enum class Access { Public, SignedIn };

// Registers handlers under /api/v1. A request's body is read and parsed, and its token
// checked, before its handler runs; so is the member's role against the role table
// (http/role_table.h), a refused role answered 403 with what it may not do. A handler runs under the database lock, and a write in
// one transaction with its audit row that a thrown error rolls back, so a failed request
// leaves the data unchanged and no trace; a handler registered as locking for itself takes
// the lock only around its database work (Call::locked, Call::inTransaction), so that its
// slow work runs without it.
class Router {
public:
    Router(httplib::Server& server, ServiceState& state);

    void get(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void post(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void put(const std::string& pattern, Handler handler);
    void del(const std::string& pattern, Handler handler);
    // A POST that writes files, not the database (it runs outside a write transaction; its
    // audit row is written after it).
    void postWritingFiles(const std::string& pattern, Handler handler);
    // Writes whose handlers lock for themselves.
    void postLocking(const std::string& pattern, Handler handler, Access access);
    void putLocking(const std::string& pattern, Handler handler);

private:
    enum class Writes { None, Transaction, ByHandler, Files };
    // The role table's rule of a route; a signed-in route without one is a mistake that stops
    // the service at start.
    const RouteRule* ruleOf(std::string_view method, const std::string& pattern, Access access);
    using WithBody = std::function<void(const httplib::Request&, httplib::Response&,
                                        const httplib::ContentReader&)>;
    // Handlers of requests that may carry a body read it themselves, so that its limit holds
    // in every transfer encoding.
    WithBody wrap(Handler handler, Access access, Writes writes, const RouteRule* rule);
    void answer(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader* reader, const Handler& handler, Access access,
                Writes writes, const RouteRule* rule);

    httplib::Server& server_;
    ServiceState& state_;
};

// The JSON answer for a status without a handler (unknown path, bad request line), after the
// same delay as every other answer. A body sent to an unknown path is not read. Registered
// after every route.
void setFallbackAnswer(httplib::Server& server, std::chrono::milliseconds latency);

} // namespace devsvc

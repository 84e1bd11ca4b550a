#pragma once

#include "http/service_state.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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
};

// One request as a handler sees it.
class Call {
public:
    Call(const httplib::Request& request, std::string bodyText, ServiceState& state,
         std::optional<AuthUser> user);

    Database& db() { return state_.db; }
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

private:
    const httplib::Request& request_;
    std::string bodyText_;
    ServiceState& state_;
    std::optional<AuthUser> user_;
    std::optional<Json> body_;
};

struct Reply {
    int status = 200;
    Json body;
};

Reply dataReply(Json data);
Reply messageReply(const std::string& message, Json data = nullptr);

using Handler = std::function<Reply(Call&)>;

enum class Access { Public, SignedIn };

// Registers handlers under /api/v1. Every handler runs under the database lock; every
// write runs in one transaction that a thrown error rolls back, so a failed request
// leaves the data unchanged.
class Router {
public:
    Router(httplib::Server& server, ServiceState& state);

    void get(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void post(const std::string& pattern, Handler handler, Access access = Access::SignedIn);
    void put(const std::string& pattern, Handler handler);
    void del(const std::string& pattern, Handler handler);
    // A POST that reads the database only (it runs outside a write transaction).
    void postReading(const std::string& pattern, Handler handler);

private:
    enum class Writes { None, Transaction };
    using WithBody = std::function<void(const httplib::Request&, httplib::Response&,
                                        const httplib::ContentReader&)>;
    // Handlers of requests that may carry a body read it themselves, so that its limit holds
    // in every transfer encoding.
    WithBody wrap(Handler handler, Access access, Writes writes);
    void answer(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader* reader, const Handler& handler, Access access,
                Writes writes);

    httplib::Server& server_;
    ServiceState& state_;
};

// The JSON answer for a status without a handler (unknown path, bad request line), after the
// same delay as every other answer. A body sent to an unknown path is not read. Registered
// after every route.
void setFallbackAnswer(httplib::Server& server, std::chrono::milliseconds latency);

} // namespace devsvc

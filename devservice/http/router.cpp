/*
 * Carries a routed request through reading, parsing, sign-in and the role check to its handler,
 * and turns the reply or the exception into a JSON answer. The registering methods look up the
 * role rule once and keep it with the handler; answer then runs the steps in one order for all of
 * them. Writes decides who takes the database lock around the handler, and Call gives the handler
 * the request and, under that lock, the database. setFallbackAnswer serves what no route takes and
 * must be called after the routes are registered, as httplib uses the first pattern that matches.
 */
#include "http/router.h"

#include "core/auth_tokens.h"
#include "core/crypto.h"
#include "http/api_error.h"
#include "http/audit_trail.h"
#include "http/input.h"
#include "http/json_body.h"
#include "http/request_gate.h"
#include "http/request_log.h"
#include "http/tls_stream.h"

#include <httplib.h>

#include <charconv>
#include <stdexcept>
#include <thread>

namespace devsvc {

namespace {

// Added only for httplib; the role table is searched by the pattern without it.
const std::string kPrefix = "/api/v1";

void sendJson(httplib::Response& response, int status, const Json& body) {
    response.status = status;
    // Invalid UTF-8 is replaced, where the default would throw. That matters because the catch
    // blocks of answer also send through here, and nothing in answer would catch a throw from
    // them.
    response.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

void sendError(httplib::Response& response, const ApiError& error) {
    Json body{{"message", error.message()}};
    if (!error.errors().is_null())
        body["errors"] = error.errors();
    for (const auto& [name, value] : error.headers())
        response.set_header(name, value);
    sendJson(response, error.status(), body);
}

std::optional<std::string> bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view scheme = "bearer ";
    // The scheme includes its blank, and its case does not matter: "Bearer abc" gives "abc". A
    // header of seven characters or fewer has no room for a token.
    if (header.size() <= scheme.size() || lowerCase(header.substr(0, scheme.size())) != scheme)
        return std::nullopt;
    std::string token = trimmed(header.substr(scheme.size()));
    if (token.empty())
        return std::nullopt;
    return token;
}

// The caller must hold the database lock. The token is looked up by its hash, and a missing token
// gets the same 401 as an unknown one.
AuthUser authenticate(const httplib::Request& request, Database& db) {
    const auto token = bearerToken(request);
    if (!token)
        throw ApiError(401, "Unauthenticated.");
    const std::string hash = sha256Hex(*token);
    const auto userId = tokenUser(db, hash);
    if (!userId)
        throw ApiError(401, "Unauthenticated.");
    // Read anew for each request, so a changed role counts from the next one. Without a row or a
    // text value the role stays empty, which no rule admits.
    const auto account = db.row("SELECT user_type FROM users WHERE id = ?", *userId);
    std::string role;
    if (account && (*account)["user_type"].is_string())
        role = (*account)["user_type"].get<std::string>();
    return AuthUser{*userId, hash, std::move(role)};
}

const char* reasonText(int status) {
    switch (status) {
    case 400:
        return "Bad request.";
    case 404:
        return "Not found.";
    case 405:
        return "Method not allowed.";
    case 408:
        return "The request did not arrive in time.";
    case 413:
        return "The request body is too large.";
    // A Range the service could read would be ignored; one it cannot read is refused before
    // any route sees the request.
    case 416:
        return "The Range header cannot be read (the service sends whole answers only).";
    default:
        return "Request failed.";
    }
}

} // namespace

// Keeps the refusal instead of throwing it, so that sign-in and role are judged first: bad JSON
// from an unknown caller gets 401, not 422. The refusal comes out when the handler asks for
// Call::body. A GET, parsed from an empty text, holds one too and works as long as its handler
// does not ask.
ParsedBody ParsedBody::of(std::string_view text) {
    try {
        return ParsedBody{parseBody(text), std::nullopt};
    } catch (const ApiError& refusal) {
        return ParsedBody{std::nullopt, refusal};
    }
}

// The parameter user is moved away first, so writer_ reads the member user_, which therefore has
// to be declared before writer_.
Call::Call(const httplib::Request& request, ParsedBody body, ServiceState& state,
           std::optional<AuthUser> user)
    : request_(request)
    , state_(state)
    , user_(std::move(user))
    , writer_(user_ ? std::optional(user_->id) : std::nullopt)
    , body_(std::move(body)) {}

// The work and the record of who did it are committed together; an exception from either skips the
// commit. A reply that is returned, whatever its status, is committed, so a handler must throw to
// give up its changes.
Reply Call::inTransaction(const std::function<Reply(Database&)>& work) {
    return locked([&](Database& db) {
        Transaction transaction(db);
        Reply reply = work(db);
        if (writer_)
            recordWrite(db, *writer_, request_, reply.body);
        transaction.commit();
        return reply;
    });
}

// Runs after the handler is done and takes the lock again. If the recording fails, the caller gets
// an error although the handler's work stays.
void Call::recordFileWrite(const Reply& reply) {
    if (writer_)
        locked([&](Database& db) { recordWrite(db, *writer_, request_, reply.body); });
}

Database& Call::db() {
    // Makes a forgotten lock show at the first use of the database, as a logged 500.
    if (!holdsLock_)
        throw std::logic_error("the database was used without its lock");
    return state_.db;
}

const AuthUser& Call::user() const {
    if (!user_)
        throw ApiError(401, "Unauthenticated.");
    return *user_;
}

const Json& Call::body() {
    if (body_.refusal)
        throw *body_.refusal;
    return *body_.object;
}

std::string Call::pathPart(std::size_t n) const {
    // Match 0 is the whole path, so the first group of a pattern is n = 1.
    if (n >= request_.matches.size())
        return {};
    return request_.matches[n].str();
}

std::int64_t Call::pathId(std::size_t n, const std::string& what) const {
    const std::string text = pathPart(n);
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be one number that fits: "12" gives 12, while an empty text, "12a" or
    // twenty digits answer as a record that is not found.
    if (ec != std::errc{} || end != text.data() + text.size())
        throw notFound(what);
    return id;
}

const std::string& Call::clientAddress() const {
    return request_.remote_addr;
}

std::string Call::query(const std::string& key) const {
    return request_.has_param(key) ? request_.get_param_value(key) : std::string();
}

Reply dataReply(Json data) {
    return Reply{200, Json{{"data", std::move(data)}}};
}

Reply messageReply(const std::string& message, Json data) {
    Json body{{"message", message}};
    if (!data.is_null())
        body["data"] = std::move(data);
    return Reply{200, std::move(body)};
}

Router::Router(httplib::Server& server, ServiceState& state)
    : server_(server)
    , state_(state) {}

// Runs while routes are registered, so a missing rule stops the setup instead of showing on a
// later call. A route without sign-in may have no rule, and answer then does not use it.
const RouteRule* Router::ruleOf(std::string_view method, const std::string& pattern,
                                Access access) {
    const RouteRule* rule = ruleFor(method, pattern);
    if (!rule && access == Access::SignedIn)
        throw std::logic_error("the role table has no rule for " + std::string(method) + " " +
                               pattern);
    return rule;
}

void Router::get(const std::string& pattern, Handler handler, Access access) {
    const RouteRule* rule = ruleOf("GET", pattern, access);
    // The closure keeps this, so the Router must live as long as the server answers requests. The
    // null reader means that no body is read.
    server_.Get(kPrefix + pattern,
                [this, handler = std::move(handler), access, rule](const httplib::Request& request,
                                                                   httplib::Response& response) {
                    answer(request, response, nullptr, handler, access, Writes::None, rule);
                });
}

void Router::post(const std::string& pattern, Handler handler, Access access) {
    server_.Post(kPrefix + pattern, wrap(std::move(handler), access, Writes::Transaction,
                                         ruleOf("POST", pattern, access)));
}

void Router::postWritingFiles(const std::string& pattern, Handler handler) {
    server_.Post(kPrefix + pattern, wrap(std::move(handler), Access::SignedIn, Writes::Files,
                                         ruleOf("POST", pattern, Access::SignedIn)));
}

void Router::put(const std::string& pattern, Handler handler) {
    server_.Put(kPrefix + pattern, wrap(std::move(handler), Access::SignedIn, Writes::Transaction,
                                        ruleOf("PUT", pattern, Access::SignedIn)));
}

// No lock is held around this handler: it has to take it through the Call before it uses db(), and
// can do slow work outside it.
void Router::postLocking(const std::string& pattern, Handler handler, Access access) {
    server_.Post(kPrefix + pattern, wrap(std::move(handler), access, Writes::ByHandler,
                                         ruleOf("POST", pattern, access)));
}

void Router::putLocking(const std::string& pattern, Handler handler) {
    server_.Put(kPrefix + pattern, wrap(std::move(handler), Access::SignedIn, Writes::ByHandler,
                                        ruleOf("PUT", pattern, Access::SignedIn)));
}

void Router::del(const std::string& pattern, Handler handler) {
    server_.Delete(kPrefix + pattern,
                   wrap(std::move(handler), Access::SignedIn, Writes::Transaction,
                        ruleOf("DELETE", pattern, Access::SignedIn)));
}

// With a handler of this form httplib leaves the body unread and passes a reader, which lets
// readBody stop an oversized body on its way in.
Router::WithBody Router::wrap(Handler handler, Access access, Writes writes,
                              const RouteRule* rule) {
    return [this, handler = std::move(handler), access, writes,
            rule](const httplib::Request& request, httplib::Response& response,
                  const httplib::ContentReader& reader) {
        answer(request, response, &reader, handler, access, writes, rule);
    };
}

void Router::answer(const httplib::Request& request, httplib::Response& response,
                    const httplib::ContentReader* reader, const Handler& handler, Access access,
                    Writes writes, const RouteRule* rule) {
    // Becomes empty when readBody has refused; the response is then complete, and only the log
    // line is left to do.
    std::optional<std::string> body = std::string();
    if (reader)
        body = readBody(*reader, response);
    if (state_.latency.count() > 0)
        std::this_thread::sleep_for(state_.latency);
    // Started after the body and the added latency, so the logged time covers neither.
    const auto started = std::chrono::steady_clock::now();
    if (body) {
        try {
            // Parsed before the lock: a large body costs its sender's time, not everyone's.
            ParsedBody parsed = ParsedBody::of(*body);
            // Frees the raw text, up to 16 MB, before the wait for the lock.
            body.reset();
            std::optional<AuthUser> user;
            if (access == Access::SignedIn) {
                {
                    // Held for the sign-in alone and released before the handler's own locking, so
                    // the data may change between the two.
                    const std::lock_guard guard(state_.lock);
                    user = authenticate(request, state_.db);
                }
                // Told before the role check, so a member refused with 403 counts as signed in
                // too.
                if (TlsStream* stream = currentStream())
                    stream->signedIn();
                if (rule && !mayCall(*rule, user->role))
                    throw ApiError(403, refusalText(user->role, rule->action));
            }
            Call call(request, std::move(parsed), state_, std::move(user));
            const auto run = [&](Database&) { return handler(call); };
            Reply reply;
            if (writes == Writes::ByHandler)
                reply = handler(call);
            else if (writes == Writes::Transaction)
                reply = call.inTransaction(run);
            else
                reply = call.locked(run);
            if (writes == Writes::Files)
                call.recordFileWrite(reply);
            sendJson(response, reply.status, reply.body);
        } catch (const ApiError& error) {
            // A refusal the handler meant, so it is not logged as a failure. The two catches below
            // log the cause and send the caller a general text.
            sendError(response, error);
        } catch (const DatabaseError& error) {
            logFailure(request, error.what());
            if (error.diskFull())
                sendError(response, diskFullError());
            else
                sendJson(response, 500,
                         Json{{"message", "The service could not complete the request."}});
        } catch (const std::exception& error) {
            logFailure(request, error.what());
            sendJson(response, 500,
                     Json{{"message", "The service could not complete the request."}});
        }
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    logRequest(request, response.status, elapsed);
}

void setFallbackAnswer(httplib::Server& server, std::chrono::milliseconds latency) {
    // Takes the reader form so that the body of an unknown path stays unread, which is why the
    // connection has to close. A GET without a route ends in the error handler below.
    const auto unknownPath = [](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader&) {
        refuseAndClose(response, 404, reasonText(404));
        logRequest(request, 404);
    };
    server.Post(".*", unknownPath);
    server.Put(".*", unknownPath);
    server.Delete(".*", unknownPath);
    server.set_error_handler(
        [latency](const httplib::Request& request, httplib::Response& response) {
            // httplib also comes here for error answers that are already written. Those have a
            // body and their own log line, and must not be overwritten or logged twice.
            if (!response.body.empty())
                return;
            // httplib answers 400 to any request it could not read whole.
            if (const TlsStream* stream = currentStream(); stream && stream->timedOut())
                response.status = 408;
            if (latency.count() > 0)
                std::this_thread::sleep_for(latency);
            logRequest(request, response.status);
            sendJson(response, response.status, Json{{"message", reasonText(response.status)}});
        });
}

} // namespace devsvc

#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

struct ssl_st;
struct ssl_ctx_st;

namespace hostile {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

struct Answer {
    int status = 0;
    // Header names in lower case.
    std::multimap<std::string, std::string> headers;
    std::string body;

    std::string header(const std::string& lowerName) const;
};

// One TLS connection to the service that sends whatever bytes a test gives it, the way a
// hostile client would: slowly, partly, too many. The service's certificate is checked against
// the development CA. The source may be any loopback address, so that a test can play a
// second client machine; the destination is the address of the service, which its
// certificate must name.
class RawClient {
public:
    RawClient(int port, const std::string& caFile, const std::string& source = "127.0.0.1",
              Millis handshakeLimit = 10s, const std::string& destination = "127.0.0.1");
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // The handshake succeeded and the service has not closed the connection since.
    bool isOpen() const { return ssl_ != nullptr && !closed_; }
    // Sends every byte; false once the service closed the connection or the time ran out.
    bool send(std::string_view bytes, Millis limit = 10s);
    // The next answer: status line, headers and a body by Content-Length, by chunks or up to
    // the close. Nothing when it does not arrive whole in time.
    std::optional<Answer> answer(Millis limit = 10s);
    // Waits for the service to close the connection (the bytes it sends first are dropped).
    bool closesWithin(Millis limit);

private:
    // Bytes read into buffer_; false on close, failure or time-out.
    bool readMore(std::chrono::steady_clock::time_point deadline);
    bool wait(int sslResult, std::chrono::steady_clock::time_point deadline);
    bool readUntil(std::size_t size, std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    ssl_ctx_st* ctx_ = nullptr;
    ssl_st* ssl_ = nullptr;
    bool closed_ = false;
    std::string buffer_;
};

// A whole request on a connection of its own, with "Connection: close". An empty token sends
// no Authorization header; extraHeaders are whole lines ending in "\r\n".
struct Request {
    Request(std::string method, std::string path, std::string body = {}, std::string token = {})
        : method(std::move(method))
        , path(std::move(path))
        , body(std::move(body))
        , token(std::move(token)) {}

    std::string method;
    std::string path;
    std::string body;
    std::string token;
    std::string extraHeaders;
    std::string source = "127.0.0.1";
};
std::string requestBytes(const Request& request);
std::optional<Answer> call(int port, const std::string& caFile, const Request& request,
                           Millis limit = 20s);

} // namespace hostile

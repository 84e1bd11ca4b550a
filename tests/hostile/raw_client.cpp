#include "raw_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace hostile {

namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

bool pollFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    while (true) {
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string Answer::header(const std::string& lowerName) const {
    const auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

RawClient::RawClient(int port, const std::string& caFile, const std::string& source,
                     Millis handshakeLimit, const std::string& destination) {
    // Writing to a connection the service has cut must fail, not end the test.
    static const bool noBrokenPipeSignal = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    (void)noBrokenPipeSignal;
    const auto deadline = Clock::now() + handshakeLimit;
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, destination.c_str(), &remote.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
        return;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        int error = 0;
        socklen_t size = sizeof error;
        if (errno != EINPROGRESS || !pollFor(fd_, POLLOUT, deadline) ||
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return;
    }
    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_ || SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr) != 1)
        return;
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    SSL* ssl = SSL_new(ctx_);
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), destination.c_str());
    SSL_set_fd(ssl, fd_);
    while (true) {
        const int rc = SSL_connect(ssl);
        if (rc == 1)
            break;
        if (!wait(SSL_get_error(ssl, rc), deadline)) {
            SSL_free(ssl);
            return;
        }
    }
    ssl_ = ssl;
}

RawClient::~RawClient() {
    if (ssl_)
        SSL_free(ssl_);
    if (ctx_)
        SSL_CTX_free(ctx_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool RawClient::wait(int sslError, Clock::time_point deadline) {
    if (sslError == SSL_ERROR_WANT_READ)
        return pollFor(fd_, POLLIN, deadline);
    if (sslError == SSL_ERROR_WANT_WRITE)
        return pollFor(fd_, POLLOUT, deadline);
    return false;
}

bool RawClient::send(std::string_view bytes, Millis limit) {
    const auto deadline = Clock::now() + limit;
    while (isOpen() && !bytes.empty()) {
        const int chunk = static_cast<int>(std::min<std::size_t>(bytes.size(), 64 * 1024));
        const int rc = SSL_write(ssl_, bytes.data(), chunk);
        if (rc > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(rc));
            continue;
        }
        const int error = SSL_get_error(ssl_, rc);
        if (!wait(error, deadline)) {
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                closed_ = true;
            return false;
        }
    }
    return isOpen();
}

bool RawClient::readMore(Clock::time_point deadline) {
    char chunk[16 * 1024];
    while (isOpen()) {
        const int rc = SSL_read(ssl_, chunk, sizeof chunk);
        if (rc > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(rc));
            return true;
        }
        const int error = SSL_get_error(ssl_, rc);
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            closed_ = true;
            ERR_clear_error();
            return false;
        }
        if (!wait(error, deadline))
            return false;
    }
    return false;
}

bool RawClient::readUntil(std::size_t size, Clock::time_point deadline) {
    while (buffer_.size() < size) {
        if (!readMore(deadline))
            return false;
    }
    return true;
}

std::optional<Answer> RawClient::answer(Millis limit) {
    // Nothing is taken from the buffer until the whole answer is in: a later call sees it all.
    const auto deadline = Clock::now() + limit;
    std::size_t headEnd;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore(deadline))
            return std::nullopt;
    }
    Answer out;
    if (buffer_.rfind("HTTP/1.1 ", 0) != 0)
        return std::nullopt;
    out.status = std::atoi(buffer_.c_str() + 9);
    for (std::size_t line = buffer_.find("\r\n") + 2; line < headEnd;) {
        const std::size_t end = buffer_.find("\r\n", line);
        const std::size_t colon = buffer_.find(':', line);
        if (colon == std::string::npos || colon > end)
            return std::nullopt;
        const std::size_t value = buffer_.find_first_not_of(' ', colon + 1);
        out.headers.emplace(lower(buffer_.substr(line, colon - line)),
                            buffer_.substr(value, end - value));
        line = end + 2;
    }
    std::size_t next = headEnd + 4;
    if (lower(out.header("transfer-encoding")) == "chunked") {
        while (true) {
            std::size_t sizeEnd;
            while ((sizeEnd = buffer_.find("\r\n", next)) == std::string::npos) {
                if (!readMore(deadline))
                    return std::nullopt;
            }
            const std::size_t size = std::strtoul(buffer_.c_str() + next, nullptr, 16);
            if (!readUntil(sizeEnd + 2 + size + 2, deadline))
                return std::nullopt;
            out.body += buffer_.substr(sizeEnd + 2, size);
            next = sizeEnd + 2 + size + 2;
            if (size == 0)
                break;
        }
    } else if (out.headers.count("content-length") == 0) {
        while (readMore(deadline)) {
        }
        if (!closed_)
            return std::nullopt;
        out.body = buffer_.substr(next);
        next = buffer_.size();
    } else {
        const std::size_t length = std::strtoull(out.header("content-length").c_str(), nullptr, 10);
        if (!readUntil(next + length, deadline))
            return std::nullopt;
        out.body = buffer_.substr(next, length);
        next += length;
    }
    buffer_.erase(0, next);
    return out;
}

bool RawClient::closesWithin(Millis limit) {
    const auto deadline = Clock::now() + limit;
    while (readMore(deadline))
        buffer_.clear();
    return closed_;
}

std::string requestBytes(const Request& request) {
    std::string bytes = request.method + " " + request.path +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                        "Accept: application/json\r\n";
    if (!request.token.empty())
        bytes += "Authorization: Bearer " + request.token + "\r\n";
    if (!request.body.empty() || request.method == "POST" || request.method == "PUT")
        bytes += "Content-Type: application/json\r\nContent-Length: " +
                 std::to_string(request.body.size()) + "\r\n";
    return bytes + request.extraHeaders + "\r\n" + request.body;
}

std::optional<Answer> call(int port, const std::string& caFile, const Request& request,
                           Millis limit) {
    RawClient client(port, caFile, request.source, limit);
    if (!client.send(requestBytes(request), limit))
        return std::nullopt;
    return client.answer(limit);
}

} // namespace hostile

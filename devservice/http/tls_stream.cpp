/*
 * Runs TLS over a non-blocking socket, so that no OpenSSL call can outlast its deadline.
 * Handshake, read and write share one pattern: clear the error queue, make the call, and let
 * retry() wait for the socket before the same call is repeated. beginRequest() must come before
 * the reads of each request, as it sets the deadline and byte budget they use; headRead() then
 * swaps in the budget of the body. A thread-local pointer, set by CurrentStream, leads code on the
 * same thread to its stream.
 */
#include "http/tls_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace devsvc {

namespace {

thread_local TlsStream* current = nullptr;

// A deadline already past gives 0, so poll looks once without waiting; a negative number would
// make it wait without end.
int millisUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

// When OpenSSL cannot set up the connection, ssl_ stays null and the handshake, reads and writes
// report failure.
TlsStream::TlsStream(int socket, SSL_CTX* context)
    : socket_(socket) {
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    ssl_ = SSL_new(context);
    if (ssl_ && SSL_set_fd(ssl_, socket_) != 1) {
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
}

bool TlsStream::useCertificate(X509* certificate, EVP_PKEY* key) {
    return ssl_ && SSL_use_certificate(ssl_, certificate) == 1 &&
           SSL_use_PrivateKey(ssl_, key) == 1;
}

std::string TlsStream::localAddress() const {
    std::string ip;
    int port = 0;
    get_local_ip_and_port(ip, port);
    return ip;
}

// Frees only the TLS state: SSL_set_fd leaves the socket open, and closing it is up to its owner.
TlsStream::~TlsStream() {
    if (ssl_)
        SSL_free(ssl_);
}

bool TlsStream::poll(bool forWriting, Clock::time_point deadline) const {
    pollfd p{socket_, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
    while (true) {
        // The time left is worked out anew on each turn, so interrupting signals cannot stretch
        // the wait.
        const int n = ::poll(&p, 1, millisUntil(deadline));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// OpenSSL chooses the direction to wait for, since a read may first have to send and a write to
// receive. SSL_get_error also looks at the thread's error queue, which is why callers clear it
// before each call.
bool TlsStream::retry(int rc, Clock::time_point deadline) {
    const int error = SSL_get_error(ssl_, rc);
    if (error == SSL_ERROR_WANT_READ)
        return poll(false, deadline);
    if (error == SSL_ERROR_WANT_WRITE)
        return poll(true, deadline);
    return false;
}

bool TlsStream::waitReadable(Clock::time_point deadline) const {
    // Bytes already decrypted inside OpenSSL no longer show on the socket, so poll alone could
    // wait for data that is here.
    return ssl_ && (SSL_pending(ssl_) > 0 || poll(false, deadline));
}

bool TlsStream::handshake(Clock::time_point deadline) {
    if (!ssl_)
        return false;
    while (true) {
        ERR_clear_error();
        const int rc = SSL_accept(ssl_);
        if (rc == 1)
            return true;
        if (!retry(rc, deadline))
            return false;
    }
}

void TlsStream::beginRequest(Clock::time_point deadline, std::size_t headBytes,
                             std::chrono::seconds answerTime) {
    readDeadline_ = deadline;
    readBudget_ = headBytes;
    answerTime_ = answerTime;
    writing_ = false;
    readFailed_ = overBudget_ = timedOut_ = false;
}

void TlsStream::headRead(std::size_t bodyBytes) {
    // Replaces what the head left over rather than adding to it.
    readBudget_ = bodyBytes;
}

void TlsStream::finish(bool orderly) {
    if (ssl_ && orderly) {
        ERR_clear_error();
        SSL_shutdown(ssl_);
    }
}

bool TlsStream::is_readable() const {
    return waitReadable(readDeadline_);
}

bool TlsStream::is_writable() const {
    // Before the first write, writeDeadline_ is unset or belongs to the previous answer, so the
    // full answer time counts from now.
    return poll(true, writing_ ? writeDeadline_ : Clock::now() + answerTime_);
}

ssize_t TlsStream::read(char* ptr, std::size_t size) {
    if (!ssl_ || readFailed_)
        return -1;
    // With a budget of 100, a read of 4096 asks for at most 100 bytes; once they are used up, the
    // next read fails without touching the socket.
    if (readBudget_ == 0) {
        overBudget_ = readFailed_ = true;
        return -1;
    }
    const int wanted = static_cast<int>(std::min<std::size_t>({size, readBudget_, INT_MAX}));
    while (true) {
        ERR_clear_error();
        const int rc = SSL_read(ssl_, ptr, wanted);
        if (rc > 0) {
            readBudget_ -= static_cast<std::size_t>(rc);
            return rc;
        }
        if (SSL_get_error(ssl_, rc) == SSL_ERROR_ZERO_RETURN)
            return 0;
        if (!retry(rc, readDeadline_)) {
            readFailed_ = true;
            timedOut_ = Clock::now() >= readDeadline_;
            return -1;
        }
    }
}

ssize_t TlsStream::write(const char* ptr, std::size_t size) {
    if (!ssl_)
        return -1;
    // Later writes share this deadline: with 30 seconds to answer, a write begun at second 20 has
    // 10 left.
    if (!writing_) {
        writing_ = true;
        writeDeadline_ = Clock::now() + answerTime_;
    }
    // Stays the same through the loop, as OpenSSL expects a repeated SSL_write to bring the same
    // data and length.
    const int wanted = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    while (true) {
        ERR_clear_error();
        const int rc = SSL_write(ssl_, ptr, wanted);
        if (rc > 0)
            return rc;
        if (!retry(rc, writeDeadline_))
            return -1;
    }
}

void TlsStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        addressOf(address, ip, port);
}

void TlsStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        addressOf(address, ip, port);
}

TlsStream* currentStream() {
    return current;
}

CurrentStream::CurrentStream(TlsStream& stream) {
    current = &stream;
}

CurrentStream::~CurrentStream() {
    // Sets null, not an earlier stream, so two of these must not overlap on one thread.
    current = nullptr;
}

} // namespace devsvc

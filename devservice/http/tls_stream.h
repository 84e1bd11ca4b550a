#pragma once

#include "http/connection_limits.h"

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace devsvc {

using Clock = std::chrono::steady_clock;

// One TLS connection of the service, as the stream that httplib reads requests from and
// writes answers to. Every wait ends at a deadline of the whole request, not of one read: a
// client that sends a byte now and then cannot hold the connection. Reads also stop at a byte
// budget, so that a request line or header without end cannot grow in memory.
class TlsStream : public httplib::Stream {
public:
    TlsStream(int socket, SSL_CTX* context);
    ~TlsStream() override;
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    bool handshake(Clock::time_point deadline);
    // Serves this connection with another certificate than the context's (before the
    // handshake).
    bool useCertificate(X509* certificate, EVP_PKEY* key);
    // The address the connection arrived on, as text.
    std::string localAddress() const;
    // Waits for the first byte of the next request; false when the connection is closed,
    // idle past the deadline, or stopping() says so.
    template <class Stopping> bool awaitRequest(Clock::time_point deadline, Stopping stopping);
    // The next request must arrive whole by the deadline and within the byte budget; its
    // answer must be written by the time given from the first byte written.
    void beginRequest(Clock::time_point deadline, std::size_t headBytes,
                      std::chrono::seconds answerTime);
    // The request's line and headers are in; its body may take this many bytes more.
    void headRead(std::size_t bodyBytes);
    // The connection ends after the answer being written (a refused body is left unread).
    void closeAfterAnswer() { closing_ = true; }
    bool closing() const { return closing_; }
    // A read of this request failed: what is left of the connection cannot be trusted.
    bool readFailed() const { return readFailed_; }
    // ... because the request went past its byte budget, or did not arrive in time.
    bool overBudget() const { return overBudget_; }
    bool timedOut() const { return timedOut_; }
    // Sends the TLS close when the connection ended in good order.
    void finish(bool orderly);
    // The connection's place in the limits: idle between requests, busy while one arrives,
    // and signed in once a request carried a valid token.
    void setSlot(ConnectionLimits::Slot* slot) { slot_ = slot; }
    void idle() {
        if (slot_)
            slot_->idle();
    }
    void busy() {
        if (slot_)
            slot_->busy();
    }
    void signedIn() {
        if (slot_)
            slot_->signedIn();
    }
    bool isSignedIn() const { return slot_ && slot_->isSignedIn(); }
    SSL* ssl() const { return ssl_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, std::size_t size) override;
    ssize_t write(const char* ptr, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return socket_; }

private:
    bool poll(bool forWriting, Clock::time_point deadline) const;
    // After an SSL call that returned rc: waits for what it needs; false when it failed.
    bool retry(int rc, Clock::time_point deadline);
    bool waitReadable(Clock::time_point deadline) const;

    int socket_;
    SSL* ssl_ = nullptr;
    ConnectionLimits::Slot* slot_ = nullptr;
    Clock::time_point readDeadline_;
    Clock::time_point writeDeadline_;
    std::chrono::seconds answerTime_{0};
    bool writing_ = false;
    std::size_t readBudget_ = 0;
    bool readFailed_ = false;
    bool overBudget_ = false;
    bool timedOut_ = false;
    bool closing_ = false;
};

template <class Stopping>
bool TlsStream::awaitRequest(Clock::time_point deadline, Stopping stopping) {
    // In short slices, so that a stopping service does not wait for idle clients.
    constexpr auto slice = std::chrono::milliseconds(200);
    while (!stopping()) {
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        if (waitReadable(std::min(deadline, now + slice)))
            return true;
    }
    return false;
}

// The stream of the connection whose request this thread is answering, or null: route
// handlers run on the connection's own thread and reach it through this.
TlsStream* currentStream();

// Makes a stream the current one of this thread while it lives.
class CurrentStream {
public:
    explicit CurrentStream(TlsStream& stream);
    ~CurrentStream();
    CurrentStream(const CurrentStream&) = delete;
    CurrentStream& operator=(const CurrentStream&) = delete;
};

} // namespace devsvc

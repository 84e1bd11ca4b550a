#include "http/guarded_server.h"

#include "http/request_gate.h"
#include "http/tls_stream.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/pem.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devsvc {

namespace {

// Each connection holds a worker while it lives: enough of them for every workstation of a
// school and a few connections each.
constexpr std::size_t kWorkers = 512;
constexpr ConnectionLimits::Bounds kBounds{
    kWorkers,
    // Connections without a token from one address: past the first number the longest idle
    // makes room, past the second a new one is refused while none is idle; of all addresses.
    24,
    256,
    384,
    std::chrono::seconds(1),
};
// How long a connection may wait for its next request: a signed-in client keeps its
// connection between the requests of a page.
constexpr auto kSignedInIdleTime = std::chrono::seconds(30);
constexpr auto kHandshakeTime = std::chrono::seconds(10);
// From a request's first byte to the end of its body (a 16 MB body on loopback takes well
// under a second).
constexpr auto kRequestTime = std::chrono::seconds(10);
constexpr auto kAnswerTime = std::chrono::seconds(30);
constexpr std::size_t kHeadBytes = 64 * 1024;
// Requests one connection may carry before it is closed: a client working through a page's
// requests keeps its connection (and its TLS session) rather than shaking hands every fifth.
constexpr std::size_t kRequestsPerConnection = 100;
// The body's own limit holds where it is read; this ends a body without end anywhere else,
// chunk framing included.
constexpr std::size_t kBodyBytes = 2 * kMaxBodyBytes + kHeadBytes;

// After a refusal or a request that could not be read, the client may still be sending:
// closing at once would reset the connection and could destroy the answer before the client
// reads it. The input is drained a little while first.
void drainBeforeClose(int sock) {
    constexpr auto lingerTime = std::chrono::seconds(2);
    constexpr std::size_t lingerBytes = 32 * 1024 * 1024;
    ::shutdown(sock, SHUT_WR);
    const auto deadline = Clock::now() + lingerTime;
    char scratch[16 * 1024];
    std::size_t drained = 0;
    while (drained < lingerBytes) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{sock, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return;
        const ssize_t n = ::recv(sock, scratch, sizeof scratch, 0);
        if (n <= 0)
            return;
        drained += static_cast<std::size_t>(n);
    }
}

} // namespace

GuardedServer::GuardedServer(const char* certificateFile, const char* keyFile)
    : SSLServer(certificateFile, keyFile)
    , limits_(kBounds) {
    new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // TLS 1.2 and 1.3 only, and for 1.2 the forward-secret AEAD suites only (1.3 has no other).
    if (SSL_CTX* context = ssl_context()) {
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        SSL_CTX_set_cipher_list(context, "ECDHE+AESGCM:ECDHE+CHACHA20");
        SSL_CTX_set_options(context, SSL_OP_CIPHER_SERVER_PREFERENCE);
    }
    set_keep_alive_max_count(kRequestsPerConnection);
}

bool GuardedServer::useNetworkCertificate(const char* certificateFile, const char* keyFile) {
    BIO* certificateIn = BIO_new_file(certificateFile, "r");
    BIO* keyIn = BIO_new_file(keyFile, "r");
    if (certificateIn)
        networkCertificate_.reset(PEM_read_bio_X509(certificateIn, nullptr, nullptr, nullptr));
    if (keyIn)
        networkKey_.reset(PEM_read_bio_PrivateKey(keyIn, nullptr, nullptr, nullptr));
    BIO_free(certificateIn);
    BIO_free(keyIn);
    return networkCertificate_ && networkKey_ &&
           X509_check_private_key(networkCertificate_.get(), networkKey_.get()) == 1;
}

void GuardedServer::widenListenQueue() {
    if (svr_sock_ != INVALID_SOCKET)
        ::listen(svr_sock_, SOMAXCONN);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    // An answer leaves as its head and its body, two writes: without this the body would wait
    // for the client's delayed acknowledgement of the head (about 40 ms on Linux).
    const int noDelay = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    bool orderly = false;
    {
        TlsStream stream(sock, ssl_context());
        std::string address;
        int port = 0;
        stream.get_remote_ip_and_port(address, port);
        ConnectionLimits::Slot slot(limits_, sock, address);
        stream.setSlot(&slot);
        // The loopback certificate, which the local client trusts, names 127.0.0.1 only.
        const bool certified = !networkCertificate_ || stream.localAddress() == "127.0.0.1" ||
                               stream.useCertificate(networkCertificate_.get(), networkKey_.get());
        if (slot.granted() && certified && stream.handshake(Clock::now() + kHandshakeTime))
            orderly = serve(stream);
        stream.finish(orderly);
        if (stream.closing() || stream.readFailed())
            drainBeforeClose(sock);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return orderly;
}

bool GuardedServer::serve(TlsStream& stream) {
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    bool orderly = false;
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        const auto idleTime =
            stream.isSignedIn()
                ? std::chrono::duration_cast<std::chrono::seconds>(kSignedInIdleTime)
                : std::chrono::seconds(keep_alive_timeout_sec_);
        stream.idle();
        if (!stream.awaitRequest(Clock::now() + idleTime, stopping))
            break;
        stream.busy();
        stream.beginRequest(Clock::now() + kRequestTime, kHeadBytes, kAnswerTime);
        bool clientCloses = false;
        const CurrentStream current(stream);
        orderly =
            process_request(stream, left == 1, clientCloses, [&stream](httplib::Request& request) {
                request.ssl = stream.ssl();
                // Every answer is sent whole: ranges of a JSON answer serve no client, and a
                // list of them would repeat one answer thousands of times.
                request.ranges.clear();
                stream.headRead(kBodyBytes);
            });
        if (stream.readFailed())
            return false;
        if (!orderly || clientCloses || stream.closing())
            break;
    }
    return orderly;
}

} // namespace devsvc

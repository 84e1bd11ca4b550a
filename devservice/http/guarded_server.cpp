#include "http/guarded_server.h"

#include "http/tls_stream.h"

#include <sys/socket.h>
#include <unistd.h>

#include <limits>

namespace devsvc {

namespace {

constexpr std::size_t kWorkers = 64;
constexpr std::size_t kConnectionsPerAddress = 24;
constexpr auto kHandshakeTime = std::chrono::seconds(10);
// From a request's first byte to the end of its body (a 16 MB body on loopback takes well
// under a second).
constexpr auto kRequestTime = std::chrono::seconds(10);
constexpr auto kAnswerTime = std::chrono::seconds(30);
constexpr std::size_t kHeadBytes = 64 * 1024;

} // namespace

GuardedServer::GuardedServer(const char* certificateFile, const char* keyFile)
    : SSLServer(certificateFile, keyFile)
    , limits_(kConnectionsPerAddress) {
    new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    bool orderly = false;
    {
        TlsStream stream(sock, ssl_context());
        std::string address;
        int port = 0;
        stream.get_remote_ip_and_port(address, port);
        const ConnectionLimits::Slot slot(limits_, address);
        if (slot.granted() && stream.handshake(Clock::now() + kHandshakeTime))
            orderly = serve(stream);
        stream.finish(orderly);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return orderly;
}

bool GuardedServer::serve(TlsStream& stream) {
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    bool orderly = false;
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        if (!stream.awaitRequest(Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_),
                                 stopping))
            break;
        stream.beginRequest(Clock::now() + kRequestTime, kHeadBytes, kAnswerTime);
        bool clientCloses = false;
        const CurrentStream current(stream);
        orderly =
            process_request(stream, left == 1, clientCloses, [&stream](httplib::Request& request) {
                request.ssl = stream.ssl();
                stream.headRead(std::numeric_limits<std::size_t>::max());
            });
        if (stream.readFailed())
            return false;
        if (!orderly || clientCloses || stream.closing())
            break;
    }
    return orderly;
}

} // namespace devsvc

#pragma once

#include "http/connection_limits.h"

#include <httplib.h>

namespace devsvc {

class TlsStream;

// The HTTPS server of the service, with bounds that keep it answering while clients misbehave:
// a pool of workers, connection limits that never lock a signed-in client out
// (http/connection_limits.h), and for every request a time to arrive whole, a time to take its
// answer, and a byte budget for its head.
class GuardedServer : public httplib::SSLServer {
public:
    GuardedServer(const char* certificateFile, const char* keyFile);

    // After binding: connections that arrive at once wait in the kernel's queue rather than
    // being turned away (the library listens with a queue of five).
    void widenListenQueue();

private:
    bool process_and_close_socket(socket_t sock) override;
    // The requests of one connection, until it closes, idles or fails; true when it ended in
    // good order.
    bool serve(TlsStream& stream);

    ConnectionLimits limits_;
};

} // namespace devsvc

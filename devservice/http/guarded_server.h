#pragma once

#include "http/connection_limits.h"

#include <httplib.h>

namespace devsvc {

class TlsStream;

// The HTTPS server of the service, with bounds that keep it answering while clients misbehave:
// a pool of workers larger than the connections one address may hold, and for every request a
// time to arrive whole, a time to take its answer, and a byte budget for its head.
class GuardedServer : public httplib::SSLServer {
public:
    GuardedServer(const char* certificateFile, const char* keyFile);

private:
    bool process_and_close_socket(socket_t sock) override;
    // The requests of one connection, until it closes, idles or fails; true when it ended in
    // good order.
    bool serve(TlsStream& stream);

    ConnectionLimits limits_;
};

} // namespace devsvc

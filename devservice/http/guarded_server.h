#pragma once

#include "http/connection_limits.h"

#include <httplib.h>

#include <memory>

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
    // Connections that arrive on another address than 127.0.0.1 are served with this
    // certificate (that of the network CA); false when the files cannot be read.
    bool useNetworkCertificate(const char* certificateFile, const char* keyFile);

private:
    bool process_and_close_socket(socket_t sock) override;
    // The requests of one connection, until it closes, idles or fails; true when it ended in
    // good order.
    bool serve(TlsStream& stream);

    ConnectionLimits limits_;
    struct CertificateDeleter {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };
    struct KeyDeleter {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    std::unique_ptr<X509, CertificateDeleter> networkCertificate_;
    std::unique_ptr<EVP_PKEY, KeyDeleter> networkKey_;
};

} // namespace devsvc

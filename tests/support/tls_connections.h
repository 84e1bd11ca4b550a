#pragma once

#include <openssl/ssl.h>

#include <map>
#include <mutex>

namespace erp::test {

// Keeps track of the open TLS connections of one server context, so that stopping the server
// can close them at once instead of waiting for each idle keep-alive connection to time out.
// A connection is known from its ClientHello until OpenSSL frees it, which the server does
// before closing the socket, so a socket shut down here is always still that connection's.
class TlsConnections {
public:
    // A null context (a failed TLS setup) tracks nothing.
    explicit TlsConnections(SSL_CTX* context);
    ~TlsConnections() = default;
    TlsConnections(const TlsConnections&) = delete;
    TlsConnections& operator=(const TlsConnections&) = delete;

    // Shuts down every open connection; connections that arrive later are refused.
    void closeAll();

private:
    static int onClientHello(SSL* ssl, int* alert, void* self);
    static void onFree(void* parent, void* data, CRYPTO_EX_DATA* exData, int index, long argl,
                       void* argp);
    static int exDataIndex();

    bool add(SSL* ssl);
    void remove(const SSL* ssl);

    std::mutex mutex_;
    std::map<const SSL*, int> sockets_;
    bool closed_ = false;
};

} // namespace erp::test

/*
 * Records the socket of a TLS connection at its ClientHello and forgets it when OpenSSL frees the
 * connection, so that closeAll can shut down those still open. OpenSSL hands this object back to
 * the static callbacks, which makes it necessary that the object outlives the connections it
 * tracks. One mutex guards both the map and the closed flag.
 */
#include "tls_connections.h"

#include <sys/socket.h>

namespace erp::test {

TlsConnections::TlsConnections(SSL_CTX* context) {
    if (context != nullptr) {
        SSL_CTX_set_client_hello_cb(context, &TlsConnections::onClientHello, this);
    }
}

void TlsConnections::closeAll() {
    const std::lock_guard lock(mutex_);
    // Set under the same lock as the loop, so a connection racing with this call is either already
    // in the map and shut down, or refused by add.
    closed_ = true;
    for (const auto& [ssl, socket] : sockets_) {
        ::shutdown(socket, SHUT_RDWR);
    }
}

int TlsConnections::onClientHello(SSL* ssl, int* alert, void* self) {
    if (static_cast<TlsConnections*>(self)->add(ssl)) {
        return SSL_CLIENT_HELLO_SUCCESS;
    }
    *alert = SSL_AD_INTERNAL_ERROR;
    return SSL_CLIENT_HELLO_ERROR;
}

void TlsConnections::onFree(void* parent, void* data, CRYPTO_EX_DATA*, int, long, void*) {
    // The index is shared by the whole process, so this also runs for connections that were never
    // added; their data is null.
    if (data != nullptr) {
        static_cast<TlsConnections*>(data)->remove(static_cast<const SSL*>(parent));
    }
}

int TlsConnections::exDataIndex() {
    static const int index =
        SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &TlsConnections::onFree);
    return index;
}

bool TlsConnections::add(SSL* ssl) {
    const std::lock_guard lock(mutex_);
    if (closed_) {
        return false;
    }
    // A repeated callback for the same connection finds its entry and still succeeds.
    if (sockets_.emplace(ssl, SSL_get_fd(ssl)).second) {
        SSL_set_ex_data(ssl, exDataIndex(), this);
    }
    return true;
}

void TlsConnections::remove(const SSL* ssl) {
    const std::lock_guard lock(mutex_);
    sockets_.erase(ssl);
}

} // namespace erp::test

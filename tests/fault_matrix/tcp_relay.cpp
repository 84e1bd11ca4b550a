#include "tcp_relay.h"

#include <QHostAddress>

namespace erp::test {

namespace {

// Bytes from one side go to the other; the client's first bytes wait in the upstream socket's
// buffer until it is connected. When either side ends, the other is closed after its writes.
void forward(QTcpSocket* from, QTcpSocket* to) {
    if (from->isOpen() && to->isOpen())
        to->write(from->readAll());
}

void pipe(QTcpSocket* from, QTcpSocket* to) {
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { forward(from, to); });
    QObject::connect(from, &QTcpSocket::disconnected, to, [from, to] {
        forward(from, to);
        to->disconnectFromHost();
    });
    QObject::connect(from, &QTcpSocket::errorOccurred, to, [to] { to->disconnectFromHost(); });
}

} // namespace

TcpRelay::TcpRelay(quint16 upstreamPort, QObject* parent)
    : QObject(parent)
    , upstreamPort_(upstreamPort) {
    connect(&server_, &QTcpServer::newConnection, this, &TcpRelay::relayNext);
    if (!server_.listen(QHostAddress::LocalHost))
        qFatal("TcpRelay: cannot listen on 127.0.0.1");
}

void TcpRelay::relayNext() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        auto* upstream = new QTcpSocket(client);
        pipe(client, upstream);
        pipe(upstream, client);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        upstream->connectToHost(QHostAddress::LocalHost, upstreamPort_);
        clients_.append(client);
    }
}

void TcpRelay::resetConnections() {
    for (const QPointer<QTcpSocket>& client : std::as_const(clients_)) {
        if (client)
            client->abort();
    }
    clients_.clear();
}

} // namespace erp::test

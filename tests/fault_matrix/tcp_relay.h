#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtGlobal>

namespace erp::test {

// Relays every TCP connection made to its loopback port to the current upstream port, bytes
// unchanged both ways. Moving the upstream affects connections made afterwards only, so one
// client address can meet one server and then another (an untrusted one, then a trusted one).
// Runs on the thread's event loop.
class TcpRelay : public QObject {
    Q_OBJECT

public:
    explicit TcpRelay(quint16 upstreamPort, QObject* parent = nullptr);

    quint16 port() const { return server_.serverPort(); }
    void setUpstreamPort(quint16 port) { upstreamPort_ = port; }
    // Resets every open connection, so that a client's next request opens a new one.
    void resetConnections();

private:
    void relayNext();

    QTcpServer server_;
    quint16 upstreamPort_;
    QList<QPointer<QTcpSocket>> clients_;
};

} // namespace erp::test

#pragma once

// ErpReachability: where the kit hears that the network came back after it had gone. The
// program listens to the operating system (QNetworkInformation, where the platform has a
// backend for it); a test installs a source of its own and reports the return itself:
//
//   ErpReachability network;
//   ErpReachability::install(&network);        // before the page is made
//   network.reportReturned();                  // the page whose load failed loads again
//   ErpReachability::install(nullptr);

#include <QObject>

namespace erp {

class ErpReachability : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpReachability)

public:
    explicit ErpReachability(QObject* parent = nullptr);
    ~ErpReachability() override;

    // The installed source, else the system's (made at the first call).
    static ErpReachability& current();
    // The source of the listeners made from now on; nullptr goes back to the system's.
    static void install(ErpReachability* source);

    void reportReturned();

signals:
    // The network was gone and is back.
    void networkReturned();
};

} // namespace erp

#pragma once

// ErpReloadOnReturn: loads a page again by itself when the network comes back after the page's
// load failed for lack of it (the service unreachable, the connection dropped, no answer in
// time). One reload for each return; only loads are repeated, never a write.
//
//   auto* reloadOnReturn = new ErpReloadOnReturn(this, [this] {
//       setFlashMessage(ErpReloadOnReturn::reloadedText());
//       load();
//   });
//   ErpAttempt<JsonValue> loaded = co_await attempt(service().fetchNotices());
//   if (!self) co_return;
//   reloadOnReturn->loadEnded(!loaded && loaded.connectivity);   // after every load

#include <QObject>

#include <functional>

namespace erp {

class ErpReloadOnReturn : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpReloadOnReturn)

public:
    // Listens to ErpReachability::current() for as long as `owner` lives.
    ErpReloadOnReturn(QObject* owner, std::function<void()> reload);

    // After every load: waits for the network when it failed for lack of it, else forgets.
    void loadEnded(bool failedForConnectivity) { waiting_ = failedForConnectivity; }
    bool waiting() const { return waiting_; }

    // What the strip says after such a reload.
    static QString reloadedText();

private:
    std::function<void()> reload_;
    bool waiting_ = false;
};

} // namespace erp

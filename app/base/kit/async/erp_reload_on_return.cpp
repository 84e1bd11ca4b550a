/*
 * Runs the given reload when networkReturned() arrives, if the last loadEnded() left waiting_ set.
 */
#include "kit/async/erp_reload_on_return.h"

#include "kit/async/erp_reachability.h"

#include <utility>

namespace erp {

ErpReloadOnReturn::ErpReloadOnReturn(QObject* owner, std::function<void()> reload)
    : QObject(owner)
    , reload_(std::move(reload)) {
    connect(&ErpReachability::current(), &ErpReachability::networkReturned, this, [this] {
        // Cleared before the reload, so a loadEnded(true) from within it counts for the next
        // return.
        if (!std::exchange(waiting_, false))
            return;
        reload_();
    });
}

QString ErpReloadOnReturn::reloadedText() {
    return QStringLiteral("The network is back: the page was loaded again.");
}

} // namespace erp

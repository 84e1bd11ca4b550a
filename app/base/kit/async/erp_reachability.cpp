/*
 * Chooses the source that tells listeners the network is back: an installed one if it still lives,
 * else a shared one fed by QNetworkInformation. The system source remembers a loss in lost_ and
 * reports only the change from lost to reachable. Listeners stay connected to the source they got
 * from current(), whatever is installed later.
 */
#include "kit/async/erp_reachability.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <QPointer>

namespace erp {

namespace {

QPointer<ErpReachability>& installed() {
    // The QPointer turns null when the source is destroyed, so current() then falls back to the
    // system's even without install(nullptr).
    static QPointer<ErpReachability> source;
    return source;
}

// The operating system's report; without a backend it reports nothing, and pages keep their
// Retry.
class SystemReachability : public ErpReachability {
public:
    SystemReachability()
        : ErpReachability(QCoreApplication::instance()) {
        if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
            return;
        QNetworkInformation* information = QNetworkInformation::instance();
        // Taken at the start, so a program begun offline also reports its first return.
        lost_ = isGone(information->reachability());
        connect(information, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    if (isGone(reachability)) {
                        // Disconnected, Unknown, Online gives one report, at Online: Unknown
                        // neither sets nor clears the loss.
                        lost_ = true;
                    } else if (lost_ &&
                               reachability != QNetworkInformation::Reachability::Unknown) {
                        lost_ = false;
                        reportReturned();
                    }
                });
    }

private:
    static bool isGone(QNetworkInformation::Reachability reachability) {
        return reachability == QNetworkInformation::Reachability::Disconnected;
    }

    bool lost_ = false;
};

} // namespace

ErpReachability::ErpReachability(QObject* parent)
    : QObject(parent) {}

ErpReachability::~ErpReachability() = default;

ErpReachability& ErpReachability::current() {
    if (installed())
        return *installed();
    // The application owns the object and deletes it; the QPointer notices, and a later call makes
    // a new one.
    static QPointer<ErpReachability> system;
    if (!system)
        system = new SystemReachability;
    return *system;
}

void ErpReachability::install(ErpReachability* source) {
    installed() = source;
}

void ErpReachability::reportReturned() {
    emit networkReturned();
}

} // namespace erp

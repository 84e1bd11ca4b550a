/*
 * Runs the added steps in order from a zero-interval timer, one per timeout, then whenDone_.
 */
#include "kit/async/erp_turn_steps.h"

#include <utility>

namespace erp {

ErpTurnSteps::ErpTurnSteps(QObject* owner, std::function<void()> whenDone)
    : QObject(owner)
    , whenDone_(std::move(whenDone)) {
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, [this] { runNext(); });
}

void ErpTurnSteps::add(std::function<void()> step) {
    steps_.push_back(std::move(step));
}

void ErpTurnSteps::start() {
    turn_.start();
}

void ErpTurnSteps::runNext() {
    if (next_ < steps_.size()) {
        steps_[next_++]();
        return;
    }
    // Stopped first: an event loop run inside whenDone_ would otherwise bring the timer back here.
    turn_.stop();
    if (whenDone_)
        whenDone_();
    deleteLater();
}

} // namespace erp

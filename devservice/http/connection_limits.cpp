#include "http/connection_limits.h"

namespace devsvc {

ConnectionLimits::Slot::Slot(ConnectionLimits& limits, std::string address)
    : limits_(limits)
    , address_(std::move(address)) {
    const std::lock_guard guard(limits_.mutex_);
    std::size_t& open = limits_.open_[address_];
    granted_ = open < limits_.perAddress_;
    if (granted_)
        ++open;
    else if (open == 0)
        limits_.open_.erase(address_);
}

ConnectionLimits::Slot::~Slot() {
    if (!granted_)
        return;
    const std::lock_guard guard(limits_.mutex_);
    const auto it = limits_.open_.find(address_);
    if (--it->second == 0)
        limits_.open_.erase(it);
}

} // namespace devsvc

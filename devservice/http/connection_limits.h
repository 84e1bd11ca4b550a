#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace devsvc {

// How many connections each client address may hold at once, so that one client cannot
// take every worker of the service.
class ConnectionLimits {
public:
    explicit ConnectionLimits(std::size_t perAddress)
        : perAddress_(perAddress) {}

    // One connection of an address, counted while it lives; refused past the limit.
    class Slot {
    public:
        Slot(ConnectionLimits& limits, std::string address);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        bool granted() const { return granted_; }

    private:
        ConnectionLimits& limits_;
        std::string address_;
        bool granted_;
    };

private:
    std::size_t perAddress_;
    std::mutex mutex_;
    std::map<std::string, std::size_t> open_;
};

} // namespace devsvc

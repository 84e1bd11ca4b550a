#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace erp::test {

// Raised once when a server stops; every wait on it ends then.
class StopSignal {
public:
    void raise() {
        {
            const std::lock_guard lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }

    bool isRaised() const {
        const std::lock_guard lock(mutex_);
        return raised_;
    }

    // True when the signal was raised before `duration` passed.
    bool waitFor(std::chrono::milliseconds duration) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, duration, [this] { return raised_; });
    }

    void wait() const {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return raised_; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool raised_ = false;
};

} // namespace erp::test

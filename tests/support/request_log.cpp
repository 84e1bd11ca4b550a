/*
 * Keeps requests in the order they were appended behind one mutex, hands out copies, and wakes
 * waiting callers whenever the log grows.
 */
#include "request_log.h"

namespace erp::test {

void RequestLog::append(FakeRequest request) {
    {
        const std::lock_guard lock(mutex_);
        requests_.append(std::move(request));
    }
    grown_.notify_all();
}

QList<FakeRequest> RequestLog::all() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

qsizetype RequestLog::count() const {
    const std::lock_guard lock(mutex_);
    return requests_.size();
}

FakeRequest RequestLog::last() const {
    const std::lock_guard lock(mutex_);
    return requests_.isEmpty() ? FakeRequest() : requests_.constLast();
}

void RequestLog::clear() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
}

bool RequestLog::waitForMoreThan(qsizetype count, std::chrono::milliseconds duration) const {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping, so earlier requests count: with three logged,
    // waiting for more than two returns true at once.
    return grown_.wait_for(lock, duration, [&] { return requests_.size() > count; });
}

} // namespace erp::test

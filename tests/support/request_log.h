#pragma once

#include "fake_request.h"

#include <QList>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace erp::test {

// The requests a fake service received, shared between its server threads and the test.
class RequestLog {
public:
    void append(FakeRequest request);
    QList<FakeRequest> all() const;
    qsizetype count() const;
    FakeRequest last() const;
    void clear();
    // Waits up to `duration` for the log to hold more than `count` requests.
    bool waitForMoreThan(qsizetype count, std::chrono::milliseconds duration) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable grown_;
    QList<FakeRequest> requests_;
};

} // namespace erp::test

#pragma once

#include "services/token_store.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>

#include <chrono>
#include <optional>

namespace erp::test {

// Protected storage that answers after a while, as a D-Bus Secret Service does. Reads and
// writes take the same time, so they end in the order they started (QtKeychain runs its jobs
// one after another too).
class SlowTokenStore : public TokenStore {
public:
    explicit SlowTokenStore(std::chrono::milliseconds delay = std::chrono::milliseconds(150))
        : delay_(delay) {}

    std::optional<QString> stored;
    // Writes begun and not yet ended.
    int writesRunning = 0;

    QCoro::Task<std::optional<QString>> read() override {
        co_await pause();
        co_return stored;
    }
    QCoro::Task<bool> write(QString token) override {
        ++writesRunning;
        co_await pause();
        stored = token;
        --writesRunning;
        co_return true;
    }
    QCoro::Task<bool> remove() override {
        stored.reset();
        co_return true;
    }

private:
    QCoro::Task<> pause() {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(delay_);
        co_await timer;
    }

    std::chrono::milliseconds delay_;
};

} // namespace erp::test

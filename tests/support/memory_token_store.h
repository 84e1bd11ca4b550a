#pragma once

#include "services/token_store.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace erp::test {

// Protected storage kept in memory, for tests that are not about the keychain. One store can
// be shared by several service objects, as the keychain is shared by two runs of the program.
class MemoryTokenStore : public TokenStore {
public:
    std::optional<QString> stored;
    int writes = 0;
    // As a missing or locked keyring: every write fails and keeps nothing.
    bool refusesWrites = false;

    QCoro::Task<std::optional<QString>> read() override { co_return stored; }
    QCoro::Task<bool> write(QString token) override {
        if (refusesWrites)
            co_return false;
        stored = token;
        ++writes;
        co_return true;
    }
    QCoro::Task<bool> remove() override {
        stored.reset();
        co_return true;
    }
};

} // namespace erp::test

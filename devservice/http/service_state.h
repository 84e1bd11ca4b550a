#pragma once

#include "core/database.h"
#include "http/sign_in_brake.h"

#include <chrono>
#include <filesystem>
#include <mutex>

namespace devsvc {

// What every request shares: the database behind one lock, the data folder and the sign-in
// brake (which has a lock of its own).
struct ServiceState {
    ServiceState(const std::filesystem::path& databaseFile, std::filesystem::path dataFolder,
                 std::chrono::milliseconds answerDelay, std::chrono::seconds firstLockout)
        : db(databaseFile, OpenMode::Existing)
        , dataDir(std::move(dataFolder))
        , latency(answerDelay)
        , brake(firstLockout) {}

    Database db;
    std::mutex lock;
    std::filesystem::path dataDir;
    std::chrono::milliseconds latency;
    SignInBrake brake;
    // How many of its own backups the service keeps; a new one removes the oldest past it.
    std::size_t keepBackups = 20;
};

} // namespace devsvc

#pragma once

#include "core/database.h"

#include <chrono>
#include <filesystem>
#include <mutex>

namespace devsvc {

// What every request shares: the database behind one lock, and the data folder.
struct ServiceState {
    ServiceState(const std::filesystem::path& databaseFile, std::filesystem::path dataFolder,
                 std::chrono::milliseconds answerDelay)
        : db(databaseFile)
        , dataDir(std::move(dataFolder))
        , latency(answerDelay) {}

    Database db;
    std::mutex lock;
    std::filesystem::path dataDir;
    std::chrono::milliseconds latency;
};

} // namespace devsvc

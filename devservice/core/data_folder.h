#pragma once

#include "core/options.h"

#include <filesystem>
#include <string>

namespace devsvc {

struct PreparedData {
    std::filesystem::path databaseFile;
    std::filesystem::path loginFile;
    std::string adminName;
    std::string adminEmail;
    std::string adminLoginId;
    // Only right after seeding: the password exists nowhere else but the login file.
    std::string newPassword;
};

// Opens the data folder's database, seeding it on first use or after --reset, and writes
// the administrator's login file (owner-only) whenever a new password was made.
PreparedData prepareData(const Options& options);

} // namespace devsvc

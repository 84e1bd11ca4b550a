#pragma once

#include <ctime>
#include <string>

namespace devsvc {

class Database;

struct SeedOptions {
    // 0: the standard school of about 60 students per class.
    int students = 0;
    bool legacyRegisters = false;
    // The instant whose local day is the seed's "today": the real clock unless a test fixes one.
    std::time_t now = std::time(nullptr);
};

struct AdminLogin {
    std::string name;
    std::string email;
    std::string loginId;
    std::string password;
};

// Creates the schema and the demo school in an empty database, in one transaction.
AdminLogin seedDatabase(Database& db, const SeedOptions& options);

} // namespace devsvc

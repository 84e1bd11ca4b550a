#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace devsvc {

class Database;

struct SeedOptions {
    // 0: the standard school of about 60 students per class.
    int students = 0;
    bool legacyRegisters = false;
    // The instant whose local day is the seed's "today": the real clock unless a test fixes one.
    std::time_t now = std::time(nullptr);
    // One member of each role besides the administrator gets a sign-in of their own (each
    // password costs its hash; a test that seeds many schools may go without).
    bool roleLogins = true;
};

// A seeded sign-in: the login ID or the e-mail, and the password.
struct SeedLogin {
    // The account's "user_type".
    std::string role;
    std::string name;
    std::string email;
    std::string loginId;
    std::string password;
};
using AdminLogin = SeedLogin;

struct SeededLogins {
    AdminLogin admin;
    // One active member of each other role, in the order of kSeededRoles.
    std::vector<SeedLogin> roles;
};

// The roles that get a seeded sign-in besides the administrator.
inline constexpr const char* kSeededRoles[] = {
    "principal", "teacher", "staff", "accountant", "librarian", "receptionist", "security_guard"};

// Creates the schema and the demo school in an empty database, in one transaction.
SeededLogins seedDatabase(Database& db, const SeedOptions& options);

} // namespace devsvc

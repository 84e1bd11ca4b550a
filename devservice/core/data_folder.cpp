#include "core/data_folder.h"

#include "core/auth_tokens.h"
#include "core/database.h"
#include "core/files.h"
#include "core/schema.h"
#include "seed/seed.h"

#include <system_error>

namespace devsvc {

namespace {

void removeDatabase(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix, ignored);
}

bool isSeeded(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file))
        return false;
    try {
        Database db(file);
        return db.integer("SELECT COUNT(*) FROM sqlite_master WHERE name = 'service_meta'") > 0 &&
               db.integer("SELECT COUNT(*) FROM service_meta WHERE key = 'seeded_at'") > 0;
    } catch (const DatabaseError&) {
        return false;
    }
}

std::string loginFileText(const AdminLogin& login) {
    return "Campusline demo service: administrator sign-in\n"
           "Login:    " +
           login.email + "   (or the login ID " + login.loginId +
           ")\n"
           "Password: " +
           login.password + "\n";
}

} // namespace

PreparedData prepareData(const Options& options) {
    PreparedData out;
    out.databaseFile = options.dataDir / "campusline.sqlite";
    out.loginFile = options.dataDir / "admin-login.txt";
    if (options.reset || !isSeeded(out.databaseFile)) {
        removeDatabase(out.databaseFile);
        Database db(out.databaseFile);
        const AdminLogin login =
            seedDatabase(db, SeedOptions{options.students, options.legacyRegisters});
        writeFileAtomically(out.loginFile, loginFileText(login), 0600);
        out.newPassword = login.password;
    }
    Database db(out.databaseFile);
    upgradeSchema(db);
    removeExpiredTokens(db);
    const auto admin = db.row("SELECT name, email, login_id FROM users"
                              " WHERE user_type = 'school_admin' AND deleted_at IS NULL"
                              " ORDER BY id LIMIT 1");
    if (admin) {
        out.adminName = (*admin)["name"].get<std::string>();
        out.adminEmail = (*admin)["email"].get<std::string>();
        out.adminLoginId = (*admin)["login_id"].is_string()
                               ? (*admin)["login_id"].get<std::string>()
                               : std::string();
    }
    return out;
}

} // namespace devsvc

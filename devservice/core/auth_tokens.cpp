#include "core/auth_tokens.h"

#include "core/crypto.h"
#include "core/database.h"
#include "core/dates.h"

namespace devsvc {

namespace {

// The token of the row (of the alias given) may still be used. Stamps are local
// "yyyy-MM-dd HH:MM:SS" texts, which SQLite's datetime() writes and compares.
std::string live(const std::string& row) {
    return "COALESCE(" + row + "last_used_at, " + row + "created_at) > datetime('now', " +
           "'localtime', '-" + std::to_string(kTokenIdleDays) + " days') AND " + row +
           "created_at > datetime('now', 'localtime', '-" + std::to_string(kTokenLifeDays) +
           " days')";
}

} // namespace

std::string issueToken(Database& db, std::int64_t userId, const std::string& deviceName) {
    removeExpiredTokens(db);
    const std::string token = newToken();
    const std::string now = nowTimestamp();
    db.run("INSERT INTO auth_tokens(user_id, token_hash, device_name, created_at, last_used_at)"
           " VALUES(?, ?, ?, ?, ?)",
           userId, sha256Hex(token), deviceName, now, now);
    return token;
}

std::optional<std::int64_t> tokenUser(Database& db, const std::string& tokenHash) {
    const auto found = db.row("SELECT t.id, u.id AS user_id, " + live("t.") +
                                  " AS live FROM auth_tokens t JOIN users u ON u.id = t.user_id"
                                  " WHERE t.token_hash = ? AND u.deleted_at IS NULL AND"
                                  " u.is_active = 1",
                              tokenHash);
    if (!found)
        return std::nullopt;
    const std::int64_t id = (*found)["id"].get<std::int64_t>();
    if ((*found)["live"].get<std::int64_t>() == 0) {
        db.run("DELETE FROM auth_tokens WHERE id = ?", id);
        return std::nullopt;
    }
    // Recorded once a minute at most: the idle limit is counted in days.
    db.run("UPDATE auth_tokens SET last_used_at = datetime('now', 'localtime') WHERE id = ? AND"
           " COALESCE(last_used_at, created_at) < datetime('now', 'localtime', '-1 minutes')",
           id);
    return (*found)["user_id"].get<std::int64_t>();
}

void removeExpiredTokens(Database& db) {
    db.run("DELETE FROM auth_tokens WHERE NOT (" + live("") + ")");
}

} // namespace devsvc

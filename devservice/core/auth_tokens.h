#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace devsvc {

class Database;

// Bearer tokens, stored only as their digests. A token lasts 30 days after its last use and
// 180 days in all; past that it is refused and its row removed.
constexpr int kTokenIdleDays = 30;
constexpr int kTokenLifeDays = 180;

// A new token of the user, for the device named; expired rows go first.
std::string issueToken(Database& db, std::int64_t userId, const std::string& deviceName);
// The active user of a live token, its use recorded; nothing for an unknown or expired token.
std::optional<std::int64_t> tokenUser(Database& db, const std::string& tokenHash);
void removeExpiredTokens(Database& db);

} // namespace devsvc

/*
 * Lists the latest entries of the audit log, joined with the names of the users behind them, up to
 * a number the caller may choose within bounds.
 */
#include "http/api_error.h"
#include "http/router.h"
#include "routes/routes.h"

#include <charconv>

namespace devsvc {

namespace {

constexpr std::int64_t kDefaultEntries = 50;
constexpr std::int64_t kMostEntries = 500;

// An empty text means the default. Otherwise the whole text must be a number in range: 500 passes,
// while 0, 501, 20x, a leading space and a value too large for the type are refused.
std::int64_t entryLimit(const std::string& text) {
    if (text.empty())
        return kDefaultEntries;
    std::int64_t limit = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (ec != std::errc{} || end != text.data() + text.size() || limit < 1 || limit > kMostEntries)
        throw invalid("limit", "The limit must be a whole number from 1 to " +
                                   std::to_string(kMostEntries) + ".");
    return limit;
}

// The newest writes first, with the name of whoever made them.
Reply listAudit(Call& call) {
    const std::int64_t limit = entryLimit(call.query("limit"));
    // The LEFT JOIN keeps entries without a matching user; their user_name is null.
    return dataReply(Json{{"entries", call.db().rows("SELECT a.id, a.user_id, u.name AS user_name,"
                                                     " a.route, a.record_id, a.created_at"
                                                     " FROM audit_log a"
                                                     " LEFT JOIN users u ON u.id = a.user_id"
                                                     " ORDER BY a.id DESC LIMIT ?",
                                                     limit)}});
}

} // namespace

void registerAuditRoutes(Router& router) {
    router.get("/school/audit", listAudit);
}

} // namespace devsvc

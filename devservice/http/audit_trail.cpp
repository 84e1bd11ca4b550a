/*
 * Files one audit_log row for a write request, made of the user, the time, the route without its
 * API prefix and the record concerned. The record's number is sought in the route's captures first
 * and in the answer second, so a creation whose path holds no number is still tied to the id it
 * was given.
 */
#include "http/audit_trail.h"

#include "core/database.h"
#include "core/dates.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace devsvc {

namespace {

constexpr std::string_view kPrefix = "/api/v1";

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Captures are tried from the last to the first, leaving out match 0, the whole match: for a path
// that captured 4 and then 12, the result is 12.
std::optional<std::int64_t> recordOf(const httplib::Request& request,
                                     const nlohmann::ordered_json& answer) {
    for (std::size_t i = request.matches.size(); i > 1; --i) {
        if (const auto id = wholeNumber(request.matches[i - 1].str()))
            return id;
    }
    const auto data = answer.find("data");
    if (data != answer.end() && data->is_object()) {
        const auto id = data->find("id");
        if (id != data->end() && id->is_number_integer())
            return id->get<std::int64_t>();
    }
    return std::nullopt;
}

} // namespace

void recordWrite(Database& db, std::int64_t userId, const httplib::Request& request,
                 const nlohmann::ordered_json& answer) {
    std::string_view path = request.path;
    if (path.starts_with(kPrefix))
        path.remove_prefix(kPrefix.size());
    db.run("INSERT INTO audit_log(user_id, route, record_id, created_at) VALUES(?, ?, ?, ?)",
           userId, request.method + " " + std::string(path), recordOf(request, answer),
           nowTimestamp());
}

} // namespace devsvc

/*
 * Reads and saves the school's profile. A save takes only the known keys that the body holds,
 * validates them all, and then writes them one column at a time, so a refused value leaves the
 * whole profile unchanged.
 */
#include "http/api_error.h"
#include "http/input.h"
#include "http/router.h"
#include "routes/records.h"
#include "routes/routes.h"

namespace devsvc {

namespace {

// These double as the column names that saveSettings puts into its SQL text. A key from the body
// gets there only by matching one of them, so each has to be a column of schools.
constexpr const char* kProfileKeys[] = {
    "name",       "email",         "phone",   "address",
    "city",       "state",         "pincode", "affiliation_number",
    "udise_code", "principal_name"};

Reply settings(Call& call) {
    return dataReply(
        Json{{"school", call.db()
                            .row("SELECT name, email, phone, address, city, state, pincode,"
                                 " affiliation_number, udise_code, principal_name FROM schools"
                                 " ORDER BY id LIMIT 1")
                            .value_or(Json::object())}});
}

Reply saveSettings(Call& call) {
    const Json& body = call.body();
    FieldErrors errors;
    Input input(body, errors);
    // Keys that are left out keep their stored value.
    std::vector<std::pair<std::string, std::string>> changes;
    for (const char* key : kProfileKeys) {
        if (!body.contains(key))
            continue;
        // The name may be left out, but when sent it may not be empty.
        const bool required = std::string(key) == "name";
        const std::string value = input.text(key, required ? Need::Required : Need::Optional,
                                             key == std::string("address") ? 255 : 150);
        changes.emplace_back(key, value);
    }
    for (const auto& [key, value] : changes) {
        // An empty email passes, since it clears the stored one. Otherwise an @ and no space are
        // asked for, nothing more.
        if (key == "email" && !value.empty() &&
            (value.find('@') == std::string::npos || value.find(' ') != std::string::npos))
            errors.add("email", "The email must be a valid e-mail address.");
    }
    errors.check();
    // A key that was sent empty is stored as NULL, unlike one that was left out.
    for (const auto& [key, value] : changes)
        call.db().run("UPDATE schools SET " + key + " = ?", textOrNull(value));
    return messageReply("School settings saved.");
}

} // namespace

void registerSettingsRoutes(Router& router) {
    router.get("/school/settings", settings);
    router.post("/school/settings", saveSettings);
}

} // namespace devsvc

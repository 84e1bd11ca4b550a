/*
 * Converts between the session file's bytes and the stored user and school. Reading is lenient:
 * only input that is not a JSON object is refused, while a user or school of another kind is left
 * unset.
 */
#include "services/session_file.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace erp {

std::optional<StoredSession> readSessionFile(QByteArrayView bytes) {
    const std::optional<JsonValue> file =
        JsonValue::parse(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    if (!file || !file->isObject())
        return std::nullopt;
    StoredSession stored;
    if ((*file)["user"].isObject())
        stored.user = UserInfo::fromJson((*file)["user"]);
    if ((*file)["school"].isObject())
        stored.school = SchoolInfo::fromJson((*file)["school"]);
    stored.legacyToken = (*file)["token"].textForm();
    return stored;
}

std::string sessionFileText(const std::optional<UserInfo>& user,
                            const std::optional<SchoolInfo>& school) {
    nlohmann::ordered_json file = nlohmann::ordered_json::object();
    file["user"] = user ? user->toJson() : nlohmann::ordered_json(nullptr);
    file["school"] = school ? school->toJson() : nlohmann::ordered_json(nullptr);
    // The replace handler substitutes U+FFFD for invalid UTF-8; the default handler would throw
    // and no text would be produced.
    return file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace erp

#pragma once

#include "models/erp_models.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>

namespace erp {

// What a session file holds. Files of the older plain form also carry the token.
struct StoredSession {
    std::optional<UserInfo> user;
    std::optional<SchoolInfo> school;
    // Text form of the file's "token"; empty in files written in the current form.
    QString legacyToken;
};

// Reads the bytes of a session file; none when they are not a JSON object.
std::optional<StoredSession> readSessionFile(QByteArrayView bytes);
// The file's content in the current form: "user" and "school" (or null), never a token.
std::string sessionFileText(const std::optional<UserInfo>& user,
                            const std::optional<SchoolInfo>& school);

} // namespace erp

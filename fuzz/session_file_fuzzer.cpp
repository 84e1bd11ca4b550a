// The session file reader and the rewrite of an older file in the current form.
//
// Input: the bytes of a session file. What reads must be written back without a token and
// read again as the same user and school.
#include "fuzz_support.h"

#include "services/session_file.h"

#include <string_view>

using namespace erp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<StoredSession> stored = readSessionFile(fuzz::bytesOf(data, size));
    if (!stored)
        return 0;
    if (stored->user)
        (void)stored->user->displayRole();

    const std::string rewritten = sessionFileText(stored->user, stored->school);
    const std::optional<JsonValue> file = JsonValue::parse(rewritten);
    fuzz::check(file && file->isObject(), "the rewritten file is a JSON object");
    fuzz::check(!file->contains("token"), "the rewritten file holds no token");

    const std::optional<StoredSession> again =
        readSessionFile(QByteArrayView(rewritten.data(), static_cast<qsizetype>(rewritten.size())));
    fuzz::check(again.has_value(), "the rewritten file reads");
    fuzz::check(again->user == stored->user, "the user survives the rewrite");
    fuzz::check(again->school == stored->school, "the school survives the rewrite");
    fuzz::check(again->legacyToken.isEmpty(), "the rewritten file yields no token");
    return 0;
}

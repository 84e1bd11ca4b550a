// The answer decoder: every answer, whatever its status, content type and body, ends in a
// JSON object (2xx only) or an ApiException carrying the answer's status.
//
// Input: two bytes of status (little-endian, taken modulo 1000), the Content-Type up to the
// first newline (at most 200 bytes; without a newline there is none), then the body.
#include "fuzz_support.h"

#include "services/api_service.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace erp;

namespace {

struct Answer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

Answer splitInput(const std::uint8_t* data, std::size_t size) {
    Answer answer;
    answer.status = (data[0] | (data[1] << 8)) % 1000;
    const char* rest = reinterpret_cast<const char*>(data + 2);
    const std::size_t restSize = size - 2;
    const void* newline = std::memchr(rest, '\n', std::min<std::size_t>(restSize, 200));
    if (!newline) {
        answer.body = QByteArray(rest, static_cast<qsizetype>(restSize));
        return answer;
    }
    const std::size_t typeSize = static_cast<const char*>(newline) - rest;
    answer.contentType = QByteArray(rest, static_cast<qsizetype>(typeSize));
    answer.body = QByteArray(rest + typeSize + 1, static_cast<qsizetype>(restSize - typeSize - 1));
    return answer;
}

bool isPlainJsonType(const QByteArray& contentType) {
    return contentType.trimmed().toLower() == "application/json";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const Answer in = splitInput(data, size);
    const bool success = in.status >= 200 && in.status <= 299;
    const QString unreadable =
        QStringLiteral("Server returned unexpected response (%1).").arg(in.status);
    // A JSON body sent as application/json is read as UTF-8 exactly as the parser reads it.
    const bool plainJson = isPlainJsonType(in.contentType) &&
                           JsonValue::parse(std::string_view(in.body.constData(), in.body.size()));

    try {
        const JsonValue answer = ErpApiService::_decodeResponse(in.status, in.contentType, in.body);
        fuzz::check(success, "only a 2xx answer decodes to a result");
        fuzz::check(answer.isObject(), "a decoded answer is an object");
        fuzz::forEachValue(answer, fuzz::readEveryWay);
        (void)answer.toJsonText();
        (void)answer.toOrdered();
    } catch (const ApiException& error) {
        fuzz::check(error.statusCode() == in.status, "the exception carries the answer's status");
        if (success) {
            fuzz::check(error.message() == unreadable, "a 2xx answer fails only when unreadable");
            fuzz::check(!plainJson, "a 2xx answer with a valid JSON body decodes");
        }
    }
    return 0;
}

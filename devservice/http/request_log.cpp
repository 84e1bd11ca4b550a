/*
 * Writes the service's request lines to standard error, with the method, path and failure text
 * passed through loggable first.
 */
#include "http/request_log.h"

#include <httplib.h>

#include <cstdio>
#include <iostream>

namespace devsvc {

std::string loggable(std::string_view text, std::size_t limit) {
    std::string out;
    const std::string_view shown = text.substr(0, limit);
    out.reserve(shown.size());
    for (const char c : shown) {
        // As a plain char, a byte above 0x7f could be negative and print as more than two hex
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so that a client's literal \x0a cannot be taken for an
        // escaped line feed.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    // A text of 250 bytes shows its first 200, then "... (250 bytes)".
    if (text.size() > limit)
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void logRequest(const httplib::Request& request, int status,
                std::optional<std::chrono::milliseconds> elapsed) {
    std::cerr << loggable(request.method, 16) << ' ' << loggable(request.path) << ' ' << status;
    if (elapsed)
        std::cerr << ' ' << elapsed->count() << "ms";
    std::cerr << std::endl;
}

void logFailure(const httplib::Request& request, std::string_view why) {
    std::cerr << "devservice: " << loggable(request.method, 16) << ' ' << loggable(request.path)
              << " failed: " << loggable(why) << std::endl;
}

} // namespace devsvc

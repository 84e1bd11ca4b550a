#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
}

namespace devsvc {

// A text from a client as it may go into the log: one line, nothing a terminal acts on.
// Control bytes, backslashes and bytes outside ASCII are escaped (\xNN), and a text longer
// than the limit is cut and says how long it was.
std::string loggable(std::string_view text, std::size_t limit = 200);

// "METHOD PATH STATUS[ Nms]" on the log, the method and path made loggable.
void logRequest(const httplib::Request& request, int status,
                std::optional<std::chrono::milliseconds> elapsed = std::nullopt);
// "devservice: METHOD PATH failed: WHY", for an answer that failed inside the service.
void logFailure(const httplib::Request& request, std::string_view why);

} // namespace devsvc

#pragma once

#include <httplib.h>

#include <cstddef>
#include <optional>
#include <string>

namespace devsvc {

// A request body larger than this is refused (413) as soon as the limit is passed, in every
// transfer encoding.
constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

// Refuses, from its head alone and before any of its body is read, a request whose body is
// too large or framed or coded in a way the service does not read (a chunked body is read, up
// to the limit, where it is used).
void installRequestGate(httplib::Server& server);

// The body, read through httplib's reader; nothing when it passes the limit or cannot be read
// whole, and then the response holds the refusal.
std::optional<std::string> readBody(const httplib::ContentReader& reader,
                                    httplib::Response& response);

// A JSON refusal after which the connection closes: what is left of the request is unread.
void refuseAndClose(httplib::Response& response, int status, const std::string& message);

} // namespace devsvc

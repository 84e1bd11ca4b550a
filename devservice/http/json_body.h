#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace devsvc {

using Json = nlohmann::ordered_json;

// Parsing, copying and destroying a JSON value recurse once per level of nesting, so a body
// nested deeper than this is refused before any value is built. No request of the service
// needs more than a few levels.
constexpr std::size_t kMaxBodyDepth = 64;

// The depth of the deepest list or object of a JSON text, counted without building anything
// (brackets inside texts do not count); counting stops one past the limit.
std::size_t nestingDepth(std::string_view text, std::size_t limit);

// The request body as a JSON object; a 422 when it is nested too deeply, not JSON, or not an
// object.
Json parseBody(std::string_view text);

} // namespace devsvc

#pragma once

#include <nlohmann/json.hpp>

namespace erp {

// A request body or another small value we build: keeps insertion order and writes a whole
// real as 1500.0.
using JsonBody = nlohmann::ordered_json;

} // namespace erp

#pragma once

// The rules that find a page's rows and a row's id in an answer, written once for every page
// and the command palette.

#include "models/json_value.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace erp {

// Row extraction, rule A: a list is the source; of an object, the value under the first of
// `keys` that is not null (an empty list when all are null or missing), which must be a list
// (ResponseTypeError otherwise); anything else gives no rows. Only object elements become rows.
JsonList rowsByFirstNonNullKey(const JsonValue& data, std::initializer_list<std::string_view> keys);
// Row extraction, rule B: the list under `key` of an object, else the value itself when it is a
// list, else no rows. Only object elements become rows.
JsonList rowsByListKey(const JsonValue& data, std::string_view key);

// A row's "id" usable in a request: a whole number from 1 up, sent as an integer, a real without
// fraction, or a text of decimal digits. Anything else: none (the row shows no actions).
std::optional<std::int64_t> rowActionId(const JsonValue& row);

} // namespace erp

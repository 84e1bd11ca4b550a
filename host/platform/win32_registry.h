#pragma once

#include <cstdint>
#include <optional>

namespace campusline::platform {

// A DWORD value under HKEY_CURRENT_USER; nothing when the key or value is missing or is not a
// DWORD.
std::optional<std::uint32_t> readCurrentUserDword(const wchar_t* subKey, const wchar_t* name);

} // namespace campusline::platform

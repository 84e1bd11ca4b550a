/*
 * Reads one registry number through RegGetValueW, whose type filter makes a value of another type
 * fail just like a missing one.
 */
#include "win32_registry.h"

#include <windows.h>

namespace campusline::platform {

std::optional<std::uint32_t> readCurrentUserDword(const wchar_t* subKey, const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, subKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

} // namespace campusline::platform

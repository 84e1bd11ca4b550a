/*
 * Converts text between UTF-16 and UTF-8 in two passes: the first call measures, the second fills
 * a string of exactly that size. Strict flags make malformed input fail instead of being replaced,
 * and failure gives an empty text.
 */
#include "win32_text.h"

#include <windows.h>

#include <cwchar>

namespace campusline::platform {

std::string utf8FromUtf16(const wchar_t* text) {
    if (!text)
        return {};
    // The bound keeps the cast to int in range; the explicit length keeps the terminating NUL out
    // of the result.
    const int units = static_cast<int>(wcsnlen(text, kMaxConvertedUnits));
    if (units == 0)
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0,
                                          nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(), bytes, nullptr,
                            nullptr) != bytes)
        return {};
    return utf8;
}

std::wstring utf16FromUtf8(std::string_view text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (units <= 0)
        return {};
    std::wstring utf16(static_cast<std::size_t>(units), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, utf16.data(),
                            units) != units)
        return {};
    return utf16;
}

} // namespace campusline::platform

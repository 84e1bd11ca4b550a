#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace campusline::platform {

// The longest text, in UTF-16 units, that the host converts (the longest Windows command line).
inline constexpr std::size_t kMaxConvertedUnits = 32767;

// Converts up to kMaxConvertedUnits units of a NUL-terminated UTF-16 text to UTF-8. A null
// pointer or a text that is not valid UTF-16 (a lone surrogate) gives the empty text.
std::string utf8FromUtf16(const wchar_t* text);

// Converts UTF-8 to UTF-16; invalid UTF-8 gives the empty text.
std::wstring utf16FromUtf8(std::string_view text);

} // namespace campusline::platform

#pragma once

#include <cstdint>
#include <optional>

namespace campusline::platform {

// Whether the title bar is to be dark, given the user's "AppsUseLightTheme" value: dark for 0,
// light for any other value, and no decision (keep the system's default) when it is missing.
std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme);

} // namespace campusline::platform

/*
 * Turns the stored light-theme number into a dark-or-light decision, passing a missing value
 * through.
 */
#include "title_bar_theme.h"

namespace campusline::platform {

std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

} // namespace campusline::platform

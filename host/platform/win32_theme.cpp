/*
 * Recognises the messages that may signal a theme switch and sets the title bar from the mode read
 * afresh from the registry.
 */
#include "win32_theme.h"

#include "title_bar_theme.h"
#include "win32_registry.h"

#include <dwmapi.h>

#include <cwchar>

namespace campusline::platform {

bool isThemeChangeMessage(UINT message, LPARAM lParam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // For this message lParam is a string pointer that may be null, so it is tested before the
    // comparison.
    if (message != WM_SETTINGCHANGE || lParam == 0)
        return false;
    return std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0;
}

void applyTitleBarTheme(HWND window) {
    const auto dark =
        darkTitleBarFor(readCurrentUserDword(kPersonalizeKey, kAppsUseLightThemeValue));
    if (!dark)
        return;
    const BOOL value = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &value, sizeof(value));
}

} // namespace campusline::platform

#pragma once

#include <windows.h>

namespace campusline::platform {

// Where Windows keeps the user's light or dark application mode.
inline constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr const wchar_t* kAppsUseLightThemeValue = L"AppsUseLightTheme";

// The window attribute that turns a title bar dark (DWMWA_USE_IMMERSIVE_DARK_MODE).
inline constexpr DWORD kImmersiveDarkModeAttribute = 20;

// Whether a window message may mean that the user switched between light and dark mode:
// the "ImmersiveColorSet" setting change, or a change of the window manager's colours.
bool isThemeChangeMessage(UINT message, LPARAM lParam);

// Sets the title bar of `window` to the user's application mode; keeps the system's default
// when the mode cannot be read.
void applyTitleBarTheme(HWND window);

} // namespace campusline::platform

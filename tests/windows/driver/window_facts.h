#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace wine_test {

// The top-level window titled `title` once it is visible, or null after `timeoutMs`.
HWND waitForWindow(const std::wstring& title, DWORD timeoutMs);

// A boolean window attribute of the window manager (DWM); none when the system does not
// answer it (Wine answers few of them).
std::optional<bool> dwmFlag(HWND window, DWORD attribute);

// The window's DPI awareness (DPI_AWARENESS_*), none when the system does not tell.
std::optional<int> dpiAwareness(HWND window);

std::wstring describe(const RECT& rect);

// The window's content (client area) in screen coordinates.
RECT contentRect(HWND window);

// Waits until `done` holds, at most `timeoutMs`; whether it held.
bool waitUntil(bool (*done)(HWND), HWND window, DWORD timeoutMs);

} // namespace wine_test

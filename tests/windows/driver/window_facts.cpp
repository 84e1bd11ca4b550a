/*
 * Finds a window and reads facts about it from the system, turning failed attribute queries into
 * empty optionals. The waiting functions poll every 100 ms and test their condition before the
 * time limit, so even a timeout of 0 checks once.
 */
#include "window_facts.h"

#include <dwmapi.h>

namespace wine_test {

HWND waitForWindow(const std::wstring& title, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        // The null class name matches windows of any class; one that is found but still hidden
        // keeps the loop going.
        const HWND window = FindWindowW(nullptr, title.c_str());
        if (window && IsWindowVisible(window))
            return window;
        if (GetTickCount() - start > timeoutMs)
            return nullptr;
        Sleep(100);
    }
}

std::optional<bool> dwmFlag(HWND window, DWORD attribute) {
    // Attributes such as DWMWA_CLOAKED are DWORDs, the dark mode one a BOOL: both 4 bytes.
    DWORD value = 0;
    if (FAILED(DwmGetWindowAttribute(window, attribute, &value, sizeof(value))))
        return std::nullopt;
    return value != 0;
}

std::optional<int> dpiAwareness(HWND window) {
    const DPI_AWARENESS_CONTEXT context = GetWindowDpiAwarenessContext(window);
    if (!context)
        return std::nullopt;
    const DPI_AWARENESS awareness = GetAwarenessFromDpiAwarenessContext(context);
    if (awareness == DPI_AWARENESS_INVALID)
        return std::nullopt;
    return static_cast<int>(awareness);
}

// Position, then size: edges 100, 50, 900, 650 give "100,50 800x600".
std::wstring describe(const RECT& rect) {
    return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L" " +
           std::to_wstring(rect.right - rect.left) + L"x" + std::to_wstring(rect.bottom - rect.top);
}

RECT contentRect(HWND window) {
    RECT client{};
    POINT origin{0, 0};
    // Client coordinates start at 0,0, so right and bottom are the width and height to add to the
    // origin's screen position.
    GetClientRect(window, &client);
    ClientToScreen(window, &origin);
    return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

bool waitUntil(bool (*done)(HWND), HWND window, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done(window)) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(100);
    }
    return true;
}

} // namespace wine_test

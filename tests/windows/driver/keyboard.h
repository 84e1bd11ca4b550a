#pragma once

#include <windows.h>

#include <string>

namespace wine_test {

// Brings `window` to the front so that it receives the keyboard; false when it did not.
bool focusWindow(HWND window);

// Sends the characters as typed text, then presses and releases a virtual key.
void typeText(const std::wstring& text);
void pressKey(WORD virtualKey);

} // namespace wine_test

/*
 * Sends synthetic key strokes to whichever window holds the foreground, so focusWindow has to
 * succeed before typeText or pressKey. Both of those hand a press and its release to send as one
 * batch, which then pauses.
 */
#include "keyboard.h"

#include <vector>

namespace wine_test {

namespace {

INPUT key(WORD virtualKey, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

void send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Lets the program handle the keys before the next ones arrive.
    Sleep(30);
}

} // namespace

bool focusWindow(HWND window) {
    SetForegroundWindow(window);
    SetActiveWindow(window);
    for (int attempt = 0; attempt < 50 && GetForegroundWindow() != window; ++attempt)
        Sleep(100);
    return GetForegroundWindow() == window;
}

void typeText(const std::wstring& text) {
    // With KEYEVENTF_UNICODE the scan field carries a UTF-16 unit and the virtual key must be
    // zero.
    for (const wchar_t c : text)
        send({key(0, c, KEYEVENTF_UNICODE), key(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)});
}

void pressKey(WORD virtualKey) {
    send({key(virtualKey, 0, 0), key(virtualKey, 0, KEYEVENTF_KEYUP)});
}

} // namespace wine_test

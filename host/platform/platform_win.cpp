#include "platform.h"

#include "win32_command_line.h"
#include "win32_icon.h"
#include "win32_text.h"
#include "win32_theme.h"

#include <windows.h>

#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <shobjidl.h>

#include <cstdio>
#include <iostream>

namespace campusline::platform {

namespace {

HWND handleOf(NativeWindow window) {
    return reinterpret_cast<HWND>(window);
}

// A program of the GUI subsystem starts with unconnected standard streams unless they were
// redirected; a redirected stream keeps its file or pipe.
bool isConnected(FILE* stream) {
    const int descriptor = _fileno(stream);
    return descriptor >= 0 && _get_osfhandle(descriptor) >= 0;
}

bool connectToConsole(FILE* stream) {
    if (isConnected(stream))
        return true;
    FILE* reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", stream) == 0;
}

void setCloaked(NativeWindow window, bool cloaked) {
    const BOOL value = cloaked ? TRUE : FALSE;
    DwmSetWindowAttribute(handleOf(window), DWMWA_CLOAK, &value, sizeof(value));
}

} // namespace

bool setApplicationIdentity(std::string_view identity) {
    const std::wstring name = utf16FromUtf8(identity);
    return !name.empty() && SUCCEEDED(SetCurrentProcessExplicitAppUserModelID(name.c_str()));
}

void attachConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && !(IsDebuggerPresent() && AllocConsole()))
        return;
    if (connectToConsole(stdout) && !connectToConsole(stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

ComApartment::ComApartment()
    : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    if (initialized_)
        CoUninitialize();
}

// The C runtime's argv is in the ANSI code page; the UTF-16 command line has every character.
std::vector<std::string> commandLineArguments(int, char**) {
    return argumentsFromCommandLine(GetCommandLineW());
}

// Qt's own placement stands: with the frame's origin given, Qt leaves out the resize borders
// that Windows keeps invisible, so the visible frame starts at that origin.
void prepareWindow(NativeWindow window) {
    setProgramIcon(handleOf(window));
    applyTitleBarTheme(handleOf(window));
}

void concealWindow(NativeWindow window) {
    setCloaked(window, true);
}

void revealWindow(NativeWindow window) {
    setCloaked(window, false);
}

bool handleNativeMessage(NativeWindow window, const void* message) {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->hwnd != handleOf(window) || !isThemeChangeMessage(msg->message, msg->lParam))
        return false;
    applyTitleBarTheme(msg->hwnd);
    return true;
}

} // namespace campusline::platform

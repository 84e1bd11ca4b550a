// Drives campusline.exe under Wine from inside the same Wine prefix: finds its window, checks
// its place, DPI awareness and title-bar theme, that it is drawn, signs in to the demo
// service (or expects the stored session to open the dashboard), and closes the window the
// way its close button does. One line per check; the exit code is the number of failures.
//   campusline_wine_driver --theme dark|light --start sign-in|dashboard
//                          --login-file FILE [--screenshots FOLDER]
// Facts that Wine does not answer are reported as such and not counted.

#include "keyboard.h"
#include "picture.h"
#include "screens.h"
#include "window_facts.h"

#include <windows.h>

#include <dwmapi.h>
#include <wincred.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace wine_test;

constexpr const wchar_t* kTitle = L"Aulora ERP - Desktop";
// The frame's origin and the content's size (at 96 DPI, where a logical pixel is a physical one).
constexpr POINT kFrameOrigin{10, 10};
constexpr SIZE kContentSize{1366, 820};
constexpr DWORD kImmersiveDarkMode = 20;

int failures = 0;

void report(bool ok, const std::wstring& what) {
    std::wprintf(L"%ls %ls\n", ok ? L"PASS" : L"FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

void note(const std::wstring& what) {
    std::wprintf(L"NOTE %ls\n", what.c_str());
    std::fflush(stdout);
}

std::map<std::wstring, std::wstring> options(int argc, wchar_t** argv) {
    std::map<std::wstring, std::wstring> named;
    for (int i = 1; i + 1 < argc; i += 2)
        named[argv[i]] = argv[i + 1];
    return named;
}

void checkWindowFacts(HWND window, bool dark) {
    // Windows keeps the frame's side and bottom borders invisible, and Qt leaves them out
    // when it places the frame: the visible frame and the content both start at x = 10.
    RECT outer{};
    RECT content{};
    POINT contentOrigin{0, 0};
    GetWindowRect(window, &outer);
    GetClientRect(window, &content);
    ClientToScreen(window, &contentOrigin);
    report(outer.top == kFrameOrigin.y && contentOrigin.x == kFrameOrigin.x &&
               content.right == kContentSize.cx && content.bottom == kContentSize.cy,
           L"the frame starts at y = 10, the content at x = 10, 1366 x 820 (frame " +
               describe(outer) + L", content at " + std::to_wstring(contentOrigin.x) + L"," +
               std::to_wstring(contentOrigin.y) + L" " + std::to_wstring(content.right) + L"x" +
               std::to_wstring(content.bottom) + L")");
    if (const auto awareness = dpiAwareness(window))
        report(*awareness == DPI_AWARENESS_PER_MONITOR_AWARE,
               L"the window is per-monitor DPI aware (awareness " + std::to_wstring(*awareness) +
                   L")");
    else
        note(L"Wine does not tell the window's DPI awareness");
    if (const auto cloaked = dwmFlag(window, DWMWA_CLOAKED))
        report(!*cloaked, L"the drawn window is no longer cloaked");
    else
        note(L"Wine does not answer DWMWA_CLOAKED: cloaking until the first frame is not "
             L"observable here");
    if (const auto darkBar = dwmFlag(window, kImmersiveDarkMode))
        report(*darkBar == dark, std::wstring(L"the title bar is ") + (dark ? L"dark" : L"light"));
    else
        note(L"Wine does not answer DWMWA_USE_IMMERSIVE_DARK_MODE: the title-bar theme (" +
             std::wstring(dark ? L"dark" : L"light") + L" expected) is not observable here");
}

bool sessionTokenStored() {
    PCREDENTIALW credential = nullptr;
    if (!CredReadW(L"session-token", CRED_TYPE_GENERIC, 0, &credential))
        return false;
    const bool stored = credential->CredentialBlobSize > 0;
    CredFree(credential);
    return stored;
}

void keep(const Picture& picture, const std::wstring& folder, const std::wstring& name) {
    if (!folder.empty() && !save(picture, folder + L"\\" + name + L".png"))
        note(L"could not save the screenshot " + name);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    auto named = options(argc, argv);
    const bool dark = named[L"--theme"] == L"dark";
    const bool signIn = named[L"--start"] == L"sign-in";
    const std::wstring shots = named[L"--screenshots"];
    const std::wstring run =
        std::wstring(signIn ? L"sign-in" : L"dashboard") + L"-" + (dark ? L"dark" : L"light");

    const HWND window = waitForWindow(kTitle, 120000);
    report(window != nullptr, std::wstring(L"a window titled \"") + kTitle + L"\" appears");
    if (!window)
        return failures;

    const Picture first = waitForDrawn(window, 60000);
    report(sampledColours(first) >= kDrawnColours, L"the window is drawn (" +
                                                       std::to_wstring(sampledColours(first)) +
                                                       L" colours in a sample of its pixels)");
    keep(first, shots, run + L"-first");
    checkWindowFacts(window, dark);

    if (signIn) {
        // The loading screen comes first while the program looks for a stored session.
        const Picture signInScreen = waitForScreen(window, looksLikeSignIn, 60000);
        keep(signInScreen, shots, run + L"-sign-in");
        report(looksLikeSignIn(signInScreen), L"the sign-in screen is drawn");
        const auto login = readDemoLogin(named[L"--login-file"]);
        report(login.has_value(), L"the demo service's login file is readable");
        if (login) {
            report(focusWindow(window), L"the window takes the keyboard");
            typeText(login->login);
            pressKey(VK_RETURN);
            typeText(login->password);
            pressKey(VK_RETURN);
        }
    }
    // The program follows the user's application mode, which the run has set.
    const auto dashboardLook = dark ? looksLikeDarkDashboard : looksLikeDashboard;
    const Picture dashboard = waitForScreen(window, dashboardLook, 90000);
    keep(dashboard, shots, run + L"-dashboard");
    report(dashboardLook(dashboard),
           std::wstring(signIn ? L"signing in reaches the dashboard"
                               : L"the stored session opens the dashboard") +
               (dark ? L", in the dark theme" : L", in the light theme"));
    report(sessionTokenStored(), L"the session token is in the Credential Manager");

    // What the close button does.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    const DWORD start = GetTickCount();
    while (IsWindow(window) && GetTickCount() - start < 30000)
        Sleep(100);
    report(!IsWindow(window), L"the window closes");
    return failures;
}

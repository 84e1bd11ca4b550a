// Drives campusline.exe under Wine from inside the same Wine prefix: finds its window, checks
// its place, DPI awareness and title-bar theme, that it is drawn, signs in to the demo
// service (or expects the stored session to open the dashboard), and closes the window the
// way its close button does. With --leave moved-maximised it moves, resizes and maximises the
// window before closing it; with --expect moved-maximised it expects the window to come back
// so. One line per check; the exit code is the number of failures.
//   campusline_wine_driver --theme dark|light --start sign-in|dashboard
//                          --login-file FILE [--screenshots FOLDER]
//                          [--leave moved-maximised | --expect moved-maximised]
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
// Where --leave puts the content before maximising the window.
constexpr RECT kLeftContent{120, 90, 120 + 1100, 90 + 700};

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

void checkFirstGeometry(HWND window) {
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
}

void checkWindowFacts(HWND window, bool dark) {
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

bool contentWhereLeft(HWND window) {
    const RECT content = contentRect(window);
    return EqualRect(&kLeftContent, &content) != FALSE;
}

// Pictures of the window until one of `width` is drawn and stays the same for a moment, or
// the last one after `timeoutMs`.
Picture waitForDrawnAt(HWND window, int width, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    Picture previous = capture(window);
    for (;;) {
        Sleep(500);
        Picture current = capture(window);
        if ((current.width == width && sampledColours(current) >= kDrawnColours &&
             changedShare(previous, current) < 0.01) ||
            GetTickCount() - start > timeoutMs)
            return current;
        previous = std::move(current);
    }
}

// Moved and resized the way dragging its frame does, then maximised by its button. A person
// does each once the program has drawn the last.
void leaveMovedAndMaximised(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    const RECT content = contentRect(window);
    SetWindowPos(window, nullptr, kLeftContent.left - (content.left - outer.left),
                 kLeftContent.top - (content.top - outer.top),
                 (kLeftContent.right - kLeftContent.left) + (outer.right - outer.left) -
                     (content.right - content.left),
                 (kLeftContent.bottom - kLeftContent.top) + (outer.bottom - outer.top) -
                     (content.bottom - content.top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const bool moved = waitUntil(contentWhereLeft, window, 10000);
    report(moved,
           L"the window is moved and resized (content " + describe(contentRect(window)) + L")");
    const int movedWidth = kLeftContent.right - kLeftContent.left;
    const Picture drawnMoved = waitForDrawnAt(window, movedWidth, 30000);
    report(drawnMoved.width == movedWidth, L"the moved window is drawn at its size");

    PostMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    const bool maximised =
        waitUntil([](HWND shown) { return IsZoomed(shown) != FALSE; }, window, 10000);
    report(maximised, L"the window is maximised");
    const RECT area = contentRect(window);
    const Picture drawn = waitForDrawnAt(window, area.right - area.left, 30000);
    report(drawn.width == area.right - area.left,
           L"the maximised window is drawn at its size (content " + describe(area) + L")");
}

void expectMovedAndMaximised(HWND window) {
    report(IsZoomed(window) != FALSE, L"the window comes back maximised");
    PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    const bool restored = waitUntil(
        [](HWND shown) { return !IsZoomed(shown) && contentWhereLeft(shown); }, window, 10000);
    report(restored, L"un-maximised, its content is where it was left (" +
                         describe(contentRect(window)) + L")");
}

// The window's place, in the registry of the user (not in the session file): its normal
// width and its maximised state.
bool placeInRegistry() {
    const wchar_t* key = L"Software\\Campusline\\Campusline\\window";
    DWORD width = 0;
    DWORD size = sizeof(width);
    wchar_t maximized[8] = {};
    DWORD textSize = sizeof(maximized);
    return RegGetValueW(HKEY_CURRENT_USER, key, L"width", RRF_RT_REG_DWORD, nullptr, &width,
                        &size) == ERROR_SUCCESS &&
           width == DWORD(kLeftContent.right - kLeftContent.left) &&
           RegGetValueW(HKEY_CURRENT_USER, key, L"maximized", RRF_RT_REG_SZ, nullptr, maximized,
                        &textSize) == ERROR_SUCCESS &&
           std::wstring(maximized) == L"true";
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
    const bool leave = named[L"--leave"] == L"moved-maximised";
    const bool expect = named[L"--expect"] == L"moved-maximised";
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
    if (expect)
        expectMovedAndMaximised(window);
    else
        checkFirstGeometry(window);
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
    if (leave)
        leaveMovedAndMaximised(window);

    // What the close button does.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    const DWORD start = GetTickCount();
    while (IsWindow(window) && GetTickCount() - start < 30000)
        Sleep(100);
    report(!IsWindow(window), L"the window closes");
    if (leave)
        report(placeInRegistry(), L"the window's place is kept in the user's registry");
    return failures;
}

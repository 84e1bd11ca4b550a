#pragma once

#include "picture.h"

#include <optional>
#include <string>

namespace wine_test {

// A picture with at least this many colours in its sample is drawn (not blank or white).
constexpr std::size_t kDrawnColours = 16;

// Pictures of the window until it is drawn, or the last one after `timeoutMs`.
Picture waitForDrawn(HWND window, unsigned timeoutMs);

// The sign-in screen: a dark showcase panel on the left, the light form panel on the right.
bool looksLikeSignIn(const Picture& picture);

// The dashboard: the dark sidebar with its first entry ("Dashboard") active in blue at the
// top, beside the light page.
bool looksLikeDashboard(const Picture& picture);
// The same in the dark variant that a dark application mode chooses: the page is dark too.
bool looksLikeDarkDashboard(const Picture& picture);

// Pictures of the window until it shows the screen that `looksLike` tells and stays the same
// for a moment, or the last one after `timeoutMs`.
Picture waitForScreen(HWND window, bool (*looksLike)(const Picture&), unsigned timeoutMs);

struct DemoLogin {
    std::wstring login;
    std::wstring password;
};

// The "Login:" and "Password:" lines of the demo service's admin-login.txt.
std::optional<DemoLogin> readDemoLogin(const std::wstring& path);

} // namespace wine_test

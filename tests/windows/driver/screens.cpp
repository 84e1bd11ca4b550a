/*
 * Recognises application screens from captured pictures by the brightness and blueness of regions
 * given as shares of the window. The wait functions capture repeatedly until a picture qualifies
 * or time runs out, and return the last picture either way, so a caller has to test the result
 * itself. Separately, the demo credentials are read from a UTF-8 text file and widened.
 */
#include "screens.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wine_test {

namespace {

// A part of the picture, as shares (0..1) of its width and height.
struct Area {
    // The order matters for the braces used below: {0.05, 0.45} sets left and right and leaves the
    // full height.
    double left;
    double right;
    double top = 0;
    double bottom = 1;
};

template <typename Visit>
void forEachSample(const Picture& picture, const Area& area, Visit visit) {
    for (int y = static_cast<int>(area.top * picture.height);
         y < static_cast<int>(area.bottom * picture.height); y += 4) {
        for (int x = static_cast<int>(area.left * picture.width);
             x < static_cast<int>(area.right * picture.width); x += 4)
            visit(picture.at(x, y));
    }
}

// Mean brightness (0..255) of every 4th pixel of every 4th row in the area.
double brightness(const Picture& picture, const Area& area) {
    double sum = 0;
    std::size_t count = 0;
    forEachSample(picture, area, [&](std::uint32_t p) {
        sum += 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
        ++count;
    });
    // An area without samples reads as black and would pass a "dark" test; the colour count that
    // the screen tests check first rules out empty pictures.
    return count ? sum / static_cast<double>(count) : 0;
}

// The share of the area's samples in the theme's strong blue, that of the active sidebar entry.
double blueShare(const Picture& picture, const Area& area) {
    std::size_t blue = 0;
    std::size_t count = 0;
    forEachSample(picture, area, [&](std::uint32_t p) {
        const int r = (p >> 16) & 0xFF;
        const int b = p & 0xFF;
        // Blue must also exceed red by more than 80, which keeps white and light grey out. Green
        // is not looked at.
        blue += b > 180 && b > r + 80 ? 1 : 0;
        ++count;
    });
    return count ? static_cast<double>(blue) / static_cast<double>(count) : 0;
}

std::wstring widen(const std::string& text) {
    // UTF-16 never needs more units than UTF-8 has bytes, so this size plus the terminator
    // suffices. The returned length includes the terminator, which the resize drops; a failure
    // gives an empty string.
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return wide;
}

// The first word after the label on the line that starts with it.
std::optional<std::string> field(const std::string& text, const std::string& label) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the line's start. A label with no
        // word after it does not end the search.
        if (line.rfind(label, 0) != 0)
            continue;
        std::istringstream words(line.substr(label.size()));
        std::string word;
        if (words >> word)
            return word;
    }
    return std::nullopt;
}

} // namespace

Picture waitForDrawn(HWND window, unsigned timeoutMs) {
    const DWORD start = GetTickCount();
    Picture picture = capture(window);
    // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps around.
    while (sampledColours(picture) < kDrawnColours && GetTickCount() - start < timeoutMs) {
        Sleep(200);
        picture = capture(window);
    }
    return picture;
}

bool looksLikeSignIn(const Picture& picture) {
    return sampledColours(picture) >= kDrawnColours && brightness(picture, {0.05, 0.45}) < 90 &&
           brightness(picture, {0.60, 0.95}) > 200;
}

// The blue strip is thin: in a picture 800 pixels high it spans rows 72 to 91, of which five are
// sampled. A layout or window size that moves the first entry needs new shares here and in
// looksLikeDarkDashboard.
bool looksLikeDashboard(const Picture& picture) {
    return sampledColours(picture) >= kDrawnColours && brightness(picture, {0.01, 0.15}) < 80 &&
           brightness(picture, {0.25, 0.95}) > 200 &&
           blueShare(picture, {0.02, 0.16, 0.09, 0.115}) > 0.5;
}

bool looksLikeDarkDashboard(const Picture& picture) {
    return sampledColours(picture) >= kDrawnColours && brightness(picture, {0.01, 0.15}) < 80 &&
           brightness(picture, {0.25, 0.95}) < 80 &&
           blueShare(picture, {0.02, 0.16, 0.09, 0.115}) > 0.5;
}

Picture waitForScreen(HWND window, bool (*looksLike)(const Picture&), unsigned timeoutMs) {
    const DWORD start = GetTickCount();
    Picture previous = capture(window);
    for (;;) {
        Sleep(1000);
        Picture current = capture(window);
        // A resize or a failed capture counts as fully changed, so neither can pass as settled.
        const bool settled = changedShare(previous, current) < 0.01;
        if ((settled && looksLike(current)) || GetTickCount() - start > timeoutMs)
            return current;
        previous = std::move(current);
    }
}

std::optional<DemoLogin> readDemoLogin(const std::wstring& path) {
    // The braces keep this from being parsed as a function declaration.
    std::ifstream file{std::filesystem::path(path)};
    if (!file)
        return std::nullopt;
    std::stringstream content;
    content << file.rdbuf();
    const auto login = field(content.str(), "Login:");
    const auto password = field(content.str(), "Password:");
    if (!login || !password)
        return std::nullopt;
    return DemoLogin{widen(*login), widen(*password)};
}

} // namespace wine_test

#include "screens.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wine_test {

namespace {

// Mean brightness (0..255) of the pixels in the share [left, right) of the width, every 4th
// pixel of every 4th row.
double brightness(const Picture& picture, double left, double right) {
    double sum = 0;
    std::size_t count = 0;
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = static_cast<int>(left * picture.width);
             x < static_cast<int>(right * picture.width); x += 4) {
            const std::uint32_t p = picture.at(x, y);
            sum += 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
            ++count;
        }
    }
    return count ? sum / static_cast<double>(count) : 0;
}

std::wstring widen(const std::string& text) {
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
    while (sampledColours(picture) < kDrawnColours && GetTickCount() - start < timeoutMs) {
        Sleep(200);
        picture = capture(window);
    }
    return picture;
}

bool looksLikeSignIn(const Picture& picture) {
    return sampledColours(picture) >= kDrawnColours && brightness(picture, 0.05, 0.45) < 90 &&
           brightness(picture, 0.60, 0.95) > 200;
}

bool looksLikeDashboard(const Picture& picture) {
    return sampledColours(picture) >= kDrawnColours && !looksLikeSignIn(picture);
}

Picture waitForDashboard(HWND window, unsigned timeoutMs) {
    const DWORD start = GetTickCount();
    Picture previous = capture(window);
    for (;;) {
        Sleep(1000);
        Picture current = capture(window);
        const bool settled = changedShare(previous, current) < 0.01;
        if ((settled && looksLikeDashboard(current)) || GetTickCount() - start > timeoutMs)
            return current;
        previous = std::move(current);
    }
}

std::optional<DemoLogin> readDemoLogin(const std::wstring& path) {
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

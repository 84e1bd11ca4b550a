/*
 * Copies a window's client area into memory as plain pixels, then measures such copies or hands
 * them to writePng. A failed capture yields a picture of width 0, which the other functions
 * accept. The measurements look only at a coarse grid, which keeps repeated polling cheap but can
 * miss details smaller than the grid step.
 */
#include "picture.h"

#include "png_file.h"

#include <cstdlib>
#include <set>

namespace wine_test {

namespace {

constexpr int kGrid = 4;

// Takes the largest difference among the three colour bytes, not their sum: 0x102030 against
// 0x124030 gives 32, from the middle byte.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        largest = d > largest ? d : largest;
    }
    return largest;
}

} // namespace

Picture capture(HWND window) {
    Picture picture;
    RECT client{};
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return picture;
    const int width = client.right;
    const int height = client.bottom;
    const HDC source = GetDC(window);
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY)) {
            const auto* first = static_cast<const std::uint32_t*>(bits);
            picture.width = width;
            picture.height = height;
            // The pixels are copied out because the bitmap's memory goes away with DeleteObject.
            // At 32 bits per pixel the rows have no padding, so one contiguous range covers the
            // image.
            picture.pixels.assign(first, first + static_cast<std::size_t>(width) * height);
            // BI_RGB leaves the top byte without meaning; clearing it keeps equal colours equal in
            // the set of sampledColours.
            for (std::uint32_t& pixel : picture.pixels)
                pixel &= 0x00FFFFFFu;
        }
        // A bitmap must not be deleted while it is selected into a device context, so the previous
        // one goes back first.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(window, source);
    return picture;
}

std::size_t sampledColours(const Picture& picture) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height; y += kGrid) {
        for (int x = 0; x < picture.width; x += kGrid)
            colours.insert(picture.at(x, y));
    }
    return colours.size();
}

double changedShare(const Picture& a, const Picture& b) {
    // The zero test also makes two failed captures count as fully changed, and keeps the total
    // below from being 0.
    if (a.width != b.width || a.height != b.height || a.width == 0 || a.height == 0)
        return 1.0;
    std::size_t changed = 0;
    std::size_t total = 0;
    for (int y = 0; y < a.height; y += kGrid) {
        for (int x = 0; x < a.width; x += kGrid) {
            ++total;
            if (channelDistance(a.at(x, y), b.at(x, y)) > 24)
                ++changed;
        }
    }
    return static_cast<double>(changed) / static_cast<double>(total);
}

bool save(const Picture& picture, const std::wstring& path) {
    return picture.width > 0 && writePng(path, picture.width, picture.height, picture.pixels);
}

} // namespace wine_test

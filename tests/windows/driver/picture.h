#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wine_test {

// What a window's client area shows, as 0x00RRGGBB pixels row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    }
};

// Reads the client area of `window` back from the window's own device context.
Picture capture(HWND window);

// How many different colours a grid of every 4th pixel shows: 1 for a blank window.
std::size_t sampledColours(const Picture& picture);

// The share (0..1) of the grid's pixels that differ clearly between two pictures of the
// same size; 1 when the sizes differ.
double changedShare(const Picture& a, const Picture& b);

bool save(const Picture& picture, const std::wstring& path);

} // namespace wine_test

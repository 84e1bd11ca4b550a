#pragma once

namespace campusline::platform {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The DPI at which one logical pixel is one physical pixel.
inline constexpr unsigned kBaseDpi = 96;

// The physical rectangle of a window given in logical pixels on a monitor of `dpi`: every
// coordinate is multiplied by dpi / 96 and truncated toward zero.
WindowRect scaledWindowRect(const WindowRect& logical, unsigned dpi);

} // namespace campusline::platform

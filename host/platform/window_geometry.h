#pragma once

namespace campusline::platform {

// A window's origin and size in logical pixels.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

} // namespace campusline::platform

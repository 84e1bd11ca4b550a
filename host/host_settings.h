#pragma once

#include "platform/window_geometry.h"

namespace campusline::host {

// The process's application identity: task-bar grouping on Windows, the desktop entry's name
// on Linux.
inline constexpr const char* kApplicationIdentity = "com.brelmont.campusline";

inline constexpr const char* kWindowTitle = "Aulora ERP - Desktop";

// Origin and size of the window in logical pixels.
inline constexpr platform::WindowRect kWindowGeometry{10, 10, 1366, 820};

// The smallest content the screens are laid out for: a restored window is never smaller.
inline constexpr int kMinimumWindowWidth = 900;
inline constexpr int kMinimumWindowHeight = 620;

} // namespace campusline::host

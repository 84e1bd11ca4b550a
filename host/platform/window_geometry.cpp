/*
 * Scales a logical rectangle to a monitor's dpi, field by field.
 */
#include "window_geometry.h"

namespace campusline::platform {

namespace {

int scaled(int value, double scale) {
    // The cast cuts toward zero: at scale 1.5, 11 gives 16 and -11 gives -16.
    return static_cast<int>(value * scale);
}

} // namespace

WindowRect scaledWindowRect(const WindowRect& logical, unsigned dpi) {
    const double scale = static_cast<double>(dpi) / kBaseDpi;
    return {scaled(logical.x, scale), scaled(logical.y, scale), scaled(logical.width, scale),
            scaled(logical.height, scale)};
}

} // namespace campusline::platform

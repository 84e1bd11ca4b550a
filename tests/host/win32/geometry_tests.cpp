// The window's physical rectangle on monitors of different scale.

#include "check.h"
#include "window_geometry.h"

#include <string>

namespace campusline::platform {

// Stands in the namespace of WindowRect so that check::equal, a template defined before this
// overload, finds it by argument-dependent lookup.
std::string describe(const WindowRect& rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ") " +
           std::to_string(rect.width) + " x " + std::to_string(rect.height);
}

} // namespace campusline::platform

using campusline::platform::scaledWindowRect;
using campusline::platform::WindowRect;

namespace {

constexpr WindowRect kHostWindow{10, 10, 1366, 820};

} // namespace

TEST_CASE(scalesOriginAndSizeByTheMonitorDpi) {
    struct Row {
        unsigned dpi;
        WindowRect expected;
    };
    // Each expected number is the one at 96 DPI times dpi / 96 with the fraction dropped: at 168,
    // 10 gives 17.5 and so 17.
    const Row rows[] = {
        {96, {10, 10, 1366, 820}},   // 100 %
        {120, {12, 12, 1707, 1025}}, // 125 %: 1707.5 and 12.5 are truncated
        {144, {15, 15, 2049, 1230}}, // 150 %
        {168, {17, 17, 2390, 1435}}, // 175 %
        {192, {20, 20, 2732, 1640}}, // 200 %
    };
    for (const Row& row : rows)
        CHECK_EQ(scaledWindowRect(kHostWindow, row.dpi), row.expected);
}

TEST_CASE(truncatesTowardZeroLeftOfThePrimaryMonitor) {
    // -25 * 1.5 is -37.5 and -11 * 1.5 is -16.5; rounding down would give -38 and -17 instead.
    CHECK_EQ(scaledWindowRect(WindowRect{-25, -11, 801, 601}, 144),
             (WindowRect{-37, -16, 1201, 901}));
}

/*
 * Derives the dashboard's arrangement from the available width alone; each limit belongs to the
 * wider arrangement.
 */
#include "pages/dashboard/dashboard_breakpoints.h"

namespace erp {

int kpiCardsPerLine(int width) {
    if (width >= 980)
        return 4;
    if (width >= 560)
        return 2;
    return 1;
}

double kpiCardWidth(int width, int perLine) {
    // Four cards in 980 leave (980 - 14 * 3) / 4 = 234.5 each; perLine must not be zero.
    return (width - double(kDashboardGap) * (perLine - 1)) / perLine;
}

bool middleRowSideBySide(int width) {
    return width >= 960;
}

bool bottomRowSideBySide(int width) {
    return width >= 900;
}

} // namespace erp

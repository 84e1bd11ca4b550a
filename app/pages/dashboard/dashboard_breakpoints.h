#pragma once

namespace erp {

// How the dashboard's blocks arrange themselves in the width W they are given.
inline constexpr int kDashboardGap = 14;

// 4 cards per line from 980, 2 from 560, else 1.
int kpiCardsPerLine(int width);
// (W - 14·(n - 1)) / n
double kpiCardWidth(int width, int perLine);
// Attendance, fees and quick actions side by side from 960, else stacked.
bool middleRowSideBySide(int width);
// Recent notices and class strength side by side from 900, else stacked.
bool bottomRowSideBySide(int width);

} // namespace erp

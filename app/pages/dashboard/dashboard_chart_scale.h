#pragma once

#include <QStringList>

#include <cstdint>
#include <vector>

namespace erp {

// The class-strength chart's vertical scale.
inline constexpr double kChartBarMaxHeight = 170;
inline constexpr double kChartBarMinHeight = 6;

// The largest count, at least 10, rounded up to a multiple of 10.
std::int64_t chartScaleTop(const std::vector<std::int64_t>& counts);
// Top to bottom: T, 0.75·T, 0.5·T, 0.25·T (rounded, halves away from zero) and "0".
QStringList chartAxisLabels(std::int64_t top);
// clamp(count / T, 0, 1) · 170, never below 6.
double chartBarHeight(std::int64_t count, std::int64_t top);

} // namespace erp

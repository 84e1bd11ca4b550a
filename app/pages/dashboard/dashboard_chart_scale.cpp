/*
 * Scales the class-strength chart: the top found from the counts feeds both the axis labels and
 * the bar heights.
 */
#include "pages/dashboard/dashboard_chart_scale.h"

#include <algorithm>
#include <cmath>

namespace erp {

std::int64_t chartScaleTop(const std::vector<std::int64_t>& counts) {
    // Starting at 10 keeps the top above zero even without counts. 43 gives (4 + 1) * 10 = 50,
    // while 40 stays 40.
    std::int64_t largest = 10;
    for (std::int64_t count : counts)
        largest = std::max(largest, count);
    // Ceiling division that stays exact for large counts.
    return (largest / 10 + (largest % 10 != 0 ? 1 : 0)) * 10;
}

QStringList chartAxisLabels(std::int64_t top) {
    QStringList labels;
    // A top of 50 gives 50, 38, 25, 13 and 0.
    for (double fraction : {1.0, 0.75, 0.5, 0.25})
        labels.append(QString::number(std::llround(double(top) * fraction)));
    labels.append(QStringLiteral("0"));
    return labels;
}

double chartBarHeight(std::int64_t count, std::int64_t top) {
    // The top must not be zero. With a top of 50, a count of 25 is 85 high, and a count of 1 is
    // raised from 3.4 to 6.
    const double share = std::clamp(double(count) / double(top), 0.0, 1.0);
    return std::max(share * kChartBarMaxHeight, kChartBarMinHeight);
}

} // namespace erp

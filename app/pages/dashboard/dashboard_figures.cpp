/*
 * Turns raw counts, rates and fee amounts into display text and layout decisions with stateless
 * functions.
 */
#include "pages/dashboard/dashboard_figures.h"

#include "kit/table/erp_cell_text.h"

#include <algorithm>
#include <cmath>

namespace erp {

QString formatCount(std::int64_t count) {
    const QString digits = QString::number(count);
    // The sign is removed before grouping and put back after, so -123456 gives -1,23,456.
    if (count < 0)
        return u'-' + indianGrouping(digits.mid(1));
    return indianGrouping(digits);
}

QString attendancePercentText(double rate) {
    return QString::number(std::llround(rate)) + u'%';
}

double collectedShare(double collected, double pending) {
    const double due = collected + pending;
    // A negative pending can push the ratio past 1: 120 and -20 give 1.2, clamped to 1.
    if (due > 0)
        return std::clamp(collected / due, 0.0, 1.0);
    return collected > 0 ? 1.0 : 0.0;
}

std::size_t shownNoticeCount(std::size_t noticeCount) {
    return std::min(noticeCount, kShownNoticesLimit);
}

bool noticeRowHasRule(std::size_t row, std::size_t noticeCount) {
    return row + 1 < shownNoticeCount(noticeCount);
}

} // namespace erp

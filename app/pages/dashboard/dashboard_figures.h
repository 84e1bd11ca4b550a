#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace erp {

// The figures the dashboard derives from the service's numbers.

// Counts with Indian digit grouping and no decimals, as money is grouped: 1,250 and 12,34,567.
QString formatCount(std::int64_t count);

// The service's rate rounded to a whole number (halves away from zero) and "%".
QString attendancePercentText(double rate);
// collected / (collected + pending) clamped to 0..1; with nothing due, 1 when anything was
// collected, else 0.
double collectedShare(double collected, double pending);

// The notices card lists at most four notices; every listed row but the last has a rule.
inline constexpr std::size_t kShownNoticesLimit = 4;
std::size_t shownNoticeCount(std::size_t noticeCount);
bool noticeRowHasRule(std::size_t row, std::size_t noticeCount);

} // namespace erp

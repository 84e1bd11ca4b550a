/*
 * Turns attendance figures into badge values for table cells: a list of counts from one row, or a
 * single rate.
 */
#include "pages/attendance/attendance_log_cells.h"

#include "pages/attendance/attendance_figures.h"

namespace erp {

QList<ErpCellBadge> presenceBadges(const JsonValue& row) {
    QList<ErpCellBadge> badges{
        {ErpTone::Success,
         QStringLiteral("✓ ") + countText(row["present_count"]) + QStringLiteral(" Present")},
        {ErpTone::Danger,
         QStringLiteral("✕ ") + countText(row["absent_count"]) + QStringLiteral(" Absent")},
    };
    // Zero or less adds no badge, whereas present and absent keep theirs at zero.
    if (const std::int64_t late = attendanceCount(row["late_count"]); late > 0)
        badges.append({ErpTone::Warning, QString::number(late) + QStringLiteral(" Late")});
    return badges;
}

ErpCell rateCell(double rate) {
    return ErpCell::badge(rateTone(rate), rateText(rate));
}

} // namespace erp

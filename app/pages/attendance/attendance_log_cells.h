#pragma once

// The cells of the register logs that both attendance centres show.
//
//   ErpCell::badgeList(presenceBadges(row));   // "✓ 40 Present", "✕ 2 Absent", "1 Late"
//   rateCell(89.96);                           // a primary badge "90.0%"

#include "kit/table/erp_table_cells.h"
#include "models/json_value.h"

#include <QList>

namespace erp {

// The row's present and absent counts, and its late count when there is one.
QList<ErpCellBadge> presenceBadges(const JsonValue& row);
// The rate as a badge in the tone it earns.
ErpCell rateCell(double rate);

} // namespace erp

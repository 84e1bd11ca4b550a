#pragma once

#include "look/erp_theme.h"
#include <QString>

class QHBoxLayout;
class QWidget;

namespace erp {

// The title line the dashboard's cards share: an icon, the title in the card heading style,
// then whatever the card adds at the right end.
QHBoxLayout* dashboardCardTitle(const QString& icon, ErpColor iconColor, const QString& title);

// A white card's inner spacing and corner radius on the dashboard.
inline constexpr int kDashboardCardPadding = 16;
inline constexpr int kDashboardCardRadius = 14;

} // namespace erp

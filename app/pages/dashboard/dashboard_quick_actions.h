#pragma once

#include "kit/widgets/erp_card.h"
#include "pages/dashboard/dashboard_tile.h"

#include <functional>

namespace erp {

// One quick action: its icon above its label; a click navigates.
class DashboardQuickTile : public DashboardTile {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardQuickTile)

public:
    static constexpr int kHeight = 68;

    DashboardQuickTile(const QString& icon, const QString& label, ErpColor background,
                       ErpColor border, ErpColor iconColor, std::function<void()> onTap,
                       QWidget* parent = nullptr);
};

// Six shortcuts in two lines of three.
class DashboardQuickActionsCard : public ErpCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardQuickActionsCard)

public:
    explicit DashboardQuickActionsCard(std::function<void(const QString&)> navigate,
                                       QWidget* parent = nullptr);
};

} // namespace erp

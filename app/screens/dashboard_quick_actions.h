#pragma once

#include "screens/dashboard_tile.h"
#include "theme/erp_card.h"

#include <functional>

namespace erp {

// One quick action: its icon above its label; a click navigates.
class _QuickTile : public DashboardTile {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(_QuickTile)

public:
    static constexpr int kHeight = 68;

    _QuickTile(const QString& icon, const QString& label, QColor background, QColor border,
               QColor iconColor, std::function<void()> onTap, QWidget* parent = nullptr);
};

// Six shortcuts in two lines of three.
class _QuickActionsCard : public ErpCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(_QuickActionsCard)

public:
    explicit _QuickActionsCard(std::function<void(const QString&)> navigate,
                               QWidget* parent = nullptr);
};

} // namespace erp

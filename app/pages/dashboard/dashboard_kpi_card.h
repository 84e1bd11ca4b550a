/*
 * Declares a dashboard tile whose title, texts and colours are set once at construction and whose
 * value text can be replaced afterwards.
 */
#pragma once

#include "pages/dashboard/dashboard_tile.h"

#include "look/erp_theme.h"

#include <functional>
#include <optional>

class QLabel;

namespace erp {

class ErpElidedLabel;

// One counter card: icon, title and chip on top; the value and its subtitle below.
class DashboardKpiCard : public DashboardTile {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardKpiCard)

public:
    struct Accent {
        ErpColor background;
        ErpColor border;
        ErpColor iconCircle;
        ErpColor icon;
        ErpColor chipBackground;
        ErpColor chipText;
        // When unset, the value is drawn in the theme's heading text colour.
        std::optional<ErpColor> value;
    };

    DashboardKpiCard(const QString& title, const QString& subtitle, const QString& chip,
                     const QString& icon, const Accent& accent, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

private:
    // Kept because setValue puts it in front of the value in the accessible name.
    QString title_;
    QLabel* value_;
};

} // namespace erp

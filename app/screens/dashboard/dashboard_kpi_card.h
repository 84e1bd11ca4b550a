#pragma once

#include "screens/dashboard/dashboard_tile.h"

#include <QColor>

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
        QColor background;
        QColor border;
        QColor iconCircle;
        QColor icon;
        QColor chipBackground;
        QColor chipText;
        std::optional<QColor> value;
    };

    DashboardKpiCard(const QString& title, const QString& subtitle, const QString& chip,
                     const QString& icon, const Accent& accent, std::function<void()> onTap,
                     QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

private:
    QString title_;
    QLabel* value_;
};

} // namespace erp

/*
 * Builds the title line shared by the dashboard cards and returns it without a parent, for the
 * caller to add to its own layout.
 */
#include "pages/dashboard/dashboard_card_title.h"

#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace erp {

QHBoxLayout* dashboardCardTitle(const QString& icon, ErpColor iconColor, const QString& title) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(ErpTheme::iconLabel(icon, 20, iconColor));
    auto* label = new ErpElidedLabel(title, ErpTheme::heading(15));
    label->setObjectName(QStringLiteral("cardTitle"));
    // Must stay at index 1, after the icon: DashboardFeesCard fetches the title with itemAt(1).
    line->addWidget(label, 1);
    return line;
}

} // namespace erp

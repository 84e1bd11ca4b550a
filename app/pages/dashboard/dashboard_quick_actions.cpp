/*
 * Builds a card of shortcut tiles from a fixed table of labels, page keys, icons and accents. The
 * card's constructor makes one tile per table entry and gives it a callback that passes the
 * entry's page key to `navigate`. The tile hands that callback to its base class, which runs it on
 * a click, and itself just fills in the icon and label. Nothing is updated after construction.
 */
#include "pages/dashboard/dashboard_quick_actions.h"

#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"
#include "pages/dashboard/dashboard_card_title.h"
#include "pages/page_keys.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp {

DashboardQuickTile::DashboardQuickTile(const QString& icon, const QString& label,
                                       ErpColor background, ErpColor border, ErpColor iconColor,
                                       std::function<void()> onTap, QWidget* parent)
    : DashboardTile(background, border, 12, std::move(onTap), parent) {
    setFixedHeight(kHeight);
    // The label is a child widget and the button's own text stays unset, so the accessible name
    // has to be given here.
    setAccessibleName(label);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 8, 1, 8);
    layout->setSpacing(4);
    layout->addWidget(ErpTheme::iconLabel(icon, 22, iconColor), 0, Qt::AlignHCenter);
    auto* text = new ErpElidedLabel(label, ErpTheme::text(11, ErpTheme::bodyText(), QFont::Bold));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
}

DashboardQuickActionsCard::DashboardQuickActionsCard(std::function<void(const QString&)> navigate,
                                                     QWidget* parent)
    : ErpCard(nullptr, kDashboardCardPadding, kDashboardCardRadius, parent) {
    setObjectName(QStringLiteral("quickActionsCard"));
    struct Action {
        const char* label;
        const char* key;
        const char* icon;
        ErpAccent accent;
    };
    // The order here is the order on screen, left to right and then down. Keys must differ, since
    // each tile's object name is built from its key.
    static constexpr Action actions[] = {
        {"Add Student", page_key::kStudents, "person_add", ErpAccent::Blue},
        {"Add Staff", page_key::kStaff, "badge", ErpAccent::Green},
        {"Mark Attendance", page_key::kAttendance, "event_available", ErpAccent::Purple},
        {"Collect Fee", page_key::kWallets, "credit_card", ErpAccent::Amber},
        {"Send Notice", page_key::kNoticesCreate, "campaign", ErpAccent::Rose},
        {"Generate Report", page_key::kExaminations, "bar_chart", ErpAccent::Cyan},
    };

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addLayout(dashboardCardTitle(QStringLiteral("bolt"), ErpTheme::accent(ErpAccent::Amber),
                                         QStringLiteral("Quick Actions")));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    int index = 0;
    for (const Action& action : actions) {
        // The lambda below captures this string and `navigate` by value, because both have to
        // outlive the constructor for later clicks.
        const QString key = QString::fromLatin1(action.key);
        auto* tile = new DashboardQuickTile(
            QString::fromLatin1(action.icon), QString::fromUtf8(action.label),
            ErpTheme::accentSoft(action.accent), ErpTheme::accentBorder(action.accent),
            ErpTheme::accent(action.accent), [navigate, key] { navigate(key); });
        tile->setObjectName(QStringLiteral("quickAction_") + key);
        // Index 4, the fifth action, lands in row 4 / 3 = 1 and column 4 % 3 = 1. The 3 must match
        // the column count in the stretch loop below.
        grid->addWidget(tile, index / 3, index % 3);
        ++index;
    }
    // Equal stretch shares the spare width evenly instead of favouring columns with longer labels.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    // Takes up surplus height, so the title and tiles stay at the top when the card is stretched.
    column->addStretch();
    setChild(body);
}

} // namespace erp

/*
 * Shows either a bar chart of class strengths or a short note, stacked in the same area of a
 * titled card. The constructor builds both widgets once, and setPoints() switches between them and
 * passes the data on to the chart.
 */
#include "pages/dashboard/dashboard_strength_card.h"

#include "look/erp_theme.h"
#include "pages/dashboard/dashboard_card_title.h"
#include "pages/dashboard/dashboard_strength_chart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace erp {

DashboardStrengthCard::DashboardStrengthCard(QWidget* parent)
    : ErpCard(nullptr, kDashboardCardPadding, kDashboardCardRadius, parent)
    , area_(new QStackedLayout)
    , empty_(ErpTheme::label(QStringLiteral("No classes configured yet."),
                             ErpTheme::text(13, ErpTheme::mutedText())))
    , chart_(new DashboardStrengthChart) {
    setObjectName(QStringLiteral("classStrengthCard"));
    empty_->setObjectName(QStringLiteral("strengthEmpty"));
    empty_->setAlignment(Qt::AlignCenter);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addLayout(dashboardCardTitle(QStringLiteral("bar_chart"),
                                         ErpTheme::accent(ErpAccent::Purple),
                                         QStringLiteral("Student Strength (Class-wise)")));
    auto* area = new QWidget;
    // A fixed area height keeps the card from changing size when the note and the chart swap.
    area->setFixedHeight(DashboardStrengthChart::kHeight);
    area->setLayout(area_);
    // A stacked layout shows the first widget added, so the note is visible until setPoints() is
    // called.
    area_->addWidget(empty_);
    area_->addWidget(chart_);
    column->addWidget(area);
    column->addStretch();
    setChild(body);
}

void DashboardStrengthCard::setPoints(std::vector<ClassStrengthPoint> points) {
    // The emptiness test must come before the move below, which leaves `points` unspecified. The
    // chart receives an empty list too, so it keeps no old bars while hidden.
    area_->setCurrentWidget(points.empty() ? static_cast<QWidget*>(empty_) : chart_);
    chart_->setPoints(std::move(points));
}

} // namespace erp

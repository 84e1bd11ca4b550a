/*
 * Builds the dashboard card that shows today's attendance as a ring gauge beside three legend
 * rows, with a "Pending" badge in the title. The constructor lays everything out once without
 * figures; setValues() then updates the badge, gauge and rows together, so they describe the same
 * answer.
 */
#include "pages/dashboard/dashboard_attendance_card.h"

#include "kit/widgets/erp_badge.h"
#include "look/erp_theme.h"
#include "pages/dashboard/dashboard_card_title.h"
#include "pages/dashboard/dashboard_figures.h"
#include "pages/dashboard/dashboard_gauge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp {

DashboardLegendRow::DashboardLegendRow(ErpColor color, const QString& label, QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , value_(ErpTheme::label({}, ErpTheme::text(14, ErpTheme::headingText(), QFont::Bold))) {
    // A plain widget coloured by a style sheet; it is created without a parent and adopted by this
    // row when added to the layout below.
    auto* square = new QWidget;
    square->setFixedSize(12, 12);
    // The colour is resolved with current() inside the callback, so each run uses the colour in
    // force then and not the one at construction.
    ErpTheme::follow(square, [square, color] {
        square->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 3px;").arg(color.current().name()));
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(square);
    // Stretch 1 gives the label the spare width, which pushes the count to the right edge.
    layout->addWidget(ErpTheme::label(label, ErpTheme::text(13, ErpTheme::mutedText())), 1);
    layout->addWidget(value_);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void DashboardLegendRow::setValue(const QString& value) {
    value_->setText(value);
    // Label and count are joined for assistive technology, for example "Present: 412"; the name
    // has to be renewed with each value.
    setAccessibleName(label_ + QStringLiteral(": ") + value);
}

QString DashboardLegendRow::value() const {
    return value_->text();
}

// The base card starts without a child, since the body is assembled here and handed over by
// setChild() at the end.
DashboardAttendanceCard::DashboardAttendanceCard(QWidget* parent)
    : ErpCard(nullptr, kDashboardCardPadding, kDashboardCardRadius, parent)
    , pending_(ErpBadge::neutral(QStringLiteral("Pending")))
    , gauge_(new DashboardGauge)
    , present_(
          new DashboardLegendRow(ErpTheme::accent(ErpAccent::Green), QStringLiteral("Present")))
    , absent_(new DashboardLegendRow(ErpTheme::accent(ErpAccent::Rose), QStringLiteral("Absent")))
    , total_(new DashboardLegendRow(ErpTheme::fieldBorder(), QStringLiteral("Total"))) {
    setObjectName(QStringLiteral("attendanceTodayCard"));
    pending_->setObjectName(QStringLiteral("attendancePendingBadge"));
    present_->setObjectName(QStringLiteral("legendPresent"));
    absent_->setObjectName(QStringLiteral("legendAbsent"));
    total_->setObjectName(QStringLiteral("legendTotal"));

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    QHBoxLayout* title =
        dashboardCardTitle(QStringLiteral("event_available"), ErpTheme::accent(ErpAccent::Green),
                           QStringLiteral("Attendance Today"));
    title->addWidget(pending_);
    column->addLayout(title);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(18);
    figures->addWidget(gauge_);
    auto* legend = new QVBoxLayout;
    legend->setSpacing(10);
    // Equal stretches above and below keep the three rows centred vertically beside the gauge.
    legend->addStretch();
    legend->addWidget(present_);
    legend->addWidget(absent_);
    legend->addWidget(total_);
    legend->addStretch();
    figures->addLayout(legend, 1);
    column->addLayout(figures);
    // Takes up extra height, so the content stays at the top when the card is stretched.
    column->addStretch();
    setChild(body);
}

// The gauge's text comes from the given rate and is not calculated from the counts; the total
// appears only in the legend. An unmarked day shows the badge but still displays its figures.
void DashboardAttendanceCard::setValues(double rate, std::int64_t present, std::int64_t absent,
                                        std::int64_t total, bool marked) {
    pending_->setVisible(!marked);
    gauge_->setValues(double(present), double(absent), attendancePercentText(rate));
    present_->setValue(formatCount(present));
    absent_->setValue(formatCount(absent));
    total_->setValue(formatCount(total));
}

} // namespace erp

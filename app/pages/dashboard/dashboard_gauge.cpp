/*
 * Shows attendance as a two-colour ring with the percentage and a caption in its middle.
 * DashboardGauge::setValues updates the label text at each call and compares a new
 * DashboardGaugePainter with the stored one; a difference replaces it and schedules a repaint.
 * paintEvent then hands the stored painter the widget's whole rectangle, so the arcs depend only
 * on the last stored values.
 */
#include "pages/dashboard/dashboard_gauge.h"

#include "look/erp_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace erp {

namespace {

// Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
int arcUnits(double degrees) {
    return int(std::lround(degrees * 16));
}

} // namespace

void DashboardGaugePainter::paint(QPainter& painter, const QRectF& square) const {
    // A pen is centred on the outline, so the inset of 7, half the 14 stroke, keeps the ring's
    // outer edge inside the square: a side of 122 gives an ellipse 108 wide.
    const QRectF ring = square.adjusted(kInset, kInset, -kInset, -kInset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ErpTheme::divider(), kStroke, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(ring);
    const double sum = present_ + absent_;
    // A zero sum would divide by zero, so only the track is drawn then.
    if (sum > 0) {
        const double presentSweep = present_ / sum * 360.0;
        const double absentSweep = absent_ / sum * 360.0;
        painter.setPen(
            QPen(ErpTheme::accent(ErpAccent::Green), kStroke, Qt::SolidLine, Qt::FlatCap));
        // Negative spans run clockwise from 90 degrees, the top. With 75 present and 25 absent the
        // green sweep is 270, and the rose arc starts at 90 - 270 = -180 and covers the last 90.
        painter.drawArc(ring, arcUnits(90), -arcUnits(presentSweep));
        painter.setPen(
            QPen(ErpTheme::accent(ErpAccent::Rose), kStroke, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(ring, arcUnits(90 - presentSweep), -arcUnits(absentSweep));
    }
    painter.restore();
}

bool DashboardGaugePainter::shouldRepaint(const DashboardGaugePainter& previous) const {
    return present_ != previous.present_ || absent_ != previous.absent_;
}

DashboardGauge::DashboardGauge(QWidget* parent)
    : QWidget(parent)
    , percent_(ErpTheme::label({}, ErpTheme::heading(20))) {
    setObjectName(QStringLiteral("attendanceGauge"));
    setFixedSize(DashboardGaugePainter::kSide, DashboardGaugePainter::kSide);
    percent_->setObjectName(QStringLiteral("attendancePercent"));
    percent_->setAlignment(Qt::AlignCenter);
    auto* caption =
        ErpTheme::label(QStringLiteral("Present"), ErpTheme::text(12, ErpTheme::mutedText()));
    caption->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(percent_);
    layout->addWidget(caption);
    layout->addStretch();
}

void DashboardGauge::setValues(double present, double absent, const QString& percentText) {
    percent_->setText(percentText);
    setAccessibleName(QStringLiteral("Attendance ") + percentText + QStringLiteral(" present"));
    const DashboardGaugePainter next(present, absent);
    if (next.shouldRepaint(painter_)) {
        painter_ = next;
        update();
    }
}

void DashboardGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter_.paint(painter, QRectF(rect()));
}

} // namespace erp

/*
 * Draws a three-quarter ring that a timer turns; the timer runs from show to hide, so a hidden
 * spinner costs no repaints.
 */
#include "kit/widgets/erp_spinner.h"

#include <QPainter>

namespace erp {

ErpSpinner::ErpSpinner(ErpColor color, int diameter, QWidget* parent)
    : QWidget(parent)
    , color_(color)
    , diameter_(diameter) {
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("Loading"));
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // 8 degrees per 16 ms is 45 steps, about 0.72 seconds a turn.
        angle_ = (angle_ + 8) % 360;
        update();
    });
}

void ErpSpinner::setColor(ErpColor color) {
    color_ = color;
    update();
}

QSize ErpSpinner::sizeHint() const {
    return {diameter_, diameter_};
}

void ErpSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A tenth of the diameter, at least 2: 16 gives 2, 40 gives 4.
    const qreal stroke = qMax(2.0, diameter_ / 10.0);
    const QRectF ring = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPen pen(color_.current(), stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Angles are in sixteenths of a degree; the minus sign turns the ring clockwise.
    painter.drawArc(ring, -angle_ * 16, 270 * 16);
}

void ErpSpinner::showEvent(QShowEvent*) {
    timer_.start();
}

void ErpSpinner::hideEvent(QHideEvent*) {
    timer_.stop();
}

} // namespace erp

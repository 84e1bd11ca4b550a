/*
 * Paints a horizontal bar whose green part shows a share of the whole. setShare() clamps and
 * stores the value and asks for a repaint; paintEvent() then draws the track and lays the fill
 * over it, so what is seen depends on share_ and the current size alone.
 */
#include "pages/dashboard/dashboard_progress_bar.h"

#include "look/erp_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace erp {

DashboardProgressBar::DashboardProgressBar(QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashboardProgressBar::setShare(double share) {
    share_ = std::clamp(share, 0.0, 1.0);
    // Screen readers get the clamped share as a whole percentage: 0.456 reads as 46%.
    setAccessibleName(QStringLiteral("Collected %1%").arg(std::lround(share_ * 100)));
    update();
}

void DashboardProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(rect());
    const qreal radius = track.height() / 2;
    painter.setBrush(ErpTheme::divider());
    painter.drawRoundedRect(track, radius, radius);
    if (share_ <= 0)
        return;
    // The fill keeps round ends even when it is shorter than the bar is high.
    painter.setClipPath([&] {
        // Without this clip, a fill too narrow for the full radius could show outside the track's
        // rounded left end.
        QPainterPath path;
        path.addRoundedRect(track, radius, radius);
        return path;
    }());
    painter.setBrush(ErpTheme::accent(ErpAccent::Green));
    const QRectF fill(track.left(), track.top(), track.width() * share_, track.height());
    painter.drawRoundedRect(fill, radius, radius);
}

} // namespace erp

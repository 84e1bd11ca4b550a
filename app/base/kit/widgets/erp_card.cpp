#include "kit/widgets/erp_card.h"

#include "look/erp_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>

namespace erp {

namespace {
// Room below the panel for its shadow.
constexpr int kShadow = 3;
} // namespace

ErpCard::ErpCard(QWidget* child, int padding, int radius, QWidget* parent)
    : QFrame(parent)
    , radius_(radius) {
    setObjectName(QStringLiteral("erpCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding + 1, padding + 1, padding + 1, padding + 1 + kShadow);
    layout->setSpacing(0);
    setChild(child);
}

void ErpCard::setChild(QWidget* child) {
    if (child_ == child)
        return;
    if (child_) {
        layout()->removeWidget(child_);
        child_->deleteLater();
    }
    child_ = child;
    if (child_)
        layout()->addWidget(child_);
}

void ErpCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - kShadow);
    painter.setPen(Qt::NoPen);
    // The shadow shows only below the panel and beside its bottom corners: blended over the
    // whole card it would cost a page's first paint several milliseconds.
    painter.save();
    painter.setClipRect(QRect(0, qFloor(panel.bottom()) - radius_, width(), radius_ + kShadow + 2));
    QColor shadow = ErpTheme::shadow();
    for (int step = kShadow; step >= 1; --step) {
        shadow.setAlphaF(ErpTheme::shadow().alphaF() * (kShadow + 1 - step) / kShadow);
        painter.setBrush(shadow);
        painter.drawRoundedRect(panel.translated(0, step), radius_, radius_);
    }
    painter.restore();
    painter.setBrush(ErpTheme::surface());
    painter.setPen(QPen(ErpTheme::border(), 1));
    painter.drawRoundedRect(panel, radius_, radius_);
}

} // namespace erp

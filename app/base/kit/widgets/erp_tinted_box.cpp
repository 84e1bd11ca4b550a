/*
 * Paints a rounded tinted box with an optional 1-pixel border behind its layout's contents.
 */
#include "kit/widgets/erp_tinted_box.h"

#include <QPainter>

namespace erp {

ErpTintedBox::ErpTintedBox(ErpColor background, ErpColor border, qreal radius, QWidget* parent)
    : QWidget(parent)
    , background_(background)
    , border_(border)
    , radius_(radius) {}

void ErpTintedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A fully transparent border colour means no pen at all.
    painter.setPen(border_.alpha() > 0 ? QPen(border_.current(), 1) : QPen(Qt::NoPen));
    painter.setBrush(background_.current());
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height of the inset box, so a 30-pixel widget rounds by 14.5.
    const qreal radius = radius_ < 0 ? box.height() / 2 : radius_;
    painter.drawRoundedRect(box, radius, radius);
}

} // namespace erp

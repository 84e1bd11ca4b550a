/*
 * Paints a box with half-circle ends behind whatever its layout holds.
 */
#include "kit/widgets/erp_pill.h"

#include <QPainter>

namespace erp {

ErpPill::ErpPill(ErpColor fill, ErpColor border, QWidget* parent)
    : QWidget(parent)
    , fill_(fill)
    , border_(border) {}

void ErpPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward centres the 1-pixel border on the pixel grid, unclipped at the edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border_.current(), 1));
    painter.setBrush(fill_.current());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

} // namespace erp

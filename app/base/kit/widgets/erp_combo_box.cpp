/*
 * Paints the normal combo box first and the chevron over it, so the field's background cannot
 * cover the glyph.
 */
#include "kit/widgets/erp_combo_box.h"

#include "look/erp_theme.h"

#include <QPainter>

namespace erp {

ErpComboBox::ErpComboBox(QWidget* parent)
    : QComboBox(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ErpComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    QPainter painter(this);
    paintChevron(painter);
}

void ErpComboBox::paintChevron(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(isEnabled() ? ErpTheme::mutedText() : ErpTheme::placeholderText());
    painter.setFont(ErpTheme::iconFont(20));
    // The icon font draws this name as a single glyph. In a width of 200 it is centred between 166
    // and 190.
    painter.drawText(QRect(width() - 34, 0, 24, height()), Qt::AlignCenter,
                     QStringLiteral("expand_more"));
    painter.restore();
}

} // namespace erp

/*
 * Replaces QCheckBox's own painting with a fixed 18 px box, a tick and one line of text, while the
 * checked state, focus and toggling stay with the base class. The size hint, the click area and
 * the painting share the same geometry, so a change to the box or the gap must suit all three.
 */
#include "kit/widgets/erp_check_box.h"

#include "look/erp_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace erp {

namespace {
constexpr int kBox = 18;
constexpr int kGap = 9;
} // namespace

ErpCheckBox::ErpCheckBox(const QString& text, ErpColor accent, QWidget* parent)
    : QCheckBox(text, parent)
    , accent_(accent) {
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFont(ErpTheme::font(13.5));
}

QSize ErpCheckBox::sizeHint() const {
    const QFontMetrics metrics(font());
    // A text 100 wide asks for 18 + 9 + 100 + 4 = 131. It is drawn from x = 28, as the box starts
    // at 1, which leaves 3 spare pixels after it.
    return {kBox + kGap + metrics.horizontalAdvance(text()) + 4, qMax(kBox + 4, metrics.height())};
}

bool ErpCheckBox::hitButton(const QPoint& position) const {
    // The whole widget takes the click, as the box and text are placed by paintEvent and not by
    // the style.
    return rect().contains(position);
}

void ErpCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1, (height() - kBox) / 2.0, kBox, kBox);
    if (hasFocus()) {
        painter.setPen(QPen(ErpTheme::focusBorder(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 6, 6);
    }
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? accent_.current() : ErpTheme::fieldBorder());
        painter.drawRoundedRect(box, 4.5, 4.5);
        QPainterPath tick;
        // In a height of 22 the box spans 1 to 19 across and 2 to 20 down, and the tick runs (5.5,
        // 11.5), (8.5, 14.5), (15, 7.5).
        tick.moveTo(box.left() + 4.5, box.center().y() + 0.5);
        tick.lineTo(box.left() + 7.5, box.center().y() + 3.5);
        tick.lineTo(box.right() - 4, box.top() + 5.5);
        painter.setPen(QPen(ErpTheme::onFill(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(ErpTheme::fieldBorder(), 1.5));
        painter.setBrush(ErpTheme::surface());
        // Inset by half the 1.5 px pen, so the empty box has the same outer size as the filled
        // one.
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 4.5, 4.5);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(QRectF(box.right() + kGap, 0, width() - box.right() - kGap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

} // namespace erp

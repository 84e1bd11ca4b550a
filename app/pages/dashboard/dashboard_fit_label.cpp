/*
 * Draws a single line of text at a size that fits the label's current width, shrinking the font at
 * paint time while the widget's own font stays unchanged.
 */
#include "pages/dashboard/dashboard_fit_label.h"

#include <QPainter>

namespace erp {

DashboardFitLabel::DashboardFitLabel(const ErpTextStyle& style, QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    ErpTheme::applyStyle(this, style);
    // Ignoring the width hint lets a layout make the label narrower than its text, which fitScale
    // then compensates for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void DashboardFitLabel::setText(const QString& text) {
    QLabel::setText(text);
    setAccessibleName(text);
}

qreal DashboardFitLabel::fitScale() const {
    const qreal needed = QFontMetricsF(font()).horizontalAdvance(text());
    const qreal available = contentsRect().width();
    // A text 200 wide in a space of 150 is scaled by 0.75; text with no width returns 1 before the
    // division.
    if (needed <= available || needed <= 0)
        return 1.0;
    return available / needed;
}

QSize DashboardFitLabel::minimumSizeHint() const {
    return {1, QLabel::minimumSizeHint().height()};
}

void DashboardFitLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont shrunk = font();
    shrunk.setPointSizeF(font().pointSizeF() * fitScale());
    painter.setFont(shrunk);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

} // namespace erp

/*
 * Draws a label on one line and cuts it with an ellipsis when it is too wide. QLabel keeps the
 * full text, and shownText() works out the cut from the current width at each paint, so a resize
 * leaves nothing stale.
 */
#include "theme/erp_elided_label.h"

#include <QPainter>
#include <QStyle>

namespace erp {

ErpElidedLabel::ErpElidedLabel(const QString& text, const ErpTextStyle& style, QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    ErpTheme::applyStyle(this, style);
    // Ignored makes layouts disregard the text's width, so a long text cannot widen its
    // surroundings.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(text);
}

void ErpElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    setAccessibleName(text);
}

QString ErpElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ErpElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")),
            QLabel::minimumSizeHint().height()};
}

void ErpElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}

} // namespace erp

/*
 * A one-line label that shortens its text with an ellipsis when painting, to fit the current
 * width. text() and the accessible name keep the full text, so widening the label brings the rest
 * back.
 */
#include "screens/shell_elided_label.h"

#include <QPainter>
#include <QStyle>

namespace erp {

ShellElidedLabel::ShellElidedLabel(const QString& text, const ErpTextStyle& style, QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    ErpTheme::applyStyle(this, style);
    // Ignores the text's width, so a long text cannot force the layout wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(text);
}

void ShellElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    setAccessibleName(text);
}

QString ShellElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ShellElidedLabel::minimumSizeHint() const {
    // Leaves room for at least the ellipsis.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")),
            QLabel::minimumSizeHint().height()};
}

void ShellElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}

} // namespace erp

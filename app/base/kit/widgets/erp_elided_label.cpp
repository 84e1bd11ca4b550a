/*
 * Shows one line of plain text cut to the label's current width: painting, the tooltip test and
 * callers share shownText(), while QLabel keeps the whole string.
 */
#include "kit/widgets/erp_elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace erp {

ErpElidedLabel::ErpElidedLabel(const QString& text, const ErpTextStyle& style, QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    ErpTheme::applyStyle(this, style);
    // Ignored lets a layout squeeze the label below its text's width, where elision takes over.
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

bool ErpElidedLabel::event(QEvent* event) {
    // A cut is detected by comparing shown and whole text, so a fitting text falls through to
    // QLabel, as does a label with its own tooltip.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           ErpTheme::plainToolTip(text()), this);
        return true;
    }
    return QLabel::event(event);
}

void ErpElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}

} // namespace erp

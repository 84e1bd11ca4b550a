/*
 * Measures and paints a small tinted label in two static functions, and wraps them in a widget.
 * sizeFor turns a text into a box, and paint calls it again to place the outline and the centred
 * text. The widget only passes its own tone and text to the same pair, so a change to the font,
 * padding or radius reaches both uses at once.
 */
#include "kit/widgets/erp_badge.h"

#include <QFontMetrics>
#include <QPainter>

namespace erp {

namespace {
constexpr int kPaddingX = 9;
constexpr int kPaddingY = 3;
constexpr qreal kRadius = 6;
} // namespace

ErpBadge::ErpBadge(ErpTone tone, const QString& text, QWidget* parent)
    : QWidget(parent)
    , tone_(tone)
    , text_(text) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ErpBadge* ErpBadge::neutral(const QString& text, QWidget* parent) {
    return new ErpBadge(ErpTone::Neutral, text, parent);
}
ErpBadge* ErpBadge::primary(const QString& text, QWidget* parent) {
    return new ErpBadge(ErpTone::Primary, text, parent);
}
ErpBadge* ErpBadge::success(const QString& text, QWidget* parent) {
    return new ErpBadge(ErpTone::Success, text, parent);
}
ErpBadge* ErpBadge::warning(const QString& text, QWidget* parent) {
    return new ErpBadge(ErpTone::Warning, text, parent);
}
ErpBadge* ErpBadge::danger(const QString& text, QWidget* parent) {
    return new ErpBadge(ErpTone::Danger, text, parent);
}

QFont ErpBadge::badgeFont() {
    return ErpTheme::font(11, QFont::Bold);
}

QSize ErpBadge::sizeFor(const QString& text) {
    // Built on the first call and kept until the program ends, so that call has to come after the
    // application object exists.
    static const QFontMetrics metrics(badgeFont());
    // A text 40 wide in a font 14 high gives 58 by 20.
    return {metrics.horizontalAdvance(text) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY};
}

void ErpBadge::paint(QPainter& painter, QPoint origin, ErpTone tone, const QString& text) {
    const QRectF box(origin, sizeFor(text));
    // The painter may be the caller's own, so its pen, brush, font and hints are put back at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ErpTheme::toneBorder(tone), 1));
    painter.setBrush(ErpTheme::toneBackground(tone));
    // The half-pixel inset centres the 1 px pen inside the box, so the border is neither cut off
    // nor blurred over two pixels.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter.setFont(badgeFont());
    painter.setPen(ErpTheme::toneText(tone));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

QSize ErpBadge::sizeHint() const {
    return sizeFor(text_);
}

void ErpBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QPoint(0, 0), tone_, text_);
}

} // namespace erp

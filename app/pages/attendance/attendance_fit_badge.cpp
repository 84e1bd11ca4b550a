/*
 * Paints one badge whose text is elided to the width the widget has. Painting and the tooltip both
 * go through shownText(), so a tooltip is set just when the drawn text differs from the full one.
 */
#include "pages/attendance/attendance_fit_badge.h"

#include "kit/widgets/erp_badge.h"

#include <QFontMetrics>
#include <QPainter>

namespace erp {

AttendanceFitBadge::AttendanceFitBadge(ErpTone tone, const QString& text, QWidget* parent)
    : QWidget(parent)
    , tone_(tone)
    , text_(text) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString AttendanceFitBadge::shownText() const {
    if (ErpBadge::sizeFor(text_).width() <= width())
        return text_;
    // The size for an empty text is the padding alone: at width 60 with a padding of 20, the text
    // gets 40.
    const int padding = ErpBadge::sizeFor(QString()).width();
    return QFontMetrics(ErpBadge::badgeFont())
        .elidedText(text_, Qt::ElideRight, qMax(0, width() - padding));
}

QSize AttendanceFitBadge::sizeHint() const {
    return ErpBadge::sizeFor(text_);
}

QSize AttendanceFitBadge::minimumSizeHint() const {
    return ErpBadge::sizeFor(QStringLiteral("…"));
}

void AttendanceFitBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ErpBadge::paint(painter, QPoint(0, 0), tone_, shownText());
}

void AttendanceFitBadge::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setToolTip(shownText() == text_ ? QString() : ErpTheme::plainToolTip(text_));
}

} // namespace erp

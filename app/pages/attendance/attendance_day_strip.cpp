/*
 * Draws and wires a row of joined buttons for choosing a day. Each segment paints itself from its
 * checked state, and the strip turns clicks into signals without changing that state. The
 * selection changes only through setSelected, so the highlight follows the day the owner has
 * accepted and not the last click. The strip decides which segments stand at its ends and gives
 * only those rounded corners.
 */
#include "pages/attendance/attendance_day_strip.h"

#include "look/erp_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace erp {

namespace {

constexpr int kHeight = 34;
constexpr qreal kRadius = 8;

// Traces the outline clockwise from the top left. Each arc is given the square around its corner
// circle, and the negative sweep turns it clockwise, since Qt counts angles counter-clockwise. A
// side that is not in `rounded` has radius 0, so its arcs shrink to nothing and the corners stay
// square against the neighbouring segment.
QPainterPath segmentShape(const QRectF& rect, Qt::Edges rounded) {
    const qreal left = rounded.testFlag(Qt::LeftEdge) ? kRadius : 0;
    const qreal right = rounded.testFlag(Qt::RightEdge) ? kRadius : 0;
    QPainterPath path;
    path.moveTo(rect.left() + left, rect.top());
    path.lineTo(rect.right() - right, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * right, rect.top(), 2 * right, 2 * right), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - right);
    path.arcTo(QRectF(rect.right() - 2 * right, rect.bottom() - 2 * right, 2 * right, 2 * right), 0,
               -90);
    path.lineTo(rect.left() + left, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * left, 2 * left, 2 * left), 270, -90);
    path.lineTo(rect.left(), rect.top() + left);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * left, 2 * left), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

AttendanceDaySegment::AttendanceDaySegment(const QString& label, const QString& iconName,
                                           const QString& toolTip, Qt::Edges roundedEdges,
                                           QWidget* parent)
    : QAbstractButton(parent)
    , iconName_(iconName)
    , rounded_(roundedEdges) {
    setText(label);
    // Needed for the selection to work at all: setChecked has no effect on a button that is not
    // checkable.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(ErpTheme::font(13, QFont::DemiBold));
    // An icon segment has no text, so screen readers get its tool tip instead.
    setAccessibleName(label.isEmpty() ? toolTip : label);
    if (!toolTip.isEmpty())
        setToolTip(toolTip);
}

void AttendanceDaySegment::setSelected(bool selected) {
    if (isChecked() == selected)
        return;
    // Sets the state directly, without going through nextCheckState, which is overridden to do
    // nothing. It emits no clicked signal, so showing a day cannot request another one.
    setChecked(selected);
    update();
}

QSize AttendanceDaySegment::sizeHint() const {
    if (text().isEmpty())
        return {36, kHeight};
    // Measured in bold, the weight used when selected, so the label fits in both states and the
    // strip does not shift when the selection moves. The extra 28 leaves 14 on each side.
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    return {QFontMetrics(bold).horizontalAdvance(text()) + 28, kHeight};
}

void AttendanceDaySegment::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isChecked();
    // The outline is stroked along its middle, so insetting by half a pixel puts the 1-pixel line
    // fully inside the widget and on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = segmentShape(box, rounded_);
    QColor fill = selected ? ErpTheme::registerTeal() : ErpTheme::pageBackground();
    // Hover and press feedback is for unselected segments only; a selected one keeps its teal
    // fill.
    if (!selected && (isDown() || underMouse()))
        fill = ErpTheme::divider();
    painter.fillPath(shape, fill);
    painter.setPen(QPen(selected ? ErpTheme::registerTeal() : ErpTheme::border(), 1));
    painter.drawPath(shape);
    if (hasFocus()) {
        // The ring is 2 wide and is inset by one more pixel, so it stays within the widget instead
        // of being clipped at the edge.
        painter.setPen(QPen(ErpTheme::focusBorder(), 2));
        painter.drawPath(segmentShape(box.adjusted(1, 1, -1, -1), rounded_));
    }
    const QColor content = selected ? ErpTheme::onFill() : ErpTheme::headingText();
    if (text().isEmpty()) {
        const QPixmap glyph = ErpTheme::iconPixmap(iconName_, 20, content, devicePixelRatioF());
        // Centring works in logical units: a glyph of 40 pixels at ratio 2 measures 20, and in a
        // 36 by 34 segment it is drawn at (8, 7).
        const QSizeF size = QSizeF(glyph.size()) / glyph.devicePixelRatio();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                           glyph);
        return;
    }
    QFont face = font();
    face.setWeight(selected ? QFont::Bold : QFont::DemiBold);
    painter.setFont(face);
    painter.setPen(content);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

AttendanceDayStrip::AttendanceDayStrip(Shape shape, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // With chevrons the outer corners belong to them, so "Today" and "Yesterday" are square;
    // without them these two end the strip and take one rounded side each.
    const bool chevrons = shape == WithChevrons;
    if (chevrons) {
        auto* back = new AttendanceDaySegment({}, QStringLiteral("chevron_left"),
                                              QStringLiteral("Previous Day"), Qt::LeftEdge);
        back->setObjectName(QStringLiteral("previousDaySegment"));
        connect(back, &QAbstractButton::clicked, this, [this] { emit stepRequested(-1); });
        row->addWidget(back);
    }
    today_ = new AttendanceDaySegment(QStringLiteral("Today"), {}, {},
                                      chevrons ? Qt::Edges() : Qt::Edges(Qt::LeftEdge));
    today_->setObjectName(QStringLiteral("todaySegment"));
    connect(today_, &QAbstractButton::clicked, this, &AttendanceDayStrip::todayRequested);
    row->addWidget(today_);
    yesterday_ = new AttendanceDaySegment(QStringLiteral("Yesterday"), {}, {},
                                          chevrons ? Qt::Edges() : Qt::Edges(Qt::RightEdge));
    yesterday_->setObjectName(QStringLiteral("yesterdaySegment"));
    connect(yesterday_, &QAbstractButton::clicked, this, &AttendanceDayStrip::yesterdayRequested);
    row->addWidget(yesterday_);
    if (chevrons) {
        auto* forward = new AttendanceDaySegment({}, QStringLiteral("chevron_right"),
                                                 QStringLiteral("Next Day"), Qt::RightEdge);
        forward->setObjectName(QStringLiteral("nextDaySegment"));
        connect(forward, &QAbstractButton::clicked, this, [this] { emit stepRequested(1); });
        row->addWidget(forward);
    }
}

// The two flags are applied independently, and passing false for both clears the highlight for any
// other day.
void AttendanceDayStrip::setSelected(bool today, bool yesterday) {
    today_->setSelected(today);
    yesterday_->setSelected(yesterday);
}

} // namespace erp

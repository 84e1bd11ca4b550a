/*
 * Turns a panel of child widgets into one button with its own painted background and border.
 * Children are made transparent to the mouse as they are added, so presses and hovering reach the
 * tile, and a click runs the callback given at construction. Painting reads the button's state and
 * the colours afresh each time.
 */
#include "pages/dashboard/dashboard_tile.h"

#include "look/erp_theme.h"

#include <QChildEvent>
#include <QLayout>
#include <QPainter>

namespace erp {

DashboardTile::DashboardTile(ErpColor background, ErpColor border, int radius,
                             std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent)
    , background_(background)
    , border_(border)
    , radius_(radius) {
    setCursor(Qt::PointingHandCursor);
    // Focus comes by keyboard alone, so a mouse click does not leave the focus border behind.
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint the tile when the cursor enters or leaves, which the hover colours rely on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // `onTap` must hold a function: calling an empty one throws.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QSize DashboardTile::sizeHint() const {
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize DashboardTile::minimumSizeHint() const {
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

void DashboardTile::childEvent(QChildEvent* event) {
    // The attribute covers the child's own descendants as well, so handling direct children is
    // enough.
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QAbstractButton::childEvent(event);
}

void DashboardTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the 1-wide border falls on whole pixels and is not cut off. The 2-wide
    // focus border needs another half, added below.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = background_.current();
    if (isDown())
        fill = fill.darker(104);
    else if (underMouse())
        fill = fill.darker(102);
    const QColor border = border_.current();
    QPen pen(underMouse() ? border.darker(110) : border, 1);
    if (hasFocus())
        pen = QPen(ErpTheme::focusBorder(), 2);
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawRoundedRect(hasFocus() ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, radius_,
                            radius_);
}

} // namespace erp

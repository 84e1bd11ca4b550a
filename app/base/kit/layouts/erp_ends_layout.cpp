/*
 * Places two widgets at opposite ends of a line, or stacks them when the width is too small.
 * fitsOnOneLine makes that choice for both heightForWidth and setGeometry, so the reserved height
 * and the placement agree. Sizes come from the items' size hints, and extra width becomes space
 * between the two.
 */
#include "kit/layouts/erp_ends_layout.h"

#include <QWidget>
#include <QWidgetItem>

namespace erp {

ErpEndsLayout::ErpEndsLayout(QWidget* start, QWidget* end, int spacing)
    : spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
    // The order matters: setGeometry treats item 0 as the start and item 1 as the end.
    addWidget(start);
    addWidget(end);
}

ErpEndsLayout::~ErpEndsLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ErpEndsLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int ErpEndsLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* ErpEndsLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* ErpEndsLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

// Hints of 180 and 120 with a spacing of 12 need 312, so a width of 312 fits and 311 stacks.
bool ErpEndsLayout::fitsOnOneLine(int width) const {
    int needed = 0;
    for (const QLayoutItem* item : items_)
        needed += item->sizeHint().width();
    return needed + spacing_ * (items_.size() - 1) <= width;
}

int ErpEndsLayout::heightForWidth(int width) const {
    int height = 0;
    if (fitsOnOneLine(width)) {
        for (const QLayoutItem* item : items_)
            height = qMax(height, item->sizeHint().height());
        return height;
    }
    for (const QLayoutItem* item : items_)
        height += item->sizeHint().height();
    // Stacked items sit half the spacing apart: heights of 20 and 32 with a spacing of 12 give 52
    // + 6 = 58, against 32 on one line.
    return height + spacing_ / 2 * (items_.size() - 1);
}

// The width is that of the wider item, not the sum, which lets a parent narrow the row until it
// stacks.
QSize ErpEndsLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    return size;
}

QSize ErpEndsLayout::sizeHint() const {
    int width = spacing_ * (static_cast<int>(items_.size()) - 1);
    for (const QLayoutItem* item : items_)
        width += item->sizeHint().width();
    // This width is exactly what fitsOnOneLine needs, so the preferred height is that of a single
    // line.
    return {width, heightForWidth(width)};
}

void ErpEndsLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // The placement below reads exactly two items; with any other number they keep their geometry.
    if (items_.size() != 2)
        return;
    const QSize first = items_[0]->sizeHint();
    const QSize second = items_[1]->sizeHint();
    if (fitsOnOneLine(rect.width())) {
        const int line = qMax(first.height(), second.height());
        items_[0]->setGeometry(
            QRect(QPoint(rect.left(), rect.top() + (line - first.height()) / 2), first));
        // QRect::right() is one less than left plus width, hence the + 1: in a rectangle from 0
        // with width 400, an item 120 wide starts at 280.
        items_[1]->setGeometry(QRect(
            QPoint(rect.right() + 1 - second.width(), rect.top() + (line - second.height()) / 2),
            second));
        return;
    }
    // An item wider than the rectangle is cut to its width.
    items_[0]->setGeometry(QRect(rect.topLeft(), first.boundedTo(rect.size())));
    items_[1]->setGeometry(QRect(QPoint(rect.left(), rect.top() + first.height() + spacing_ / 2),
                                 second.boundedTo(rect.size())));
}

} // namespace erp

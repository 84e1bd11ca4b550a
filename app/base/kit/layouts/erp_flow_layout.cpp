/*
 * Wraps items onto lines at their preferred sizes, with arrange doing both the measuring and the
 * placing. heightForWidth runs it as a trial and setGeometry runs it with placement on, so both
 * break the lines at the same items. Margins are subtracted before wrapping and added back to the
 * returned height.
 */
#include "kit/layouts/erp_flow_layout.h"

#include <QWidget>

namespace erp {

ErpFlowLayout::ErpFlowLayout(QWidget* parent, Qt::Alignment lineAlignment, int spacing)
    : QLayout(parent)
    , lineAlignment_(lineAlignment)
    , spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

ErpFlowLayout::~ErpFlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ErpFlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int ErpFlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* ErpFlowLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* ErpFlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

int ErpFlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

// Wide enough for the widest single item, since the layout can shrink to one item per line.
QSize ErpFlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// Asks for the room to keep all non-empty items on one line; wrapping starts when the parent gives
// less.
QSize ErpFlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? spacing_ : 0) + item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void ErpFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ErpFlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    QList<QLayoutItem*> line;
    int lineWidth = 0;
    int lineHeight = 0;
    int y = area.y();
    // Ends the line gathered so far. Items are placed here rather than as they are met, because
    // right alignment needs the line's full width and vertical centring its final height.
    auto placeLine = [&] {
        if (apply) {
            int x =
                lineAlignment_.testFlag(Qt::AlignRight) ? area.right() + 1 - lineWidth : area.x();
            for (QLayoutItem* item : line) {
                const QSize size = item->sizeHint();
                item->setGeometry(QRect(QPoint(x, y + (lineHeight - size.height()) / 2), size));
                x += size.width() + spacing_;
            }
        }
        y += lineHeight + spacing_;
        line.clear();
        lineWidth = 0;
        lineHeight = 0;
    };
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        const int needed = line.isEmpty() ? size.width() : lineWidth + spacing_ + size.width();
        // With a width of 300 and a spacing of 10, items of 120 and 80 take 210; one of 100 would
        // need 320 and wraps. The first item of a line is accepted at any width, so an oversized
        // one does not leave an empty line before it.
        if (!line.isEmpty() && needed > area.width())
            placeLine();
        // Worked out again because placeLine may just have emptied the line.
        lineWidth = line.isEmpty() ? size.width() : lineWidth + spacing_ + size.width();
        lineHeight = qMax(lineHeight, size.height());
        line.append(item);
    }
    // The loop places a line when the next item overflows it, so the last one is still waiting
    // here.
    if (!line.isEmpty())
        placeLine();
    // Each line added a spacing after itself, and the last one is taken off: two lines of 30 with
    // a spacing of 10 move y by 80 and use 70. Without items the result is 0.
    const int used = y > area.y() ? y - spacing_ - area.y() : 0;
    const QMargins margins = contentsMargins();
    return used + margins.top() + margins.bottom();
}

} // namespace erp

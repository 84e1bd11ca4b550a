/*
 * Arranges cards in equal columns, with one routine, arrange, for both measuring and placing.
 * heightForWidth and the size hints run it without moving anything, and setGeometry runs it again
 * to place the cards. Because both passes share the same arithmetic, the height reported for a
 * width is the height later used. Items that report themselves empty, such as hidden widgets, take
 * no cell and no gap.
 */
#include "kit/layouts/erp_card_grid_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace erp {

namespace {

// Cards whose text wraps get taller as they get narrower, so their height is asked for the actual
// cell width.
int itemHeight(QLayoutItem* item, int width) {
    if (item->hasHeightForWidth())
        return item->heightForWidth(width);
    return item->sizeHint().height();
}

} // namespace

ErpCardGridLayout::ErpCardGridLayout(PerLineRule perLine, int gap, QWidget* parent)
    : QLayout(parent)
    , perLine_(std::move(perLine))
    , gap_(gap) {
    // arrange fills the whole rectangle without subtracting margins, so they are set to zero.
    setContentsMargins(0, 0, 0, 0);
}

ErpCardGridLayout::~ErpCardGridLayout() {
    // The layout owns its items, and takeAt returns null once the list is empty, which ends the
    // loop. Deleting a widget's item leaves the widget itself alive.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

int ErpCardGridLayout::perLine(int width) const {
    // At least one column is needed: arrange divides by this number and advances by it, so zero
    // would keep its loop from ending.
    return std::max(1, perLine_(width));
}

void ErpCardGridLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int ErpCardGridLayout::count() const {
    return int(items_.size());
}

QLayoutItem* ErpCardGridLayout::itemAt(int index) const {
    // An index out of range gives null, which Qt relies on to end its walk over a layout's items.
    return items_.value(index);
}

QLayoutItem* ErpCardGridLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

int ErpCardGridLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ErpCardGridLayout::sizeHint() const {
    // Wide enough for the most cards per line that the items' own hints ask for.
    int width = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            // Three cards 200 wide with a gap of 14 give 200 + 214 + 214 = 628.
            width += item->sizeHint().width() + (shown > 0 ? gap_ : 0);
            ++shown;
        }
    }
    return {width, heightForWidth(width)};
}

QSize ErpCardGridLayout::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    }
    return {width, heightForWidth(width)};
}

void ErpCardGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ErpCardGridLayout::arrange(const QRect& rect, bool apply) const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty())
            shown.append(item);
    }
    if (shown.isEmpty())
        return 0;
    const int columns = perLine(rect.width());
    // For a width of 1000, four columns and a gap of 14, this is (1000 - 42) / 4 = 239.5. The
    // rounded spans are 0-240, 254-493, 507-747 and 761-1000: widths differ by a pixel but each
    // gap stays 14.
    const double cellWidth = (rect.width() - double(gap_) * (columns - 1)) / columns;
    // Edges are rounded from exact positions, so the gaps stay even and the last card ends at
    // the right edge.
    const auto span = [&](int column) {
        const double start = column * (cellWidth + gap_);
        return std::pair<int, int>(int(std::lround(start)), int(std::lround(start + cellWidth)));
    };
    int y = rect.y();
    for (qsizetype first = 0; first < shown.size(); first += columns) {
        // A last line with fewer cards keeps the same column width, so its cards do not stretch.
        const qsizetype last = std::min(shown.size(), first + columns);
        int lineHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            const auto [left, right] = span(int(i - first));
            lineHeight = std::max(lineHeight, itemHeight(shown.at(i), right - left));
        }
        // Placing needs a second pass over the line, since its height is known after every card in
        // it has been measured.
        if (apply) {
            for (qsizetype i = first; i < last; ++i) {
                const auto [left, right] = span(int(i - first));
                const QRect cell(rect.x() + left, y, right - left, lineHeight);
                // Mirrors the cell within the rectangle when the parent runs right to left, so the
                // first card starts at the right.
                shown.at(i)->setGeometry(QStyle::visualRect(
                    parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight, rect,
                    cell));
            }
        }
        y += lineHeight;
        // The gap is added between lines alone, so the returned height has none at the end.
        if (last < shown.size())
            y += gap_;
    }
    return y - rect.y();
}

} // namespace erp

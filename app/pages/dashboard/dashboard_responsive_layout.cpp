/*
 * Arranges items in a grid whose column count follows from the available width through a rule
 * given by the caller. Measuring and placing share one routine, arrange(), so the height promised
 * by heightForWidth() is the height setGeometry() uses for the same width. The size hints are dry
 * runs of that routine too. The layout owns its items and deletes them at the end.
 */
#include "pages/dashboard/dashboard_responsive_layout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace erp {

DashboardResponsiveLayout::DashboardResponsiveLayout(PerLineRule perLine, int gap, QWidget* parent)
    : QLayout(parent)
    , perLine_(std::move(perLine))
    , gap_(gap) {
    // arrange() uses the whole rectangle and subtracts no margins, so they are set to zero here.
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves the items to its subclass. takeAt() returns null once the list is empty, which
// ends the loop.
DashboardResponsiveLayout::~DashboardResponsiveLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void DashboardResponsiveLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int DashboardResponsiveLayout::count() const {
    return int(items_.size());
}

QLayoutItem* DashboardResponsiveLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* DashboardResponsiveLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations DashboardResponsiveLayout::expandingDirections() const {
    return Qt::Horizontal;
}

int DashboardResponsiveLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize DashboardResponsiveLayout::sizeHint() const {
    // A nominal width for the hint; the height is what the items need at this width.
    const int width = 980;
    return {width, heightForWidth(width)};
}

// The width is that of the widest single item, which suits one cell per line; the height is
// measured at that same width.
QSize DashboardResponsiveLayout::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : items_)
        width = std::max(width, item->minimumSize().width());
    return {width, heightForWidth(width)};
}

void DashboardResponsiveLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int DashboardResponsiveLayout::itemHeight(QLayoutItem* item, int width) {
    if (item->hasHeightForWidth())
        return item->heightForWidth(width);
    return item->sizeHint().height();
}

int DashboardResponsiveLayout::arrange(const QRect& rect, bool apply) const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        // Items that report themselves empty, such as hidden widgets, take no cell, and later ones
        // move up.
        if (!item->isEmpty())
            shown.append(item);
    }
    if (shown.isEmpty())
        return 0;
    // At least one column, so a rule that returns 0 cannot cause a division by zero or a loop that
    // never advances.
    const int perLine = std::max(1, perLine_(rect.width()));
    const double cellWidth = (rect.width() - double(gap_) * (perLine - 1)) / perLine;
    // Cell edges are rounded from exact positions, so the gaps stay even and the last cell
    // ends at the right edge.
    const auto span = [&](int column) {
        // Width 100, gap 10 and three columns give cells of 26.67: the spans are 0 to 27, 37 to 63
        // and 73 to 100, with both gaps 10.
        const double start = column * (cellWidth + gap_);
        return std::pair<int, int>(int(std::lround(start)), int(std::lround(start + cellWidth)));
    };
    int y = rect.y();
    for (qsizetype first = 0; first < shown.size(); first += perLine) {
        const qsizetype last = std::min(shown.size(), first + perLine);
        int lineHeight = 0;
        for (qsizetype i = first; i < last; ++i) {
            const auto [left, right] = span(int(i - first));
            lineHeight = std::max(lineHeight, itemHeight(shown.at(i), right - left));
        }
        // Placing needs a second pass, as the line's height is known only after all its items are
        // measured.
        if (apply) {
            for (qsizetype i = first; i < last; ++i) {
                const auto [left, right] = span(int(i - first));
                shown.at(i)->setGeometry(QRect(rect.x() + left, y, right - left, lineHeight));
            }
        }
        y += lineHeight;
        // The gap goes between lines, not after the last, so it adds nothing to the returned
        // height.
        if (last < shown.size())
            y += gap_;
    }
    return y - rect.y();
}

} // namespace erp

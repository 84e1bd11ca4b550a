/*
 * Lays items out on one line when their hinted widths and the gaps fit, with the last item at the
 * right edge, and otherwise stacks them at the left. arrange does the work for both measuring and
 * placing, so heightForWidth and setGeometry agree on the height.
 */
#include "screens/dashboard_ends_layout.h"

#include <algorithm>

namespace erp {

DashboardEndsLayout::DashboardEndsLayout(int spacing, QWidget* parent)
    : QLayout(parent)
    , gap_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items; takeAt passes each one back for deletion until it returns null.
DashboardEndsLayout::~DashboardEndsLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void DashboardEndsLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int DashboardEndsLayout::count() const {
    return int(items_.size());
}

QLayoutItem* DashboardEndsLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* DashboardEndsLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

// Hinted widths of 100 and 80 with a gap of 10 need 190.
bool DashboardEndsLayout::fitsOnOneLine(int width) const {
    int needed = 0;
    for (QLayoutItem* item : items_)
        needed += item->sizeHint().width();
    return needed + gap_ * std::max(0, int(items_.size()) - 1) <= width;
}

int DashboardEndsLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize DashboardEndsLayout::sizeHint() const {
    int width = 0;
    for (QLayoutItem* item : items_)
        width += item->sizeHint().width();
    width += gap_ * std::max(0, int(items_.size()) - 1);
    return {width, heightForWidth(width)};
}

// The width is that of the widest minimum, and the height is what arrange needs at that width,
// usually with the items stacked.
QSize DashboardEndsLayout::minimumSize() const {
    int width = 0;
    for (QLayoutItem* item : items_)
        width = std::max(width, item->minimumSize().width());
    return {width, heightForWidth(width)};
}

void DashboardEndsLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int DashboardEndsLayout::arrange(const QRect& rect, bool apply) const {
    const bool oneLine = fitsOnOneLine(rect.width());
    int y = rect.y();
    int lineHeight = 0;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_.at(i);
        const QSize hint = item->sizeHint();
        const int width = std::min(hint.width(), rect.width());
        if (!oneLine && i > 0) {
            // Stacked lines sit half a gap apart: heights 20 and 30 with a gap of 10 give 20 + 5 +
            // 30 = 55.
            y += lineHeight + gap_ / 2;
            lineHeight = 0;
        }
        const bool atRightEnd = oneLine && i == items_.size() - 1 && i > 0;
        // QRect::right() is x + width - 1, hence the + 1. A single item stays at the left.
        const int x = atRightEnd ? rect.right() + 1 - width : rect.x();
        if (apply)
            item->setGeometry(QRect(x, y, width, hint.height()));
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
}

} // namespace erp

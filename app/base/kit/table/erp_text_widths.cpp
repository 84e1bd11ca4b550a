#include "kit/table/erp_text_widths.h"

#include <cmath>

namespace erp {

ErpTextWidths::ErpTextWidths(const QFont& font)
    : metrics_(font) {}

int ErpTextWidths::width(const QString& text) const {
    if (const auto known = widths_.constFind(text); known != widths_.cend())
        return *known;
    if (widths_.size() >= kKept)
        widths_.clear();
    const int width = static_cast<int>(std::ceil(metrics_.horizontalAdvance(text)));
    widths_.insert(text, width);
    return width;
}

QString ErpTextWidths::fitted(const QString& text, int room) const {
    // A text within its rounded-up width fits whole, as eliding it would find.
    if (width(text) <= room)
        return text;
    return metrics_.elidedText(text, Qt::ElideRight, room);
}

} // namespace erp

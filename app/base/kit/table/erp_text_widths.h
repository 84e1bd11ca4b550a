#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace erp {

// Widths of texts in one font, each measured once: a table measures its texts on every load
// and fits the same texts to their columns on every paint, and shaping a text is what costs.
class ErpTextWidths {
public:
    explicit ErpTextWidths(const QFont& font);
    const QFontMetricsF& metrics() const { return metrics_; }
    // Rounded up, so that a column given this width never elides the text.
    int width(const QString& text) const;
    // The text as it fits in `room` pixels: whole, or cut short with "…".
    QString fitted(const QString& text, int room) const;

    // Texts remembered before the memory is started afresh (a long list scrolled through).
    static constexpr qsizetype kKept = 8192;

private:
    QFontMetricsF metrics_;
    mutable QHash<QString, int> widths_;
};

} // namespace erp

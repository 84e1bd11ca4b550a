#pragma once

// Paints ErpDataTable cells (text, bold text, two-line text, badges, action buttons) and shows
// the actions' hover and tooltips; the view runs them. Cells are computed from the row when they
// are painted.
// Widths are measured with the metrics the painter elides with, rounded up: a column as wide as
// naturalWidth() shows its cell whole.

#include "kit/table/erp_table_cells.h"
#include "kit/table/erp_text_widths.h"

#include <QFont>
#include <QPainterPath>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace erp {

class ErpTableModel;

class ErpTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpTableDelegate)

public:
    static constexpr int kRowHeight = 52;
    static constexpr int kCellPadding = 16;

    ErpTableDelegate(ErpTableModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Width a cell needs to show without eliding, padding included.
    int naturalWidth(const ErpCell& cell) const;
    // What a column this wide shows of a text or badge cell, lines and badges as in
    // ErpCell::displayText(): the whole text when it fits, else cut with "…".
    QString shownText(const ErpCell& cell, int columnWidth) const;
    // Where each action of an action cell sits inside the cell's rectangle.
    QList<QRect> actionRects(const QRect& cellRect, const ErpCell& cell) const;

    // The action that keyboard focus is on inside the current cell.
    int focusedAction() const { return focusedAction_; }
    void setFocusedAction(int action) { focusedAction_ = action; }
    // The action under the mouse, if any.
    void setHover(const QModelIndex& index, int action);
    QPersistentModelIndex hoveredIndex() const { return hoveredIndex_; }
    int hoveredAction() const { return hoveredAction_; }

    // Runs an action once control returns to the event loop, so that whatever it does to the
    // table (a reload, a new model) never happens inside the table's own event handler. Nothing
    // runs when `context` (the table's view or delegate) is gone by then.
    static void run(const ErpCellAction& action, QObject* context);

private:
    int actionWidth(const ErpCellAction& action) const;
    // Whether a cell at the left or right edge reaches a rounded bottom corner of the view.
    static bool reachesCorner(const QRect& rect, const QWidget* widget);
    QPainterPath cellShape(const QRect& rect, const QWidget* widget) const;
    QStringList shownLines(const ErpCell& cell, int room) const;
    QStringList shownBadges(const ErpCell& cell, int room) const;
    void paintText(QPainter* painter, const QRect& content, const ErpCell& cell) const;
    void paintBadges(QPainter* painter, const QRect& content, const ErpCell& cell) const;
    static QPixmap badgePixmap(ErpTone tone, const QString& text, qreal ratio);

    ErpTableModel* model_;
    QFont textFont_;
    QFont boldFont_;
    QFont secondFont_;
    QFont actionFont_;
    QFont iconFont_;
    ErpTextWidths textWidths_;
    ErpTextWidths boldWidths_;
    ErpTextWidths secondWidths_;
    int focusedAction_ = 0;
    QPersistentModelIndex hoveredIndex_;
    int hoveredAction_ = -1;
};

} // namespace erp

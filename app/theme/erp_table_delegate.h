#pragma once

// Paints ErpDataTable cells (text, bold text, badges, action buttons) and handles the actions'
// hover, click and tooltips. Cells are computed from the row when they are painted.

#include "theme/erp_table_cells.h"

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
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Width a cell needs to show without eliding.
    int naturalWidth(const ErpCell& cell) const;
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
    QPainterPath lastRowShape(const QRect& rect, const QWidget* widget) const;

    ErpTableModel* model_;
    QFont textFont_;
    QFont boldFont_;
    QFont actionFont_;
    QFont iconFont_;
    int focusedAction_ = 0;
    QPersistentModelIndex hoveredIndex_;
    int hoveredAction_ = -1;
};

} // namespace erp

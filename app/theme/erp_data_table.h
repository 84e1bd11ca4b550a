#pragma once

// ErpDataTable: the record table of every page.
//
//   auto* table = new ErpDataTable({
//       ErpColumn::bold(QStringLiteral("Admission #"), "admission_number"),
//       {QStringLiteral("Actions"), [](const JsonValue& row) { return actionsOf(row); }},
//   }, QStringLiteral("No students matched your query."));
//   table->setRows(rows);                        // JsonList, shown in the given order
//
// With no rows it shows only the empty text, centred and muted. Otherwise a heading row in upper
// case and rows alternating white / #FAFBFD; at least as wide as the space it gets and scrolling
// sideways when its columns need more. Its height is its content's height so that the page
// scrolls as a whole; only the rows in sight are painted. Rows' actions run from the mouse or the
// keyboard (Tab into the table, arrows to an action cell, Left/Right, Enter).

#include "theme/erp_table_cells.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace erp {

class ErpTableDelegate;
class ErpTableModel;
class ErpTableView;

class ErpDataTable : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpDataTable)

public:
    ErpDataTable(QList<ErpColumn> columns, const QString& emptyText, QWidget* parent = nullptr);

    void setRows(JsonList rows);
    const JsonList& rows() const;
    int rowCount() const;
    ErpCell cellAt(int row, int column) const;

    QTableView* view() const;
    QLabel* emptyLabel() const { return empty_; }
    // Where an action of a cell sits, in the view's viewport coordinates.
    QRect actionRect(int row, int column, int action) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Widths the columns need, measured on the heading and the first rows.
    void measureColumns();
    void applyColumnWidths(int width);
    bool scrollsSideways(int width) const;
    int contentHeight(int width) const;
    void revealCurrentCell(const QRect& viewportRect);

    ErpTableModel* model_;
    ErpTableDelegate* delegate_;
    ErpTableView* view_;
    QLabel* empty_;
    QList<int> naturalWidths_;
    QList<bool> fixedColumns_;
};

} // namespace erp

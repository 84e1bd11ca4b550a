#pragma once

// ErpDataTable: the record table of every page.
//
//   auto* table = new ErpDataTable({
//       ErpColumn::bold(QStringLiteral("Admission #"), "admission_number"),
//       {QStringLiteral("Student"), [](const JsonValue& row) {
//            return ErpCell::twoLine(cellText(row["full_name"]), cellText(row["class_name"]));
//        }},
//       {QStringLiteral("Actions"), [this](const JsonValue& row) { return actionsOf(row); }},
//   }, QStringLiteral("No students matched your query."));
//   table->setRows(rows);                        // JsonList, shown in the given order
//
// With no rows it shows only the empty text, centred and muted. Otherwise a heading row in upper
// case and rows alternating white / #FAFBFD. Columns are as wide as their widest value (measured
// on the heading, the first and last rows, an even spread between and the rows with the longest
// texts; of a list over 200 rows these last are looked for on a pool thread, a few
// milliseconds per 10,000 rows, and widen their columns when found), but no wider
// than kMaxColumnWidth or a third of the table; a value cut there ends in "…" and shows whole as
// a tooltip. Spare width goes to the columns in proportion; more columns than width
// scroll sideways.
//
// Inside a page's scroll area the table is as tall as its rows but never taller than the page's
// view less kViewportGap: a long list scrolls inside the table, under its heading row, with the
// sideways scroll bar at the bottom of the table in view. The wheel first scrolls the page until
// the whole table is in view, then its rows; at either end of the rows it scrolls the page again.
// Rows' actions run from the mouse or the keyboard (Tab into the table, arrows to an action cell,
// Left/Right, Enter); a cell the keyboard moves to is scrolled into view with the heading row and
// the sideways bar, the page moving no further than that takes. A mouse press scrolls nothing,
// so that the release lands where the press did.
//
// The table's width never raises its window's minimum width.

#include "kit/table/erp_table_cells.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QTableView;

namespace erp {

class ErpTableDelegate;
class ErpTableModel;
class ErpTableView;

class ErpDataTable : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpDataTable)

public:
    static constexpr int kMaxColumnWidth = 320;
    // Room the page's view keeps around a table that fills it: the page's margins.
    static constexpr int kViewportGap = 56;

    ErpDataTable(QList<ErpColumn> columns, const QString& emptyText, QWidget* parent = nullptr);
    ~ErpDataTable() override;

    void setRows(JsonList rows);
    const JsonList& rows() const;
    int rowCount() const;
    ErpCell cellAt(int row, int column) const;

    QTableView* view() const;
    QLabel* emptyLabel() const { return empty_; }
    // Where an action of a cell sits, in the view's viewport coordinates.
    QRect actionRect(int row, int column, int action) const;
    // Whether a column shows its widest value whole: false only for a column cut at the cap.
    bool columnShowsWidest(int column) const;
    // The widest a column is sized for its values in a table this wide.
    static int columnCap(int tableWidth);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Fit {
        QList<int> widths;
        int height = 0;
    };

    // Widths the columns need, measured on the heading and a sample of the rows.
    void measureColumns();
    QList<int> sampleRows() const;
    // Widens the columns for these rows' cells; whether any widened.
    bool measureRows(const QList<int>& rows);
    void measureLongestRows();
    QList<int> columnWidths(int width) const;
    Fit fit(int width) const;
    int heightCap() const;
    QScrollArea* pageArea();
    void relayout();
    bool wheelScrollsPage(const QWheelEvent* wheel);
    void revealCurrentCell(const QRect& viewportRect);

    ErpTableModel* model_;
    ErpTableDelegate* delegate_;
    ErpTableView* view_;
    QLabel* empty_;
    QList<int> naturalWidths_;
    QList<int> headingWidths_;
    QList<bool> fixedColumns_;
    QPointer<QScrollArea> pageArea_;
    // The search for the rows with the longest values of the rows shown.
    QFutureWatcher<QList<int>>* longestSearch_;
};

} // namespace erp

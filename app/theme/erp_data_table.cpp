/*
 * Sizes a record table to its content and spreads spare width over its columns. setRows() passes
 * the records to the model, shows either the view or the empty text and has the columns measured;
 * resizeEvent() turns those measurements and the current width into column widths and a fixed
 * height. measureColumns() fills naturalWidths_ and fixedColumns_, which the width and height
 * methods read, so it has to run before them whenever the rows change.
 */
#include "theme/erp_data_table.h"

#include "theme/erp_table_delegate.h"
#include "theme/erp_table_model.h"
#include "theme/erp_table_view.h"
#include "theme/erp_theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace erp {

namespace {
// Rows measured for the column widths; later rows elide what does not fit.
constexpr int kMeasuredRows = 60;
// Space above and below the empty text. contentHeight() adds it twice and resizeEvent() takes it
// off twice, so both must use the same value.
constexpr int kEmptyPadding = 56;
} // namespace

// The members are built in their declared order: the model first, because the delegate and the
// view take it as an argument.
ErpDataTable::ErpDataTable(QList<ErpColumn> columns, const QString& emptyText, QWidget* parent)
    : QWidget(parent)
    , model_(new ErpTableModel(std::move(columns), this))
    , delegate_(new ErpTableDelegate(model_, this))
    , view_(new ErpTableView(model_, delegate_, this))
    , empty_(ErpTheme::label(emptyText, ErpTheme::text(14, ErpTheme::mutedText()))) {
    setObjectName(QStringLiteral("erpDataTable"));
    empty_->setObjectName(QStringLiteral("tableEmptyText"));
    empty_->setParent(this);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    view_->setAccessibleName(QStringLiteral("Records"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(view_, &ErpTableView::currentCellChanged, this, &ErpDataTable::revealCurrentCell);
    // Starts in the empty state, so that just one of view and empty text is visible and the widths
    // are measured from the headings before a layout asks for a size.
    setRows({});
}

void ErpDataTable::setRows(JsonList rows) {
    model_->setRows(std::move(rows));
    const bool hasRows = model_->rowCount() > 0;
    view_->setVisible(hasRows);
    empty_->setVisible(!hasRows);
    measureColumns();
    applyColumnWidths(width());
    updateGeometry();
    // New rows can change the height while the width stays the same, and then Qt sends no resize
    // event. The handler ignores its argument, so null is fine here.
    resizeEvent(nullptr);
}

const JsonList& ErpDataTable::rows() const {
    return model_->rows();
}

int ErpDataTable::rowCount() const {
    return model_->rowCount();
}

ErpCell ErpDataTable::cellAt(int row, int column) const {
    return model_->cell(row, column);
}

QTableView* ErpDataTable::view() const {
    return view_;
}

QRect ErpDataTable::actionRect(int row, int column, int action) const {
    const QModelIndex index = model_->index(row, column);
    const QList<QRect> rects =
        delegate_->actionRects(view_->visualRect(index), model_->cell(index));
    // value() gives a null rectangle for an action number out of range, where operator[] would be
    // invalid.
    return rects.value(action);
}

void ErpDataTable::measureColumns() {
    const int columns = model_->columnCount();
    naturalWidths_.fill(0, columns);
    fixedColumns_.fill(false, columns);
    const QFontMetrics heading(ErpTableHeader::headingFont());
    const int measured = qMin(model_->rowCount(), kMeasuredRows);
    for (int column = 0; column < columns; ++column) {
        const QString title = ErpTableHeader::headingText(model_->columns()[column].heading);
        int width = heading.horizontalAdvance(title) + 2 * ErpTableDelegate::kCellPadding;
        for (int row = 0; row < measured; ++row) {
            const ErpCell cell = model_->cell(row, column);
            width = qMax(width, delegate_->naturalWidth(cell));
            // One action cell among the measured rows marks the whole column as fixed: it keeps
            // its natural width and gets no share of spare space.
            if (cell.kind == ErpCell::Kind::Actions)
                fixedColumns_[column] = true;
        }
        naturalWidths_[column] = width;
    }
}

// Example: natural widths 100 and 200 plus a fixed 80 in a width of 500 leave 120 spare, shared 40
// and 80, which gives 140, 280 and 80. When the columns need more than the width, spare is 0 and
// each keeps its natural width.
void ErpDataTable::applyColumnWidths(int width) {
    int natural = 0;
    int stretchable = 0;
    for (int column = 0; column < naturalWidths_.size(); ++column) {
        natural += naturalWidths_[column];
        if (!fixedColumns_[column])
            stretchable += naturalWidths_[column];
    }
    // Narrow columns share the spare width in proportion to what they need.
    const int spare = qMax(0, width - natural);
    int given = 0;
    for (int column = 0; column < naturalWidths_.size(); ++column) {
        int columnWidth = naturalWidths_[column];
        if (spare > 0 && stretchable > 0 && !fixedColumns_[column]) {
            // Multiplies in 64 bits, since the product of two pixel widths could overflow an int.
            // The division rounds down, so the shares never add up to more than the spare width.
            const int share =
                static_cast<int>(qint64(spare) * naturalWidths_[column] / stretchable);
            columnWidth += share;
            given += share;
        }
        view_->setColumnWidth(column, columnWidth);
    }
    // Rounding leftovers go to the last stretchable column so the rows reach the right edge.
    if (spare > given && stretchable > 0) {
        // With three columns of 100 in a width of 400 each gets 33, and the last one takes the
        // remaining pixel.
        for (int column = static_cast<int>(naturalWidths_.size()) - 1; column >= 0; --column) {
            if (!fixedColumns_[column]) {
                view_->setColumnWidth(column, view_->columnWidth(column) + spare - given);
                break;
            }
        }
    }
}

bool ErpDataTable::scrollsSideways(int width) const {
    int natural = 0;
    for (int columnWidth : naturalWidths_)
        natural += columnWidth;
    return natural > width;
}

// The scroll bar's height is added only when the columns overflow this width; otherwise the bar
// would cover part of the last row.
int ErpDataTable::contentHeight(int width) const {
    if (model_->rowCount() == 0)
        return empty_->heightForWidth(qMax(1, width)) + 2 * kEmptyPadding;
    int height = ErpTableHeader::kHeight + model_->rowCount() * ErpTableDelegate::kRowHeight;
    if (scrollsSideways(width))
        height += view_->horizontalScrollBar()->sizeHint().height();
    return height;
}

int ErpDataTable::heightForWidth(int width) const {
    return contentHeight(width);
}

QSize ErpDataTable::sizeHint() const {
    int natural = 0;
    for (int columnWidth : naturalWidths_)
        natural += columnWidth;
    return {natural, contentHeight(natural)};
}

QSize ErpDataTable::minimumSizeHint() const {
    // Lets a layout make the table narrower than its columns, which then scroll sideways.
    return {0, 0};
}

void ErpDataTable::resizeEvent(QResizeEvent*) {
    applyColumnWidths(width());
    const int height = contentHeight(width());
    if (model_->rowCount() == 0)
        empty_->setGeometry(0, kEmptyPadding, width(), height - 2 * kEmptyPadding);
    else
        view_->setGeometry(0, 0, width(), height);
    // setFixedHeight() causes another resize event. The check ends that cycle, because the second
    // pass finds the same width and therefore the same height.
    if (this->height() != height) {
        setFixedHeight(height);
    }
}

// Stops at the nearest scroll area whose content holds the table. The isAncestorOf() test also
// makes mapTo() valid, as it needs an ancestor as its target. The vertical margin of one row
// height keeps the cell off the edge of the visible part.
void ErpDataTable::revealCurrentCell(const QRect& viewportRect) {
    // The page scrolls, not the view: bring the cell into the page's sight.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this))
            continue;
        const QPoint centre = view_->viewport()->mapTo(area->widget(), viewportRect.center());
        area->ensureVisible(centre.x(), centre.y(), 0, ErpTableDelegate::kRowHeight);
        break;
    }
}

} // namespace erp

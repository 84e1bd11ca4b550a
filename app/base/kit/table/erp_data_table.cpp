#include "kit/table/erp_data_table.h"

#include "kit/table/erp_longest_rows.h"
#include "kit/table/erp_table_delegate.h"
#include "kit/table/erp_table_model.h"
#include "kit/table/erp_table_view.h"
#include "look/erp_theme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace erp {

namespace {

constexpr int kEmptyPadding = 56;
// A list this short is measured whole.
constexpr int kMeasureAll = 200;
// Of a longer list: rows at each end, rows spread evenly between, and per member of the rows the
// ones with the longest values (ErpLongestRows).
constexpr int kEndRows = 10;
constexpr int kSpreadRows = 40;
// Rows shown at least when the page's view is very short.
constexpr int kLeastRows = 3;

} // namespace

ErpDataTable::ErpDataTable(QList<ErpColumn> columns, const QString& emptyText, QWidget* parent)
    : QWidget(parent)
    , model_(new ErpTableModel(std::move(columns), this))
    , delegate_(new ErpTableDelegate(model_, this))
    , view_(new ErpTableView(model_, delegate_, this))
    , empty_(ErpTheme::label(emptyText, ErpTheme::text(14, ErpTheme::mutedText())))
    , longestSearch_(new QFutureWatcher<QList<int>>(this)) {
    setObjectName(QStringLiteral("erpDataTable"));
    empty_->setObjectName(QStringLiteral("tableEmptyText"));
    empty_->setParent(this);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    view_->setAccessibleName(QStringLiteral("Records"));
    view_->viewport()->installEventFilter(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(view_, &ErpTableView::currentCellChanged, this, &ErpDataTable::revealCurrentCell);
    connect(longestSearch_, &QFutureWatcherBase::finished, this, &ErpDataTable::measureLongestRows);
    setRows({});
}

ErpDataTable::~ErpDataTable() {
    // A search for rows no longer shown stops at its next range.
    longestSearch_->cancel();
}

void ErpDataTable::setRows(JsonList rows) {
    model_->setRows(std::move(rows));
    const bool hasRows = model_->rowCount() > 0;
    view_->setVisible(hasRows);
    empty_->setVisible(!hasRows);
    measureColumns();
    relayout();
    updateGeometry();
    // The rows with the longest values of a long list are looked for elsewhere, while the
    // window stays responsive; their widths then widen the columns they need. A search for the
    // rows shown before is dropped.
    longestSearch_->cancel();
    if (model_->rowCount() > kMeasureAll)
        longestSearch_->setFuture(ErpLongestRows::findElsewhere(model_->sharedRows()));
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
    return rects.value(action);
}

bool ErpDataTable::columnShowsWidest(int column) const {
    return view_->columnWidth(column) >= naturalWidths_.value(column);
}

int ErpDataTable::columnCap(int tableWidth) {
    return qMin(kMaxColumnWidth, tableWidth / 3);
}

QList<int> ErpDataTable::sampleRows() const {
    const int rows = model_->rowCount();
    QList<int> sample;
    if (rows <= kMeasureAll) {
        for (int row = 0; row < rows; ++row)
            sample.append(row);
        return sample;
    }
    for (int row = 0; row < kEndRows; ++row)
        sample.append({row, rows - 1 - row});
    for (int step = 1; step <= kSpreadRows; ++step)
        sample.append(static_cast<int>(qint64(rows - 1) * step / (kSpreadRows + 1)));
    return sample;
}

void ErpDataTable::measureColumns() {
    const int columns = model_->columnCount();
    naturalWidths_.fill(0, columns);
    headingWidths_.fill(0, columns);
    fixedColumns_.fill(false, columns);
    const QFontMetricsF heading(ErpTableHeader::headingFont());
    for (int column = 0; column < columns; ++column) {
        const QString title = ErpTableHeader::headingText(model_->columns()[column].heading);
        headingWidths_[column] = static_cast<int>(std::ceil(heading.horizontalAdvance(title))) +
                                 2 * ErpTableDelegate::kCellPadding;
        naturalWidths_[column] = headingWidths_[column];
    }
    measureRows(sampleRows());
}

bool ErpDataTable::measureRows(const QList<int>& rows) {
    const int columns = model_->columnCount();
    bool widened = false;
    // A value repeated down a column (a status, a class) is measured once.
    QList<QSet<QString>> seen(columns);
    for (int row : rows) {
        for (int column = 0; column < columns; ++column) {
            const ErpCell cell = model_->cell(row, column);
            if (cell.kind == ErpCell::Kind::Actions) {
                fixedColumns_[column] = true;
            } else {
                const QString text = cell.displayText();
                if (seen[column].contains(text))
                    continue;
                seen[column].insert(text);
            }
            const int width = delegate_->naturalWidth(cell);
            if (width > naturalWidths_[column]) {
                naturalWidths_[column] = width;
                widened = true;
            }
        }
    }
    return widened;
}

void ErpDataTable::measureLongestRows() {
    // Only the search for the rows shown gives rows to measure.
    const QFuture<QList<int>> found = longestSearch_->future();
    if (found.isCanceled() || !found.isFinished() || found.resultCount() == 0)
        return;
    if (measureRows(found.result()))
        relayout();
}

QList<int> ErpDataTable::columnWidths(int width) const {
    // Action columns keep their width, so that every action stays whole; the others are cut
    // at the cap, never below their heading.
    const int cap = columnCap(width);
    QList<int> widths(naturalWidths_.size());
    int total = 0;
    int stretchable = 0;
    for (int column = 0; column < widths.size(); ++column) {
        widths[column] = fixedColumns_[column]
                             ? naturalWidths_[column]
                             : qMax(headingWidths_[column], qMin(naturalWidths_[column], cap));
        total += widths[column];
        if (!fixedColumns_[column])
            stretchable += widths[column];
    }
    // Columns share the spare width in proportion to what they are given; rounding leftovers go
    // to the last of them, so that the rows reach the right edge.
    const int spare = width - total;
    if (spare <= 0 || stretchable == 0)
        return widths;
    int given = 0;
    int last = -1;
    for (int column = 0; column < widths.size(); ++column) {
        if (fixedColumns_[column])
            continue;
        const int share = static_cast<int>(qint64(spare) * widths[column] / stretchable);
        widths[column] += share;
        given += share;
        last = column;
    }
    widths[last] += spare - given;
    return widths;
}

ErpDataTable::Fit ErpDataTable::fit(int width) const {
    Fit fit;
    if (model_->rowCount() == 0) {
        fit.height = empty_->heightForWidth(qMax(1, width)) + 2 * kEmptyPadding;
        return fit;
    }
    // Rows that scroll take the room of the vertical scroll bar, which may make the columns
    // scroll sideways, whose bar takes height: two rounds settle both.
    const int rowsHeight =
        ErpTableHeader::kHeight + model_->rowCount() * ErpTableDelegate::kRowHeight;
    const int sidewaysBar = view_->horizontalScrollBar()->sizeHint().height();
    const int rowsBar = view_->verticalScrollBar()->sizeHint().width();
    const int cap = heightCap();
    bool rowsScroll = false;
    for (int round = 0; round < 2; ++round) {
        const int room = width - (rowsScroll ? rowsBar : 0);
        fit.widths = columnWidths(room);
        int total = 0;
        for (int columnWidth : fit.widths)
            total += columnWidth;
        const int content = rowsHeight + (total > room ? sidewaysBar : 0);
        rowsScroll = content > cap;
        fit.height = qMin(content, cap);
    }
    return fit;
}

int ErpDataTable::heightCap() const {
    if (!pageArea_)
        return std::numeric_limits<int>::max();
    const int least = ErpTableHeader::kHeight + kLeastRows * ErpTableDelegate::kRowHeight;
    return qMax(least, pageArea_->viewport()->height() - kViewportGap);
}

QScrollArea* ErpDataTable::pageArea() {
    QScrollArea* found = nullptr;
    for (QWidget* ancestor = parentWidget(); ancestor && !found;
         ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (area && area->widget() && area->widget()->isAncestorOf(this))
            found = area;
    }
    if (found != pageArea_) {
        if (pageArea_)
            pageArea_->viewport()->removeEventFilter(this);
        pageArea_ = found;
        // The table's height follows the height of the page's view.
        if (pageArea_)
            pageArea_->viewport()->installEventFilter(this);
    }
    return pageArea_;
}

int ErpDataTable::heightForWidth(int width) const {
    return fit(width).height;
}

QSize ErpDataTable::sizeHint() const {
    int natural = 0;
    for (int columnWidth : naturalWidths_)
        natural += columnWidth;
    return {natural, fit(natural).height};
}

QSize ErpDataTable::minimumSizeHint() const {
    return {0, 0};
}

void ErpDataTable::relayout() {
    pageArea();
    const Fit shape = fit(width());
    for (int column = 0; column < shape.widths.size(); ++column)
        view_->setColumnWidth(column, shape.widths[column]);
    if (model_->rowCount() == 0)
        empty_->setGeometry(0, kEmptyPadding, width(), shape.height - 2 * kEmptyPadding);
    else
        view_->setGeometry(0, 0, width(), shape.height);
    if (height() != shape.height)
        setFixedHeight(shape.height);
}

void ErpDataTable::resizeEvent(QResizeEvent*) {
    relayout();
}

void ErpDataTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relayout();
}

bool ErpDataTable::eventFilter(QObject* watched, QEvent* event) {
    if (pageArea_ && watched == pageArea_->viewport() && event->type() == QEvent::Resize)
        relayout();
    else if (watched == view_->viewport() && event->type() == QEvent::Wheel)
        return wheelScrollsPage(static_cast<QWheelEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool ErpDataTable::wheelScrollsPage(const QWheelEvent* wheel) {
    const QPoint delta = wheel->angleDelta();
    if (!pageArea() || qAbs(delta.x()) >= qAbs(delta.y()) ||
        wheel->modifiers().testFlag(Qt::ShiftModifier))
        return false;
    // The page moves first until the whole table is in view; only then do the rows scroll.
    const QRect shown(mapTo(pageArea_->viewport(), QPoint(0, 0)), size());
    const int hidden =
        delta.y() < 0 ? shown.bottom() + 1 - pageArea_->viewport()->height() : -shown.top();
    QScrollBar* page = pageArea_->verticalScrollBar();
    const bool pageMoves = delta.y() < 0 ? page->value() < page->maximum() : page->value() > 0;
    if (hidden <= 0 || !pageMoves)
        return false;
    const int step = qMax(1, QApplication::wheelScrollLines() * page->singleStep() *
                                 qAbs(delta.y()) / QWheelEvent::DefaultDeltasPerStep);
    page->setValue(page->value() + (delta.y() < 0 ? 1 : -1) * qMin(hidden, step));
    return true;
}

void ErpDataTable::revealCurrentCell(const QRect& viewportRect) {
    // The view has scrolled the cell into its own sight. The page shows the cell with the
    // heading row above it and the sideways bar below, when they fit, and moves no further than
    // that takes, so that whatever stands above the table stays in view when it can.
    if (!pageArea())
        return;
    QWidget* content = pageArea_->widget();
    const QRect cell(view_->viewport()->mapTo(content, viewportRect.topLeft()),
                     viewportRect.size());
    QRect wanted =
        cell.united(QRect(mapTo(content, QPoint(0, 0)), QSize(1, ErpTableHeader::kHeight)));
    if (QScrollBar* sideways = view_->horizontalScrollBar(); sideways->isVisible())
        wanted = wanted.united(QRect(sideways->mapTo(content, QPoint(0, 0)), sideways->size()));
    if (wanted.height() > pageArea_->viewport()->height())
        wanted = cell;
    const int middle = (wanted.top() + wanted.bottom() + 1) / 2;
    pageArea_->ensureVisible(cell.center().x(), middle, cell.width() / 2,
                             wanted.height() - middle + wanted.top());
}

} // namespace erp

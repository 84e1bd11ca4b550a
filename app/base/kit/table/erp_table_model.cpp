/*
 * Keeps the rows as one shared constant list and computes a cell from its row and column each time
 * it is asked for. setRows() puts a new list in place inside a model reset and never alters the
 * old one, so lists handed out by sharedRows() stay valid and unchanged.
 */
#include "kit/table/erp_table_model.h"

namespace erp {

ErpTableModel::ErpTableModel(QList<ErpColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns)) {}

void ErpTableModel::setRows(JsonList rows) {
    beginResetModel();
    rows_ = std::make_shared<const JsonList>(std::move(rows));
    endResetModel();
}

// Any index out of range, such as the -1 of an invalid QModelIndex, gives a default cell.
ErpCell ErpTableModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return columns_[column].cell((*rows_)[static_cast<std::size_t>(row)]);
}

// The table is flat: a valid parent is a cell, and cells have no children.
int ErpTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->size());
}

int ErpTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ErpTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return cell(index).displayText();
}

QVariant ErpTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return columns_[section].heading;
    return {};
}

} // namespace erp

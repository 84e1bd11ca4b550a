#pragma once

// The model behind ErpDataTable: the rows as the service sent them and the columns that turn a
// row into cells on demand. The display role gives each cell's text, for screen readers and tests.

#include "kit/table/erp_table_cells.h"

#include <QAbstractTableModel>

#include <memory>

namespace erp {

class ErpTableModel : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpTableModel)

public:
    explicit ErpTableModel(QList<ErpColumn> columns, QObject* parent = nullptr);

    void setRows(JsonList rows);
    const JsonList& rows() const { return *rows_; }
    // The same rows, for work elsewhere that may outlive the model's hold on them.
    std::shared_ptr<const JsonList> sharedRows() const { return rows_; }
    const QList<ErpColumn>& columns() const { return columns_; }
    ErpCell cell(int row, int column) const;
    ErpCell cell(const QModelIndex& index) const { return cell(index.row(), index.column()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ErpColumn> columns_;
    std::shared_ptr<const JsonList> rows_ = std::make_shared<const JsonList>();
};

} // namespace erp

#pragma once

// FinanceCrudPage: the school's cash-flow ledger: the three figures the service computes (kept on
// screen while a reload runs), the income and expense vouchers in two tables, the dialog that
// records a voucher of either kind and the delete of one.

#include "kit/page/module_page.h"

class QBoxLayout;
class QLabel;

namespace erp {

// The three figures side by side, one under the other where they would not fit.
class FinanceFigures : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceFigures)

public:
    explicit FinanceFigures(QWidget* parent = nullptr);

    // Reads "total_inflow", "total_outflow" and "net_profit" of a metrics object; anything
    // missing or not numeric counts as 0.
    void show(const JsonValue& metrics);
    QLabel* value(int index) const { return values_[index]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool fitsSideBySide(int width) const;

    QBoxLayout* layout_;
    QLabel* values_[3] = {};
};

class FinanceCrudPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinanceCrudPage)

public:
    explicit FinanceCrudPage(ErpApiService& service, QWidget* parent = nullptr);

    FinanceFigures* figures() const { return figures_; }
    ErpPageSection* incomes() const { return incomes_; }
    ErpPageSection* expenses() const { return expenses_; }

protected:
    QCoro::Task<JsonValue> fetchData() override;
    void dataShown(const JsonValue& data) override;

private:
    QList<ErpColumn> voucherColumns(bool income);
    void _openVoucherDialog(bool income);
    void _deleteVoucher(bool income, const JsonValue& voucher, std::int64_t id);

    FinanceFigures* figures_;
    ErpPageSection* incomes_ = nullptr;
    ErpPageSection* expenses_ = nullptr;
};

} // namespace erp

#pragma once

// FeesCounterPage: the fee desk. In fee types mode it keeps the fee heads (add, edit, delete)
// above the recent receipts; in counter mode it shows the receipts only. Both take payments
// from a queue of parents: "Collect Fee" fetches the students, the cashier finds the child by
// name, admission number or class, and "Record Receipt" sends one payment, never two for one
// press. Any receipt prints or saves as a PDF on half an A4 sheet.

#include "kit/page/module_page.h"

class QPushButton;

namespace erp {

class FeesCounterPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeesCounterPage)

public:
    // `counterMode`: the "wallets" counter, without fee head management.
    FeesCounterPage(ErpApiService& service, bool counterMode, QWidget* parent = nullptr);

    bool counterMode() const { return counterMode_; }
    QPushButton* collectButton() const { return collect_; }
    // None in counter mode.
    ErpPageSection* feeHeads() const { return feeHeads_; }
    ErpPageSection* receipts() const { return receipts_; }

protected:
    QCoro::Task<JsonValue> fetchData() override;
    void dataShown(const JsonValue& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<ErpColumn> feeHeadColumns();
    QList<ErpColumn> receiptColumns();
    void _openFeeHeadForm(const JsonValue& feeHead);
    void _deleteFeeHead(const JsonValue& feeHead, std::int64_t id);
    void _openCollectDialog();
    void _printReceipt(const JsonValue& receipt);
    void _saveReceipt(const JsonValue& receipt);

    bool counterMode_;
    QPushButton* collect_;
    ErpPageSection* feeHeads_ = nullptr;
    ErpPageSection* receipts_ = nullptr;
};

} // namespace erp

#pragma once

// SalariesCrudPage: the salary payments made to staff, the dialog that records one for a member
// of the staff list loaded with the page, and the delete of a payment. Each load reads the
// payments and then the staff; a failure of either keeps both lists as they were.

#include "kit/page/module_page.h"

namespace erp {

class SalariesCrudPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalariesCrudPage)

public:
    explicit SalariesCrudPage(ErpApiService& service, QWidget* parent = nullptr);

    // The staff of the last complete load: the choices of the payment dialog.
    const JsonList& staff() const { return staff_; }

protected:
    QCoro::Task<JsonValue> fetchData() override;

private:
    QList<ErpColumn> columns();
    void _openPayDialog();
    void _deletePayment(std::int64_t id);

    JsonList staff_;
};

} // namespace erp

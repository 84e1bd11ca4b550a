/*
 * Runs a form dialog's submission from the button press to its outcome. The primary action starts
 * submit(), which checks the precondition, awaits the callback given to setSubmit(), then closes
 * with its text or reports the failure. submitting_ spans the wait and blocks a second start.
 */
#include "theme/erp_form_dialog.h"

#include "models/api_errors.h"
#include "theme/erp_buttons.h"
#include "theme/erp_form.h"
#include "theme/erp_toast.h"

#include <QPushButton>

namespace erp {

ErpFormDialog::ErpFormDialog(QWidget* context, const QString& title, const QString& primaryLabel,
                             int contentWidth, bool enterSubmits)
    : ErpResultDialog(context, title,
                      Options{.dismissOnBarrierClick = true,
                              .contentWidth = contentWidth,
                              .enterTriggersPrimary = enterSubmits,
                              .titleSize = 18},
                      std::nullopt)
    , form_(new ErpForm) {
    setContent(form_);
    addCancelButton();
    setPrimaryButton(ErpButtons::primary(primaryLabel));
    connect(this, &ErpOverlayDialog::primaryTriggered, this, [this] { submit(); });
}

void ErpFormDialog::setPrecondition(std::function<bool()> precondition) {
    precondition_ = std::move(precondition);
}

void ErpFormDialog::setSubmit(Submit submit) {
    submit_ = std::move(submit);
}

QCoro::Task<> ErpFormDialog::submit() {
    if (submitting_ || !submit_)
        co_return;
    // A failed precondition returns before the flag is set, so the next press is checked afresh.
    if (precondition_ && !precondition_())
        co_return;
    submitting_ = true;
    // The coroutine keeps its own copy: the dialog may be gone when the answer arrives.
    const Submit send = submit_;
    // Becomes null if the dialog is destroyed during the wait, so members are reached only through
    // it afterwards.
    QPointer<ErpFormDialog> self(this);
    std::optional<QString> result;
    QString failure;
    try {
        result = co_await send();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self || !self->isOpen())
        co_return;
    if (result) {
        self->closeWith(*result);
        co_return;
    }
    // Cleared only after a failure; a successful dialog stays blocked while it closes.
    self->submitting_ = false;
    ErpToast::showMessage(self, QStringLiteral("Error: ") + failure);
}

} // namespace erp

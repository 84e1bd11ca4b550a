/*
 * Runs a form from opening to answer. onOpened() keeps the body as it stands then, and
 * hasUnsavedChanges() compares against it, so an edit typed and taken back counts as no change.
 * submit() checks, sends and awaits; success closes the dialog with the result text, failure shows
 * the error and allows another try.
 */
#include "kit/dialog/erp_form_dialog.h"

#include "kit/async/detached_task.h"
#include "kit/async/erp_attempt.h"
#include "kit/form/erp_form.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_toast.h"

#include <QPushButton>

namespace erp {

ErpFormDialog::ErpFormDialog(QWidget* context, const QString& title, const QString& primaryLabel,
                             int contentWidth, bool enterSubmits, MakeButton makePrimary)
    : ErpResultDialog(context, title,
                      Options{.dismissOnBarrierClick = true,
                              .contentWidth = contentWidth,
                              .enterTriggersPrimary = enterSubmits,
                              .titleSize = 18},
                      std::nullopt)
    , form_(new ErpForm) {
    setContent(form_);
    addCancelButton();
    // The button is made without a parent; the dialog's action row adopts it.
    setPrimaryButton((makePrimary ? makePrimary : &ErpButtons::primary)(primaryLabel, {}, nullptr));
    connect(this, &ErpOverlayDialog::primaryTriggered, this, [this] { startDetached(submit()); });
}

void ErpFormDialog::setPrecondition(std::function<bool()> precondition) {
    precondition_ = std::move(precondition);
}

void ErpFormDialog::setSend(Send send, ErpResultText resultText) {
    send_ = std::move(send);
    resultText_ = std::move(resultText);
}

void ErpFormDialog::onOpened() {
    openedBody_ = form_->body();
}

bool ErpFormDialog::hasUnsavedChanges() {
    return form_->body() != openedBody_;
}

QCoro::Task<> ErpFormDialog::submit() {
    if (submitting_ || !send_)
        co_return;
    // Checked before submitting_ is set, so a refused press leaves the next one free to send.
    if (!form_->requiredFilled() || (precondition_ && !precondition_()))
        co_return;
    submitting_ = true;
    // Everything the answer needs is taken now: the dialog may be gone when it arrives.
    const ErpResultText resultText = resultText_;
    QPointer<ErpFormDialog> self(this);
    const ErpAttempt<JsonValue> answer = co_await attempt(send_(form_->body()));
    // A closed dialog lives on until its deferred deletion, so the pointer alone does not show
    // that it is still open.
    if (!self || !self->isOpen())
        co_return;
    if (answer) {
        self->closeWith(resultText.of(*answer.value));
        co_return;
    }
    // Only a failure clears the flag; after success the dialog is closing and must not send again.
    self->submitting_ = false;
    ErpToast::showMessage(self, QStringLiteral("Error: ") + answer.error);
}

} // namespace erp

/*
 * Asks a yes-or-no question in an overlay dialog and gives the answer to the awaiting coroutine.
 * The public functions differ in texts and width; each ends in askOnCancel(), which opens the
 * dialog, focuses Cancel and returns the outcome to await. The primary action closes with true; a
 * dismissal answers the false given to ErpResultDialog.
 */
#include "kit/dialog/confirm_delete_dialog.h"

#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"

#include <QLabel>
#include <QPushButton>

namespace erp {

namespace {

class ConfirmDeleteDialog : public ErpResultDialog<bool> {
public:
    ConfirmDeleteDialog(QWidget* context, const QString& title, const QString& message,
                        const QString& primaryLabel, int contentWidth)
        : ErpResultDialog(context, title,
                          Options{.dismissOnBarrierClick = true,
                                  .contentWidth = contentWidth,
                                  .enterTriggersPrimary = true,
                                  .titleSize = 17},
                          false) {
        setObjectName(QStringLiteral("confirmDeleteDialog"));
        auto* body = ErpTheme::label(message, ErpTheme::text(14, ErpTheme::bodyText()));
        body->setObjectName(QStringLiteral("confirmMessage"));
        body->setWordWrap(true);
        setContent(body);
        cancel_ = addCancelButton();
        setPrimaryButton(ErpButtons::danger(primaryLabel));
        // Connected to primaryTriggered instead of the button's click, so that a click and Enter
        // take the same path.
        connect(this, &ErpOverlayDialog::primaryTriggered, this, [this] { closeWith(true); });
    }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QPushButton* cancel_;
};

ErpOutcome<bool> askOnCancel(ConfirmDeleteDialog* dialog) {
    dialog->open();
    // Must follow open(), which sets a focus of its own: the message takes none, so it would pick
    // the red primary button.
    dialog->cancelButton()->setFocus(Qt::PopupFocusReason);
    // The outcome shares its state with its copies, so it can be awaited after the dialog is
    // deleted.
    return dialog->result();
}

} // namespace

QCoro::Task<bool> confirmDeleteDialog(QWidget* context, QString title, QString message) {
    co_return co_await confirmIrreversibleAction(context, std::move(title), std::move(message),
                                                 QStringLiteral("Delete"));
}

// The strings come by value because a coroutine may outlive the caller's own.
QCoro::Task<bool> confirmIrreversibleAction(QWidget* context, QString title, QString message,
                                            QString primaryLabel, int contentWidth) {
    co_return co_await askOnCancel(
        new ConfirmDeleteDialog(context, title, message, primaryLabel, contentWidth));
}

QCoro::Task<bool> confirmDiscardDialog(QWidget* context) {
    co_return co_await askOnCancel(new ConfirmDeleteDialog(
        context, QStringLiteral("Unsaved Changes"), QStringLiteral("Discard unsaved changes?"),
        QStringLiteral("Discard"), 380));
}

} // namespace erp

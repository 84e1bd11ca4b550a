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
    ConfirmDeleteDialog(QWidget* context, const QString& title, const QString& message)
        : ErpResultDialog(context, title,
                          Options{.dismissOnBarrierClick = true,
                                  .contentWidth = 380,
                                  .enterTriggersPrimary = true,
                                  .titleSize = 17},
                          false) {
        setObjectName(QStringLiteral("confirmDeleteDialog"));
        auto* body = ErpTheme::label(message, ErpTheme::text(14, ErpTheme::bodyText()));
        body->setObjectName(QStringLiteral("confirmMessage"));
        body->setWordWrap(true);
        setContent(body);
        cancel_ = addCancelButton();
        setPrimaryButton(ErpButtons::danger(QStringLiteral("Delete")));
        connect(this, &ErpOverlayDialog::primaryTriggered, this, [this] { closeWith(true); });
    }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QPushButton* cancel_;
};

} // namespace

QCoro::Task<bool> confirmDeleteDialog(QWidget* context, QString title, QString message) {
    auto* dialog = new ConfirmDeleteDialog(context, title, message);
    dialog->open();
    dialog->cancelButton()->setFocus(Qt::PopupFocusReason);
    co_return co_await dialog->result();
}

} // namespace erp

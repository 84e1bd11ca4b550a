/*
 * Asks a yes-or-no question in an overlay dialog and hands the answer to the awaiting coroutine.
 * The dialog class fixes the look and wires the primary button to a true answer, while the
 * function creates it, opens it, places the focus and then suspends until there is a result.
 * Opening has to come before the await, since nothing after it runs until the dialog is answered.
 */
#include "pages/attendance/attendance_confirm.h"

#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"

#include <QLabel>
#include <QPushButton>

namespace erp {

namespace {

class AttendanceConfirmDialog : public ErpResultDialog<bool> {
public:
    AttendanceConfirmDialog(QWidget* context, const QString& title, const QString& message,
                            const QString& primaryLabel)
        : ErpResultDialog(context, title,
                          Options{.dismissOnBarrierClick = true,
                                  .contentWidth = 400,
                                  .enterTriggersPrimary = true,
                                  .titleSize = 17},
                          false) {
        setObjectName(QStringLiteral("attendanceConfirmDialog"));
        auto* body = ErpTheme::label(message, ErpTheme::text(14, ErpTheme::bodyText()));
        body->setObjectName(QStringLiteral("confirmMessage"));
        body->setWordWrap(true);
        setContent(body);
        cancel_ = addCancelButton();
        setPrimaryButton(ErpButtons::danger(primaryLabel));
        // The one place here that answers true; the false passed to the base constructor stands
        // for the other ways out.
        connect(this, &ErpOverlayDialog::primaryTriggered, this, [this] { closeWith(true); });
    }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QPushButton* cancel_;
};

} // namespace

QCoro::Task<bool> confirmAttendanceAction(QWidget* context, QString title, QString message,
                                          QString primaryLabel) {
    auto* dialog = new AttendanceConfirmDialog(context, title, message, primaryLabel);
    dialog->open();
    dialog->cancelButton()->setFocus(Qt::PopupFocusReason);
    co_return co_await dialog->result();
}

} // namespace erp

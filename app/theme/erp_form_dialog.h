#pragma once

// ErpFormDialog: the create/edit dialog of the module pages. It holds an ErpForm; its primary
// action checks the page's precondition, sends, and closes with the result text, or shows
// "Error: " + the failure's text in the message bar and stays open with the input intact.
//
//   auto* dialog = new ErpFormDialog(this, QStringLiteral("Edit Student"),
//                                    QStringLiteral("Update Student"), 520);
//   auto* name = dialog->form()->text(QStringLiteral("First Name *"), value);
//   dialog->form()->addRow(name);
//   dialog->setPrecondition([name] { return !name->trimmedText().isEmpty(); });
//   dialog->setSubmit([=]() -> QCoro::Task<QString> {   // reads the fields before its await
//       JsonBody body = ...;
//       co_return resultMessage(co_await service.updateStudent(id, body), QStringLiteral("..."));
//   });
//   dialog->open();
//   std::optional<QString> result = co_await dialog->result();   // none: cancelled
//
// One submission at a time: from a press of the primary action (button or Enter, a held Enter
// too) until its answer, further presses do nothing; after a failure it works again.

#include "theme/erp_overlay_dialog.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace erp {

class ErpForm;

class ErpFormDialog : public ErpResultDialog<std::optional<QString>> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpFormDialog)

public:
    using Submit = std::function<QCoro::Task<QString>()>;

    ErpFormDialog(QWidget* context, const QString& title, const QString& primaryLabel,
                  int contentWidth, bool enterSubmits = true);

    ErpForm* form() const { return form_; }
    void setPrecondition(std::function<bool()> precondition);
    void setSubmit(Submit submit);
    bool submitting() const { return submitting_; }

private:
    QCoro::Task<> submit();

    ErpForm* form_;
    std::function<bool()> precondition_;
    Submit submit_;
    bool submitting_ = false;
};

} // namespace erp

#pragma once

// ErpFormDialog: the create/edit dialog of the module pages. It holds an ErpForm whose fields
// are bound to the body's keys; its primary action checks the form's required fields and the
// page's precondition, sends the request made from the body, and closes with the result text,
// or shows "Error: " + the failure's text in the message bar and stays open with the input
// intact. Cancel, Escape or a click beside it ask "Discard unsaved changes?" first once the
// body differs from the one it opened with.
//
//   auto* dialog = new ErpFormDialog(this, QStringLiteral("Edit Student"),
//                                    QStringLiteral("Update Student"), 520);
//   dialog->form()->setRecord(student);
//   auto* name = dialog->form()->text("first_name", QStringLiteral("First Name *"));
//   dialog->form()->addRow(name);
//   dialog->form()->requireFilled({name});
//   dialog->setSend([&api, id](JsonBody body) { return api.updateStudent(id, std::move(body)); },
//                   ErpResultText::messageOr(QStringLiteral("Saved student.")));
//   dialog->open();
//   std::optional<QString> result = co_await dialog->result();   // none: cancelled
//
// Send is a plain function that returns the request; it runs once per press and must not keep
// references to the dialog or the page. One submission at a time: from a press of the primary
// action (button or Enter) until its answer, further presses do nothing; after a failure it works
// again. A held Enter is one press (its repeats do nothing).

#include "kit/dialog/erp_overlay_dialog.h"
#include "kit/page/erp_result_text.h"
#include "models/json_body.h"
#include "models/json_value.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace erp {

class ErpForm;

class ErpFormDialog : public ErpResultDialog<std::optional<QString>> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpFormDialog)

public:
    using Send = std::function<QCoro::Task<JsonValue>(JsonBody body)>;
    // One of the ErpButtons factories; none: ErpButtons::primary.
    using MakeButton = QPushButton* (*)(const QString& text, const QString& iconName,
                                        QWidget* parent);

    ErpFormDialog(QWidget* context, const QString& title, const QString& primaryLabel,
                  int contentWidth, bool enterSubmits = true, MakeButton makePrimary = nullptr);

    ErpForm* form() const { return form_; }
    // A check beyond the form's required fields; when it fails nothing happens.
    void setPrecondition(std::function<bool()> precondition);
    void setSend(Send send, ErpResultText resultText);
    bool submitting() const { return submitting_; }

protected:
    void onOpened() override;
    bool hasUnsavedChanges() override;

private:
    QCoro::Task<> submit();

    ErpForm* form_;
    std::function<bool()> precondition_;
    Send send_;
    ErpResultText resultText_;
    JsonBody openedBody_;
    bool submitting_ = false;
};

} // namespace erp

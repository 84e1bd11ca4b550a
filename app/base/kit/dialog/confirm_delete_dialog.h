#pragma once

// The delete confirmation every page asks before a delete:
//
//   const bool confirmed = co_await confirmDeleteDialog(
//       this, QStringLiteral("Delete Student"), QStringLiteral("Move Asha to Recycle Bin?"));
//   if (!self || !confirmed) co_return;
//
// True only when "Delete" is pressed (or Enter while it has the focus); "Cancel", Escape and a
// click beside the dialog answer false. It opens with the focus on "Cancel": Enter presses the
// focused button, so a delete is always a deliberate choice of "Delete".

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace erp {

QCoro::Task<bool> confirmDeleteDialog(QWidget* context, QString title, QString message);

// The same confirmation for another action that cannot be taken back, with its own red
// primary label ("Send Alerts") and width.
QCoro::Task<bool> confirmIrreversibleAction(QWidget* context, QString title, QString message,
                                            QString primaryLabel, int contentWidth = 380);

// The question before unsaved changes are thrown away: true only when "Discard" is pressed.
QCoro::Task<bool> confirmDiscardDialog(QWidget* context);

} // namespace erp

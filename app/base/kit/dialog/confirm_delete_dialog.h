#pragma once

// The delete confirmation every page asks before a delete:
//
//   const bool confirmed = co_await confirmDeleteDialog(
//       this, QStringLiteral("Delete Student"), QStringLiteral("Move Asha to Recycle Bin?"));
//   if (!self || !confirmed) co_return;
//
// True only when "Delete" is pressed (or Enter while it has the focus); "Cancel", Escape and a
// click beside the dialog answer false. `focusCancel` opens it with the focus on "Cancel", for
// what cannot be undone (a permanent erase, emptying the recycle bin, deleting a backup).

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace erp {

QCoro::Task<bool> confirmDeleteDialog(QWidget* context, QString title, QString message,
                                      bool focusCancel = false);

} // namespace erp

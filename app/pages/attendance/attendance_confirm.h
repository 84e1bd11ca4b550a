#pragma once

// The confirmation of an attendance action, with its own red primary label ("Delete",
// "Send Alerts"):
//
//   const bool yes = co_await confirmAttendanceAction(
//       this, QStringLiteral("Dispatch Absence Alerts"), text, QStringLiteral("Send Alerts"));
//   if (!self || !yes) co_return;
//
// True only when the primary button is pressed (or Enter while it has the focus); "Cancel",
// Escape and a click beside it answer false. It opens with the focus on "Cancel", as a delete
// confirmation does: what it confirms cannot be taken back.

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace erp {

QCoro::Task<bool> confirmAttendanceAction(QWidget* context, QString title, QString message,
                                          QString primaryLabel);

} // namespace erp

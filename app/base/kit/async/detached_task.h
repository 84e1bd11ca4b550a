#pragma once

// The safety net for failures that no screen caught. A screen shows its own failures; a task
// started from a click or a timer is run through startDetached, and what still escapes an event
// handler reaches the application's notify():
//
//   connect(button, &QPushButton::clicked, this, [this] { startDetached(_save()); });
//
// Either way the failure is shown in the message bar of the active window: an ErpError's text
// after "Error: ", anything else as "Unexpected error: " and what it says.

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>

namespace erp {

// The message bar text of a failure that escaped.
QString escapedErrorText(std::exception_ptr error);

// Shows that text over the active window (or the first shown one); nothing when no window is
// shown.
void reportEscapedError(std::exception_ptr error);

// Lets `task` run on its own; a failure it does not catch itself is reported.
void startDetached(QCoro::Task<> task);

} // namespace erp

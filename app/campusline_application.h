#pragma once

// The safety net for failures that no screen caught. A screen shows its own failures; what
// still escapes an event handler or a slot reaches CampuslineApplication::notify, and a task
// started from one is run through startDetached:
//
//   connect(button, &QPushButton::clicked, this, [this] { startDetached(_save()); });
//
// Either way the failure is shown in the message bar of the active window: an ErpError's text
// after "Error: ", anything else as "Unexpected error: " and what it says.

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <thread>

namespace erp {

class CampuslineApplication : public QApplication {
    Q_OBJECT

public:
    CampuslineApplication(int& argc, char** argv);
    ~CampuslineApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::thread readFonts_;
};

// The message bar text of a failure that escaped.
QString escapedErrorText(std::exception_ptr error);

// Shows that text over the active window (or the first shown one); nothing when no window is
// shown.
void reportEscapedError(std::exception_ptr error);

// Lets `task` run on its own; a failure it does not catch itself is reported.
void startDetached(QCoro::Task<> task);

} // namespace erp

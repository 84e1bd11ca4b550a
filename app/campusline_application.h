#pragma once

#include "kit/async/detached_task.h"

#include <QApplication>

#include <thread>

namespace erp {

// The program's application object. What escapes an event handler or a slot ends in notify(),
// which shows it in the message bar as startDetached shows a task's failure.
class CampuslineApplication : public QApplication {
    Q_OBJECT

public:
    CampuslineApplication(int& argc, char** argv);
    ~CampuslineApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::thread readFonts_;
};

} // namespace erp

/*
 * Runs a task nobody awaits and turns an exception that leaves it into a message. startDetached()
 * wraps the task in reportingFailure(), whose catch passes the exception to reportEscapedError()
 * for wording and display.
 */
#include "kit/async/detached_task.h"

#include "kit/widgets/erp_toast.h"
#include "models/api_errors.h"

#include <QApplication>
#include <QWidget>

namespace erp {

namespace {

QWidget* messageBarWindow() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !(window->windowType() & (Qt::Popup | Qt::ToolTip)))
            return window;
    }
    return nullptr;
}

QCoro::Task<> reportingFailure(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportEscapedError(std::current_exception());
    }
}

} // namespace

QString escapedErrorText(std::exception_ptr error) {
    try {
        // Rethrown only to sort it by type, so `error` must not be null. The ErpError handler
        // stands before the general one, which would take what() instead of text().
        std::rethrow_exception(error);
    } catch (const ErpError& failure) {
        return QStringLiteral("Error: ") + failure.text();
    } catch (const std::exception& failure) {
        return QStringLiteral("Unexpected error: ") + QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unexpected error: an unknown failure");
    }
}

void reportEscapedError(std::exception_ptr error) {
    if (QWidget* window = messageBarWindow())
        ErpToast::showMessage(window, escapedErrorText(error));
}

void startDetached(QCoro::Task<> task) {
    // The returned Task is dropped: QCoro starts a coroutine at once and lets it outlive its
    // handle.
    reportingFailure(std::move(task));
}

} // namespace erp

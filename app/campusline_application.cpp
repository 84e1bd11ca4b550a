#include "campusline_application.h"

#include "models/api_errors.h"
#include "theme/erp_toast.h"

#include <QFontDatabase>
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

CampuslineApplication::CampuslineApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    // Reading the system's fonts is most of the first text's cost: it runs while the window is
    // made, and the first frame's text waits only for what is left of it. The font database is
    // safe to use from any thread; it is done before the platform it reads goes.
    , readFonts_([] { QFontDatabase::families(); }) {}

CampuslineApplication::~CampuslineApplication() {
    readFonts_.join();
}

bool CampuslineApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportEscapedError(std::current_exception());
        return false;
    }
}

QString escapedErrorText(std::exception_ptr error) {
    try {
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
    reportingFailure(std::move(task));
}

} // namespace erp

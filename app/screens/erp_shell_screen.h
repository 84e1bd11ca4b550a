/*
 * Declares the workspace widget, which reports a finished sign-out through a callback.
 */
#pragma once

#include <QWidget>

#include <functional>

namespace erp {

class ErpApiService;

// The signed-in workspace.
class ErpShellScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpShellScreen)

public:
    ErpShellScreen(ErpApiService& service, std::function<void()> onSignedOut,
                   QWidget* parent = nullptr);

private:
    void _handleLogout();

    // Held by reference: the service must outlive the screen.
    ErpApiService& service_;
    std::function<void()> onSignedOut_;
};

} // namespace erp

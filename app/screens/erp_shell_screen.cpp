/*
 * Shows the signed-in user's name and a sign-out button. A click starts a coroutine that awaits
 * the service's logout and then calls onSignedOut_.
 */
#include "screens/erp_shell_screen.h"

#include "services/api_service.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace erp {

ErpShellScreen::ErpShellScreen(ErpApiService& service, std::function<void()> onSignedOut,
                               QWidget* parent)
    : QWidget(parent)
    , service_(service)
    , onSignedOut_(std::move(onSignedOut)) {
    setObjectName(QStringLiteral("shellScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* welcome = new QLabel(service_.user() ? service_.user()->name : QString());
    welcome->setObjectName(QStringLiteral("shellUserName"));
    // Plain text keeps markup in a user name from being rendered.
    welcome->setTextFormat(Qt::PlainText);
    auto* signOut = new QPushButton(QStringLiteral("Sign Out"));
    signOut->setObjectName(QStringLiteral("signOutButton"));
    layout->addWidget(welcome);
    layout->addWidget(signOut);
    layout->addStretch();
    connect(signOut, &QPushButton::clicked, this, &ErpShellScreen::_handleLogout);
}

void ErpShellScreen::_handleLogout() {
    // The guarded pointer is a parameter, not a capture: parameters live in the coroutine frame,
    // while the temporary lambda is gone after the first suspension. The screen may be deleted
    // during the wait.
    [](QPointer<ErpShellScreen> self) -> QCoro::Task<> {
        co_await self->service_.logout();
        if (self)
            self->onSignedOut_();
    }(this);
}

} // namespace erp

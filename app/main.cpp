#include "main.h"

#include "screens/erp_shell_screen.h"
#include "screens/loading_screen.h"
#include "screens/login_screen.h"
#include "services/api_service.h"
#include "theme/erp_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

namespace erp {

CampuslineApp::CampuslineApp(QWidget* parent)
    : CampuslineApp(std::make_unique<ErpApiService>(), parent) {}

CampuslineApp::CampuslineApp(std::unique_ptr<ErpApiService> service, QWidget* parent)
    : QWidget(parent)
    , service_(std::move(service)) {
    setObjectName(QStringLiteral("campuslineApp"));
    // The application's own title; the caption of the main window is the host's.
    setWindowTitle(QStringLiteral("Aulora ERP — Desktop Workstation"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    render();
    _bootstrap();
}

CampuslineApp::~CampuslineApp() {
    // Screens hold a reference to the service: they go first. While the service itself goes,
    // its pending requests fail and their continuations see service_ already empty.
    delete home_;
    home_ = nullptr;
    service_.reset();
}

void CampuslineApp::_bootstrap() {
    [](QPointer<CampuslineApp> self) -> QCoro::Task<> {
        const bool resumed = co_await self->service_->restoreSession();
        if (!self || !self->service_)
            co_return;
        self->signedIn_ = resumed;
        self->bootstrapping_ = false;
        self->render();
    }(this);
}

void CampuslineApp::onSignedIn() {
    signedIn_ = true;
    render();
}

void CampuslineApp::onSignedOut() {
    signedIn_ = false;
    render();
}

void CampuslineApp::render() {
    QWidget* next = nullptr;
    if (bootstrapping_) {
        next = new LoadingScreen(service_->hostName(), this);
    } else if (signedIn_) {
        next = new ErpShellScreen(
            *service_, [this] { onSignedOut(); }, this);
    } else {
        next = new LoginScreen(
            *service_, [this] { onSignedIn(); }, this);
    }
    if (home_) {
        layout()->removeWidget(home_);
        // The old screen may be the caller on the stack: delete it once control returns.
        home_->hide();
        home_->deleteLater();
    }
    home_ = next;
    layout()->addWidget(home_);
    home_->show();
    home_->setFocus();
}

void initializeApplication() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        ErpTheme::build(*app);
}

CampuslineApp* appMain(const QStringList& arguments, QWidget* parent) {
    Q_UNUSED(arguments);
    initializeApplication();
    return new CampuslineApp(parent);
}

} // namespace erp

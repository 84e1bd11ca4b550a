#include "main.h"

#include "desktop/system_color_scheme.h"
#include "kit/async/detached_task.h"
#include "kit/table/erp_warm_up.h"
#include "loading_screen.h"
#include "look/erp_theme.h"
#include "services/api_service.h"
#include "shell/erp_shell_screen.h"
#include "sign_in/login_screen.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLocale>
#include <QPointer>
#include <QTimer>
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
    // The loading screen is the first frame: the session check, and everything the screens
    // after it need, come once it has been drawn (at once when the root is not shown).
    home_->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            _bootstrap();
    });
}

bool CampuslineApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == home_ && event->type() == QEvent::Paint && bootstrapping_ && !checkStarted_)
        QTimer::singleShot(0, this, [this] {
            if (!checkStarted_)
                _bootstrap();
        });
    return QWidget::eventFilter(watched, event);
}

CampuslineApp::~CampuslineApp() {
    // Screens hold a reference to the service: they go first. While the service itself goes,
    // its pending requests fail and their continuations see service_ already empty.
    delete home_;
    home_ = nullptr;
    service_.reset();
}

void CampuslineApp::_bootstrap() {
    checkStarted_ = true;
    emit firstFrameDrawn();
    registerIconFont();
    // After the check has gone out: the first list a user opens finds the parser, its
    // buffers and the table's glyphs ready.
    QTimer::singleShot(0, this, [this] { warmUpForFirstLoad(this); });
    startDetached([](QPointer<CampuslineApp> self) -> QCoro::Task<> {
        const bool resumed = co_await self->service_->restoreSession();
        if (!self || !self->service_)
            co_return;
        self->signedIn_ = resumed;
        self->resumed_ = resumed;
        self->bootstrapping_ = false;
        self->render();
    }(this));
}

void CampuslineApp::onSignedIn() {
    signedIn_ = true;
    resumed_ = false;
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
            *service_, [this] { onSignedOut(); },
            resumed_ ? ShellStart::Resumed : ShellStart::SignedIn, this);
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

namespace {

// Locale and theme: what the first frame needs.
void initializeForFirstFrame() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        ErpTheme::build(*app);
}

QPointer<SystemColorScheme> gColorScheme;

// The theme's variant follows the system's preference from now on; light without one.
void followSystemColorScheme() {
    if (gColorScheme)
        return;
    auto* scheme = new SystemColorScheme(QCoreApplication::instance());
    QObject::connect(scheme, &SystemColorScheme::changed, scheme,
                     [](SystemColorScheme::Preference preference) {
                         ErpTheme::setVariant(preference == SystemColorScheme::Preference::Dark
                                                  ? ErpThemeVariant::Dark
                                                  : ErpThemeVariant::Light);
                     });
    gColorScheme = scheme;
    scheme->refresh();
}

} // namespace

void systemThemeMayHaveChanged() {
    if (gColorScheme)
        gColorScheme->refresh();
}

void registerIconFont() {
    static const bool registered =
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf")) >= 0;
    Q_UNUSED(registered);
}

void initializeApplication() {
    initializeForFirstFrame();
    registerIconFont();
}

CampuslineApp* appMain(const QStringList& arguments, QWidget* parent) {
    Q_UNUSED(arguments);
    initializeForFirstFrame();
    auto* app = new CampuslineApp(parent);
    // The loading screen looks the same in both variants: the session bus is reached once it
    // is drawn, and the system is asked before the session check goes out.
    QObject::connect(app, &CampuslineApp::firstFrameDrawn, app, &followSystemColorScheme,
                     Qt::SingleShotConnection);
    return app;
}

} // namespace erp

#include "shell/erp_shell_screen.h"

#include "desktop/workstation_settings.h"
#include "kit/async/detached_task.h"
#include "kit/async/erp_reload_on_return.h"
#include "kit/page/erp_keyboard_start.h"
#include "kit/page/module_page.h"
#include "kit/page/record_opener.h"
#include "kit/widgets/erp_toast.h"
#include "pages/dashboard/dashboard_page.h"
#include "services/api_service.h"
#include "shell/shell_command_palette.h"
#include "shell/shell_footer.h"
#include "shell/shell_header.h"
#include "shell/shell_nav_items.h"
#include "shell/shell_page_memory.h"
#include "shell/shell_public_site.h"
#include "shell/shell_sidebar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace erp {

ErpShellScreen::ErpShellScreen(ErpApiService& service, std::function<void()> onSignedOut,
                               ShellStart start, QWidget* parent)
    : QWidget(parent)
    , service_(service)
    , onSignedOut_(std::move(onSignedOut))
    , settings_(workstationSettings())
    , sidebar_(new ShellSidebar([this](const QString& key) { _navigate(key); },
                                [this](const QString& key) { toggleGroup(key); }))
    , header_(new ShellHeader({
          .toggleSidebar =
              [this] {
                  sidebarExpanded_ = !sidebarExpanded_;
                  render();
              },
          .openPalette = [this] { startDetached(_openCommandPalette()); },
          .chooseSession =
              [this](std::int64_t id) {
                  selectedSessionId_ = id;
                  render();
              },
          .navigate = [this](const QString& key) { _navigate(key); },
          .signOut = [this] { startDetached(_handleLogout()); },
      }))
    , pageArea_(new QWidget) {
    setObjectName(QStringLiteral("shellScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // Every page is laid out for a window at least this wide; the header alone would let it be
    // narrower.
    setMinimumWidth(kMinimumWidth);
    pageArea_->setObjectName(QStringLiteral("shellPageArea"));
    auto* pageLayout = new QVBoxLayout(pageArea_);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    auto* main = new QVBoxLayout;
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(header_);
    main->addWidget(pageArea_, 1);
    main->addWidget(new ShellFooter);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sidebar_);
    layout->addLayout(main, 1);

    // Control+K reaches the shell from any of its widgets, text fields included.
    qApp->installEventFilter(this);
    // A sign-in may be someone else at this workstation, and begins the day's work anew.
    const std::optional<QString> reopened =
        start == ShellStart::Resumed ? pageToReopen(*settings_, shownUser().id) : std::nullopt;
    showKey(reopened.value_or(activeKey_));
    render();
    // A remembered sign-in that the protected storage refused is told here once; otherwise the
    // next start would show the sign-in screen without a word.
    if (service_.takeUnkeptSignIn())
        ErpToast::showMessage(this, QStringLiteral("This workstation could not keep the session: "
                                                   "the system's protected storage is not "
                                                   "available."));
    dashboardReloadOnReturn_ = new ErpReloadOnReturn(this, [this] {
        dashboardNotice_ = ErpReloadOnReturn::reloadedText();
        startDetached(_loadDashboard());
    });
    startDetached(_loadDashboard());
}

ErpShellScreen::~ErpShellScreen() {
    // The palette lives over the window, not inside the shell: it goes with the shell.
    if (palette_)
        palette_->dismiss();
}

DashboardInputs ErpShellScreen::dashboardInputs() const {
    return {shownUser(),           dashboard_,      dashboardLoading_, dashboardError_,
            dashboardErrorDetail_, dashboardNotice_};
}

UserInfo ErpShellScreen::shownUser() const {
    return service_.user().value_or(UserInfo{});
}

QString ErpShellScreen::schoolName() const {
    if (dashboard_ && dashboard_->school)
        return dashboard_->school->name;
    if (service_.school())
        return service_.school()->name;
    return QStringLiteral("Aulora");
}

QCoro::Task<> ErpShellScreen::_loadDashboard() {
    // A refresh may start while an earlier load is still waiting. Only the newest load's answer
    // or failure is shown, whenever the older ones land, and the spinner runs until it is done.
    const ErpLoadGuard::Ticket load = dashboardLoads_.begin();
    dashboardLoading_ = true;
    dashboardError_.reset();
    dashboardErrorDetail_.clear();
    render();
    QPointer<ErpShellScreen> self(this);
    try {
        DashboardPayload payload = co_await service_.fetchDashboard();
        if (!self || !dashboardLoads_.isLatest(load))
            co_return;
        dashboard_ = std::move(payload);
        if (!selectedSessionId_ && !dashboard_->academicSessions.empty()) {
            const auto& sessions = dashboard_->academicSessions;
            const auto current =
                std::find_if(sessions.begin(), sessions.end(),
                             [](const auto& session) { return session.isCurrent; });
            selectedSessionId_ = current != sessions.end() ? current->id : sessions.front().id;
        }
        dashboardLoads_.finish(load, true);
        dashboardReloadOnReturn_->loadEnded(false);
    } catch (const std::exception& error) {
        if (!self || !dashboardLoads_.isLatest(load))
            co_return;
        dashboardError_ = errorText(error);
        dashboardErrorDetail_ = errorDetail(error);
        dashboardLoads_.finish(load, false);
        dashboardReloadOnReturn_->loadEnded(isConnectivityFailure(error));
    }
    dashboardLoading_ = false;
    render();
}

void ErpShellScreen::_navigate(const QString& key) {
    if (key == QLatin1String(page_key::kPublicWebsite)) {
        const std::optional<SchoolInfo> dashboardSchool =
            dashboard_ ? dashboard_->school : std::nullopt;
        try {
            openInBrowser(
                publicSiteAddress(service_.websiteAddress(), dashboardSchool, service_.school()));
        } catch (const ErpError& error) {
            // A slug that cannot stand as its own path segment ("." or "..").
            ErpToast::showMessage(this, QStringLiteral("Error: ") + error.text());
        }
        return;
    }
    // A keyboard user goes on in the page chosen, instead of at the top of the sidebar again or
    // nowhere (the page that held the focus is gone).
    const QWidget* focused = QApplication::focusWidget();
    const QWidget* left = page_;
    const bool fromSidebar = focused && sidebar_->isAncestorOf(focused);
    const bool fromPage = focused && page_ && page_->isAncestorOf(focused);
    showKey(key);
    render();
    if (fromSidebar || (fromPage && page_ != left))
        focusIntoPage();
}

void ErpShellScreen::showKey(const QString& key) {
    activeKey_ = key;
    for (const QString& group : groupsContaining(key))
        openGroups_.insert(group);
    rememberPage(*settings_, key, shownUser().id);
}

void ErpShellScreen::focusIntoPage() {
    if (auto* module = qobject_cast<ErpModulePage*>(page_)) {
        module->focusKeyboardStart();
    } else if (QWidget* start = keyboardStart(page_)) {
        focusInPlace(start);
    }
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void ErpShellScreen::toggleGroup(const QString& key) {
    if (!openGroups_.remove(key))
        openGroups_.insert(key);
    render();
}

QCoro::Task<> ErpShellScreen::_handleLogout() {
    QPointer<ErpShellScreen> self(this);
    co_await service_.logout();
    if (!self)
        co_return;
    onSignedOut_();
}

QCoro::Task<> ErpShellScreen::_openCommandPalette() {
    if ((palette_ && palette_->isOpen()) || ErpOverlayDialog::openDialog(this))
        co_return;
    palette_ = new ShellCommandPalette(this, &service_);
    palette_->open();
    QPointer<ErpShellScreen> self(this);
    const std::optional<ShellPaletteChoice> chosen = co_await palette_->result();
    if (!self || !chosen)
        co_return;
    _navigate(chosen->key);
    focusIntoPage();
    if (chosen->record)
        openRecordOnPage(*chosen->record);
}

void ErpShellScreen::openRecordOnPage(const JsonValue& record) {
    // After the page's first frame, so that its dialog opens over the page it belongs to.
    QTimer::singleShot(0, page_, [page = QPointer<QWidget>(page_), record] {
        if (auto* opener = dynamic_cast<ErpRecordOpener*>(page.data()))
            opener->openRecord(record);
    });
}

QWidget* ErpShellScreen::_buildActivePage(const ShellPageRoute& route) {
    if (route.isDashboard()) {
        // A note of an earlier visit is not shown again.
        dashboardNotice_.reset();
        return new DashboardPage(
            dashboardInputs(),
            [this] {
                dashboardNotice_.reset();
                startDetached(_loadDashboard());
            },
            [this](const QString& key) { _navigate(key); });
    }
    return buildShellPage(route, {service_, [this](const QString& key) { _navigate(key); }});
}

void ErpShellScreen::render() {
    sidebar_->render({activeKey_, sidebarExpanded_, openGroups_, schoolName()});
    ShellHeaderState header;
    header.user = shownUser();
    if (dashboard_) {
        header.sessions = dashboard_->academicSessions;
        header.notices = dashboard_->recentNotices;
    }
    header.selectedSessionId = selectedSessionId_;
    header_->render(header);
    renderPage();
}

void ErpShellScreen::renderPage() {
    const ShellPageRoute route = shellPageRoute(activeKey_);
    if (page_ && route.sameInstanceAs(pageRoute_)) {
        pageRoute_ = route;
        if (auto* dashboard = qobject_cast<DashboardPage*>(page_))
            dashboard->setInputs(dashboardInputs());
        return;
    }
    QWidget* previous = page_;
    page_ = _buildActivePage(route);
    pageRoute_ = route;
    pageArea_->layout()->addWidget(page_);
    page_->show();
    if (previous) {
        pageArea_->layout()->removeWidget(previous);
        // The old page may be the caller on the stack (a dashboard tile): it goes once control
        // returns to the event loop.
        previous->hide();
        previous->deleteLater();
    }
}

void ErpShellScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

bool ErpShellScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_K || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !isVisible() || (target != this && !isAncestorOf(target)))
        return false;
    // An open dialog keeps its keys; an open palette is never opened twice.
    if (ErpOverlayDialog::openDialog(this))
        return false;
    startDetached(_openCommandPalette());
    return true;
}

} // namespace erp

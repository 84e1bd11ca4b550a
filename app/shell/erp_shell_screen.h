#pragma once

#include "kit/async/erp_load_guard.h"
#include "models/erp_models.h"
#include "pages/page_keys.h"
#include "shell/shell_page_catalogue.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace erp {

class DashboardPage;
struct DashboardInputs;
class ErpReloadOnReturn;
class ErpApiService;
class ShellCommandPalette;
class ShellHeader;
class ShellSidebar;

// How the signed-in half began: a stored session resumed at start-up reopens the page its
// user left; a sign-in starts on the dashboard.
enum class ShellStart { SignedIn, Resumed };

// The signed-in workspace: sidebar of modules, header, the active page and a footer. It owns
// which page is shown, loads the dashboard, offers the command palette and signs out.
class ErpShellScreen : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErpShellScreen)

public:
    // The narrowest the window gets while the shell shows.
    static constexpr int kMinimumWidth = 900;

    ErpShellScreen(ErpApiService& service, std::function<void()> onSignedOut,
                   ShellStart start = ShellStart::SignedIn, QWidget* parent = nullptr);
    ~ErpShellScreen() override;

    // The shell's state, read-only.
    const QString& activeKey() const { return activeKey_; }
    bool sidebarExpanded() const { return sidebarExpanded_; }
    const QSet<QString>& openGroups() const { return openGroups_; }
    const std::optional<DashboardPayload>& dashboard() const { return dashboard_; }
    bool dashboardLoading() const { return dashboardLoading_; }
    const std::optional<QString>& dashboardError() const { return dashboardError_; }
    std::optional<std::int64_t> selectedSessionId() const { return selectedSessionId_; }
    // The page shown now and the route it was built for.
    QWidget* activePage() const { return page_; }
    const ShellPageRoute& activeRoute() const { return pageRoute_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> _loadDashboard();
    void _navigate(const QString& key);
    QCoro::Task<> _handleLogout();
    QCoro::Task<> _openCommandPalette();
    // Opens the record's edit dialog on the page just shown, when that page has one.
    void openRecordOnPage(const JsonValue& record);
    QWidget* _buildActivePage(const ShellPageRoute& route);
    void showKey(const QString& key);
    void toggleGroup(const QString& key);
    // To the page's first field or table (else its first control); when the page has no
    // control, the focus stays where it is, or comes to the shell when it has left it.
    void focusIntoPage();
    void render();
    void renderPage();
    UserInfo shownUser() const;
    QString schoolName() const;
    DashboardInputs dashboardInputs() const;

    ErpApiService& service_;
    std::function<void()> onSignedOut_;
    // Where the last page is kept.
    std::unique_ptr<QSettings> settings_;

    QString activeKey_ = QString::fromLatin1(page_key::kDashboard);
    bool sidebarExpanded_ = true;
    QSet<QString> openGroups_;
    std::optional<DashboardPayload> dashboard_;
    bool dashboardLoading_ = true;
    std::optional<QString> dashboardError_;
    QString dashboardErrorDetail_;
    // Set when the network's return loaded the dashboard again; cleared by the next Refresh.
    std::optional<QString> dashboardNotice_;
    ErpReloadOnReturn* dashboardReloadOnReturn_ = nullptr;
    std::optional<std::int64_t> selectedSessionId_;
    // Dashboard loads started, and the load whose answer `dashboard_` holds.
    ErpLoadGuard dashboardLoads_;

    ShellSidebar* sidebar_;
    ShellHeader* header_;
    QWidget* pageArea_;
    QWidget* page_ = nullptr;
    ShellPageRoute pageRoute_;
    QPointer<ShellCommandPalette> palette_;
};

} // namespace erp

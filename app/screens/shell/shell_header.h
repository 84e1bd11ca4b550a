#pragma once

#include "models/erp_models.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace erp {

class ErpElidedLabel;
class ErpPill;

// What the header shows, from the shell's state.
struct ShellHeaderState {
    UserInfo user;
    std::vector<AcademicSessionItem> sessions;
    std::optional<std::int64_t> selectedSessionId;
    std::vector<NoticeItem> notices;
};

struct ShellHeaderActions {
    std::function<void()> toggleSidebar;
    std::function<void()> openPalette;
    std::function<void(std::int64_t)> chooseSession;
    std::function<void(const QString&)> navigate;
    std::function<void()> signOut;
};

// The first character of the user's name in upper case, for the user card; "U" without a name.
QString userInitial(const QString& name);

// The white bar across the top: sidebar toggle, the search box that opens the palette, the
// session selector, notifications and the user menu.
class ShellHeader : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellHeader)

public:
    static constexpr int kHeight = 57;
    // Notices listed in the notifications menu.
    static constexpr std::size_t kMenuNotices = 4;

    explicit ShellHeader(ShellHeaderActions actions, QWidget* parent = nullptr);
    void render(const ShellHeaderState& state);

    // The menus as they open; built afresh at each opening from the last rendering.
    QMenu* notificationsMenu() const { return notificationsMenu_; }
    QMenu* userMenu() const { return userMenu_; }
    void openNotifications();
    void openUserMenu();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildSessionSelector();
    QPushButton* buildNotificationsButton();
    QAbstractButton* buildUserButton();
    void fillNotificationsMenu();
    void fillUserMenu();
    void popUnder(QMenu* menu, QWidget* anchor);

    ShellHeaderActions actions_;
    ShellHeaderState state_;
    ErpPill* sessionPill_ = nullptr;
    QComboBox* sessions_ = nullptr;
    QPushButton* bell_ = nullptr;
    QLabel* bellCount_ = nullptr;
    QAbstractButton* userButton_ = nullptr;
    ErpElidedLabel* userName_ = nullptr;
    QMenu* notificationsMenu_;
    QMenu* userMenu_;
};

} // namespace erp

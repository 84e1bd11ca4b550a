#pragma once

#include "models/erp_models.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QFontMetrics;
class QLabel;
class QMenu;
class QPushButton;

namespace erp {

class ErpElidedLabel;
class ErpPill;
class ShellSearchPill;
class ShellSessionCombo;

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

// A session's entry as shown in `room` pixels: a name that does not fit ends in "…" and keeps
// the current session's " ★".
QString sessionEntryIn(const QString& entry, const QFontMetrics& metrics, int room);

// The first character of the user's name in upper case, for the user card; "U" without a name.
QString userInitial(const QString& name);

// The white bar across the top: sidebar toggle, the search box that opens the palette, the
// session selector, notifications and the user menu. In a narrow window its parts give way one
// after another (see applySteps), down to its minimum width; they never overlap.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The narrowest a session name is cut to.
    static constexpr int kNarrowestSession = 120;
    // What each step of giving way takes away (applySteps).
    static constexpr std::size_t kUserTexts = 1;
    static constexpr std::size_t kSessionCaption = 2;
    static constexpr std::size_t kSearchWidth = 3;
    static constexpr std::size_t kSearchText = 4;
    static constexpr std::size_t kSessionWidth = 5;
    static constexpr std::size_t kSteps = 6;

    void applySteps(std::size_t steps, int squeezed);
    // The row's width after each number of steps, with the part of the last at its narrowest.
    void measureSteps();
    void fitParts();
    QWidget* buildSessionSelector();
    QPushButton* buildNotificationsButton();
    QAbstractButton* buildUserButton();
    void fillNotificationsMenu();
    void fillUserMenu();
    void popUnder(QMenu* menu, QWidget* anchor);

    ShellHeaderActions actions_;
    ShellHeaderState state_;
    ShellSearchPill* search_ = nullptr;
    ErpPill* sessionPill_ = nullptr;
    QLabel* sessionCaption_ = nullptr;
    QLabel* sessionBar_ = nullptr;
    ShellSessionCombo* sessions_ = nullptr;
    QWidget* userTexts_ = nullptr;
    QPushButton* bell_ = nullptr;
    QLabel* bellCount_ = nullptr;
    QAbstractButton* userButton_ = nullptr;
    ErpElidedLabel* userName_ = nullptr;
    QMenu* notificationsMenu_;
    QMenu* userMenu_;
    std::array<int, kSteps> stepWidths_{};
    std::optional<std::pair<std::size_t, int>> applied_;
};

} // namespace erp

#pragma once

#include "shell/shell_nav_items.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace erp {

class ErpElidedLabel;
class ShellSidebarRow;

// What the sidebar shows, from the shell's state.
struct ShellSidebarState {
    QString activeKey;
    bool expanded = true;
    QSet<QString> openGroups;
    QString schoolName;
};

// The dark column of modules: the school's logo and name, the entries, and the public web
// site entry. Its width follows the expanded flag, animated.
class ShellSidebar : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellSidebar)

public:
    static constexpr int kExpandedWidth = 250;
    static constexpr int kNarrowWidth = 70;
    static constexpr int kAnimationMs = 180;

    ShellSidebar(std::function<void(const QString&)> onNavigate,
                 std::function<void(const QString&)> onToggleGroup, QWidget* parent = nullptr);

    void render(const ShellSidebarState& state);
    ShellSidebarRow* row(const QString& key) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShellSidebarRow* _buildSidebarLeaf(const ShellNavItem& entry, bool child);
    QWidget* _buildSidebarItem(const ShellNavItem& entry);
    void animateWidth(int target);

    std::function<void(const QString&)> onNavigate_;
    std::function<void(const QString&)> onToggleGroup_;
    QLabel* logo_;
    ErpElidedLabel* schoolName_;
    QHash<QString, ShellSidebarRow*> rows_;
    // Each group's container of children.
    QHash<QString, QWidget*> children_;
    QScrollArea* scroll_;
    QVariantAnimation* animation_;
    std::optional<bool> shownExpanded_;
    QString shownActiveKey_;
};

} // namespace erp

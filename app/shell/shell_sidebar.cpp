#include "shell/shell_sidebar.h"

#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"
#include "shell/shell_sidebar_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace erp {

namespace {

constexpr int kHeaderHeight = 57;

ErpColor accentColor(NavAccent accent) {
    switch (accent) {
    case NavAccent::None:
        return {};
    case NavAccent::Amber:
        return ErpTheme::accent(ErpAccent::Amber);
    case NavAccent::Red:
        return ErpTheme::danger();
    case NavAccent::TealGreen:
        return ErpTheme::accentTealGreen();
    }
    return {};
}

ErpColor iconColorOr(NavAccent accent, ErpColor fallback) {
    const ErpColor accentIcon = accentColor(accent);
    return accentIcon.isValid() ? accentIcon : fallback;
}

// The logo tile: the school asset, or a white school icon when it cannot be loaded.
QLabel* logoTile() {
    auto* tile = new QLabel;
    tile->setObjectName(QStringLiteral("sidebarLogo"));
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    const QPixmap logo(QStringLiteral(":/images/ondex-logo.png"));
    if (!logo.isNull()) {
        const qreal dpr = tile->devicePixelRatioF();
        QPixmap scaled =
            logo.scaled(QSize(36, 36) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        tile->setPixmap(scaled);
    } else {
        ErpTheme::follow(tile, [tile] {
            tile->setPixmap(ErpTheme::iconPixmap(QStringLiteral("school"), 24, ErpTheme::onDark(),
                                                 tile->devicePixelRatioF()));
        });
    }
    return tile;
}

} // namespace

ShellSidebar::ShellSidebar(std::function<void(const QString&)> onNavigate,
                           std::function<void(const QString&)> onToggleGroup, QWidget* parent)
    : QWidget(parent)
    , onNavigate_(std::move(onNavigate))
    , onToggleGroup_(std::move(onToggleGroup))
    , logo_(logoTile())
    , schoolName_(new ErpElidedLabel({}, ErpTheme::text(15, ErpTheme::onDark(), QFont::Bold)))
    , scroll_(new QScrollArea)
    , animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("shellSidebar"));
    setFixedWidth(kExpandedWidth);
    schoolName_->setObjectName(QStringLiteral("sidebarSchoolName"));

    auto* header = new QWidget;
    header->setFixedHeight(kHeaderHeight);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(17, 0, 14, 0);
    headerLayout->setSpacing(10);
    headerLayout->addWidget(logo_);
    headerLayout->addWidget(schoolName_, 1);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("sidebarList"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 8, 0, 12);
    listLayout->setSpacing(2);
    for (const ShellNavItem& entry : sidebarEntries())
        listLayout->addWidget(entry.isGroup() ? _buildSidebarItem(entry)
                                              : _buildSidebarLeaf(entry, false));
    listLayout->addSpacing(14);
    listLayout->addWidget(_buildSidebarLeaf(publicWebsiteEntry(), false));
    listLayout->addStretch();

    auto* scroll = scroll_;
    scroll->setObjectName(QStringLiteral("sidebarScroll"));
    // The entries take the focus; the area follows the focused one.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    scroll->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 6px; margin: 0; background: transparent; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; }")
            .arg(ErpTheme::sidebarHighlight().name(QColor::HexArgb)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(scroll, 1);

    animation_->setDuration(kAnimationMs);
    animation_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFixedWidth(value.toInt()); });
}

ShellSidebarRow* ShellSidebar::_buildSidebarLeaf(const ShellNavItem& entry, bool child) {
    auto* row =
        new ShellSidebarRow(child ? ShellSidebarRow::Kind::Child : ShellSidebarRow::Kind::Leaf,
                            entry.key, entry.label, entry.icon);
    const QString key = entry.key;
    connect(row, &QAbstractButton::clicked, this, [this, key] { onNavigate_(key); });
    rows_.insert(entry.key, row);
    return row;
}

QWidget* ShellSidebar::_buildSidebarItem(const ShellNavItem& entry) {
    auto* item = new QWidget;
    auto* layout = new QVBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* head =
        new ShellSidebarRow(ShellSidebarRow::Kind::Group, entry.key, entry.label, entry.icon);
    const QString key = entry.key;
    connect(head, &QAbstractButton::clicked, this, [this, key] { onToggleGroup_(key); });
    rows_.insert(entry.key, head);
    layout->addWidget(head);

    auto* children = new QWidget;
    children->setObjectName(QStringLiteral("children_") + entry.key);
    auto* childLayout = new QVBoxLayout(children);
    childLayout->setContentsMargins(0, 0, 0, 0);
    childLayout->setSpacing(2);
    for (const ShellNavItem& sub : entry.children)
        childLayout->addWidget(_buildSidebarLeaf(sub, true));
    children->hide();
    children_.insert(entry.key, children);
    layout->addWidget(children);
    return item;
}

ShellSidebarRow* ShellSidebar::row(const QString& key) const {
    return rows_.value(key);
}

void ShellSidebar::render(const ShellSidebarState& state) {
    schoolName_->setText(state.schoolName);
    schoolName_->setVisible(state.expanded);
    if (shownExpanded_ != state.expanded) {
        if (shownExpanded_)
            animateWidth(state.expanded ? kExpandedWidth : kNarrowWidth);
        shownExpanded_ = state.expanded;
    }

    const auto leafLooks = [&](const ShellNavItem& entry, bool child) {
        ShellSidebarRow::Looks looks;
        looks.expanded = state.expanded;
        looks.active = entry.key == state.activeKey;
        if (looks.active) {
            looks.iconColor = ErpTheme::onDark();
            looks.textColor = ErpTheme::onDark();
            looks.strongText = true;
        } else {
            const ErpColor idle = child ? ErpTheme::sidebarChildText() : ErpTheme::sidebarText();
            looks.iconColor = iconColorOr(entry.accent, idle);
            looks.textColor = idle;
        }
        return looks;
    };

    const auto renderEntry = [&](const ShellNavItem& entry) {
        if (!entry.isGroup()) {
            rows_.value(entry.key)->setLooks(leafLooks(entry, false));
            return;
        }
        bool childActive = false;
        for (const ShellNavItem& sub : entry.children) {
            rows_.value(sub.key)->setLooks(leafLooks(sub, true));
            childActive = childActive || sub.key == state.activeKey;
        }
        ShellSidebarRow::Looks looks;
        looks.expanded = state.expanded;
        looks.open = state.openGroups.contains(entry.key);
        looks.highlighted = looks.open || childActive;
        looks.iconColor =
            iconColorOr(entry.accent, childActive ? ErpTheme::onDark() : ErpTheme::sidebarText());
        looks.textColor = childActive ? ErpTheme::onDark() : ErpTheme::sidebarText();
        looks.strongText = childActive;
        rows_.value(entry.key)->setLooks(looks);
        children_.value(entry.key)->setVisible(looks.open && state.expanded);
    };
    for (const ShellNavItem& entry : sidebarEntries())
        renderEntry(entry);
    renderEntry(publicWebsiteEntry());

    // A page chosen from elsewhere (the palette, a menu) brings its entry into view.
    if (state.activeKey != shownActiveKey_) {
        shownActiveKey_ = state.activeKey;
        // Once laid out: a group opened just now has not grown the list yet.
        QTimer::singleShot(0, this, [this, key = state.activeKey] {
            if (ShellSidebarRow* active = rows_.value(key); active && active->isVisibleTo(this))
                scroll_->ensureWidgetVisible(active, 0, 12);
        });
    }
}

void ShellSidebar::animateWidth(int target) {
    animation_->stop();
    animation_->setStartValue(width());
    animation_->setEndValue(target);
    animation_->start();
}

void ShellSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ErpTheme::sidebarBackground());
}

} // namespace erp

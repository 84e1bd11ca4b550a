#include "shell/shell_sidebar_row.h"

#include "look/erp_theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace erp {

namespace {

constexpr int kRowHeight = 40;
constexpr int kChildHeight = 34;
constexpr qreal kRadius = 10;
// Room around a row for the active glow.
constexpr int kSideMargin = 10;

// A row as assistive technology sees it: a button to press; the entry of the page shown (a
// plain entry or a group's child) is the selected one.
class SidebarRowAccessible : public QAccessibleWidget {
public:
    explicit SidebarRowAccessible(ShellSidebarRow* row)
        : QAccessibleWidget(row, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (row()->kind() != ShellSidebarRow::Kind::Group) {
            state.selectable = true;
            state.selected = row()->looks().active;
        }
        return state;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (row()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && row()->isEnabled())
            row()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    ShellSidebarRow* row() const { return static_cast<ShellSidebarRow*>(widget()); }
};

QAccessibleInterface* sidebarRowAccessible(const QString& className, QObject* object) {
    if (object && object->isWidgetType() &&
        className == QLatin1String(ShellSidebarRow::staticMetaObject.className()))
        return new SidebarRowAccessible(static_cast<ShellSidebarRow*>(object));
    return nullptr;
}

} // namespace

ShellSidebarRow::ShellSidebarRow(Kind kind, const QString& key, const QString& label,
                                 const QString& icon, QWidget* parent)
    : QAbstractButton(parent)
    , kind_(kind)
    , key_(key)
    , label_(label)
    , icon_(icon) {
    static const bool accessibleRows = (QAccessible::installFactory(&sidebarRowAccessible), true);
    Q_UNUSED(accessibleRows);
    setObjectName(QStringLiteral("nav_") + key);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kind == Kind::Child ? kChildHeight : kRowHeight);
}

void ShellSidebarRow::setLooks(const Looks& looks) {
    const bool wasActive = looks_.active;
    looks_ = looks;
    if (looks.active != wasActive) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    // Narrow, only the icon shows: the label becomes the tooltip.
    setToolTip(looks.expanded ? QString() : label_);
    if (kind_ == Kind::Group)
        setAccessibleDescription(looks.open ? QStringLiteral("expanded")
                                            : QStringLiteral("collapsed"));
    update();
}

QSize ShellSidebarRow::sizeHint() const {
    return {230, height()};
}

QSize ShellSidebarRow::minimumSizeHint() const {
    return {50, height()};
}

void ShellSidebarRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ShellSidebarRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kSideMargin, 2, -kSideMargin, -2);

    if (looks_.active) {
        // A soft glow: the fill's colour spread thinly around it.
        QColor glow = ErpTheme::sidebarGlow();
        const int steps = 4;
        for (int i = steps; i >= 1; --i) {
            glow.setAlphaF(ErpTheme::sidebarGlow().alphaF() * (steps + 1 - i) / (steps * 2.5));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawRoundedRect(box.adjusted(-i, -i + 1, i, i + 1), kRadius + i, kRadius + i);
        }
        painter.setBrush(ErpTheme::sidebarActive());
        painter.drawRoundedRect(box, kRadius, kRadius);
    } else if (looks_.highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ErpTheme::sidebarHighlight());
        painter.drawRoundedRect(box, kRadius, kRadius);
    } else if (underMouse() || hasFocus()) {
        QColor hover = ErpTheme::sidebarHighlight();
        hover.setAlphaF(hover.alphaF() * 0.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(box, kRadius, kRadius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(ErpTheme::focusBorder(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, kRadius, kRadius);
    }

    const bool child = kind_ == Kind::Child;
    const int iconSize = child ? 14 : 20;
    painter.setFont(ErpTheme::iconFont(iconSize));
    painter.setPen(looks_.iconColor.current());
    if (!looks_.expanded) {
        painter.drawText(box, Qt::AlignCenter, icon_);
        return;
    }
    const qreal indent = child ? 30 : 12;
    const QRectF iconBox(box.left() + indent, box.top(), iconSize, box.height());
    painter.drawText(iconBox, Qt::AlignCenter, icon_);

    qreal right = box.right() - 10;
    if (kind_ == Kind::Group) {
        const QRectF chevron(right - 16, box.top(), 16, box.height());
        painter.setFont(ErpTheme::iconFont(16));
        painter.setPen(looks_.textColor.current());
        painter.drawText(chevron, Qt::AlignCenter,
                         looks_.open ? QStringLiteral("expand_more")
                                     : QStringLiteral("chevron_right"));
        right = chevron.left() - 6;
    }
    const QFont font =
        ErpTheme::font(child ? 12.5 : 13.5, looks_.strongText ? QFont::DemiBold : QFont::Medium);
    painter.setFont(font);
    painter.setPen(looks_.textColor.current());
    const QRectF textBox(iconBox.right() + 12, box.top(), right - iconBox.right() - 12,
                         box.height());
    const QString text = QFontMetricsF(font).elidedText(label_, Qt::ElideRight, textBox.width());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
}

} // namespace erp

#include "shell/shell_menu_item.h"

#include "look/erp_theme.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidgetAction>

namespace erp {

ShellMenuItem::ShellMenuItem(const QString& accessibleName, std::function<void()> onChosen,
                             QWidget* parent)
    : QAbstractButton(parent)
    , onChosen_(std::move(onChosen)) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

QWidgetAction* ShellMenuItem::addTo(QMenu* menu) {
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(this);
    action->setText(accessibleName());
    menu->addAction(action);
    connect(this, &QAbstractButton::clicked, menu, [menu, this] {
        menu->close();
        // The action may leave the screen that owns the menu: run it once the menu is closed.
        QTimer::singleShot(0, this, [chosen = onChosen_] { chosen(); });
    });
    connect(action, &QAction::triggered, this, &QAbstractButton::click);
    return action;
}

QSize ShellMenuItem::sizeHint() const {
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize ShellMenuItem::minimumSizeHint() const {
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

void ShellMenuItem::childEvent(QChildEvent* event) {
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QAbstractButton::childEvent(event);
}

bool ShellMenuItem::event(QEvent* event) {
    // The menu moves its selection with the mouse: the row under it takes the focus, so the
    // keyboard and the mouse agree on the chosen row.
    if (event->type() == QEvent::HoverEnter)
        setFocus(Qt::MouseFocusReason);
    return QAbstractButton::event(event);
}

void ShellMenuItem::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        click();
        return;
    default:
        // Arrows and Escape belong to the menu.
        event->ignore();
    }
}

void ShellMenuItem::paintEvent(QPaintEvent*) {
    if (!underMouse() && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ErpTheme::primarySoft());
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

QWidgetAction* addMenuCaption(QMenu* menu, QWidget* content) {
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(content);
    action->setEnabled(false);
    menu->addAction(action);
    return action;
}

} // namespace erp

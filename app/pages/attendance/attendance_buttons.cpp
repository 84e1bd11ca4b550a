/*
 * Makes the attendance pages' outlined buttons through one factory and one stylesheet builder.
 * Both public kinds hand over a closure instead of a finished sheet, so the theme can have it
 * rebuilt with the colours then current. They differ in padding, corner radius, font size and icon
 * size.
 */
#include "pages/attendance/attendance_buttons.h"

#include "look/erp_theme.h"

#include <QPushButton>

namespace erp {

namespace {

QPushButton* makeButton(const QString& text, const QString& iconName, ErpColor iconColor,
                        std::function<QString()> styleSheet, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Outside the application stylesheet's kinds: the button's own sheet styles it.
    button->setProperty("erpKind", QStringLiteral("attendance"));
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    ErpTheme::follow(button, [button, styleSheet = std::move(styleSheet)] {
        button->setStyleSheet(styleSheet());
    });
    if (!iconName.isEmpty()) {
        button->setIcon(ErpTheme::icon(iconName, iconColor));
        // Beside text the icon box is 4 px wider than it is high, which leaves some room before
        // the text; alone it is square.
        button->setIconSize(QSize(text.isEmpty() ? 18 : 22, 18));
    }
    return button;
}

QString outlineSheet(QColor color, int paddingV, int paddingH, int radius, int fontPx) {
    QColor soft = color;
    // Alpha 22 of 255 is about 9 percent, a faint tint for hovering.
    soft.setAlpha(22);
    const QString c = ErpTheme::cssColor(color);
    // Each arg call fills the lowest markers left, so the chain must keep the order of the
    // numbers. On focus the border grows from 1 to 2 px and the padding shrinks by 1: 8 + 1 equals
    // 7 + 2, so the button does not change size.
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: "
               "%5px; padding: %3px %4px; font-weight: 600; font-size: %6px; }"
               "QPushButton:hover { background: %7; }"
               "QPushButton:disabled { color: %8; border-color: %9; }"
               "QPushButton:focus { border: 2px solid %2; padding: %10px %11px; }")
        .arg(ErpTheme::cssColor(ErpTheme::surface()), c)
        .arg(paddingV)
        .arg(paddingH)
        .arg(radius)
        .arg(fontPx)
        .arg(ErpTheme::cssColor(soft), ErpTheme::cssColor(ErpTheme::placeholderText()),
             ErpTheme::cssColor(ErpTheme::border()))
        .arg(paddingV - 1)
        .arg(paddingH - 1);
}

} // namespace

QPushButton* AttendanceButtons::outlined(const QString& text, ErpColor color,
                                         const QString& iconName, QWidget* parent) {
    return makeButton(
        text, iconName, color, [color] { return outlineSheet(color.current(), 8, 16, 8, 13); },
        parent);
}

QPushButton* AttendanceButtons::mini(const QString& text, ErpColor color, const QString& iconName,
                                     QWidget* parent) {
    QPushButton* button = makeButton(
        text, iconName, color, [color] { return outlineSheet(color.current(), 5, 10, 7, 12); },
        parent);
    // Replaces the size set by makeButton, to suit the smaller font.
    button->setIconSize(QSize(20, 16));
    return button;
}

} // namespace erp

/*
 * Builds ordinary QPushButtons that differ by a kind name, an icon and an icon colour. Every
 * factory goes through makeButton, which sets what they share; link and icon then override parts
 * of its result, so their own settings must come after that call.
 */
#include "kit/widgets/erp_buttons.h"

#include "look/erp_theme.h"

#include <QPalette>
#include <QPushButton>

namespace erp {

namespace {

constexpr int kIconTextGap = 4;

QPushButton* makeButton(const char* kind, const QString& text, const QString& iconName,
                        ErpColor iconColor, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // The kind is only recorded here as a dynamic property; its look has to come from whatever
    // reads that property.
    button->setProperty("erpKind", QString::fromLatin1(kind));
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then click
    // it.
    button->setAutoDefault(false);
    // Without an icon name the colour is never used, which is why text and dangerText can pass an
    // empty one.
    if (!iconName.isEmpty()) {
        button->setIcon(ErpTheme::icon(iconName, iconColor));
        // An 18 px glyph, and beside a text a few pixels of air before it.
        button->setIconSize(QSize(text.isEmpty() ? 18 : 18 + kIconTextGap, 18));
    }
    return button;
}

} // namespace

QPushButton* ErpButtons::primary(const QString& text, const QString& iconName, QWidget* parent) {
    return makeButton("primary", text, iconName, ErpTheme::onFill(), parent);
}

QPushButton* ErpButtons::teal(const QString& text, const QString& iconName, QWidget* parent) {
    return makeButton("teal", text, iconName, ErpTheme::onFill(), parent);
}

QPushButton* ErpButtons::danger(const QString& text, const QString& iconName, QWidget* parent) {
    return makeButton("danger", text, iconName, ErpTheme::onFill(), parent);
}

QPushButton* ErpButtons::success(const QString& text, const QString& iconName, QWidget* parent) {
    return makeButton("success", text, iconName, ErpTheme::onFill(), parent);
}

QPushButton* ErpButtons::outlined(const QString& text, const QString& iconName, QWidget* parent) {
    return makeButton("outlined", text, iconName, ErpTheme::bodyText(), parent);
}

QPushButton* ErpButtons::text(const QString& text, QWidget* parent) {
    return makeButton("text", text, {}, {}, parent);
}

QPushButton* ErpButtons::dangerText(const QString& text, QWidget* parent) {
    return makeButton("dangerText", text, {}, {}, parent);
}

QPushButton* ErpButtons::link(const QString& text, ErpColor color, const QString& iconName,
                              bool bold, QWidget* parent) {
    auto* button = makeButton("link", text, iconName, color, parent);
    // Replaces the 22 by 18 that makeButton sets for an icon beside a text.
    button->setIconSize(QSize(16, 16));
    button->setFont(ErpTheme::font(13.5, bold ? QFont::Bold : QFont::DemiBold));
    // The colour is looked up inside the callback, so each run takes the value current at that
    // moment. It starts from the button's present palette and changes the text role alone.
    ErpTheme::follow(button, [button, color] {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, color.current());
        button->setPalette(palette);
    });
    return button;
}

QPushButton* ErpButtons::icon(const QString& iconName, const QString& toolTip, ErpColor color,
                              QWidget* parent) {
    auto* button = makeButton("icon", {}, iconName, color, parent);
    button->setToolTip(toolTip);
    // makeButton has just set this name from the empty text, so without this line a screen reader
    // would have no name to read.
    button->setAccessibleName(toolTip);
    button->setIconSize(QSize(20, 20));
    return button;
}

} // namespace erp

/*
 * Supplies the workspace shell's colours as opaque literals, as translucent versions made through
 * withAlpha, or by looking up an ErpAccent in a switch. The accessors keep no state, so the order
 * of calls does not matter.
 */
#include "theme/erp_theme.h"

namespace erp {

namespace {

QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

} // namespace

QColor ErpTheme::sidebarBackground() {
    return rgb(0x0D1527);
}
QColor ErpTheme::sidebarText() {
    return rgb(0xCBD5E1);
}
QColor ErpTheme::sidebarChildText() {
    return rgb(0x94A3B8);
}
// Alpha runs from 0 to 255, so 20 gives 20 / 255, about 8 % white over whatever lies beneath.
QColor ErpTheme::sidebarHighlight() {
    return withAlpha(rgb(0xFFFFFF), 20);
}
QColor ErpTheme::sidebarGlow() {
    return withAlpha(primary(), 90);
}
QColor ErpTheme::accentTealGreen() {
    return rgb(0x20C997);
}
QColor ErpTheme::avatarGradientStart() {
    return rgb(0x1D4ED8);
}
QColor ErpTheme::avatarGradientEnd() {
    return rgb(0x3B82F6);
}

QColor ErpTheme::accentBorder(ErpAccent accent) {
    switch (accent) {
    case ErpAccent::Blue:
        return rgb(0xBFDBFE);
    case ErpAccent::Green:
        return rgb(0xBBF7D0);
    case ErpAccent::Amber:
        return rgb(0xFDE68A);
    case ErpAccent::Purple:
        return rgb(0xDDD6FE);
    case ErpAccent::Rose:
        return rgb(0xFECDD3);
    case ErpAccent::Cyan:
        return rgb(0xA5F3FC);
    }
    // Reached only by a value outside the enumerators, which then gets the Blue border. The switch
    // has no default, so a compiler can warn when a new accent lacks its case.
    return rgb(0xBFDBFE);
}

QColor ErpTheme::accentCircle(ErpAccent accent) {
    switch (accent) {
    case ErpAccent::Blue:
        return rgb(0xDBEAFE);
    case ErpAccent::Green:
        return rgb(0xDCFCE7);
    case ErpAccent::Amber:
        return rgb(0xFEF3C7);
    case ErpAccent::Purple:
        return rgb(0xEDE9FE);
    case ErpAccent::Rose:
        return rgb(0xFFE4E6);
    case ErpAccent::Cyan:
        return rgb(0xCFFAFE);
    }
    return rgb(0xDBEAFE);
}

} // namespace erp

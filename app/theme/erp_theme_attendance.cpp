/*
 * Supplies fixed opaque colours for the attendance registers; each accessor builds a new QColor
 * from a 0xRRGGBB literal, whose missing alpha byte QColor::fromRgb ignores, and nothing is cached
 * or shared.
 */
#include "theme/erp_theme.h"

namespace erp {

namespace {

QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

} // namespace

QColor ErpTheme::registerTeal() {
    return rgb(0x0F766E);
}
QColor ErpTheme::statusPresent() {
    return rgb(0x10B981);
}
QColor ErpTheme::statusAbsent() {
    return rgb(0xEF4444);
}
QColor ErpTheme::statusLate() {
    return rgb(0xF59E0B);
}
QColor ErpTheme::statusHalfDay() {
    return rgb(0x06B6D4);
}
QColor ErpTheme::statusLeave() {
    return rgb(0x8B5CF6);
}
QColor ErpTheme::registerBandText() {
    return rgb(0xCCFBF1);
}

} // namespace erp

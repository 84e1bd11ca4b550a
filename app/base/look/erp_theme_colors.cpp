/*
 * Holds the theme's colour table and turns it into the colours that widgets paint with. A named
 * accessor passes its role to color(), which picks light or dark and builds an ErpColor; that
 * constructor asks valueOf(), which reads the role's pair from valuesOf() and converts the chosen
 * half to a QColor. The ErpColor remembers role and variant, so current() can later look up the
 * same role in the variant then shown. One file-wide flag, set while an ErpPaperColors lives,
 * makes color() choose light. A changed value therefore belongs in the table, and the accessors
 * stay one-line lookups.
 */
#include "look/erp_theme.h"

namespace erp {

namespace {

// One table entry before it becomes a QColor. Colour and opacity are kept apart, so the table can
// write plain 0xRRGGBB literals whose top byte is zero without that zero being read as
// transparency.
struct Shade {
    QRgb rgb;
    // Opacity from 0 (invisible) to 255 (solid), the range QColor::setAlpha takes.
    int alpha;
};

// The pair is filled by position in valuesOf(), light first and dark second. Two swapped halves
// still compile, so keep this order when adding a role.
struct RoleValues {
    Shade light;
    Shade dark;
};

// Every role's light and dark value. The dark variant keeps the backgrounds that are dark in
// both (the sign-in showcase, the sidebar); its filled buttons and badges turn light, with
// dark text on them.
RoleValues valuesOf(ErpColorRole role) {
    // The switch has no default on purpose of coverage: each enumerator is named, so a compiler
    // that warns about unhandled enumerators can point at a role added without values.
    switch (role) {
    // These two have no colours of their own. They leave the switch and get the black pair at the
    // end of the function.
    case ErpColorRole::None:
    case ErpColorRole::Count:
        break;
    case ErpColorRole::Primary:
        return {{0x2563EB, 255}, {0x60A5FA, 255}};
    // The steps from normal to hovered to pressed run in opposite directions. In light they
    // darken, 0x2563EB to 0x1D4ED8 to 0x1E40AF; in dark they lighten, 0x60A5FA to 0x93C5FD to
    // 0xBFDBFE, moving away from the dark page each time.
    case ErpColorRole::PrimaryHover:
        return {{0x1D4ED8, 255}, {0x93C5FD, 255}};
    case ErpColorRole::PrimaryPressed:
        return {{0x1E40AF, 255}, {0xBFDBFE, 255}};
    case ErpColorRole::PrimarySoft:
        return {{0xEFF6FF, 255}, {0x1E3A5F, 255}};
    case ErpColorRole::Secondary:
        return {{0x0D9488, 255}, {0x2DD4BF, 255}};
    case ErpColorRole::PageBackground:
        return {{0xF8FAFC, 255}, {0x0F172A, 255}};
    case ErpColorRole::Surface:
        // In dark, cards are lighter than the page behind them (0x1E293B on 0x0F172A), so they
        // still stand out where a shadow shows little.
        return {{0xFFFFFF, 255}, {0x1E293B, 255}};
    case ErpColorRole::HeadingText:
        // Heading text and page background trade values between the variants: 0x0F172A on 0xF8FAFC
        // in light, the reverse in dark. Changing one of the two alters the contrast of the other.
        return {{0x0F172A, 255}, {0xF8FAFC, 255}};
    case ErpColorRole::BodyText:
        return {{0x1E293B, 255}, {0xE2E8F0, 255}};
    case ErpColorRole::MutedText:
        return {{0x64748B, 255}, {0xA3B1C6, 255}};
    case ErpColorRole::PlaceholderText:
        return {{0x94A3B8, 255}, {0x94A3B8, 255}};
    case ErpColorRole::Border:
        return {{0xE2E8F0, 255}, {0x334155, 255}};
    case ErpColorRole::FieldBorder:
        return {{0xCBD5E1, 255}, {0x52627A, 255}};
    case ErpColorRole::FocusBorder:
        return {{0x3B82F6, 255}, {0x60A5FA, 255}};
    case ErpColorRole::Divider:
        return {{0xF1F5F9, 255}, {0x2A3A52, 255}};
    case ErpColorRole::Danger:
        return {{0xEF4444, 255}, {0xF87171, 255}};
    case ErpColorRole::DangerHover:
        return {{0xDC2626, 255}, {0xFCA5A5, 255}};
    case ErpColorRole::TableStripe:
        // Stripe and hover are graded from Surface. In light they go darker, 0xFFFFFF to 0xFAFBFD
        // to 0xF1F5F9; in dark they go lighter, 0x1E293B to 0x233149 to 0x2C3B54. A hovered action
        // thus stays visible on a striped row too.
        return {{0xFAFBFD, 255}, {0x233149, 255}};
    case ErpColorRole::RowHover:
        return {{0xF1F5F9, 255}, {0x2C3B54, 255}};
    case ErpColorRole::Shadow:
        // Opacity 14 of 255 is about 5 %, and 70 is about 27 %. The dark variant needs the
        // stronger black because a faint shadow would be lost on a background that is already
        // dark.
        return {{0x0F172A, 14}, {0x000000, 70}};
    case ErpColorRole::Barrier:
        // About 45 % dim in light (115 of 255) and 59 % in dark (150 of 255).
        return {{0x0F172A, 115}, {0x000000, 150}};
    case ErpColorRole::ToastBackground:
        // The light value 0x1E293B is also the dark variant's Surface, so the dark value moves up
        // to 0x334155 to keep the message bar distinct from the cards below it.
        return {{0x1E293B, 255}, {0x334155, 255}};
    case ErpColorRole::TooltipBackground:
        return {{0x0F172A, 255}, {0x334155, 255}};
    case ErpColorRole::OnDark:
        // White in both variants, so it suits only backgrounds that stay dark in both. Text on a
        // fill that turns light in the dark variant takes OnFill instead.
        return {{0xFFFFFF, 255}, {0xFFFFFF, 255}};
    case ErpColorRole::OnFill:
        // Follows the fills: white on Primary's 0x2563EB in light, near-black on its 0x60A5FA in
        // dark. A fill whose dark value stays deep would make this text hard to read.
        return {{0xFFFFFF, 255}, {0x0B1220, 255}};
    case ErpColorRole::ToneBackgroundNeutral:
        return {{0xF1F5F9, 255}, {0x334155, 255}};
    case ErpColorRole::ToneBackgroundPrimary:
        return {{0xEFF6FF, 255}, {0x1E3A5F, 255}};
    case ErpColorRole::ToneBackgroundSuccess:
        return {{0xDCFCE7, 255}, {0x14532D, 255}};
    case ErpColorRole::ToneBackgroundWarning:
        return {{0xFFFBEB, 255}, {0x422006, 255}};
    case ErpColorRole::ToneBackgroundDanger:
        return {{0xFEE2E2, 255}, {0x450A0A, 255}};
    case ErpColorRole::ToneTextNeutral:
        return {{0x475569, 255}, {0xCBD5E1, 255}};
    case ErpColorRole::ToneTextPrimary:
        return {{0x1D4ED8, 255}, {0x93C5FD, 255}};
    case ErpColorRole::ToneTextSuccess:
        return {{0x15803D, 255}, {0x86EFAC, 255}};
    case ErpColorRole::ToneTextWarning:
        return {{0xB45309, 255}, {0xFCD34D, 255}};
    case ErpColorRole::ToneTextDanger:
        return {{0xB91C1C, 255}, {0xFCA5A5, 255}};
    case ErpColorRole::ToneTextViolet:
        // The same pair as OnFill, because the violet badge is a solid fill rather than a pale
        // tint. Its background comes from StatusLeave, so there is no violet background role in
        // this table.
        return {{0xFFFFFF, 255}, {0x0B1220, 255}};
    case ErpColorRole::ToneBorderNeutral:
        return {{0xE2E8F0, 255}, {0x475569, 255}};
    case ErpColorRole::ToneBorderPrimary:
        return {{0xBFDBFE, 255}, {0x1D4ED8, 255}};
    case ErpColorRole::ToneBorderSuccess:
        return {{0xBBF7D0, 255}, {0x166534, 255}};
    case ErpColorRole::ToneBorderWarning:
        return {{0xFEF3C7, 255}, {0x78350F, 255}};
    case ErpColorRole::ToneBorderDanger:
        return {{0xFECACA, 255}, {0x7F1D1D, 255}};
    case ErpColorRole::AccentBlue:
        return {{0x2563EB, 255}, {0x60A5FA, 255}};
    case ErpColorRole::AccentGreen:
        return {{0x22C55E, 255}, {0x4ADE80, 255}};
    case ErpColorRole::AccentAmber:
        return {{0xF59E0B, 255}, {0xFBBF24, 255}};
    case ErpColorRole::AccentPurple:
        return {{0x8B5CF6, 255}, {0xA78BFA, 255}};
    case ErpColorRole::AccentRose:
        return {{0xF43F5E, 255}, {0xFB7185, 255}};
    case ErpColorRole::AccentCyan:
        return {{0x0891B2, 255}, {0x22D3EE, 255}};
    case ErpColorRole::AccentDarkBlue:
        // "Dark" describes the light variant only. In the dark variant these hues are lighter than
        // the matching Accent ones (0x93C5FD against 0x60A5FA for blue), since text must stand out
        // from a dark surface.
        return {{0x1D4ED8, 255}, {0x93C5FD, 255}};
    case ErpColorRole::AccentDarkGreen:
        return {{0x15803D, 255}, {0x86EFAC, 255}};
    case ErpColorRole::AccentDarkAmber:
        return {{0xB45309, 255}, {0xFCD34D, 255}};
    case ErpColorRole::AccentDarkPurple:
        return {{0x6D28D9, 255}, {0xC4B5FD, 255}};
    case ErpColorRole::AccentDarkRose:
        return {{0xBE123C, 255}, {0xFDA4AF, 255}};
    case ErpColorRole::AccentDarkCyan:
        return {{0x0E7490, 255}, {0x67E8F9, 255}};
    case ErpColorRole::AccentSoftBlue:
        // The soft tints sit close to the page in both variants: nearly white in light, nearly
        // black in dark. The AccentBorder and AccentCircle roles below are stronger steps of the
        // same hues.
        return {{0xEFF6FF, 255}, {0x172554, 255}};
    case ErpColorRole::AccentSoftGreen:
        return {{0xF0FDF4, 255}, {0x052E16, 255}};
    case ErpColorRole::AccentSoftAmber:
        return {{0xFFFBEB, 255}, {0x3A2506, 255}};
    case ErpColorRole::AccentSoftPurple:
        return {{0xF5F3FF, 255}, {0x2E1065, 255}};
    case ErpColorRole::AccentSoftRose:
        return {{0xFFF1F2, 255}, {0x4C0519, 255}};
    case ErpColorRole::AccentSoftCyan:
        return {{0xECFEFF, 255}, {0x083344, 255}};
    case ErpColorRole::AccentBorderBlue:
        return {{0xBFDBFE, 255}, {0x1E40AF, 255}};
    case ErpColorRole::AccentBorderGreen:
        return {{0xBBF7D0, 255}, {0x166534, 255}};
    case ErpColorRole::AccentBorderAmber:
        return {{0xFDE68A, 255}, {0x92400E, 255}};
    case ErpColorRole::AccentBorderPurple:
        return {{0xDDD6FE, 255}, {0x5B21B6, 255}};
    case ErpColorRole::AccentBorderRose:
        return {{0xFECDD3, 255}, {0x9F1239, 255}};
    case ErpColorRole::AccentBorderCyan:
        return {{0xA5F3FC, 255}, {0x155E75, 255}};
    case ErpColorRole::AccentCircleBlue:
        return {{0xDBEAFE, 255}, {0x1E3A8A, 255}};
    case ErpColorRole::AccentCircleGreen:
        return {{0xDCFCE7, 255}, {0x14532D, 255}};
    case ErpColorRole::AccentCircleAmber:
        return {{0xFEF3C7, 255}, {0x78350F, 255}};
    case ErpColorRole::AccentCirclePurple:
        return {{0xEDE9FE, 255}, {0x4C1D95, 255}};
    case ErpColorRole::AccentCircleRose:
        return {{0xFFE4E6, 255}, {0x881337, 255}};
    case ErpColorRole::AccentCircleCyan:
        return {{0xCFFAFE, 255}, {0x164E63, 255}};
    case ErpColorRole::SuccessBoxBackground:
        return {{0xF0FDF4, 255}, {0x052E16, 255}};
    case ErpColorRole::SignInBackdrop:
        // From here to SignInButtonHover both halves are equal, so these colours do not react to a
        // change of variant. Edit both halves together, or the screen will start to differ between
        // light and dark.
        return {{0x090D16, 255}, {0x090D16, 255}};
    case ErpColorRole::ShowcaseBackground:
        return {{0x060912, 255}, {0x060912, 255}};
    case ErpColorRole::ShowcaseEdge:
        return {{0xFFFFFF, 18}, {0xFFFFFF, 18}};
    case ErpColorRole::ShowcaseGlowTeal:
        return {{0x14B8A6, 70}, {0x14B8A6, 70}};
    case ErpColorRole::ShowcaseGlowBlue:
        return {{0x3B82F6, 60}, {0x3B82F6, 60}};
    case ErpColorRole::ShowcaseGridLine:
        // 8 of 255 is about 3 % white. With such low values a step of a few units is a visible
        // change in relative strength.
        return {{0xFFFFFF, 8}, {0xFFFFFF, 8}};
    case ErpColorRole::ShowcaseCard:
        return {{0xFFFFFF, 10}, {0xFFFFFF, 10}};
    case ErpColorRole::ShowcaseCardBorder:
        return {{0xFFFFFF, 20}, {0xFFFFFF, 20}};
    case ErpColorRole::ShowcaseTitle:
        return {{0xF8FAFC, 255}, {0xF8FAFC, 255}};
    case ErpColorRole::ShowcaseText:
        return {{0x94A3B8, 255}, {0x94A3B8, 255}};
    case ErpColorRole::ShowcaseAccent:
        return {{0x2DD4BF, 255}, {0x2DD4BF, 255}};
    case ErpColorRole::ShowcaseAccentSoft:
        return {{0x2DD4BF, 28}, {0x2DD4BF, 28}};
    case ErpColorRole::ShowcaseOnline:
        return {{0x22C55E, 255}, {0x22C55E, 255}};
    case ErpColorRole::HeadlineGradientStart:
        return {{0x2DD4BF, 255}, {0x2DD4BF, 255}};
    case ErpColorRole::HeadlineGradientEnd:
        return {{0x60A5FA, 255}, {0x60A5FA, 255}};
    case ErpColorRole::SignInButtonStart:
        return {{0x0F766E, 255}, {0x0F766E, 255}};
    case ErpColorRole::SignInButtonEnd:
        return {{0x0D9488, 255}, {0x0D9488, 255}};
    case ErpColorRole::SignInButtonHover:
        return {{0x14B8A6, 255}, {0x14B8A6, 255}};
    case ErpColorRole::TealSoft:
        return {{0xF0FDFA, 255}, {0x042F2E, 255}};
    case ErpColorRole::TealBorder:
        return {{0x99F6E4, 255}, {0x115E59, 255}};
    case ErpColorRole::TealText:
        return {{0x0F766E, 255}, {0x5EEAD4, 255}};
    case ErpColorRole::LinkGrey:
        return {{0x475569, 255}, {0xCBD5E1, 255}};
    case ErpColorRole::SuccessIcon:
        return {{0x16A34A, 255}, {0x4ADE80, 255}};
    case ErpColorRole::WarningIcon:
        return {{0xD97706, 255}, {0xFBBF24, 255}};
    case ErpColorRole::DangerIcon:
        return {{0xDC2626, 255}, {0xF87171, 255}};
    case ErpColorRole::SidebarBackground:
        // The sidebar is dark in both variants, only a little deeper in the second. That is why
        // its text, active entry and highlight below keep one value each.
        return {{0x0D1527, 255}, {0x0A1020, 255}};
    case ErpColorRole::SidebarText:
        return {{0xCBD5E1, 255}, {0xCBD5E1, 255}};
    case ErpColorRole::SidebarChildText:
        return {{0x94A3B8, 255}, {0x94A3B8, 255}};
    case ErpColorRole::SidebarActive:
        return {{0x2563EB, 255}, {0x2563EB, 255}};
    case ErpColorRole::SidebarHighlight:
        return {{0xFFFFFF, 20}, {0xFFFFFF, 20}};
    case ErpColorRole::SidebarGlow:
        // The colour of SidebarActive at 90 of 255, about 35 %. If the active entry's blue
        // changes, this one has to change with it to remain its glow.
        return {{0x2563EB, 90}, {0x2563EB, 90}};
    case ErpColorRole::AccentTealGreen:
        return {{0x20C997, 255}, {0x20C997, 255}};
    case ErpColorRole::AvatarGradientStart:
        return {{0x1D4ED8, 255}, {0x1D4ED8, 255}};
    case ErpColorRole::AvatarGradientEnd:
        return {{0x3B82F6, 255}, {0x3B82F6, 255}};
    case ErpColorRole::RegisterTeal:
        // The dark half is a bright teal, so text placed on it must turn dark; RegisterBandText
        // and OnFill both do.
        return {{0x0F766E, 255}, {0x2DD4BF, 255}};
    case ErpColorRole::StatusPresent:
        return {{0x10B981, 255}, {0x34D399, 255}};
    case ErpColorRole::StatusAbsent:
        return {{0xEF4444, 255}, {0xF87171, 255}};
    case ErpColorRole::StatusLate:
        return {{0xF59E0B, 255}, {0xFBBF24, 255}};
    case ErpColorRole::StatusHalfDay:
        return {{0x06B6D4, 255}, {0x22D3EE, 255}};
    case ErpColorRole::StatusLeave:
        return {{0x8B5CF6, 255}, {0xA78BFA, 255}};
    case ErpColorRole::RegisterBandText:
        return {{0xCCFBF1, 255}, {0x042F2E, 255}};
    }
    // Reached for None, Count, or a number cast to the enum that names no role. The result is
    // opaque black in both variants, a valid colour, unlike the invalid one a default-built
    // ErpColor holds.
    return {{0x000000, 255}, {0x000000, 255}};
}

// Set by ErpPaperColors; only the interface thread paints.
bool gOnPaper = false;

// fromRgb() ignores the top byte of a QRgb and yields a solid colour, so the opacity has to be set
// afterwards. Light Shadow, for example, becomes 0x0F172A at alpha 14. The same input gives an
// equal QColor each time, which the comparison in ErpColor::current() relies on.
QColor toColor(Shade shade) {
    QColor color = QColor::fromRgb(shade.rgb);
    color.setAlpha(shade.alpha);
    return color;
}

} // namespace

// Answers for exactly the variant asked for and does not look at the paper flag; that choice is
// made in color(). Anything other than Dark gets the light half.
QColor ErpTheme::valueOf(ErpColorRole role, ErpThemeVariant variant) {
    const RoleValues values = valuesOf(role);
    return toColor(variant == ErpThemeVariant::Dark ? values.dark : values.light);
}

// The single point where the variant is chosen for the accessors below. The paper flag wins over
// the variant shown, and the choice is stored in the colour: on paper in a dark session, primary()
// yields 0x2563EB and records Light.
ErpColor ErpTheme::color(ErpColorRole role) {
    return ErpColor(role, gOnPaper ? ErpThemeVariant::Light : variant());
}

// Saves the flag before setting it, so that guards can nest. An outer one saves false and an inner
// one saves true; when the inner ends the flag stays true, and the outer puts back false.
ErpPaperColors::ErpPaperColors()
    : previous_(gOnPaper) {
    gOnPaper = true;
}

// Restores the saved value rather than clearing the flag, which would end an enclosing guard
// early. Guards must end in the reverse order of their creation, as local variables do.
ErpPaperColors::~ErpPaperColors() {
    gOnPaper = previous_;
}

// The base QColor is filled at once, so the object can be passed wherever a QColor is expected.
// Role and variant are kept beside it because current() needs both to work out what the value was
// when taken.
ErpColor::ErpColor(ErpColorRole role, ErpThemeVariant variant)
    : QColor(ErpTheme::valueOf(role, variant))
    , role_(role)
    , variant_(variant) {}

// Looks the role up again if the variant has changed since the colour was taken. A primary() taken
// in light is 0x2563EB and gives 0x60A5FA once dark is shown. The result is a plain QColor without
// a role, so keep the ErpColor and call this at each paint instead of storing what it returns.
QColor ErpColor::current() const {
    const QColor& taken = *this;
    // Three cases keep the stored value: no role to look up, no change of variant, or a value that
    // no longer equals the one the table gave. After setAlpha(128) on a light primary(), the last
    // test differs, so it stays 0x2563EB at 128. The table lookup comes last and is skipped when
    // an earlier test settles it.
    if (role_ == ErpColorRole::None || variant_ == ErpTheme::variant() ||
        taken != ErpTheme::valueOf(role_, variant_))
        return taken;
    return ErpTheme::valueOf(role_, ErpTheme::variant());
}

// The pattern of the accessors that follow: each call builds a fresh colour for the variant of
// that moment. A stylesheet string or pixmap made from one is not updated by itself and has to be
// rebuilt after a change, for instance through follow().
ErpColor ErpTheme::primary() {
    return color(ErpColorRole::Primary);
}
ErpColor ErpTheme::primaryHover() {
    return color(ErpColorRole::PrimaryHover);
}
ErpColor ErpTheme::primaryPressed() {
    return color(ErpColorRole::PrimaryPressed);
}
ErpColor ErpTheme::primarySoft() {
    return color(ErpColorRole::PrimarySoft);
}
ErpColor ErpTheme::secondary() {
    return color(ErpColorRole::Secondary);
}
ErpColor ErpTheme::pageBackground() {
    return color(ErpColorRole::PageBackground);
}
ErpColor ErpTheme::surface() {
    return color(ErpColorRole::Surface);
}
ErpColor ErpTheme::headingText() {
    return color(ErpColorRole::HeadingText);
}
ErpColor ErpTheme::bodyText() {
    return color(ErpColorRole::BodyText);
}
ErpColor ErpTheme::mutedText() {
    return color(ErpColorRole::MutedText);
}
ErpColor ErpTheme::placeholderText() {
    return color(ErpColorRole::PlaceholderText);
}
ErpColor ErpTheme::border() {
    return color(ErpColorRole::Border);
}
ErpColor ErpTheme::fieldBorder() {
    return color(ErpColorRole::FieldBorder);
}
ErpColor ErpTheme::focusBorder() {
    return color(ErpColorRole::FocusBorder);
}
ErpColor ErpTheme::divider() {
    return color(ErpColorRole::Divider);
}
ErpColor ErpTheme::danger() {
    return color(ErpColorRole::Danger);
}
ErpColor ErpTheme::dangerHover() {
    return color(ErpColorRole::DangerHover);
}
ErpColor ErpTheme::tableStripe() {
    return color(ErpColorRole::TableStripe);
}
ErpColor ErpTheme::rowHover() {
    return color(ErpColorRole::RowHover);
}
// Translucent, so it carries its opacity in the colour. Code that sets another alpha on it
// detaches it from its role, and current() then returns it unchanged.
ErpColor ErpTheme::shadow() {
    return color(ErpColorRole::Shadow);
}
ErpColor ErpTheme::barrier() {
    return color(ErpColorRole::Barrier);
}
ErpColor ErpTheme::toastBackground() {
    return color(ErpColorRole::ToastBackground);
}
ErpColor ErpTheme::tooltipBackground() {
    return color(ErpColorRole::TooltipBackground);
}
ErpColor ErpTheme::onDark() {
    return color(ErpColorRole::OnDark);
}
ErpColor ErpTheme::onFill() {
    return color(ErpColorRole::OnFill);
}
ErpColor ErpTheme::successBoxBackground() {
    return color(ErpColorRole::SuccessBoxBackground);
}
ErpColor ErpTheme::signInBackdrop() {
    return color(ErpColorRole::SignInBackdrop);
}
ErpColor ErpTheme::showcaseBackground() {
    return color(ErpColorRole::ShowcaseBackground);
}
ErpColor ErpTheme::showcaseEdge() {
    return color(ErpColorRole::ShowcaseEdge);
}
ErpColor ErpTheme::showcaseGlowTeal() {
    return color(ErpColorRole::ShowcaseGlowTeal);
}
ErpColor ErpTheme::showcaseGlowBlue() {
    return color(ErpColorRole::ShowcaseGlowBlue);
}
ErpColor ErpTheme::showcaseGridLine() {
    return color(ErpColorRole::ShowcaseGridLine);
}
ErpColor ErpTheme::showcaseCard() {
    return color(ErpColorRole::ShowcaseCard);
}
ErpColor ErpTheme::showcaseCardBorder() {
    return color(ErpColorRole::ShowcaseCardBorder);
}
ErpColor ErpTheme::showcaseTitle() {
    return color(ErpColorRole::ShowcaseTitle);
}
ErpColor ErpTheme::showcaseText() {
    return color(ErpColorRole::ShowcaseText);
}
ErpColor ErpTheme::showcaseAccent() {
    return color(ErpColorRole::ShowcaseAccent);
}
ErpColor ErpTheme::showcaseAccentSoft() {
    return color(ErpColorRole::ShowcaseAccentSoft);
}
ErpColor ErpTheme::showcaseOnline() {
    return color(ErpColorRole::ShowcaseOnline);
}
ErpColor ErpTheme::headlineGradientStart() {
    return color(ErpColorRole::HeadlineGradientStart);
}
ErpColor ErpTheme::headlineGradientEnd() {
    return color(ErpColorRole::HeadlineGradientEnd);
}
ErpColor ErpTheme::signInButtonStart() {
    return color(ErpColorRole::SignInButtonStart);
}
ErpColor ErpTheme::signInButtonEnd() {
    return color(ErpColorRole::SignInButtonEnd);
}
ErpColor ErpTheme::signInButtonHover() {
    return color(ErpColorRole::SignInButtonHover);
}
ErpColor ErpTheme::tealSoft() {
    return color(ErpColorRole::TealSoft);
}
ErpColor ErpTheme::tealBorder() {
    return color(ErpColorRole::TealBorder);
}
ErpColor ErpTheme::tealText() {
    return color(ErpColorRole::TealText);
}
ErpColor ErpTheme::linkGrey() {
    return color(ErpColorRole::LinkGrey);
}
ErpColor ErpTheme::successIcon() {
    return color(ErpColorRole::SuccessIcon);
}
ErpColor ErpTheme::warningIcon() {
    return color(ErpColorRole::WarningIcon);
}
ErpColor ErpTheme::dangerIcon() {
    return color(ErpColorRole::DangerIcon);
}
ErpColor ErpTheme::sidebarBackground() {
    return color(ErpColorRole::SidebarBackground);
}
ErpColor ErpTheme::sidebarText() {
    return color(ErpColorRole::SidebarText);
}
ErpColor ErpTheme::sidebarChildText() {
    return color(ErpColorRole::SidebarChildText);
}
ErpColor ErpTheme::sidebarActive() {
    return color(ErpColorRole::SidebarActive);
}
ErpColor ErpTheme::sidebarHighlight() {
    return color(ErpColorRole::SidebarHighlight);
}
ErpColor ErpTheme::sidebarGlow() {
    return color(ErpColorRole::SidebarGlow);
}
ErpColor ErpTheme::accentTealGreen() {
    return color(ErpColorRole::AccentTealGreen);
}
ErpColor ErpTheme::avatarGradientStart() {
    return color(ErpColorRole::AvatarGradientStart);
}
ErpColor ErpTheme::avatarGradientEnd() {
    return color(ErpColorRole::AvatarGradientEnd);
}
ErpColor ErpTheme::registerTeal() {
    return color(ErpColorRole::RegisterTeal);
}
ErpColor ErpTheme::statusPresent() {
    return color(ErpColorRole::StatusPresent);
}
ErpColor ErpTheme::statusAbsent() {
    return color(ErpColorRole::StatusAbsent);
}
ErpColor ErpTheme::statusLate() {
    return color(ErpColorRole::StatusLate);
}
ErpColor ErpTheme::statusHalfDay() {
    return color(ErpColorRole::StatusHalfDay);
}
ErpColor ErpTheme::statusLeave() {
    return color(ErpColorRole::StatusLeave);
}
ErpColor ErpTheme::registerBandText() {
    return color(ErpColorRole::RegisterBandText);
}
// The Violet case borrows statusLeave(), so the colour carries the role StatusLeave and follows
// the variant through it: 0x8B5CF6 in light, 0xA78BFA in dark. Changing that status colour changes
// the badge as well.
ErpColor ErpTheme::toneBackground(ErpTone value) {
    switch (value) {
    case ErpTone::Neutral:
        return color(ErpColorRole::ToneBackgroundNeutral);
    case ErpTone::Primary:
        return color(ErpColorRole::ToneBackgroundPrimary);
    case ErpTone::Success:
        return color(ErpColorRole::ToneBackgroundSuccess);
    case ErpTone::Warning:
        return color(ErpColorRole::ToneBackgroundWarning);
    case ErpTone::Danger:
        return color(ErpColorRole::ToneBackgroundDanger);
    case ErpTone::Violet:
        return statusLeave();
    }
    // Only a number cast to ErpTone that matches no enumerator gets here; it is shown as Neutral.
    // toneText() and toneBorder() fall back the same way, so such a badge still has matching
    // parts.
    return color(ErpColorRole::ToneBackgroundNeutral);
}
// Meant to be paired with toneBackground() of the same tone. Mixing tones can cost legibility:
// Violet's light text is white and would vanish on the pale tints of the others.
ErpColor ErpTheme::toneText(ErpTone value) {
    switch (value) {
    case ErpTone::Neutral:
        return color(ErpColorRole::ToneTextNeutral);
    case ErpTone::Primary:
        return color(ErpColorRole::ToneTextPrimary);
    case ErpTone::Success:
        return color(ErpColorRole::ToneTextSuccess);
    case ErpTone::Warning:
        return color(ErpColorRole::ToneTextWarning);
    case ErpTone::Danger:
        return color(ErpColorRole::ToneTextDanger);
    case ErpTone::Violet:
        return color(ErpColorRole::ToneTextViolet);
    }
    return color(ErpColorRole::ToneTextNeutral);
}
ErpColor ErpTheme::toneBorder(ErpTone value) {
    switch (value) {
    case ErpTone::Neutral:
        return color(ErpColorRole::ToneBorderNeutral);
    case ErpTone::Primary:
        return color(ErpColorRole::ToneBorderPrimary);
    case ErpTone::Success:
        return color(ErpColorRole::ToneBorderSuccess);
    case ErpTone::Warning:
        return color(ErpColorRole::ToneBorderWarning);
    case ErpTone::Danger:
        return color(ErpColorRole::ToneBorderDanger);
    case ErpTone::Violet:
        // The same colour as the Violet background, so the solid badge shows no separate edge.
        return statusLeave();
    }
    return color(ErpColorRole::ToneBorderNeutral);
}
// As in the four accent functions below, a value outside the enum falls back to Blue, so a tile's
// hue, text, tint, border and circle still agree.
ErpColor ErpTheme::accent(ErpAccent value) {
    switch (value) {
    case ErpAccent::Blue:
        return color(ErpColorRole::AccentBlue);
    case ErpAccent::Green:
        return color(ErpColorRole::AccentGreen);
    case ErpAccent::Amber:
        return color(ErpColorRole::AccentAmber);
    case ErpAccent::Purple:
        return color(ErpColorRole::AccentPurple);
    case ErpAccent::Rose:
        return color(ErpColorRole::AccentRose);
    case ErpAccent::Cyan:
        return color(ErpColorRole::AccentCyan);
    }
    return color(ErpColorRole::AccentBlue);
}
ErpColor ErpTheme::accentDark(ErpAccent value) {
    switch (value) {
    case ErpAccent::Blue:
        return color(ErpColorRole::AccentDarkBlue);
    case ErpAccent::Green:
        return color(ErpColorRole::AccentDarkGreen);
    case ErpAccent::Amber:
        return color(ErpColorRole::AccentDarkAmber);
    case ErpAccent::Purple:
        return color(ErpColorRole::AccentDarkPurple);
    case ErpAccent::Rose:
        return color(ErpColorRole::AccentDarkRose);
    case ErpAccent::Cyan:
        return color(ErpColorRole::AccentDarkCyan);
    }
    return color(ErpColorRole::AccentDarkBlue);
}
ErpColor ErpTheme::accentSoft(ErpAccent value) {
    switch (value) {
    case ErpAccent::Blue:
        return color(ErpColorRole::AccentSoftBlue);
    case ErpAccent::Green:
        return color(ErpColorRole::AccentSoftGreen);
    case ErpAccent::Amber:
        return color(ErpColorRole::AccentSoftAmber);
    case ErpAccent::Purple:
        return color(ErpColorRole::AccentSoftPurple);
    case ErpAccent::Rose:
        return color(ErpColorRole::AccentSoftRose);
    case ErpAccent::Cyan:
        return color(ErpColorRole::AccentSoftCyan);
    }
    return color(ErpColorRole::AccentSoftBlue);
}
// For tiles filled with accentSoft() of the same hue. Blue gives 0xBFDBFE around 0xEFF6FF in light
// and 0x1E40AF around 0x172554 in dark, so the edge stays visible in both.
ErpColor ErpTheme::accentBorder(ErpAccent value) {
    switch (value) {
    case ErpAccent::Blue:
        return color(ErpColorRole::AccentBorderBlue);
    case ErpAccent::Green:
        return color(ErpColorRole::AccentBorderGreen);
    case ErpAccent::Amber:
        return color(ErpColorRole::AccentBorderAmber);
    case ErpAccent::Purple:
        return color(ErpColorRole::AccentBorderPurple);
    case ErpAccent::Rose:
        return color(ErpColorRole::AccentBorderRose);
    case ErpAccent::Cyan:
        return color(ErpColorRole::AccentBorderCyan);
    }
    return color(ErpColorRole::AccentBorderBlue);
}
ErpColor ErpTheme::accentCircle(ErpAccent value) {
    switch (value) {
    case ErpAccent::Blue:
        return color(ErpColorRole::AccentCircleBlue);
    case ErpAccent::Green:
        return color(ErpColorRole::AccentCircleGreen);
    case ErpAccent::Amber:
        return color(ErpColorRole::AccentCircleAmber);
    case ErpAccent::Purple:
        return color(ErpColorRole::AccentCirclePurple);
    case ErpAccent::Rose:
        return color(ErpColorRole::AccentCircleRose);
    case ErpAccent::Cyan:
        return color(ErpColorRole::AccentCircleCyan);
    }
    return color(ErpColorRole::AccentCircleBlue);
}

} // namespace erp

#pragma once

// ErpTheme: the one source of colours, fonts and icons.
//
//   ErpTheme::build(app);                       // once, at start-up: palette, font, stylesheet
//   label->setFont(ErpTheme::font(13));          // body text, size in logical pixels
//   auto* title = ErpTheme::label(text, ErpTheme::heading(22));  // plain-text label, styled
//   button->setIcon(ErpTheme::icon(QStringLiteral("edit"),      // Material Icons by name
//                                  ErpTheme::primary()));
//   const ErpColor tint = ErpTheme::toneBackground(ErpTone::Success);  // badge, banner tints
//
// Every colour a screen paints comes from an accessor here; pages never write colour literals.
// An accessor's ErpColor knows its role: a widget that keeps one paints it with current(), so
// it follows setVariant() (the system's light or dark preference) while the program runs.
// Sizes are logical pixels, as designers give them; font helpers convert to points.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMetaType>
#include <QPixmap>
#include <QString>

#include <functional>

class QApplication;
class QLabel;
class QPalette;
class QWidget;

namespace erp {

// The five tints shared by badges and status texts.
// Violet is a solid badge (white text on #8B5CF6): a staff register's leave.
enum class ErpTone { Neutral, Primary, Success, Warning, Danger, Violet };

// Accent hues of tiles, icons and charts (dashboard counters, quick actions, gauges).
enum class ErpAccent { Blue, Green, Amber, Purple, Rose, Cyan };

// While one lives, the theme's accessors hand out light values whatever the variant shown:
// for what is drawn on paper (a printed or saved receipt), which is white in both.
class ErpPaperColors {
public:
    ErpPaperColors();
    ~ErpPaperColors();
    ErpPaperColors(const ErpPaperColors&) = delete;
    ErpPaperColors& operator=(const ErpPaperColors&) = delete;

private:
    bool previous_;
};

// A font with the colour it is shown in.
// The two looks of the theme: light, and dark for a system that prefers it.
enum class ErpThemeVariant { Light, Dark };

// What a colour of the theme is for. Each role has a light and a dark value.
enum class ErpColorRole : quint8 {
    None, // a colour of no role: shown as it is in both variants
    Primary,
    PrimaryHover,
    PrimaryPressed,
    PrimarySoft,
    Secondary,
    PageBackground,
    Surface,
    HeadingText,
    BodyText,
    MutedText,
    PlaceholderText,
    Border,
    FieldBorder,
    FocusBorder,
    Divider,
    Danger,
    DangerHover,
    TableStripe,
    RowHover,
    Shadow,
    Barrier,
    ToastBackground,
    TooltipBackground,
    OnDark,
    OnFill,
    ToneBackgroundNeutral,
    ToneBackgroundPrimary,
    ToneBackgroundSuccess,
    ToneBackgroundWarning,
    ToneBackgroundDanger,
    ToneTextNeutral,
    ToneTextPrimary,
    ToneTextSuccess,
    ToneTextWarning,
    ToneTextDanger,
    ToneTextViolet,
    ToneBorderNeutral,
    ToneBorderPrimary,
    ToneBorderSuccess,
    ToneBorderWarning,
    ToneBorderDanger,
    AccentBlue,
    AccentGreen,
    AccentAmber,
    AccentPurple,
    AccentRose,
    AccentCyan,
    AccentDarkBlue,
    AccentDarkGreen,
    AccentDarkAmber,
    AccentDarkPurple,
    AccentDarkRose,
    AccentDarkCyan,
    AccentSoftBlue,
    AccentSoftGreen,
    AccentSoftAmber,
    AccentSoftPurple,
    AccentSoftRose,
    AccentSoftCyan,
    AccentBorderBlue,
    AccentBorderGreen,
    AccentBorderAmber,
    AccentBorderPurple,
    AccentBorderRose,
    AccentBorderCyan,
    AccentCircleBlue,
    AccentCircleGreen,
    AccentCircleAmber,
    AccentCirclePurple,
    AccentCircleRose,
    AccentCircleCyan,
    SuccessBoxBackground,
    SignInBackdrop,
    ShowcaseBackground,
    ShowcaseEdge,
    ShowcaseGlowTeal,
    ShowcaseGlowBlue,
    ShowcaseGridLine,
    ShowcaseCard,
    ShowcaseCardBorder,
    ShowcaseTitle,
    ShowcaseText,
    ShowcaseAccent,
    ShowcaseAccentSoft,
    ShowcaseOnline,
    HeadlineGradientStart,
    HeadlineGradientEnd,
    SignInButtonStart,
    SignInButtonEnd,
    SignInButtonHover,
    TealSoft,
    TealBorder,
    TealText,
    LinkGrey,
    SuccessIcon,
    WarningIcon,
    DangerIcon,
    SidebarBackground,
    SidebarText,
    SidebarChildText,
    SidebarActive,
    SidebarHighlight,
    SidebarGlow,
    AccentTealGreen,
    AvatarGradientStart,
    AvatarGradientEnd,
    RegisterTeal,
    StatusPresent,
    StatusAbsent,
    StatusLate,
    StatusHalfDay,
    StatusLeave,
    RegisterBandText,
    Count
};

// A colour handed out by the theme: its value in the variant shown when it was taken, and its
// role, so that what keeps it can show the role's value after the variant changes.
class ErpColor : public QColor {
public:
    ErpColor() = default;
    // A colour of no role.
    ErpColor(const QColor& fixed) // NOLINT(google-explicit-constructor)
        : QColor(fixed) {}
    ErpColor(Qt::GlobalColor fixed) // NOLINT(google-explicit-constructor)
        : QColor(fixed) {}
    ErpColor(ErpColorRole role, ErpThemeVariant variant);

    ErpColorRole role() const { return role_; }
    // The colour in the variant shown now. A colour changed after it was taken (another alpha,
    // say) has left its role and stays as it is.
    QColor current() const;

private:
    ErpColorRole role_ = ErpColorRole::None;
    ErpThemeVariant variant_ = ErpThemeVariant::Light;
};

// A font with the colour it is shown in.
struct ErpTextStyle {
    QFont font;
    ErpColor color;
};

class ErpTheme {
public:
    ErpTheme() = delete;

    // Palette roles.
    static ErpColor primary();           // #2563EB filled buttons, links, focus
    static ErpColor primaryHover();      // #1D4ED8
    static ErpColor primaryPressed();    // #1E40AF
    static ErpColor primarySoft();       // #EFF6FF tinted hover of text buttons
    static ErpColor secondary();         // #0D9488 teal accents
    static ErpColor pageBackground();    // #F8FAFC
    static ErpColor surface();           // #FFFFFF cards, fields, dialogs
    static ErpColor headingText();       // #0F172A
    static ErpColor bodyText();          // #1E293B
    static ErpColor mutedText();         // #64748B subtitles, table headings, empty texts
    static ErpColor placeholderText();   // #94A3B8 hints inside fields
    static ErpColor border();            // #E2E8F0 panel and table borders
    static ErpColor fieldBorder();       // #CBD5E1
    static ErpColor focusBorder();       // #3B82F6
    static ErpColor divider();           // #F1F5F9
    static ErpColor danger();            // #EF4444 destructive actions
    static ErpColor dangerHover();       // #DC2626
    static ErpColor tableStripe();       // #FAFBFD second, fourth... table row
    static ErpColor rowHover();          // #F1F5F9 hovered row action
    static ErpColor shadow();            // faint translucent slate for card and dialog shadows
    static ErpColor barrier();           // translucent dim behind overlay dialogs
    static ErpColor toastBackground();   // #1E293B transient message bar
    static ErpColor tooltipBackground(); // #0F172A tooltips
    static ErpColor onDark();            // #FFFFFF text on backgrounds dark in both variants
    static ErpColor onFill();            // #FFFFFF text on filled buttons, badges and bands

    // Badge and banner tints.
    static ErpColor toneBackground(ErpTone tone);
    static ErpColor toneText(ErpTone tone);
    static ErpColor toneBorder(ErpTone tone);
    // Accent hues: the strong colour, a darker one for text, a faint tint for backgrounds.
    static ErpColor accent(ErpAccent accent);
    static ErpColor accentDark(ErpAccent accent);
    static ErpColor accentSoft(ErpAccent accent);
    // The success banner uses a lighter green than the success badge.
    static ErpColor successBoxBackground(); // #F0FDF4

    // Sign-in screen and its showcase.
    static ErpColor signInBackdrop();        // #090D16
    static ErpColor showcaseBackground();    // #060912
    static ErpColor showcaseEdge();          // translucent white right border
    static ErpColor showcaseGlowTeal();      // teal glow, top left
    static ErpColor showcaseGlowBlue();      // blue glow, bottom right
    static ErpColor showcaseGridLine();      // white at 3 %
    static ErpColor showcaseCard();          // faintly lighter translucent panel
    static ErpColor showcaseCardBorder();    // its thin border
    static ErpColor showcaseTitle();         // near-white #F8FAFC
    static ErpColor showcaseText();          // grey #94A3B8
    static ErpColor showcaseAccent();        // teal #2DD4BF
    static ErpColor showcaseAccentSoft();    // teal tint behind icons and pills
    static ErpColor showcaseOnline();        // green #22C55E status dot and lock
    static ErpColor headlineGradientStart(); // #2DD4BF
    static ErpColor headlineGradientEnd();   // #60A5FA
    static ErpColor signInButtonStart();     // #0F766E
    static ErpColor signInButtonEnd();       // #0D9488
    static ErpColor signInButtonHover();     // a lighter end of the gradient when hovered
    static ErpColor tealSoft();              // #F0FDFA pill behind "UNIFIED PORTAL ACCESS"
    static ErpColor tealBorder();            // #99F6E4
    static ErpColor tealText();              // #0F766E
    static ErpColor linkGrey();              // #475569
    static ErpColor successIcon();           // #16A34A
    static ErpColor warningIcon();           // #D97706 amber counters and icons
    static ErpColor dangerIcon();            // #DC2626 red counters and icons

    // Workspace shell.
    static ErpColor sidebarBackground(); // #0D1527 dark navy
    static ErpColor sidebarText();       // #CBD5E1 inactive entries
    static ErpColor sidebarChildText();  // #94A3B8 inactive group children
    static ErpColor sidebarActive();     // #2563EB the active entry
    static ErpColor sidebarHighlight(); // white at 8 %: an open group, or one with the active child
    static ErpColor sidebarGlow();      // translucent primary around the active entry
    static ErpColor accentTealGreen();  // #20C997 the public web site entry
    static ErpColor avatarGradientStart(); // the user card's blue gradient
    static ErpColor avatarGradientEnd();
    // Between accentSoft and accent: the border of a tinted tile and a filled icon circle.
    static ErpColor accentBorder(ErpAccent accent);
    static ErpColor accentCircle(ErpAccent accent);

    // Attendance registers and their pages.
    static ErpColor registerTeal();     // #0F766E filled buttons, selected date segments, header
    static ErpColor statusPresent();    // #10B981 "P", a marked card's bar
    static ErpColor statusAbsent();     // #EF4444 "A"
    static ErpColor statusLate();       // #F59E0B "L" / "Late", a pending card's bar
    static ErpColor statusHalfDay();    // #06B6D4 "HD"
    static ErpColor statusLeave();      // #8B5CF6 "Leave"
    static ErpColor registerBandText(); // #CCFBF1 the header band's second line

    // Fonts: "Segoe UI", then "Noto Sans". Sizes in logical pixels.
    static QStringList fontFamilies();
    static QFont font(qreal px, QFont::Weight weight = QFont::Normal);
    // Body text style.
    static ErpTextStyle text(qreal px, ErpColor color = bodyText(),
                             QFont::Weight weight = QFont::Normal);
    // Title style: the size, colour and weight with letter spacing -0.3.
    static ErpTextStyle heading(qreal px, ErpColor color = headingText(),
                                QFont::Weight weight = QFont::Bold);
    // Gives a widget the style's font and text colour.
    static void applyStyle(QWidget* widget, const ErpTextStyle& style);
    // A label that shows its text as plain text (service texts are never markup).
    static QLabel* label(const QString& text, const ErpTextStyle& style, QWidget* parent = nullptr);
    // Rich text that shows `text` literally, for tooltips holding service texts.
    static QString plainToolTip(const QString& text);

    // The Material Icons font; icons are named as in the font ("edit", "delete", "search").
    static QFont iconFont(qreal px);
    // A scalable icon drawn from the font in one colour.
    static QIcon icon(const QString& name, const ErpColor& color);
    // The same glyph as a pixmap of `px` logical pixels at the given device pixel ratio.
    static QPixmap iconPixmap(const QString& name, int px, const ErpColor& color, qreal dpr = 1.0);
    // A label showing one icon, not focusable and without text of its own.
    static QLabel* iconLabel(const QString& name, int px, const ErpColor& color,
                             QWidget* parent = nullptr);

    // A colour as a stylesheet value (#RRGGBB or rgba()).
    static QString cssColor(const QColor& color);

    // A role's value in a variant.
    static QColor valueOf(ErpColorRole role, ErpThemeVariant variant);
    static ErpColor color(ErpColorRole role);

    static QPalette palette();
    static QString styleSheet();
    // The application theme: palette, default font and stylesheet.
    static void build(QApplication& app);

    // The variant shown now; light until the system asks for dark.
    static ErpThemeVariant variant();
    // Shows every screen in `variant`: the application's palette and stylesheet, the text
    // colours given with applyStyle, and what each widget asked to redo through follow().
    static void setVariant(ErpThemeVariant variant);
    // Runs `apply` now and again after each change of variant, while `owner` lives: for
    // styles a widget builds from theme colours (its own stylesheet, a drawn pixmap).
    static void follow(QWidget* owner, std::function<void()> apply);
    // Fills `widget`'s background with `color`, in whichever variant is shown.
    static void fillBackground(QWidget* widget, const ErpColor& color);
};

} // namespace erp

Q_DECLARE_METATYPE(erp::ErpColor)

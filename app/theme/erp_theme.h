#pragma once

// ErpTheme: the one source of colours, fonts and icons.
//
//   ErpTheme::build(app);                       // once, at start-up: palette, font, stylesheet
//   label->setFont(ErpTheme::font(13));          // body text, size in logical pixels
//   auto* title = ErpTheme::label(text, ErpTheme::heading(22));  // plain-text label, styled
//   button->setIcon(ErpTheme::icon(u"edit", ErpTheme::primary()));  // Material Icons by name
//   ErpTheme::toneBackground(ErpTone::Success)  // badge and banner tints
//
// Every colour a screen paints comes from an accessor here; pages never write colour literals.
// Sizes are logical pixels, as designers give them; font helpers convert to points.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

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

// A font with the colour it is shown in.
struct ErpTextStyle {
    QFont font;
    QColor color;
};

class ErpTheme {
public:
    ErpTheme() = delete;

    // Palette roles.
    static QColor primary();         // #2563EB filled buttons, links, focus
    static QColor primaryHover();    // #1D4ED8
    static QColor primaryPressed();  // #1E40AF
    static QColor primarySoft();     // #EFF6FF tinted hover of text buttons
    static QColor secondary();       // #0D9488 teal accents
    static QColor pageBackground();  // #F8FAFC
    static QColor surface();         // #FFFFFF cards, fields, dialogs
    static QColor headingText();     // #0F172A
    static QColor bodyText();        // #1E293B
    static QColor mutedText();       // #64748B subtitles, table headings, empty texts
    static QColor placeholderText(); // #94A3B8 hints inside fields
    static QColor border();          // #E2E8F0 panel and table borders
    static QColor fieldBorder();     // #CBD5E1
    static QColor focusBorder();     // #3B82F6
    static QColor divider();         // #F1F5F9
    static QColor danger();          // #EF4444 destructive actions
    static QColor dangerHover();     // #DC2626
    static QColor tableStripe();     // #FAFBFD second, fourth... table row
    static QColor rowHover();        // #F1F5F9 hovered row action
    static QColor shadow();          // faint translucent slate for card and dialog shadows
    static QColor barrier();         // translucent dim behind overlay dialogs
    static QColor toastBackground(); // #1E293B transient message bar
    static QColor onDark();          // #FFFFFF text on dark or filled backgrounds

    // Badge and banner tints.
    static QColor toneBackground(ErpTone tone);
    static QColor toneText(ErpTone tone);
    static QColor toneBorder(ErpTone tone);
    // Accent hues: the strong colour, a darker one for text, a faint tint for backgrounds.
    static QColor accent(ErpAccent accent);
    static QColor accentDark(ErpAccent accent);
    static QColor accentSoft(ErpAccent accent);
    // The success banner uses a lighter green than the success badge.
    static QColor successBoxBackground(); // #F0FDF4

    // Sign-in screen and its showcase.
    static QColor signInBackdrop();        // #090D16
    static QColor showcaseBackground();    // #060912
    static QColor showcaseEdge();          // translucent white right border
    static QColor showcaseGlowTeal();      // teal glow, top left
    static QColor showcaseGlowBlue();      // blue glow, bottom right
    static QColor showcaseGridLine();      // white at 3 %
    static QColor showcaseCard();          // faintly lighter translucent panel
    static QColor showcaseCardBorder();    // its thin border
    static QColor showcaseTitle();         // near-white #F8FAFC
    static QColor showcaseText();          // grey #94A3B8
    static QColor showcaseAccent();        // teal #2DD4BF
    static QColor showcaseAccentSoft();    // teal tint behind icons and pills
    static QColor showcaseOnline();        // green #22C55E status dot and lock
    static QColor headlineGradientStart(); // #2DD4BF
    static QColor headlineGradientEnd();   // #60A5FA
    static QColor signInButtonStart();     // #0F766E
    static QColor signInButtonEnd();       // #0D9488
    static QColor signInButtonHover();     // a lighter end of the gradient when hovered
    static QColor tealSoft();              // #F0FDFA pill behind "UNIFIED PORTAL ACCESS"
    static QColor tealBorder();            // #99F6E4
    static QColor tealText();              // #0F766E
    static QColor linkGrey();              // #475569
    static QColor successIcon();           // #16A34A
    static QColor warningIcon();           // #D97706 amber counters and icons
    static QColor dangerIcon();            // #DC2626 red counters and icons

    // Workspace shell (erp_theme_shell.cpp).
    static QColor sidebarBackground(); // #0D1527 dark navy
    static QColor sidebarText();       // #CBD5E1 inactive entries
    static QColor sidebarChildText();  // #94A3B8 inactive group children
    static QColor sidebarHighlight();  // white at 8 %: an open group, or one with the active child
    static QColor sidebarGlow();       // translucent primary around the active entry
    static QColor accentTealGreen();   // #20C997 the public web site entry
    static QColor avatarGradientStart(); // the user card's blue gradient
    static QColor avatarGradientEnd();
    // Between accentSoft and accent: the border of a tinted tile and a filled icon circle.
    static QColor accentBorder(ErpAccent accent);
    static QColor accentCircle(ErpAccent accent);

    // Attendance registers and their pages (erp_theme_attendance.cpp).
    static QColor registerTeal();     // #0F766E filled buttons, selected date segments, header
    static QColor statusPresent();    // #10B981 "P", a marked card's bar
    static QColor statusAbsent();     // #EF4444 "A"
    static QColor statusLate();       // #F59E0B "L" / "Late", a pending card's bar
    static QColor statusHalfDay();    // #06B6D4 "HD"
    static QColor statusLeave();      // #8B5CF6 "Leave"
    static QColor registerBandText(); // #CCFBF1 the header band's second line

    // Fonts: "Segoe UI", then "Noto Sans". Sizes in logical pixels.
    static QStringList fontFamilies();
    static QFont font(qreal px, QFont::Weight weight = QFont::Normal);
    // Body text style.
    static ErpTextStyle text(qreal px, QColor color = bodyText(),
                             QFont::Weight weight = QFont::Normal);
    // Title style: the size, colour and weight with letter spacing -0.3.
    static ErpTextStyle heading(qreal px, QColor color = headingText(),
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
    static QIcon icon(const QString& name, QColor color);
    // The same glyph as a pixmap of `px` logical pixels at the given device pixel ratio.
    static QPixmap iconPixmap(const QString& name, int px, QColor color, qreal dpr = 1.0);
    // A label showing one icon, not focusable and without text of its own.
    static QLabel* iconLabel(const QString& name, int px, QColor color, QWidget* parent = nullptr);

    // A colour as a stylesheet value (#RRGGBB or rgba()).
    static QString cssColor(const QColor& color);

    static QPalette palette();
    static QString styleSheet();
    // The application theme: palette, default font and stylesheet.
    static void build(QApplication& app);
};

} // namespace erp

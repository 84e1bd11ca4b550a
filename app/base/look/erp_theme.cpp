/*
 * Turns pixel sizes and theme colours into fonts, palettes, icons and the application's style
 * sheet. build() sets the application up, and setVariant() later swaps the palette and sheet and
 * walks the widgets to renew what they hold themselves. Three routes carry that renewal: callbacks
 * registered through follow(), the text colour applyStyle() stores as a property, and a repaint
 * for glyph icons, which look up their colour as they draw. A QColor set on a widget by other
 * means is not renewed.
 */
#include "look/erp_theme.h"

#include <QApplication>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QTextDocument>

namespace erp {

namespace {

// Qt fonts take points; designers give logical pixels (96 per inch).
constexpr qreal kPointsPerPixel = 72.0 / 96.0;

// Opaque colours become #rrggbb; others keep their alpha as 0 to 255, the integer form Qt style
// sheets read, so black at alpha 128 gives rgba(0, 0, 0, 128).
QString css(const QColor& color) {
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Point sizes in the sheet match those of font(): 13.5 pixels become 10.125pt. Three decimals keep
// that exact.
QString points(qreal px) {
    return QString::number(px * kPointsPerPixel, 'f', 3) + QStringLiteral("pt");
}

// Draws one ligature of the icon font, so any icon name of the font works.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(QString name, ErpColor color)
        : name_(std::move(name))
        , color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // Resolved at each paint, not when the icon is made, so an existing icon draws in the
        // current variant's colour.
        QColor color = color_.current();
        // Scales the colour's own alpha, so 1.0 drops to 0.4 and 0.5 to 0.2.
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.4);
        painter->save();
        painter->setRenderHint(QPainter::TextAntialiasing);
        painter->setPen(color);
        // The glyph fills a square at the start of the rectangle; a wider one leaves room
        // after it (the gap between a button's icon and its text).
        const int side = qMin(rect.width(), rect.height());
        // In a 30 by 20 rectangle the glyph takes the left 20 by 20; in 20 by 30 it starts 5
        // pixels down.
        const QRect square(rect.x(), rect.y() + (rect.height() - side) / 2, side, side);
        painter->setFont(ErpTheme::iconFont(side));
        painter->drawText(square, Qt::AlignCenter, name_);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // A 20 by 20 size at scale 2 gives 40 by 40 pixels marked with ratio 2, which still shows
        // at 20 by 20.
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            // The block ends the painter before the ratio is set. With the ratio still 1, paint()
            // works in device pixels, hence the scaled rectangle.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size * scale), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(name_, color_); }
    QString key() const override { return QStringLiteral("erp-glyph"); }

private:
    QString name_;
    ErpColor color_;
};

// An icon label that draws its glyph when painted, so it follows a change of variant. The
// glyph keeps its size, centred, when the label is made larger (a tinted circle around it).
class GlyphLabel : public QLabel {
public:
    GlyphLabel(const QString& name, int px, const ErpColor& color, QWidget* parent)
        : QLabel(parent)
        , icon_(ErpTheme::icon(name, color))
        , px_(px) {
        setFixedSize(px, px);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The base class paints first, so a background from a style sheet lies under the glyph.
        QLabel::paintEvent(event);
        QPainter painter(this);
        // px_ stays as given: a 20-pixel glyph in a label enlarged to 36 sits 8 pixels in from
        // each side.
        const QRect glyph(QPoint((width() - px_) / 2, (height() - px_) / 2), QSize(px_, px_));
        icon_.paint(&painter, glyph, Qt::AlignCenter,
                    isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }

private:
    QIcon icon_;
    int px_;
};

// The text colour given by applyStyle, kept on the widget so a change of variant can give it
// again.
constexpr const char* kTextColorProperty = "erpTextColor";

void setTextColor(QWidget* widget, const QColor& color) {
    // Starts from the widget's current palette so its other roles survive. Labels draw with
    // WindowText, edits with Text and buttons with ButtonText, so one call suits them all. Without
    // a group argument, setColor() writes the disabled group too, so the colour stays the same on
    // a disabled widget.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

// Carries follow()'s callbacks; a child of the widget, so it goes with it.
class ThemeFollower : public QObject {
public:
    ThemeFollower(QWidget* owner, std::function<void()> apply)
        : QObject(owner)
        , apply_(std::move(apply)) {}
    void apply() const { apply_(); }

private:
    std::function<void()> apply_;
};

// Process-wide and unguarded: setVariant() touches widgets, so it belongs on the GUI thread.
ErpThemeVariant gVariant = ErpThemeVariant::Light;

} // namespace

QStringList ErpTheme::fontFamilies() {
    return {QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans")};
}

QFont ErpTheme::font(qreal px, QFont::Weight weight) {
    QFont font;
    font.setFamilies(fontFamilies());
    font.setPointSizeF(px * kPointsPerPixel);
    font.setWeight(weight);
    return font;
}

ErpTextStyle ErpTheme::text(qreal px, ErpColor color, QFont::Weight weight) {
    return {font(px, weight), color};
}

ErpTextStyle ErpTheme::heading(qreal px, ErpColor color, QFont::Weight weight) {
    QFont headingFont = font(px, weight);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    return {headingFont, color};
}

void ErpTheme::applyStyle(QWidget* widget, const ErpTextStyle& style) {
    widget->setFont(style.font);
    setTextColor(widget, style.color);
    // The ErpColor is stored, not the QColor just applied, so setVariant() can take its current
    // value again. Applying a second style replaces the stored colour.
    widget->setProperty(kTextColorProperty, QVariant::fromValue(style.color));
}

QLabel* ErpTheme::label(const QString& text, const ErpTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Left on automatic detection, a text that looks like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    applyStyle(label, style);
    return label;
}

QString ErpTheme::plainToolTip(const QString& text) {
    // Tooltips detect rich text by themselves, so the text is escaped first: "1 < 2" shows as
    // typed, and long lines may wrap. An empty text still yields a paragraph rather than an empty
    // string, so callers wanting no tooltip pass QString() instead.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QFont ErpTheme::iconFont(qreal px) {
    QFont font(QStringLiteral("Material Icons"));
    // Qt rejects a pixel size of 0 or less, which an empty rectangle or a size such as 0.4 would
    // give.
    font.setPixelSize(qMax(1, qRound(px)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QIcon ErpTheme::icon(const QString& name, const ErpColor& color) {
    return QIcon(new GlyphIconEngine(name, color));
}

QPixmap ErpTheme::iconPixmap(const QString& name, int px, const ErpColor& color, qreal dpr) {
    // The colour is settled here: unlike icon(), the pixmap does not follow a later change of
    // variant and has to be made again.
    return icon(name, color).pixmap(QSize(px, px), dpr);
}

QLabel* ErpTheme::iconLabel(const QString& name, int px, const ErpColor& color, QWidget* parent) {
    return new GlyphLabel(name, px, color, parent);
}

QString ErpTheme::cssColor(const QColor& color) {
    return css(color);
}

QPalette ErpTheme::palette() {
    QPalette palette;
    palette.setColor(QPalette::Window, pageBackground());
    palette.setColor(QPalette::WindowText, bodyText());
    palette.setColor(QPalette::Base, surface());
    palette.setColor(QPalette::AlternateBase, tableStripe());
    palette.setColor(QPalette::Text, bodyText());
    palette.setColor(QPalette::PlaceholderText, placeholderText());
    palette.setColor(QPalette::Button, surface());
    palette.setColor(QPalette::ButtonText, bodyText());
    palette.setColor(QPalette::BrightText, onFill());
    palette.setColor(QPalette::Highlight, primary());
    palette.setColor(QPalette::HighlightedText, onFill());
    palette.setColor(QPalette::Link, primary());
    palette.setColor(QPalette::ToolTipBase, tooltipBackground());
    palette.setColor(QPalette::ToolTipText, onDark());
    palette.setColor(QPalette::Mid, border());
    palette.setColor(QPalette::Midlight, divider());
    palette.setColor(QPalette::Light, surface());
    palette.setColor(QPalette::Dark, fieldBorder());
    // These follow the general roles because setColor() without a group writes the disabled group
    // as well; set earlier, they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, placeholderText());
    palette.setColor(QPalette::Disabled, QPalette::WindowText, placeholderText());
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, placeholderText());
    return palette;
}

// The button and field focus rules widen the border and shrink the padding by the same amount, so
// a control keeps its size: vertically, primary goes from 0 + 9 to 2 + 7 and outlined from 1 + 8
// to 2 + 7. Change both together. Rules of equal weight rely on order: the combo box's right
// padding comes after the shared field rules to win over them.
QString ErpTheme::styleSheet() {
    // Button kinds are chosen by the "erpKind" property (see erp_buttons.h).
    QString sheet = QStringLiteral(R"(
QPushButton[erpKind="primary"] {
    background: %PRIMARY%; color: %ONFILL%; border: none; border-radius: 10px;
    padding: 9px 18px; font-weight: 600; font-size: %FONT135%;
}
QPushButton[erpKind="primary"]:hover { background: %PRIMARYHOVER%; }
QPushButton[erpKind="primary"]:pressed { background: %PRIMARYPRESSED%; }
QPushButton[erpKind="primary"]:disabled { background: %FIELDBORDER%; }
QPushButton[erpKind="primary"]:focus { border: 2px solid %PRIMARYPRESSED%; padding: 7px 16px; }
QPushButton[erpKind="teal"] {
    background: %SECONDARY%; color: %ONFILL%; border: none; border-radius: 10px;
    padding: 9px 18px; font-weight: 600; font-size: %FONT135%;
}
QPushButton[erpKind="teal"]:hover { background: %TEALTEXT%; }
QPushButton[erpKind="teal"]:pressed { background: %TEALTEXT%; }
QPushButton[erpKind="teal"]:disabled { background: %FIELDBORDER%; }
QPushButton[erpKind="teal"]:focus { border: 2px solid %TEALTEXT%; padding: 7px 16px; }
QPushButton[erpKind="danger"] {
    background: %DANGER%; color: %ONFILL%; border: none; border-radius: 10px;
    padding: 9px 18px; font-weight: 600; font-size: %FONT135%;
}
QPushButton[erpKind="danger"]:hover { background: %DANGERHOVER%; }
QPushButton[erpKind="danger"]:focus { border: 2px solid %DANGERTEXT%; padding: 7px 16px; }
QPushButton[erpKind="success"] {
    background: %SUCCESS%; color: %ONFILL%; border: none; border-radius: 10px;
    padding: 9px 18px; font-weight: 600; font-size: %FONT135%;
}
QPushButton[erpKind="success"]:hover { background: %SUCCESSHOVER%; }
QPushButton[erpKind="success"]:focus { border: 2px solid %SUCCESSHOVER%; padding: 7px 16px; }
QPushButton[erpKind="outlined"] {
    background: %SURFACE%; color: %BODY%; border: 1px solid %FIELDBORDER%; border-radius: 10px;
    padding: 8px 16px; font-weight: 600; font-size: %FONT135%;
}
QPushButton[erpKind="outlined"]:hover { background: %DIVIDER%; }
QPushButton[erpKind="outlined"]:focus { border: 2px solid %FOCUS%; padding: 7px 15px; }
QPushButton[erpKind="text"] {
    background: transparent; color: %PRIMARY%; border: none; border-radius: 8px;
    padding: 8px 14px; font-weight: 600; font-size: %FONT135%;
}
QPushButton[erpKind="text"]:hover { background: %PRIMARYSOFT%; }
QPushButton[erpKind="text"]:focus { border: 2px solid %FOCUS%; padding: 6px 12px; }
QPushButton[erpKind="dangerText"] {
    background: transparent; color: %DANGERTEXT%; border: none; border-radius: 8px;
    padding: 6px 12px; font-weight: 700; font-size: %FONT135%;
}
QPushButton[erpKind="dangerText"]:hover { background: %DANGERSOFT%; }
QPushButton[erpKind="dangerText"]:focus { border: 2px solid %DANGERTEXT%; padding: 4px 10px; }
QPushButton[erpKind="link"] {
    background: transparent; border: none; padding: 4px 2px; text-align: left;
}
QPushButton[erpKind="link"]:hover { text-decoration: underline; }
QPushButton[erpKind="link"]:focus { border-bottom: 2px solid %FOCUS%; padding-bottom: 2px; }
QPushButton[erpKind="icon"] {
    background: transparent; border: none; border-radius: 8px; padding: 6px;
}
QPushButton[erpKind="icon"]:hover { background: %DIVIDER%; }
QPushButton[erpKind="icon"]:focus { border: 2px solid %FOCUS%; padding: 4px; }
QLineEdit, QPlainTextEdit, QComboBox, QDateEdit, QSpinBox {
    background: %SURFACE%; color: %BODY%; border: 1px solid %FIELDBORDER%;
    border-radius: 10px; padding: 8px 12px; font-size: %FONT14%;
    selection-background-color: %TONEPRIMARYBORDER%; selection-color: %HEADING%;
}
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QDateEdit:focus, QSpinBox:focus {
    border: 2px solid %FOCUS%; padding: 7px 11px;
}
/* A value shown but not changed here (a login e-mail when editing). */
QLineEdit:read-only { background: %DIVIDER%; }
QLineEdit[erpInvalid="true"] { border: 1px solid %DANGER%; }
QLineEdit[erpInvalid="true"]:focus { border: 2px solid %DANGER%; }
QComboBox { padding-right: 30px; }
QComboBox:focus { padding-right: 29px; }
QComboBox::drop-down { border: none; width: 30px; subcontrol-origin: padding; subcontrol-position: center right; }
QComboBox QAbstractItemView {
    background: %SURFACE%; border: 1px solid %BORDER%; border-radius: 8px; padding: 4px;
    selection-background-color: %PRIMARYSOFT%; selection-color: %HEADING%; outline: none;
}
QScrollArea { border: none; background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: %FIELDBORDER%; border-radius: 3px; min-height: 32px; }
QScrollBar::handle:horizontal { background: %FIELDBORDER%; border-radius: 3px; min-width: 32px; }
QScrollBar::handle:hover { background: %PLACEHOLDER%; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QToolTip {
    background: %TOOLTIP%; color: %ONDARK%; border: none; border-radius: 6px; padding: 5px 8px;
    font-size: %FONT12%;
}
QMenu { background: %SURFACE%; border: 1px solid %BORDER%; border-radius: 10px; padding: 6px; }
QMenu::item { padding: 8px 16px; border-radius: 6px; color: %BODY%; }
QMenu::item:selected { background: %PRIMARYSOFT%; color: %HEADING%; }
QMenu::separator { height: 1px; background: %DIVIDER%; margin: 4px 8px; }
QCalendarWidget QToolButton { color: %HEADING%; background: transparent; border: none; padding: 6px 10px; font-weight: 600; }
QCalendarWidget QToolButton:hover { background: %DIVIDER%; border-radius: 6px; }
QCalendarWidget QToolButton::menu-indicator { image: none; width: 0px; }
QCalendarWidget QWidget#qt_calendar_navigationbar { background: %SURFACE%; }
QCalendarWidget QAbstractItemView { selection-background-color: %PRIMARY%; selection-color: %ONFILL%; outline: none; }
)");
    // Each token ends in its own percent sign, so %PRIMARY% cannot match inside %PRIMARYHOVER% and
    // the rows may stand in any order. A token used in the sheet needs a row here, or it stays in
    // as plain text.
    const std::pair<const char*, QString> values[] = {
        {"%PRIMARYPRESSED%", css(primaryPressed())},
        {"%PRIMARYHOVER%", css(primaryHover())},
        {"%PRIMARYSOFT%", css(primarySoft())},
        {"%PRIMARY%", css(primary())},
        {"%SECONDARY%", css(secondary())},
        {"%TEALTEXT%", css(tealText())},
        {"%ONDARK%", css(onDark())},
        {"%ONFILL%", css(onFill())},
        {"%TOOLTIP%", css(tooltipBackground())},
        {"%FIELDBORDER%", css(fieldBorder())},
        {"%DANGERHOVER%", css(dangerHover())},
        {"%DANGERTEXT%", css(toneText(ErpTone::Danger))},
        {"%DANGERSOFT%", css(toneBorder(ErpTone::Danger))},
        {"%DANGER%", css(danger())},
        {"%SUCCESSHOVER%", css(accentDark(ErpAccent::Green))},
        {"%SUCCESS%", css(successIcon())},
        {"%SURFACE%", css(surface())},
        {"%BODY%", css(bodyText())},
        {"%DIVIDER%", css(divider())},
        {"%FOCUS%", css(focusBorder())},
        {"%TONEPRIMARYBORDER%", css(toneBorder(ErpTone::Primary))},
        {"%HEADING%", css(headingText())},
        {"%BORDER%", css(border())},
        {"%PLACEHOLDER%", css(placeholderText())},
        {"%FONT135%", points(13.5)},
        {"%FONT13%", points(13)},
        {"%FONT14%", points(14)},
        {"%FONT12%", points(12)},
    };
    for (const auto& [key, value] : values)
        sheet.replace(QLatin1String(key), value);
    return sheet;
}

void ErpTheme::build(QApplication& app) {
    // One style on every platform, so the stylesheet meets the same base everywhere.
    app.setStyle(QStringLiteral("Fusion"));
    // Later variant changes repeat just the palette and the sheet; the font and style do not
    // depend on the variant.
    app.setPalette(palette());
    app.setFont(font(14));
    app.setStyleSheet(styleSheet());
}

ErpThemeVariant ErpTheme::variant() {
    return gVariant;
}

void ErpTheme::setVariant(ErpThemeVariant variant) {
    if (variant == gVariant)
        return;
    // Stored before the palette and sheet are rebuilt, so they use the new colours, and kept even
    // when no QApplication exists yet, for build() to start from.
    gVariant = variant;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    app->setPalette(palette());
    app->setStyleSheet(styleSheet());
    // The list takes in hidden widgets and windows too, so a page shown later is already up to
    // date.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        // A widget's own stylesheet first: setting it gives back the palette the widget had
        // when its sheet was first applied.
        for (const QObject* child : widget->children()) {
            // Runs while the child list is being walked, so a callback must not add or remove
            // children of its owner.
            if (const auto* follower = dynamic_cast<const ThemeFollower*>(child))
                follower->apply();
        }
        const QVariant text = widget->property(kTextColorProperty);
        if (text.isValid())
            setTextColor(widget, text.value<ErpColor>().current());
        // Needed for widgets that fetch their colour while painting, such as glyph labels, whose
        // own palette may not have changed.
        widget->update();
    }
}

void ErpTheme::follow(QWidget* owner, std::function<void()> apply) {
    // Called directly first, so the owner is styled at once; the function is moved into the
    // follower only afterwards, as a moved-from one could not be relied on. The follower lives as
    // long as its owner, so anything else the callback captures must live that long too. Repeated
    // calls on one owner add up: each callback stays.
    apply();
    new ThemeFollower(owner, std::move(apply));
}

void ErpTheme::fillBackground(QWidget* widget, const ErpColor& color) {
    widget->setAutoFillBackground(true);
    // The colour is captured as an ErpColor and resolved at each run. Capturing the raw widget
    // pointer holds, because the follower is its child and is destroyed with it. Reading the
    // palette afresh keeps the text roles set since the last run.
    follow(widget, [widget, color] {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, color.current());
        widget->setPalette(palette);
    });
}

} // namespace erp

/*
 * Paints a dark panel with glows and a grid, and fills it with brand, headline, feature cards and
 * status line a piece at a time. The first show event starts buildContent, which queues closures
 * on ErpTurnSteps; they add widgets to a hidden content widget, and the last one moves it into a
 * scroll area and shows both. The helper functions return widgets without a parent, which the
 * layout they are added to adopts. The panel paints the backdrop itself, so it stays still behind
 * the scrolling content.
 */
#include "sign_in/login_screen_showcase.h"

#include "kit/async/erp_turn_steps.h"
#include "kit/layouts/erp_ends_layout.h"
#include "kit/widgets/erp_tinted_box.h"
#include "look/erp_theme.h"

#include <QGlyphRun>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

namespace erp {

namespace {

// The trailing space belongs to the lead: the lead's length, 38, is also the index in plainText()
// at which the gradient words begin.
const QString kHeadlineLead = QStringLiteral("The Unified Intelligence Platform for ");
const QString kHeadlineTail = QStringLiteral("Modern Institutions.");
// Shared by the headline and the paragraph under it, so that both wrap at the same limit.
constexpr int kHeadlineMaxWidth = 620;

// The texts are UTF-8 literals, converted when the card is made. buildContent reads the table row
// by row at indexes 0 to 3, so it needs at least four entries.
struct FeatureCardText {
    const char* icon;
    const char* title;
    const char* description;
};

// Two rows of two.
constexpr FeatureCardText kFeatureCards[] = {
    {"account_tree", "Multi-Tenant Scoping",
     "Dedicated isolation for Super Admin, School Principals, Teachers & Parents."},
    {"receipt_long", "Cashflow & Salaries",
     "Dynamic categories for income & operational expenses with instant vouchers."},
    {"workspace_premium", "Gradebook & Cards",
     "Class mark register matrix, automated grading, and official report cards."},
    {"admin_panel_settings", "Security & Logistics",
     "Gate pass approvals, staff leave management, and automated notifications."},
};
constexpr int kSideMargin = 48;

// Used for laying out the headline and for its line gap, so the measured and the painted text
// cannot drift apart.
QFont headlineFont() {
    return ErpTheme::heading(38, ErpTheme::onDark(), QFont::ExtraBold).font;
}

QLabel* wrapped(const QString& text, const ErpTextStyle& style) {
    QLabel* label = ErpTheme::label(text, style);
    label->setWordWrap(true);
    return label;
}

// A wrapped text narrower than its column: its height is the one at the width it is shown at,
// also when a layout asks with the column's width, so that the showcase scrolls instead of
// squeezing what follows.
class BoundedText : public QLabel {
public:
    // The maximum width set here is also what heightForWidth() reads. The plain text format keeps
    // the label from interpreting markup in the text.
    BoundedText(const QString& text, const ErpTextStyle& style, int maxWidth) {
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(true);
        setMaximumWidth(maxWidth);
        ErpTheme::applyStyle(this, style);
    }
    // With a maximum of 620 and a column of 900, this answers with the height at 620, which may
    // take more lines than 900 would.
    int heightForWidth(int width) const override {
        return QLabel::heightForWidth(qMin(width, maximumWidth()));
    }
};

// The 52 px tile with the logo, or a teal school icon when the image cannot be loaded.
QWidget* brandTile() {
    auto* tile = new ErpTintedBox(ErpTheme::surface(), ErpTheme::showcaseCardBorder(), 14);
    // 52 less the 6 px margin on both sides leaves 40, the size the logo is scaled to.
    tile->setFixedSize(52, 52);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(6, 6, 6, 6);
    const QPixmap logo(QStringLiteral(":/images/ondex-logo.png"));
    QLabel* image = nullptr;
    if (logo.isNull()) {
        image = ErpTheme::iconLabel(QStringLiteral("school"), 30, ErpTheme::secondary());
    } else {
        image = new QLabel;
        // Scaled in device pixels to stay sharp: at a ratio of 2 the logo is fitted into 80 by 80
        // pixels, keeping its proportions.
        const qreal dpr = tile->devicePixelRatioF();
        QPixmap scaled =
            logo.scaled(QSize(40, 40) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Without the ratio, those 80 pixels would count as 80 logical ones and overflow the 40
        // left in the tile.
        scaled.setDevicePixelRatio(dpr);
        image->setPixmap(scaled);
    }
    // Set after the branch, so the fallback icon carries the same names as the loaded logo.
    image->setObjectName(QStringLiteral("brandLogo"));
    image->setAccessibleName(QStringLiteral("Ondex logo"));
    layout->addWidget(image, 0, Qt::AlignCenter);
    return tile;
}

QWidget* brandRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(brandTile());
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(ErpTheme::label(QStringLiteral("Ondex"),
                                     ErpTheme::heading(24, ErpTheme::onDark(), QFont::ExtraBold)));
    ErpTextStyle caption = ErpTheme::text(10.5, ErpTheme::showcaseAccent(), QFont::Bold);
    caption.font.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    names->addWidget(ErpTheme::label(QStringLiteral("SCHOOL SOFTWARE ERP"), caption));
    layout->addLayout(names);
    // Takes up the spare width, which keeps the tile and the names together at the left.
    layout->addStretch(1);
    return row;
}

QWidget* pill(const QString& iconName, const QString& text) {
    auto* box =
        new ErpTintedBox(ErpTheme::showcaseAccentSoft(), ErpTheme::showcaseAccentSoft(), -1);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(12, 6, 14, 6);
    layout->setSpacing(7);
    layout->addWidget(ErpTheme::iconLabel(iconName, 15, ErpTheme::showcaseAccent()));
    layout->addWidget(
        ErpTheme::label(text, ErpTheme::text(12, ErpTheme::showcaseAccent(), QFont::DemiBold)));
    // Fixed both ways, the pill keeps to the size of its icon and text when its layout has more
    // room.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

// A small green dot with a soft glow around it.
class GlowDot : public QWidget {
public:
    // The centre of 8, 8 and the radius of 8 in paintEvent rely on this size.
    GlowDot() { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // One colour serves both stops with only its alpha changed: the halo keeps its hue and
        // fades from 110 at the centre to 0 at the rim.
        QColor glow = ErpTheme::showcaseOnline();
        QRadialGradient halo(QPointF(8, 8), 8);
        glow.setAlpha(110);
        halo.setColorAt(0, glow);
        glow.setAlpha(0);
        halo.setColorAt(1, glow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(rect());
        // Painted after the halo, so the solid 7 px dot lies on top of it.
        painter.setBrush(ErpTheme::showcaseOnline());
        painter.drawEllipse(QPointF(8, 8), 3.5, 3.5);
    }
};

// Each half is a row widget of its own, because ErpEndsLayout is given one widget per end.
QWidget* statusLine() {
    auto* online = new QWidget;
    auto* onlineLayout = new QHBoxLayout(online);
    onlineLayout->setContentsMargins(0, 0, 0, 0);
    onlineLayout->setSpacing(6);
    onlineLayout->addWidget(new GlowDot);
    onlineLayout->addWidget(
        ErpTheme::label(QStringLiteral("Platform Operational • 99.99% Cloud SLA"),
                        ErpTheme::text(12.5, ErpTheme::showcaseText())));
    auto* secure = new QWidget;
    auto* secureLayout = new QHBoxLayout(secure);
    secureLayout->setContentsMargins(0, 0, 0, 0);
    secureLayout->setSpacing(6);
    secureLayout->addWidget(
        ErpTheme::iconLabel(QStringLiteral("lock"), 15, ErpTheme::showcaseOnline()));
    secureLayout->addWidget(ErpTheme::label(QStringLiteral("Enterprise 256-Bit TLS Encrypted"),
                                            ErpTheme::text(12.5, ErpTheme::showcaseText())));
    auto* line = new QWidget;
    line->setLayout(new ErpEndsLayout(online, secure, 16));
    return line;
}

// The thin translucent line above the status line.
class Rule : public QWidget {
public:
    Rule() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), ErpTheme::showcaseCardBorder());
    }
};

} // namespace

// The loops stop before the far edge: a width of 100 gives vertical lines at 0, 40 and 80, a width
// of 80 only at 0 and 40, and an empty size gives none. The added 0.5 puts each line on the centre
// of its pixel.
QList<QLineF> GridBackdropPainter::lines(QSize size) {
    QList<QLineF> result;
    for (int x = 0; x < size.width(); x += kStep)
        result.append(QLineF(x + 0.5, 0, x + 0.5, size.height()));
    for (int y = 0; y < size.height(); y += kStep)
        result.append(QLineF(0, y + 0.5, size.width(), y + 0.5));
    return result;
}

void GridBackdropPainter::paint(QPainter& painter, QSize size) {
    // The caller paints with antialiasing on; saving and restoring gives it back that hint and its
    // own pen.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ErpTheme::showcaseGridLine(), 1));
    painter.drawLines(lines(size));
    painter.restore();
}

GradientHeadline::GradientHeadline(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("showcaseHeadline"));
    setAccessibleName(plainText());
    setMaximumWidth(kHeadlineMaxWidth);
    // The policy flag repeats the answer of hasHeightForWidth(), so the two must be changed
    // together.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString GradientHeadline::plainText() {
    return kHeadlineLead + kHeadlineTail;
}

// Both heightForWidth() and paintEvent() go through here, so the space asked for fits the lines
// painted. The leading is negative and pulls lines together by 4 % of the font height: with a
// height of 50, three lines take 50 + 48 + 48 = 146.
qreal GradientHeadline::layOut(QTextLayout& layout, int width) const {
    layout.setText(plainText());
    layout.setFont(headlineFont());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    const qreal leading = -QFontMetricsF(headlineFont()).height() * 0.04;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of zero or less is raised to 1, so the line always gets a positive width to
        // break at.
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height() + leading;
    }
    layout.endLayout();
    // The loop adds the gap after the last line too; subtracting it here takes it out again, or
    // the last line would be cut short by it.
    return y - leading;
}

int GradientHeadline::heightForWidth(int width) const {
    // Layouts ask with the width of their column, which may pass the widest it is shown at.
    QTextLayout layout;
    // Rounded up, since a height rounded down could clip the last line.
    return qCeil(layOut(layout, qMin(width, maximumWidth())));
}

QSize GradientHeadline::sizeHint() const {
    return {kHeadlineMaxWidth, heightForWidth(kHeadlineMaxWidth)};
}

QSize GradientHeadline::minimumSizeHint() const {
    // The height at full width: layouts ask heightForWidth for the real one.
    return {200, heightForWidth(kHeadlineMaxWidth)};
}

void GradientHeadline::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOut(layout, width());
    // The gradient runs across the words it colours, wherever they wrap.
    const int tailStart = static_cast<int>(kHeadlineLead.size());
    // The range starts inside out, so the first line that holds gradient words sets both ends.
    qreal left = width();
    qreal right = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Limits the line to its gradient words. A line over characters 0 to 25 gives 38 and 25
        // and is skipped; one over 25 to 45 starts at 38; one over 45 to 58 counts from its own
        // start.
        const int from = qMax(tailStart, line.textStart());
        const int to = line.textStart() + line.textLength();
        if (from >= to)
            continue;
        left = qMin(left, line.cursorToX(from));
        right = qMax(right, line.naturalTextWidth());
    }
    // The end is kept at least 1 px right of the start, so the gradient never has zero length.
    QLinearGradient gradient(QPointF(left, 0), QPointF(qMax(left + 1, right), 0));
    gradient.setColorAt(0, ErpTheme::headlineGradientStart());
    gradient.setColorAt(1, ErpTheme::headlineGradientEnd());
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(ErpTheme::onDark(), 1));
    // The runs already carry the positions set by layOut(), hence the origin of 0, 0. Lead and
    // tail are drawn in separate passes because each needs its own pen.
    for (const QGlyphRun& run : layout.glyphRuns(0, tailStart))
        painter.drawGlyphRun(QPointF(0, 0), run);
    // The gradient is in widget coordinates, so wrapped lines share one sweep of colour instead of
    // each starting it anew.
    painter.setPen(QPen(QBrush(gradient), 1));
    for (const QGlyphRun& run : layout.glyphRuns(tailStart, static_cast<int>(kHeadlineTail.size())))
        painter.drawGlyphRun(QPointF(0, 0), run);
}

HeroFeatureCard::HeroFeatureCard(const QString& iconName, const QString& title,
                                 const QString& description, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("heroFeatureCard"));
    setAccessibleName(title);
    auto* iconTile = new ErpTintedBox(ErpTheme::showcaseAccentSoft(), Qt::transparent, 10);
    iconTile->setFixedSize(36, 36);
    auto* iconLayout = new QVBoxLayout(iconTile);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(ErpTheme::iconLabel(iconName, 20, ErpTheme::showcaseAccent()), 0,
                          Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(6);
    layout->addWidget(iconTile);
    layout->addSpacing(4);
    layout->addWidget(wrapped(title, ErpTheme::text(14.5, ErpTheme::showcaseTitle(), QFont::Bold)));
    layout->addWidget(wrapped(description, ErpTheme::text(12.5, ErpTheme::showcaseText())));
    // Cards in a grid row share its height; the stretch leaves the extra space of the shorter one
    // at its bottom.
    layout->addStretch(1);
}

void HeroFeatureCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ErpTheme::showcaseCardBorder(), 1));
    painter.setBrush(ErpTheme::showcaseCard());
    // Half a pixel inwards, the 1 px border lies fully inside the widget and on pixel centres.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

HeroShowcaseSide::HeroShowcaseSide(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("heroShowcase"));
    outer_ = new QVBoxLayout(this);
    // The 1 px on the right stays free for the edge line that paintEvent draws there.
    outer_->setContentsMargins(0, 0, 1, 0);
}

void HeroShowcaseSide::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the panel is hidden and shown; the flag, set before
    // building, keeps the content from being made twice.
    if (!contentStarted_) {
        contentStarted_ = true;
        buildContent();
    }
}

// Queues the steps in the order the pieces stand in the column, since each appends to the same
// layout. The closures hold their pointers by value because they may run after this function has
// returned; the widgets they point to are children of the panel.
void HeroShowcaseSide::buildContent() {
    // Made hidden, and shown whole in the scroll area by the last step.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("heroContent"));
    content->hide();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(kSideMargin, 36, kSideMargin, 24);
    layout->setSpacing(0);
    // The feature cards' grid, filled by the steps after the one that places it.
    auto* cards = new QWidget(content);
    auto* features = new QGridLayout(cards);
    features->setContentsMargins(0, 0, 0, 0);
    features->setSpacing(12);
    features->setColumnStretch(0, 1);
    features->setColumnStretch(1, 1);
    // This callback is the only place that sets contentReady_.
    auto* steps = new ErpTurnSteps(this, [this] { contentReady_ = true; });
    steps->add([layout] {
        layout->addWidget(brandRow());
        // Spare height is split 2 to 3 between this stretch and the one above the rule, so the
        // middle block sits a little above the centre.
        layout->addStretch(2);
        layout->addWidget(pill(QStringLiteral("cloud_done"),
                               QStringLiteral("Multi-Campus Cloud Architecture 2.0")),
                          0, Qt::AlignLeft);
        layout->addSpacing(16);
    });
    // The cards' container goes in while still empty: that fixes its place in the column, and the
    // next steps fill it through its grid.
    steps->add([layout, cards] {
        layout->addWidget(new GradientHeadline);
        layout->addSpacing(14);
        layout->addWidget(new BoundedText(
            QStringLiteral("Streamline academic gradebooks, institutional fee accounting, staff & "
                           "teacher salaries, and biometric campus security inside a single "
                           "synchronized cloud environment."),
            ErpTheme::text(14.5, ErpTheme::showcaseText()), kHeadlineMaxWidth));
        layout->addSpacing(24);
        layout->addWidget(cards);
    });
    // A row of cards per step.
    for (int row = 0; row < 2; ++row)
        steps->add([features, row] {
            for (int column = 0; column < 2; ++column) {
                // Row 1, column 0 is index 2, the third entry of the table.
                const FeatureCardText& card = kFeatureCards[row * 2 + column];
                features->addWidget(new HeroFeatureCard(QString::fromUtf8(card.icon),
                                                        QString::fromUtf8(card.title),
                                                        QString::fromUtf8(card.description)),
                                    row, column);
            }
        });
    steps->add([layout] {
        layout->addStretch(3);
        // The stretch before it can shrink to nothing in a low window; this spacing keeps 20 px
        // between the cards and the rule.
        layout->addSpacing(20);
        layout->addWidget(new Rule);
        layout->addSpacing(14);
        layout->addWidget(statusLine());
    });
    // The scroll area and its styling, the content's sizes, then all shown: the costliest
    // pieces, on turns of their own.
    auto* scroll = new QScrollArea(this);
    scroll->hide();
    steps->add([scroll] {
        scroll->setObjectName(QStringLiteral("heroScroll"));
        // Nothing to operate in the showcase: Tab goes straight to the form.
        scroll->setFocusPolicy(Qt::NoFocus);
        // The content follows the viewport's width, so its texts wrap again on a resize and only
        // its height can call for scrolling.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"
                                             "QScrollBar::handle:vertical { background: %1; }")
                                  .arg(ErpTheme::cssColor(ErpTheme::showcaseCardBorder())));
        // Applies the style sheet now, in this turn, rather than when the area is first shown.
        scroll->ensurePolished();
    });
    // Works out the layout while the content is still hidden, which leaves less to do in the last
    // step.
    steps->add([content] { content->layout()->activate(); });
    steps->add([this, scroll, content] {
        // The scroll area takes ownership of the content here; until now it was a child of the
        // panel.
        scroll->setWidget(content);
        scroll->viewport()->setAutoFillBackground(false);
        // Has to come after setWidget(), which turns this fill on; left on, it would cover the
        // panel's painted backdrop.
        content->setAutoFillBackground(false);
        content->show();
        outer_->addWidget(scroll);
        scroll->show();
    });
    steps->start();
}

// Painted from back to front: base colour, two glows, grid, and the edge line last so that nothing
// covers it.
void HeroShowcaseSide::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    painter.fillRect(area, ErpTheme::showcaseBackground());

    auto glow = [&painter](QPointF centre, qreal radius, QColor colour) {
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, colour);
        QColor clear = colour;
        clear.setAlpha(0);
        gradient.setColorAt(1, clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, radius, radius);
    };
    // Centre and reach follow the panel: at 1000 by 800 this glow sits at 80, 48 with a radius of
    // 550. Below a width of 480 the radius stays at 264.
    glow(QPointF(area.width() * 0.08, area.height() * 0.06), qMax(area.width(), 480.0) * 0.55,
         ErpTheme::showcaseGlowTeal());
    glow(QPointF(area.width() * 0.95, area.height() * 0.98), qMax(area.width(), 480.0) * 0.6,
         ErpTheme::showcaseGlowBlue());
    GridBackdropPainter::paint(painter, size());
    painter.fillRect(QRectF(area.width() - 1, 0, 1, area.height()), ErpTheme::showcaseEdge());
}

} // namespace erp

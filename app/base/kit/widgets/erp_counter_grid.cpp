/*
 * Shows a set of figures as cards that reflow with the width. setCards builds one card per
 * ErpCounter, and the grid layout asks columnsFor how many fit on a line. Each card lays out its
 * labels over a panel it paints itself, and describe keeps the accessible texts and tooltips in
 * step with what the labels show. Changes to a value or caption should go through the card's
 * setters, as these call describe.
 */
#include "kit/widgets/erp_counter_grid.h"

#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace erp {

namespace {

constexpr int kRadius = 12;
constexpr int kBar = 4;
constexpr int kShadow = 3;
constexpr int kBadge = 44;

QLabel* iconBadge(const QString& icon, ErpColor accent) {
    auto* badge = ErpTheme::iconLabel(icon, 22, accent);
    badge->setFixedSize(kBadge, kBadge);
    badge->setAlignment(Qt::AlignCenter);
    // The accent is read again at each run, so the tint is not fixed to the colour at creation. A
    // radius of half the 44 px side turns the square label into a circle.
    ErpTheme::follow(badge, [badge, accent] {
        QColor circle = accent.current();
        circle.setAlphaF(0.12);
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                 .arg(ErpTheme::cssColor(circle))
                                 .arg(kBadge / 2));
    });
    return badge;
}

} // namespace

ErpCounter ErpCounter::neutral(const QString& title, const QString& value, const QString& caption,
                               const QString& icon, ErpColor accent, bool emphasis) {
    // The fields are filled by position, so this list and the one in tinted must follow the order
    // in which ErpCounter declares them.
    return {title,   value, caption, icon, accent, ErpTheme::mutedText(), ErpTheme::headingText(),
            emphasis};
}

ErpCounter ErpCounter::tinted(const QString& title, const QString& value, const QString& caption,
                              const QString& icon, ErpColor accent, bool emphasis) {
    return {title, value, caption, icon, accent, accent, accent, emphasis};
}

// The labels are created without a parent; adding them to the card's layout makes them its
// children, and so they are deleted with it.
ErpCounterCard::ErpCounterCard(const ErpCounter& counter, QWidget* parent)
    : QFrame(parent)
    , accent_(counter.accent)
    , title_(
          new ErpElidedLabel(counter.title, ErpTheme::text(11.5, counter.titleColor, QFont::Bold)))
    , value_(ErpTheme::label(counter.value,
                             ErpTheme::heading(26, counter.valueColor, QFont::ExtraBold)))
    , caption_(new ErpElidedLabel(
          counter.caption, counter.emphasis ? ErpTheme::text(12, counter.accent, QFont::Bold)
                                            : ErpTheme::text(12, ErpTheme::placeholderText()))) {
    setObjectName(QStringLiteral("erpCounterCard"));
    QFont titleFont = title_->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    title_->setFont(titleFont);
    // Whether a text is cut depends on its label's width, so the card watches both labels for
    // resizes.
    title_->installEventFilter(this);
    caption_->installEventFilter(this);

    // The title and the caption take the card's whole width; the badge sits beside the value,
    // so the texts a narrow card of four has room for are not given to the badge.
    auto* grid = new QGridLayout(this);
    // The left margin clears the 4 px bar, and the bottom one adds the 3 px of shadow below the
    // panel, so the content keeps 14 px above and below within the panel itself.
    grid->setContentsMargins(kBar + 16, 14, 16, 14 + kShadow);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    grid->addWidget(title_, 0, 0, 1, 2);
    grid->addWidget(value_, 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(iconBadge(counter.icon, counter.accent), 1, 1,
                    Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(caption_, 2, 0, 1, 2);
    // The value's column takes the spare width, which pushes the badge to the far side.
    grid->setColumnStretch(0, 1);
    describe();
}

QString ErpCounterCard::title() const {
    return title_->text();
}

QString ErpCounterCard::value() const {
    return value_->text();
}

QString ErpCounterCard::caption() const {
    return caption_->text();
}

void ErpCounterCard::setValue(const QString& value) {
    value_->setText(value);
    describe();
}

void ErpCounterCard::setCaption(const QString& caption) {
    caption_->setText(caption);
    describe();
}

// Rebuilds the spoken name, such as "TOTAL STRENGTH: 0", and the description from the full texts,
// even where the labels show them shortened. A text that fits again gets an empty tooltip, which
// clears the earlier one.
void ErpCounterCard::describe() {
    setAccessibleName(title_->text() + QStringLiteral(": ") + value_->text());
    setAccessibleDescription(caption_->text());
    for (ErpElidedLabel* label : {title_, caption_}) {
        const bool cut = label->shownText() != label->text();
        label->setToolTip(cut ? ErpTheme::plainToolTip(label->text()) : QString());
    }
}

bool ErpCounterCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == title_ || watched == caption_))
        describe();
    // The event is passed on, not swallowed, so the label still handles its own resize.
    return QFrame::eventFilter(watched, event);
}

void ErpCounterCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A card 200 by 100 gets a panel from 0.5 to 199.5 across and 0.5 to 96.5 down; the strip
    // below is left for the shadow.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - kShadow);
    painter.setPen(Qt::NoPen);
    QColor shadow = ErpTheme::shadow();
    for (int step = kShadow; step >= 1; --step) {
        // Drawn from the farthest copy inwards at 1/3, 2/3 and then the full shadow alpha, so the
        // shadow is densest next to the panel.
        shadow.setAlphaF(ErpTheme::shadow().alphaF() * (kShadow + 1 - step) / kShadow);
        painter.setBrush(shadow);
        painter.drawRoundedRect(panel.translated(0, step), kRadius, kRadius);
    }
    QPainterPath outline;
    outline.addRoundedRect(panel, kRadius, kRadius);
    painter.fillPath(outline, ErpTheme::surface());
    // The bar follows the card's rounded corners on the leading edge.
    const QRectF bar = isRightToLeft()
                           ? QRectF(panel.right() - kBar, panel.top(), kBar, panel.height())
                           : QRectF(panel.left(), panel.top(), kBar, panel.height());
    painter.save();
    // Without the clip the bar's square corners would stick out past the rounded panel.
    painter.setClipPath(outline);
    painter.fillRect(bar, accent_.current());
    painter.restore();
    painter.setPen(QPen(ErpTheme::border(), 1));
    painter.setBrush(Qt::NoBrush);
    // The border comes last, as the surface and the bar would otherwise paint over its inner half.
    painter.drawPath(outline);
}

ErpCounterGrid::ErpCounterGrid(QWidget* parent)
    : QWidget(parent)
    , layout_(new ErpCardGridLayout(&ErpCounterGrid::columnsFor, kGap, this)) {
    setObjectName(QStringLiteral("erpCounterGrid"));
}

// The widest limit is tested first: 960 gives four, 959 gives two and 559 gives one. There is no
// step of three.
int ErpCounterGrid::columnsFor(int width) {
    if (width >= 960)
        return 4;
    if (width >= 560)
        return 2;
    return 1;
}

void ErpCounterGrid::setCards(const QList<ErpCounter>& counters) {
    for (ErpCounterCard* card : std::as_const(cards_)) {
        layout_->removeWidget(card);
        // The cards are deleted at once, so a pointer taken from card() before this call must not
        // be used after it. An empty list leaves the grid without cards, and card() then returns
        // null.
        delete card;
    }
    cards_.clear();
    for (const ErpCounter& counter : counters) {
        auto* card = new ErpCounterCard(counter, this);
        layout_->addWidget(card);
        cards_.append(card);
    }
}

} // namespace erp

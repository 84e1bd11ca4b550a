/*
 * Shows recent notices as a fixed header above a list that is rebuilt in full. The constructor
 * builds the header, the View All button and an empty rows_ layout; setNotices then clears that
 * layout and fills it with either one placeholder label or up to four rows from noticeRow. Row
 * count and separators come from shownNoticeCount and noticeRowHasRule, so both use the same
 * limit. The card stores no notices itself, only the widgets made from them.
 */
#include "pages/dashboard/dashboard_notices_card.h"

#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"
#include "pages/dashboard/dashboard_card_title.h"
#include "pages/dashboard/dashboard_figures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace erp {

namespace {

// The radius follows the side, so 36 gives 18 and 32 gives 16, both full circles. The accent
// colour is read again each time the lambda runs.
QLabel* roundIcon(const QString& icon, int side, int glyph, ErpAccent accent) {
    auto* label = ErpTheme::iconLabel(icon, glyph, ErpTheme::accent(accent));
    label->setFixedSize(side, side);
    label->setAlignment(Qt::AlignCenter);
    ErpTheme::follow(label, [label, accent, side] {
        label->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                 .arg(ErpTheme::accentCircle(accent).name())
                                 .arg(side / 2));
    });
    return label;
}

// Returned without a parent; the layout it is added to gives it one.
QWidget* rule() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setObjectName(QStringLiteral("noticeRule"));
    ErpTheme::fillBackground(line, ErpTheme::divider());
    return line;
}

// icon is read with QString::fromLatin1, so names must stay within Latin-1.
struct RowStyle {
    const char* icon;
    ErpAccent accent;
};

// The row's icon cycles through three styles by position.
constexpr RowStyle kRowStyles[] = {
    {"school", ErpAccent::Blue},
    {"event", ErpAccent::Rose},
    {"menu_book", ErpAccent::Green},
};

} // namespace

// The base gets a null child because body is built here and passed to setChild at the end. rows_
// starts without a parent and is taken over by column in addLayout.
DashboardNoticesCard::DashboardNoticesCard(std::function<void()> onViewAll, QWidget* parent)
    : ErpCard(nullptr, kDashboardCardPadding, kDashboardCardRadius, parent)
    , rows_(new QVBoxLayout) {
    setObjectName(QStringLiteral("recentNoticesCard"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(roundIcon(QStringLiteral("campaign"), 32, 18, ErpAccent::Rose));
    header->addWidget(new ErpElidedLabel(QStringLiteral("Recent Notices"), ErpTheme::heading(15)),
                      1);
    auto* viewAll =
        ErpButtons::outlined(QStringLiteral("View All"), QStringLiteral("arrow_forward"));
    viewAll->setObjectName(QStringLiteral("viewAllNotices"));
    // Right-to-left direction places the arrow icon after the text.
    viewAll->setLayoutDirection(Qt::RightToLeft);
    viewAll->setStyleSheet(QStringLiteral("padding: 5px 12px; font-size: 12px;"));
    connect(viewAll, &QPushButton::clicked, this,
            [onViewAll = std::move(onViewAll)] { onViewAll(); });
    header->addWidget(viewAll);
    column->addLayout(header);
    column->addWidget(rule());

    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    column->addLayout(rows_);
    // Takes up spare height so that the rows stay at the top when the card is stretched.
    column->addStretch();
    setChild(body);
}

void DashboardNoticesCard::setNotices(const std::vector<NoticeItem>& notices) {
    // Deleting a layout item does not delete its widget, so the widget is deleted explicitly; the
    // placeholder label is removed the same way. takeAt(0) returns null once the layout is empty,
    // which ends the loop.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (notices.empty()) {
        auto* empty = ErpTheme::label(QStringLiteral("No recent notices published yet."),
                                      ErpTheme::text(13, ErpTheme::mutedText()));
        empty->setObjectName(QStringLiteral("noticesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 32, 0, 32);
        rows_->addWidget(empty);
        return;
    }
    const std::size_t shown = shownNoticeCount(notices.size());
    // With six notices, rows 0 to 3 are built and rows 0 to 2 get a rule.
    for (std::size_t i = 0; i < shown; ++i)
        rows_->addWidget(noticeRow(notices.at(i), i, noticeRowHasRule(i, notices.size())));
}

QWidget* DashboardNoticesCard::noticeRow(const NoticeItem& notice, std::size_t position,
                                         bool hasRule) const {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("noticeRow"));
    row->setProperty("hasRule", hasRule);
    row->setAccessibleName(notice.title);
    auto* outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 10, 0, 10);
    line->setSpacing(12);
    // Position 3 wraps to 0, so the fourth row repeats the first row's icon and accent.
    const RowStyle& style = kRowStyles[position % 3];
    line->addWidget(roundIcon(QString::fromLatin1(style.icon), 36, 18, style.accent), 0,
                    Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* title = new ErpElidedLabel(notice.title,
                                     ErpTheme::text(13.5, ErpTheme::headingText(), QFont::Bold));
    title->setObjectName(QStringLiteral("noticeTitle"));
    top->addWidget(title, 1);
    top->addWidget(
        ErpTheme::iconLabel(QStringLiteral("schedule"), 13, ErpTheme::placeholderText()));
    auto* date = ErpTheme::label(notice.publishDate, ErpTheme::text(11.5, ErpTheme::mutedText()));
    date->setObjectName(QStringLiteral("noticeDate"));
    top->addWidget(date);
    texts->addLayout(top);
    auto* content = new ErpElidedLabel(notice.content, ErpTheme::text(12.5, ErpTheme::mutedText()));
    content->setObjectName(QStringLiteral("noticeContent"));
    texts->addWidget(content);
    line->addLayout(texts, 1);
    outer->addLayout(line);
    if (hasRule)
        outer->addWidget(rule());
    return row;
}

} // namespace erp

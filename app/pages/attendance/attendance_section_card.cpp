/*
 * Builds the whole card once, in the constructor: a header row, a one-pixel line and the caller's
 * body, stacked in a single column widget that becomes the base card's child.
 */
#include "pages/attendance/attendance_section_card.h"

#include "look/erp_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp {

AttendanceSectionCard::AttendanceSectionCard(const QString& icon, const QString& title,
                                             const QString& subtitle,
                                             const QList<QWidget*>& actions, QWidget* body,
                                             QWidget* parent)
    : ErpCard(nullptr, 0, 14, parent)
    , title_(ErpTheme::label(title, ErpTheme::heading(16)))
    , subtitle_(ErpTheme::label(subtitle, ErpTheme::text(12.5, ErpTheme::mutedText())))
    , body_(body) {
    // The base card starts with no child because the content needs title_, subtitle_ and body_,
    // which are initialised after the base; setChild hands it over once it is complete.
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("sectionHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 16, 18, 14);
    row->setSpacing(12);
    row->addWidget(ErpTheme::iconLabel(icon, 22, ErpTheme::registerTeal()), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    title_->setObjectName(QStringLiteral("sectionTitle"));
    title_->setWordWrap(true);
    subtitle_->setObjectName(QStringLiteral("sectionSubtitle"));
    subtitle_->setWordWrap(true);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    // The stretch of 1 gives the texts all spare width, which keeps the actions at the right edge
    // and lets a long title wrap.
    row->addLayout(texts, 1);
    for (QWidget* action : actions)
        row->addWidget(action, 0, Qt::AlignVCenter);
    column->addWidget(header);

    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    ErpTheme::fillBackground(divider, ErpTheme::border());
    column->addWidget(divider);
    // Adding the body to the layout makes inner its parent, so the card's widget tree owns it from
    // here on.
    column->addWidget(body_);
    setChild(inner);
}

void AttendanceSectionCard::setTitle(const QString& title) {
    title_->setText(title);
}

} // namespace erp

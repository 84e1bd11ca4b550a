/*
 * Builds a counter card from a fixed title, subtitle, chip and icon, and a value that can change
 * later. The constructor places them in a grid of two rows and three columns; afterwards setValue
 * is the one way here to alter what the card shows. The click handling is handed to DashboardTile
 * through onTap.
 */
#include "screens/dashboard_kpi_card.h"

#include "screens/shell_elided_label.h"
#include "theme/erp_theme.h"

#include <QGridLayout>
#include <QLabel>

namespace erp {

namespace {

QLabel* iconCircle(const QString& icon, QColor circle, QColor color) {
    auto* label = ErpTheme::iconLabel(icon, 18, color);
    label->setFixedSize(34, 34);
    label->setAlignment(Qt::AlignCenter);
    // The radius is half of the fixed 34 pixels, which makes the square a circle. QColor::name()
    // yields #RRGGBB, so an alpha value in the colour is dropped.
    label->setStyleSheet(QStringLiteral("background: %1; border-radius: 17px;").arg(circle.name()));
    return label;
}

QLabel* chip(const QString& text, QColor background, QColor color) {
    auto* label = ErpTheme::label(text, ErpTheme::text(11, color, QFont::Bold));
    label->setContentsMargins(8, 2, 8, 2);
    label->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 9px;").arg(background.name()));
    return label;
}

} // namespace

_PastelKpiCard::_PastelKpiCard(const QString& title, const QString& subtitle,
                               const QString& chipText, const QString& icon, const Accent& accent,
                               std::function<void()> onTap, QWidget* parent)
    : DashboardTile(accent.background, accent.border, 14, std::move(onTap), parent)
    , title_(title)
    , value_(
          ErpTheme::label({}, ErpTheme::heading(28, accent.value.value_or(ErpTheme::headingText()),
                                                QFont::ExtraBold))) {
    auto* titleLabel = new ShellElidedLabel(title, ErpTheme::heading(14, ErpTheme::bodyText()));
    auto* subtitleLabel = ErpTheme::label(subtitle, ErpTheme::text(12, ErpTheme::mutedText()));
    subtitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The labels are created without a parent; adding them to this grid makes the card their
    // owner.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    grid->addWidget(iconCircle(icon, accent.iconCircle, accent.icon), 0, 0);
    grid->addWidget(titleLabel, 0, 1);
    grid->addWidget(chip(chipText, accent.chipBackground, accent.chipText), 0, 2, Qt::AlignRight);
    // The value spans the icon and title columns, so a long number does not widen the icon's
    // column alone.
    grid->addWidget(value_, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignBaseline);
    grid->addWidget(subtitleLabel, 1, 2, Qt::AlignRight | Qt::AlignBaseline);
    grid->setColumnStretch(1, 1);
}

void _PastelKpiCard::setValue(const QString& value) {
    value_->setText(value);
    // The accessible name is rebuilt with each value, for example "Students: 120", so a screen
    // reader gets the title and number together.
    setAccessibleName(title_ + QStringLiteral(": ") + value);
}

QString _PastelKpiCard::value() const {
    return value_->text();
}

} // namespace erp

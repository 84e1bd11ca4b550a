/*
 * Lays out a tappable counter card and keeps its displayed value and accessible name in step. The
 * constructor fixes the title, subtitle, chip, icon and colours and hands the tap callback to
 * DashboardTile; only the value changes later, through setValue. The file-local helpers build the
 * icon circle and the chip, whose backgrounds are styled through ErpTheme::follow.
 */
#include "pages/dashboard/dashboard_kpi_card.h"

#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp {

namespace {

// The lambda captures the ErpColor itself and resolves it with current() each time it runs, so the
// colour is not frozen at construction. A radius of 16 on a fixed 32 px square gives a circle.
QLabel* iconCircle(const QString& icon, ErpColor circle, ErpColor color) {
    auto* label = ErpTheme::iconLabel(icon, 18, color);
    label->setFixedSize(32, 32);
    label->setAlignment(Qt::AlignCenter);
    ErpTheme::follow(label, [label, circle] {
        label->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 16px;").arg(circle.current().name()));
    });
    return label;
}

// Unlike the icon circle, the chip has no fixed size: its width follows the text, and the margins
// keep the text off the rounded ends.
QLabel* chip(const QString& text, ErpColor background, ErpColor color) {
    auto* label = ErpTheme::label(text, ErpTheme::text(11, color, QFont::Bold));
    label->setContentsMargins(7, 2, 7, 2);
    ErpTheme::follow(label, [label, background] {
        label->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 9px;").arg(background.current().name()));
    });
    return label;
}

} // namespace

DashboardKpiCard::DashboardKpiCard(const QString& title, const QString& subtitle,
                                   const QString& chipText, const QString& icon,
                                   const Accent& accent, std::function<void()> onTap,
                                   QWidget* parent)
    : DashboardTile(accent.background, accent.border, 14, std::move(onTap), parent)
    , title_(title)
    , value_(
          ErpTheme::label({}, ErpTheme::heading(28, accent.value.value_or(ErpTheme::headingText()),
                                                QFont::ExtraBold))) {
    auto* titleLabel = new ErpElidedLabel(title, ErpTheme::heading(13.5, ErpTheme::bodyText()));
    auto* subtitleLabel = ErpTheme::label(subtitle, ErpTheme::text(12, ErpTheme::mutedText()));
    subtitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(iconCircle(icon, accent.iconCircle, accent.icon));
    top->addWidget(titleLabel, 1);
    top->addWidget(chip(chipText, accent.chipBackground, accent.chipText));

    // The value and the subtitle share one text baseline.
    auto* bottom = new QGridLayout;
    bottom->setHorizontalSpacing(10);
    bottom->addWidget(value_, 0, 0, Qt::AlignLeft | Qt::AlignBaseline);
    bottom->addWidget(subtitleLabel, 0, 1, Qt::AlignRight | Qt::AlignBaseline);
    // The subtitle's column takes the spare width, so the value stays at the left edge and the
    // subtitle at the right.
    bottom->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(14);
    column->addLayout(top);
    column->addLayout(bottom);
}

void DashboardKpiCard::setValue(const QString& value) {
    value_->setText(value);
    setAccessibleName(title_ + QStringLiteral(": ") + value);
}

QString DashboardKpiCard::value() const {
    return value_->text();
}

} // namespace erp

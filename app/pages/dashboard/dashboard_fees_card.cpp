/*
 * Builds the dashboard card for this month's fees: a large collected amount, a progress bar and a
 * line with the collected and pending totals. The constructor creates the labels empty, and
 * setValues() fills them all at once from figures the caller supplies.
 */
#include "pages/dashboard/dashboard_fees_card.h"

#include "kit/layouts/erp_ends_layout.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_elided_label.h"
#include "look/erp_theme.h"
#include "pages/dashboard/dashboard_card_title.h"
#include "pages/dashboard/dashboard_figures.h"
#include "pages/dashboard/dashboard_fit_label.h"
#include "pages/dashboard/dashboard_progress_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace erp {

namespace {

// "Collected: " then the amount in bold.
QWidget* amountLine(const QString& caption, QLabel*& amount) {
    // Returns the whole line for the layout and hands the amount label back through the reference,
    // so that the caller can set its text later.
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ErpTheme::label(caption, ErpTheme::text(12.5, ErpTheme::mutedText())));
    amount = ErpTheme::label({}, ErpTheme::text(12.5, ErpTheme::headingText(), QFont::Bold));
    layout->addWidget(amount);
    return line;
}

QLabel* livePill() {
    auto* pill =
        ErpTheme::label(QStringLiteral("Live Ledger"),
                        ErpTheme::text(11, ErpTheme::toneText(ErpTone::Success), QFont::Bold));
    pill->setContentsMargins(10, 3, 10, 3);
    // The tone colours are looked up inside the callback, so each run applies the colours in force
    // at that time.
    ErpTheme::follow(pill, [pill] {
        pill->setStyleSheet(
            QStringLiteral("background: %1; border: 1px solid %2; border-radius: 11px;")
                .arg(ErpTheme::toneBackground(ErpTone::Success).name(),
                     ErpTheme::toneBorder(ErpTone::Success).name()));
    });
    return pill;
}

} // namespace

DashboardFeesCard::DashboardFeesCard(QWidget* parent)
    : ErpCard(nullptr, kDashboardCardPadding, kDashboardCardRadius, parent)
    , amount_(
          new DashboardFitLabel(ErpTheme::heading(30, ErpTheme::headingText(), QFont::ExtraBold)))
    , bar_(new DashboardProgressBar) {
    setObjectName(QStringLiteral("feesCollectionCard"));
    amount_->setObjectName(QStringLiteral("feesCollectedAmount"));
    bar_->setObjectName(QStringLiteral("feesProgress"));

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    QHBoxLayout* title =
        dashboardCardTitle(QStringLiteral("payments"), ErpTheme::accent(ErpAccent::Green),
                           QStringLiteral("Fees Collection "));
    auto* period = new ErpElidedLabel(QStringLiteral("(This Month)"),
                                      ErpTheme::text(12, ErpTheme::mutedText()));
    // The title keeps its own width; only the muted period gives way when narrow.
    auto* heading = title->itemAt(1)->widget();
    // Together with the zero stretch below, this undoes the stretch of 1 that dashboardCardTitle()
    // gives its label; the period, added with stretch 1, takes the spare width instead.
    heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    title->setStretch(1, 0);
    title->addWidget(period, 1, Qt::AlignBaseline);
    column->addLayout(title);

    auto* amountRow = new QHBoxLayout;
    amountRow->setSpacing(10);
    // The stretch gives the amount the width left over by the pill, which keeps its own size at
    // the right.
    amountRow->addWidget(amount_, 1);
    amountRow->addWidget(livePill(), 0, Qt::AlignVCenter);
    column->addLayout(amountRow);
    column->addWidget(bar_);

    auto* totals = new QWidget;
    totals->setObjectName(QStringLiteral("feesTotals"));
    // These calls also assign collected_ and pending_, which have no value before; their object
    // names can therefore be set only afterwards.
    totals->setLayout(new ErpEndsLayout(amountLine(QStringLiteral("Collected: "), collected_),
                                        amountLine(QStringLiteral("Pending: "), pending_), 12));
    column->addWidget(totals);
    collected_->setObjectName(QStringLiteral("feesCollected"));
    pending_->setObjectName(QStringLiteral("feesPending"));
    column->addStretch();
    setChild(body);
}

// The share is passed to the bar as given, not worked out from the two amounts, so the caller must
// keep the three consistent.
void DashboardFeesCard::setValues(double collected, double pending, double share) {
    // Formatted once because the same text appears twice, in the large amount and in the
    // "Collected: " line.
    const QString collectedText = moneyText(collected);
    amount_->setText(collectedText);
    bar_->setShare(share);
    collected_->setText(collectedText);
    pending_->setText(moneyText(pending));
}

} // namespace erp

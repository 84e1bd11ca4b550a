/*
 * Builds the dashboard's top line: a greeting over a fixed subtitle, a date pill, and a round
 * refresh button with a spinner laid over it. The constructor leaves the greeting and date empty,
 * so render must run before the row shows them. render swaps the button's icon for the spinner
 * while loading and back afterwards; a click only calls the callback and changes nothing here.
 */
#include "pages/dashboard/dashboard_header_row.h"

#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_elided_label.h"
#include "kit/widgets/erp_pill.h"
#include "kit/widgets/erp_spinner.h"
#include "look/erp_theme.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace erp {

QString dashboardDateText(const QDate& date) {
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("ddd, dd MMM yyyy"));
}

// onRefresh must hold a callable, since invoking an empty std::function throws. refresh_ is
// declared before spinner_, so it already exists when it is passed to the spinner.
DashboardHeaderRow::DashboardHeaderRow(std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent)
    , greeting_(new ErpElidedLabel({}, ErpTheme::heading(24)))
    , date_(ErpTheme::label({}, ErpTheme::text(13, ErpTheme::bodyText(), QFont::DemiBold)))
    , refresh_(ErpButtons::icon(QStringLiteral("refresh"), QStringLiteral("Refresh Live Dashboard"),
                                ErpTheme::primary()))
    , spinner_(new ErpSpinner(ErpTheme::primary(), 18, refresh_)) {
    greeting_->setObjectName(QStringLiteral("dashboardGreeting"));
    date_->setObjectName(QStringLiteral("dashboardDate"));
    refresh_->setObjectName(QStringLiteral("dashboardRefresh"));
    spinner_->setObjectName(QStringLiteral("dashboardRefreshSpinner"));
    // The spinner covers the middle of the button, so the mouse must pass through it for clicks
    // there to reach refresh_.
    spinner_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(greeting_);
    texts->addWidget(
        ErpTheme::label(QStringLiteral("Here's what's happening in your school today."),
                        ErpTheme::text(13.5, ErpTheme::mutedText())));

    auto* pill = new ErpPill(ErpTheme::surface(), ErpTheme::border());
    pill->setObjectName(QStringLiteral("dashboardDatePill"));
    auto* pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(14, 8, 16, 8);
    pillLayout->setSpacing(8);
    pillLayout->addWidget(
        ErpTheme::iconLabel(QStringLiteral("calendar_today"), 16, ErpTheme::primary()));
    pillLayout->addWidget(date_);

    refresh_->setFixedSize(38, 38);
    // The lambda captures the button, not this, and reads the theme colours each time it runs. The
    // 19 px radius is half the 38 px side, which makes a circle.
    ErpTheme::follow(refresh_, [refresh = refresh_] {
        refresh->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: 1px solid %2; "
                           "border-radius: 19px; } QPushButton:hover { background: %3; }")
                .arg(ErpTheme::surface().name(), ErpTheme::border().name(),
                     ErpTheme::primarySoft().name()));
    });
    // No layout holds the spinner, so it is centred by hand at (38 - 18) / 2 = 10 on both axes.
    spinner_->move((38 - 18) / 2, (38 - 18) / 2);
    connect(refresh_, &QPushButton::clicked, this,
            [onRefresh = std::move(onRefresh)] { onRefresh(); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addLayout(texts, 1);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    row->addWidget(refresh_, 0, Qt::AlignVCenter);
}

void DashboardHeaderRow::render(const QString& userName, bool loading) {
    greeting_->setText(QStringLiteral("Welcome, ") + userName + QStringLiteral(" 👋"));
    date_->setText(dashboardDateText(QDate::currentDate()));
    refresh_->setIcon(loading ? QIcon()
                              : ErpTheme::icon(QStringLiteral("refresh"), ErpTheme::primary()));
    spinner_->setVisible(loading);
}

} // namespace erp

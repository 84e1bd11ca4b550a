/*
 * Assembles the dashboard and redraws it from a stored DashboardInputs. The constructor stacks a
 * loading view and a scroll area, builds the cards once through buildContent, then calls render.
 * Afterwards setInputs and the banner's dismissal change inputs_ and call render again, which
 * pushes figures into the existing cards instead of recreating them. Clicks go the other way: they
 * call navigate_ or refresh_, and new data arrives only through setInputs. buildContent must
 * finish before render, since it assigns the card pointers that render uses.
 */
#include "pages/dashboard/dashboard_page.h"

#include "kit/layouts/erp_card_grid_layout.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_spinner.h"
#include "look/erp_theme.h"
#include "pages/dashboard/dashboard_attendance_card.h"
#include "pages/dashboard/dashboard_breakpoints.h"
#include "pages/dashboard/dashboard_fees_card.h"
#include "pages/dashboard/dashboard_figures.h"
#include "pages/dashboard/dashboard_header_row.h"
#include "pages/dashboard/dashboard_kpi_card.h"
#include "pages/dashboard/dashboard_notices_card.h"
#include "pages/dashboard/dashboard_quick_actions.h"
#include "pages/dashboard/dashboard_strength_card.h"
#include "pages/page_keys.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace erp {

namespace {

constexpr int kPagePadding = 20;
constexpr int kBlockGap = 18;

// family colours the card, its circle and its icon, chip the chip alone, so a blue card can carry
// a green chip. Without darkValue, accent.value stays unset and the card uses the heading text
// colour.
DashboardKpiCard::Accent kpiAccent(ErpAccent family, ErpAccent chip, bool darkValue = false) {
    DashboardKpiCard::Accent accent;
    accent.background = ErpTheme::accentSoft(family);
    accent.border = ErpTheme::accentBorder(family);
    accent.iconCircle = ErpTheme::accentCircle(family);
    accent.icon = ErpTheme::accent(family);
    accent.chipBackground = ErpTheme::accentCircle(chip);
    accent.chipText = ErpTheme::accentDark(chip);
    if (darkValue)
        accent.value = ErpTheme::accentDark(family);
    return accent;
}

// The counter cards, the middle row and the bottom row: each a line (or lines) of equal cards.
QWidget* block(ErpCardGridLayout::PerLineRule rule, const QList<QWidget*>& children) {
    // rule maps the available width to the number of cards on a line. The widget is returned
    // without a parent and gets one when it joins the column.
    auto* widget = new QWidget;
    auto* layout = new ErpCardGridLayout(std::move(rule), kDashboardGap, widget);
    for (QWidget* child : children)
        layout->addWidget(child);
    return widget;
}

} // namespace

// Both callbacks must hold a callable, since clicks call them unchecked and an empty std::function
// throws.
DashboardPage::DashboardPage(DashboardInputs inputs, std::function<void()> refresh,
                             std::function<void(const QString&)> navigate, QWidget* parent)
    : QWidget(parent)
    , inputs_(std::move(inputs))
    , refresh_(std::move(refresh))
    , navigate_(std::move(navigate))
    , stack_(new QStackedLayout(this))
    , loadingView_(new QWidget)
    , scroll_(new QScrollArea) {
    setObjectName(QStringLiteral("dashboardPage"));
    auto* loadingLayout = new QVBoxLayout(loadingView_);
    loadingView_->setObjectName(QStringLiteral("dashboardLoading"));
    loadingLayout->addWidget(new ErpSpinner(ErpTheme::primary(), 36), 0, Qt::AlignCenter);

    scroll_->setObjectName(QStringLiteral("dashboardScroll"));
    // The cards and tiles take the focus; the area follows the focused one.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The content follows the viewport's width, so the card grids can change their cards per line;
    // without this, the disabled horizontal bar could leave cards cut off.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(buildContent());
    scroll_->viewport()->setAutoFillBackground(false);

    stack_->addWidget(loadingView_);
    stack_->addWidget(scroll_);
    render();
}

QWidget* DashboardPage::buildContent() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPagePadding, kPagePadding, kPagePadding, kPagePadding);
    column->setSpacing(kBlockGap);

    banner_ = new ErpFlashBanner;
    banner_->setObjectName(QStringLiteral("dashboardErrorBanner"));
    connect(banner_, &ErpFlashBanner::retryRequested, this, [this] { refresh_(); });
    // Clears the notice in the page's own copy and redraws; errorText is untouched, and later
    // inputs that carry a notice show one again.
    connect(banner_, &ErpFlashBanner::dismissRequested, this, [this] {
        inputs_.notice.reset();
        render();
    });
    column->addWidget(banner_);

    header_ = new DashboardHeaderRow([this] { refresh_(); });
    column->addWidget(header_);

    // Makes a click handler for one page key. Only the pointer is captured, so key must point to
    // text that outlives the card, as a string literal does.
    const auto go = [this](const char* key) {
        return [this, key] { navigate_(QString::fromLatin1(key)); };
    };
    students_ =
        new DashboardKpiCard(QStringLiteral("Total Students"), QStringLiteral("Enrolled Students"),
                             QStringLiteral("↑ Live"), QStringLiteral("groups"),
                             kpiAccent(ErpAccent::Blue, ErpAccent::Green), go(page_key::kStudents));
    staff_ = new DashboardKpiCard(
        QStringLiteral("Total Staff"), QStringLiteral("Faculty & Employees"),
        QStringLiteral("↑ Active"), QStringLiteral("badge"),
        kpiAccent(ErpAccent::Green, ErpAccent::Green, true), go(page_key::kStaff));
    classes_ =
        new DashboardKpiCard(QStringLiteral("Total Classes"), QStringLiteral("Active Grades"),
                             QStringLiteral("Academic"), QStringLiteral("school"),
                             kpiAccent(ErpAccent::Amber, ErpAccent::Amber), go(page_key::kClasses));
    sections_ = new DashboardKpiCard(
        QStringLiteral("Total Sections"), QStringLiteral("Class Divisions"),
        QStringLiteral("Classrooms"), QStringLiteral("menu_book"),
        kpiAccent(ErpAccent::Purple, ErpAccent::Purple), go(page_key::kSections));
    students_->setObjectName(QStringLiteral("kpiStudents"));
    staff_->setObjectName(QStringLiteral("kpiStaff"));
    classes_->setObjectName(QStringLiteral("kpiClasses"));
    sections_->setObjectName(QStringLiteral("kpiSections"));
    kpiBlock_ = block(kpiCardsPerLine, {students_, staff_, classes_, sections_});
    kpiBlock_->setObjectName(QStringLiteral("kpiBlock"));
    column->addWidget(kpiBlock_);

    attendance_ = new DashboardAttendanceCard;
    fees_ = new DashboardFeesCard;
    // This card takes no figures from the inputs, so render needs no member pointer to it.
    auto* quick = new DashboardQuickActionsCard([this](const QString& key) { navigate_(key); });
    // Either all three cards share a line or each has its own; the rule never asks for two.
    auto* middle = block([](int width) { return middleRowSideBySide(width) ? 3 : 1; },
                         {attendance_, fees_, quick});
    middle->setObjectName(QStringLiteral("middleRow"));
    column->addWidget(middle);

    notices_ = new DashboardNoticesCard(go(page_key::kNotices));
    strength_ = new DashboardStrengthCard;
    auto* bottom =
        block([](int width) { return bottomRowSideBySide(width) ? 2 : 1; }, {notices_, strength_});
    bottom->setObjectName(QStringLiteral("bottomRow"));
    column->addWidget(bottom);
    column->addStretch();
    return content;
}

void DashboardPage::setInputs(DashboardInputs inputs) {
    inputs_ = std::move(inputs);
    render();
}

// Measures the counter block, which stands in the same column as the middle and bottom rows.
int DashboardPage::blockWidth() const {
    return kpiBlock_->width();
}

void DashboardPage::render() {
    // Loading with a payload keeps the figures on screen and shows the header spinner instead of
    // the loading view. No payload and no loading shows the full page with zeros, so the banner
    // can still report an error.
    const bool firstLoad = inputs_.loading && !inputs_.payload;
    stack_->setCurrentWidget(firstLoad ? loadingView_ : static_cast<QWidget*>(scroll_));
    if (firstLoad)
        return;

    // With no payload every figure counts as 0 and every list as empty.
    static const DashboardPayload kEmpty;
    // Both branches are lvalues, so the reference binds without a copy; it stays valid because
    // kEmpty is static and render does not change inputs_.
    const DashboardPayload& payload = inputs_.payload ? *inputs_.payload : kEmpty;
    const DashboardStats& stats = payload.stats;

    banner_->setMessages(inputs_.notice, inputs_.errorText, inputs_.errorDetail);
    header_->render(inputs_.user.name, inputs_.loading);
    students_->setValue(formatCount(stats.totalStudents));
    staff_->setValue(formatCount(stats.totalStaff));
    classes_->setValue(formatCount(stats.totalClasses));
    sections_->setValue(formatCount(stats.totalSections));
    attendance_->setValues(stats.attendanceRate, stats.attendancePresent, stats.attendanceAbsent,
                           stats.attendanceTotal, stats.attendanceMarked);
    // Collections of 75000 with 25000 pending give a share of 0.75.
    fees_->setValues(stats.monthCollections, stats.feesPending,
                     collectedShare(stats.monthCollections, stats.feesPending));
    notices_->setNotices(payload.recentNotices);
    strength_->setPoints(payload.classStrength);
}

} // namespace erp

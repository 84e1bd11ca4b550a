#include "pages/attendance/attendance_centre_page.h"

#include "kit/async/erp_attempt.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "look/erp_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace erp {

namespace {

QWidget* breadcrumb() {
    auto* crumbs = new QWidget;
    crumbs->setObjectName(QStringLiteral("attendanceBreadcrumb"));
    auto* row = new QHBoxLayout(crumbs);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(ErpTheme::label(QStringLiteral("Home"),
                                   ErpTheme::text(13, ErpTheme::primary(), QFont::DemiBold)));
    row->addWidget(
        ErpTheme::label(QStringLiteral("  /  "), ErpTheme::text(13, ErpTheme::placeholderText())));
    row->addWidget(ErpTheme::label(QStringLiteral("Attendance"),
                                   ErpTheme::text(13, ErpTheme::mutedText(), QFont::DemiBold)));
    return crumbs;
}

} // namespace

AttendanceCentrePage::AttendanceCentrePage(ErpApiService& service, const QString& title,
                                           const QString& subtitle, AttendanceClock clock,
                                           QWidget* parent)
    : QWidget(parent)
    , service_(service)
    , clock_(std::move(clock))
    , day_(localDay(clock_()))
    , scroll_(new QScrollArea)
    , header_(title.isEmpty() ? nullptr : new ErpPageHeader(title, subtitle, {breadcrumb()}))
    , banner_(new ErpFlashBanner) {
    // The first rendering shows the progress indicators: the first load starts at once.
    loads_.begin();
    connect(banner_, &ErpFlashBanner::dismissRequested, this, [this] { setMessage(std::nullopt); });
    connect(banner_, &ErpFlashBanner::retryRequested, this, [this] { _load(); });

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("attendancePageContent"));
    blocks_ = new QVBoxLayout(content);
    blocks_->setContentsMargins(28, 26, 28, 28);
    // The card grids are tall only when narrow: the page's height follows its width (the scroll
    // area asks for it), not the grids' one-card-per-line minimum.
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    blocks_->setSpacing(18);
    if (header_)
        blocks_->addWidget(header_);
    blocks_->addWidget(banner_);
    blocks_->addStretch(1);

    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setAccessibleName(title);
    // The page's controls take the focus; the area follows the focused one.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(content);
    ErpTheme::fillBackground(scroll_, ErpTheme::pageBackground());
    scroll_->setAutoFillBackground(false);
    ErpTheme::fillBackground(scroll_->viewport(), ErpTheme::pageBackground());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
}

void AttendanceCentrePage::addBlock(QWidget* block) {
    // Before the closing stretch.
    blocks_->insertWidget(blocks_->count() - 1, block);
}

void AttendanceCentrePage::startFirstLoad() {
    QTimer::singleShot(0, this, [this] { _load(); });
}

QCoro::Task<> AttendanceCentrePage::runLoad(Fetch fetch, Accept accept) {
    QPointer<AttendanceCentrePage> self(this);
    const ErpLoadGuard::Ticket ticket = loads_.begin();
    loadError_.reset();
    render();
    ErpAttempt<JsonValue> answer = co_await attempt(fetch());
    // Left, or overtaken by a newer load: this answer is not shown.
    if (!self || !loads_.isLatest(ticket))
        co_return;
    QString failure = answer.error;
    if (answer) {
        try {
            accept(*answer.value);
        } catch (const std::exception& error) {
            failure = errorText(error);
            answer.value.reset();
        }
    }
    loads_.finish(ticket, answer.value.has_value());
    if (!answer)
        loadError_ = failure;
    render();
}

void AttendanceCentrePage::setMessage(std::optional<QString> message) {
    message_ = std::move(message);
    render();
}

void AttendanceCentrePage::render() {
    banner_->setMessages(message_, loadError_);
}

} // namespace erp

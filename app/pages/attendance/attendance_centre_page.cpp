/*
 * Builds a scrolling attendance page and runs its cycle of choosing a day, loading it and showing
 * it, while derived pages supply the request, the cards and the row actions. The constructor
 * places just the header and the banner; a derived constructor adds its blocks and must end with
 * finishPage, which makes objects that render and runLoad rely on. A new day, a saved register, a
 * retry and a reload on return all lead to the virtual _load. Its answer passes through runLoad to
 * the derived accept function, and render then copies the state into the widgets.
 */
#include "pages/attendance/attendance_centre_page.h"

#include "kit/async/erp_attempt.h"
#include "kit/async/erp_reload_on_return.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "look/erp_theme.h"
#include "pages/attendance/attendance_date_controls.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_matrix.h"
#include "pages/attendance/attendance_register_frame.h"
#include "pages/attendance/attendance_section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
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
    // No spacing is needed: the separator label carries its own blanks.
    row->setSpacing(0);
    row->addWidget(ErpTheme::label(QStringLiteral("Home"),
                                   ErpTheme::text(13, ErpTheme::primary(), QFont::DemiBold)));
    row->addWidget(
        ErpTheme::label(QStringLiteral("  /  "), ErpTheme::text(13, ErpTheme::placeholderText())));
    row->addWidget(ErpTheme::label(QStringLiteral("Attendance"),
                                   ErpTheme::text(13, ErpTheme::mutedText(), QFont::DemiBold)));
    return crumbs;
}

// The order is a contract with render, which writes to cards 0, 1 and 2 by index. The zeros stand
// only until the first rendering, and the fourth card is left to the derived page.
QList<ErpCounter> counterCards(const AttendanceCentrePage::Look& look) {
    return {
        ErpCounter::neutral(QStringLiteral("TOTAL STRENGTH"), QStringLiteral("0"),
                            look.totalCaption, QStringLiteral("groups"), ErpTheme::secondary()),
        ErpCounter::tinted(QStringLiteral("PRESENT (SELECTED DATE)"), QStringLiteral("0"),
                           rateText(0) + QStringLiteral(" attendance rate"),
                           QStringLiteral("how_to_reg"), ErpTheme::successIcon(), true),
        ErpCounter::tinted(QStringLiteral("ABSENT"), QStringLiteral("0"), look.absentCaption,
                           QStringLiteral("person_off"), ErpTheme::dangerIcon()),
        look.lastCounter,
    };
}

QList<ErpColumn> withActions(QList<ErpColumn> columns,
                             std::function<ErpCell(const JsonValue& row)> actions) {
    columns.append({QStringLiteral("Actions"), std::move(actions)});
    return columns;
}

} // namespace

// Members are initialised in the order of their declaration, so clock_ must stay declared before
// day_ and date_, which use it; the parameter itself has been moved from by then. The column
// lambda calls logActions, which is pure virtual here, so it must not run before the derived
// object exists.
AttendanceCentrePage::AttendanceCentrePage(ErpApiService& service, const Look& look,
                                           AttendanceClock clock, QWidget* parent)
    : QWidget(parent)
    , service_(service)
    , clock_(std::move(clock))
    , day_(localDay(clock_()))
    , totalKey_(look.totalKey)
    , matrixLook_(look.matrix)
    , logLook_(look.log)
    , scroll_(new QScrollArea)
    , header_(look.title.isEmpty() ? nullptr
                                   : new ErpPageHeader(look.title, look.subtitle, {breadcrumb()}))
    , banner_(new ErpFlashBanner)
    , counters_(new ErpCounterGrid)
    , date_(new AttendanceDateControls(look.dayStrip, clock_))
    , openPopup_(
          ErpButtons::teal(QStringLiteral("Open Attendance Popup"), QStringLiteral("open_in_new")))
    , matrix_(new AttendanceMatrix(look.matrix.emptyText))
    , log_(new ErpDataTable(
          withActions(look.logColumns, [this](const JsonValue& row) { return logActions(row); }),
          look.log.emptyText)) {
    // The first rendering shows the progress indicators: the first load starts at once.
    loads_.begin();
    connect(banner_, &ErpFlashBanner::dismissRequested, this, [this] { setMessage(std::nullopt); });
    // The lambda puts the virtual call off until a click. Calling _load directly in this
    // constructor would reach a pure virtual method.
    connect(banner_, &ErpFlashBanner::retryRequested, this, [this] { _load(); });
    counters_->setObjectName(QStringLiteral("attendanceCounters"));
    counters_->setCards(counterCards(look));
    connect(date_, &AttendanceDateControls::dayChosen, this, &AttendanceCentrePage::_setDate);
    openPopup_->setObjectName(QStringLiteral("openAttendancePopup"));
    connect(openPopup_, &QPushButton::clicked, this, [this] { openChosenRegister(); });
    connect(matrix_, &AttendanceMatrix::openRequested, this,
            [this](int index) { openCard(index); });
    log_->setObjectName(look.log.objectName);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("attendancePageContent"));
    blocks_ = new QVBoxLayout(content);
    blocks_->setContentsMargins(28, 26, 28, 28);
    // The card grids are tall only when narrow: the page's height follows its width (the scroll
    // area asks for it), not the grids' one-card-per-line minimum.
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    blocks_->setSpacing(18);
    // Without a title there is no header, and the banner becomes the first block.
    if (header_)
        blocks_->addWidget(header_);
    blocks_->addWidget(banner_);
    // Keeps the blocks at the top when they are shorter than the window. addBlock counts on this
    // stretch being the last item.
    blocks_->addStretch(1);

    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setAccessibleName(look.name);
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

// With header, banner and stretch the count is 3, so the first block goes in at index 2, and each
// later one lands below it.
void AttendanceCentrePage::addBlock(QWidget* block) {
    // Before the closing stretch.
    blocks_->insertWidget(blocks_->count() - 1, block);
}

// Must be called once, at the end of the derived constructor: until then matrixCard_ and
// reloadOnReturn_ are null, and render and runLoad use them unchecked.
void AttendanceCentrePage::finishPage(QWidget* matrixButton, QWidget* logButton) {
    matrixCard_ = new AttendanceSectionCard(QStringLiteral("grid_view"), {}, matrixLook_.subtitle,
                                            {matrixButton}, matrix_);
    matrixCard_->setObjectName(matrixLook_.objectName);
    addBlock(matrixCard_);

    auto* logBody = new QWidget;
    auto* logLayout = new QVBoxLayout(logBody);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->addWidget(log_);
    auto* logCard = new AttendanceSectionCard(QStringLiteral("history"), logLook_.title,
                                              logLook_.subtitle, {logButton}, logBody);
    logCard->setObjectName(QStringLiteral("registerLogCard"));
    addBlock(logCard);

    reloadOnReturn_ = new ErpReloadOnReturn(this, [this] {
        setMessage(ErpReloadOnReturn::reloadedText());
        _load();
    });
    // Runs while the derived constructor is still active and already reaches that class's
    // override, so the widgets its render uses must have been made before finishPage is called.
    render();
    // The zero timer starts the load from the event loop, after the constructors have finished.
    // With the page as context object, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { _load(); });
}

// Both functions are taken by value, so the coroutine keeps its own copies across the await. The
// ticket is drawn before the request: if day A is loading and day B is chosen, B holds the newer
// ticket and A's late answer is dropped, without touching the error or the loading state.
QCoro::Task<> AttendanceCentrePage::runLoad(Fetch fetch, Accept accept) {
    QPointer<AttendanceCentrePage> self(this);
    const ErpLoadGuard::Ticket ticket = loads_.begin();
    loadError_.reset();
    loadErrorDetail_.clear();
    render();
    ErpAttempt<JsonValue> answer = co_await attempt(fetch());
    // Left, or overtaken by a newer load: this answer is not shown.
    if (!self || !loads_.isLatest(ticket))
        co_return;
    QString failure = answer.error;
    QString detail = answer.detail;
    if (answer) {
        // An answer that arrived but cannot be read is treated as a failed load. The texts are
        // copied out because the exception ends with the catch block, and the value is reset so
        // that the tests below see a failure.
        try {
            accept(*answer.value);
        } catch (const std::exception& error) {
            failure = errorText(error);
            detail = errorDetail(error);
            answer.value.reset();
        }
    }
    // Comes before render, which reads busy() to set the matrix's loading state.
    loads_.finish(ticket, answer.value.has_value());
    reloadOnReturn_->loadEnded(!answer && answer.connectivity);
    if (!answer) {
        loadError_ = failure;
        loadErrorDetail_ = detail;
    }
    render();
}

void AttendanceCentrePage::setMessage(std::optional<QString> message) {
    message_ = std::move(message);
    render();
}

// Fills the matrix and the log at once, but the counters change only with the next render, which
// runLoad does after accept returns. The log is given the stored list, as the parameter has been
// moved from.
void AttendanceCentrePage::showDay(JsonValue stats, const QList<AttendanceMatrixCard::Look>& cards,
                                   JsonList registers) {
    stats_ = std::move(stats);
    registers_ = std::move(registers);
    matrix_->setCards(cards);
    log_->setRows(registers_);
}

void AttendanceCentrePage::_setDate(QDate day) {
    day_ = day;
    // Shows the new date at once; the counters keep the previous day's figures until the answer
    // arrives.
    render();
    _load();
}

QCoro::Task<> AttendanceCentrePage::openRegister(AttendanceRegisterFrame* modal) {
    QPointer<AttendanceCentrePage> self(this);
    modal->open();
    const std::optional<QString> saved = co_await modal->result();
    // No result means that nothing was saved, so the day is not loaded again. The page itself may
    // also have been destroyed while the dialog was open.
    if (!self || !saved)
        co_return;
    // The message survives the load that follows, since runLoad clears only the error.
    setMessage(*saved);
    _load();
}

// Can run before any answer has come, with stats_ still a default value. An override should call
// this version as well, or the banner, counters, date and matrix title stay behind the state.
void AttendanceCentrePage::render() {
    banner_->setMessages(message_, loadError_, loadErrorDetail_);
    counters_->card(0)->setValue(countText(stats_[totalKey_]));
    counters_->card(1)->setValue(countText(stats_["present_today"]));
    counters_->card(1)->setCaption(rateText(attendanceRate(stats_["rate"])) +
                                   QStringLiteral(" attendance rate"));
    counters_->card(2)->setValue(countText(stats_["absent_today"]));
    date_->setDay(day_);
    matrixCard_->setTitle(matrixLook_.title + QStringLiteral(" • ") + displayDay(day_));
    matrix_->setLoading(busy());
}

} // namespace erp

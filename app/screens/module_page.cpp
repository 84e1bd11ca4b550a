/*
 * Implements the cycle shared by module pages: fetch the rows, show them in a table, run dialogs
 * and row requests, then fetch again. A derived page calls buildPage, then initState, which queues
 * the first load. Each operation changes flash_, loadError_, busy_ or rows_, and render copies the
 * first three to the widgets. The operations are coroutines that watch the page through a
 * QPointer, since it can be deleted while they wait. The free functions at the top read rows, ids
 * and typed numbers leniently or strictly, as each one notes.
 */
#include "screens/module_page.h"

#include "models/api_errors.h"
#include "models/erp_models.h"
#include "screens/modules_pages/confirm_delete_dialog.h"
#include "theme/erp_buttons.h"
#include "theme/erp_card.h"
#include "theme/erp_data_table.h"
#include "theme/erp_flash_banner.h"
#include "theme/erp_page_header.h"
#include "theme/erp_spinner.h"
#include "theme/erp_theme.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace erp {

namespace {

// Elements that are not objects are dropped, so a list of one object, a number and a null gives
// one row.
JsonList objectElements(const JsonValue& list) {
    JsonList rows;
    rows.reserve(list.size());
    for (JsonValue& element : list.elements()) {
        if (element.isObject())
            rows.push_back(std::move(element));
    }
    return rows;
}

// Accepts ASCII digits alone; QChar::isDigit would also let through digits of other scripts. Empty
// text is refused.
bool isDecimalDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Whole reals between 1 and 2^63 convert exactly; beyond that no id is meant.
constexpr double kLargestId = 9223372036854775807.0;

} // namespace

// A bare array is taken as the rows. In an object the first key with a non-null value decides: a
// null "data" is passed over for "items", but a "data" holding text throws, even if "items" has a
// list. Other input gives no rows.
JsonList rowsByFirstNonNullKey(const JsonValue& data,
                               std::initializer_list<std::string_view> keys) {
    if (data.isArray())
        return objectElements(data);
    if (!data.isObject())
        return {};
    for (std::string_view key : keys) {
        const JsonValue source = data[key];
        if (source.isAbsentOrNull())
            continue;
        if (!source.isArray())
            throw ResponseTypeError(
                QStringLiteral("Unexpected response format: \"%1\" is not a list.")
                    .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
        return objectElements(source);
    }
    return {};
}

// The lenient counterpart of rowsByFirstNonNullKey: a missing key or a value that is not a list
// gives no rows instead of an exception.
JsonList rowsByListKey(const JsonValue& data, std::string_view key) {
    if (data.isObject() && data[key].isArray())
        return objectElements(data[key]);
    if (data.isArray())
        return objectElements(data);
    return {};
}

std::optional<std::int64_t> rowActionId(const JsonValue& row) {
    const JsonValue id = row["id"];
    if (id.isInteger()) {
        // integer() clamps a whole number beyond the signed range, which would name another row.
        const std::int64_t value = id.integer();
        if (value < 1 || QString::number(value) != id.textForm())
            return std::nullopt;
        return value;
    }
    if (id.isReal()) {
        const double value = id.real();
        // The constant rounds to 2^63 as a double, one above the largest int64, so the comparison
        // must be strict or the cast would overflow. NaN fails it as well.
        if (value >= 1 && value < kLargestId && std::trunc(value) == value)
            return static_cast<std::int64_t>(value);
        return std::nullopt;
    }
    if (id.isText()) {
        const QString text = id.textForm();
        if (!isDecimalDigits(text))
            return std::nullopt;
        const std::optional<std::int64_t> value = parseIntegerText(text);
        if (value && *value >= 1)
            return value;
    }
    return std::nullopt;
}

// Empty text, "12a" and "--5" give the fallback, as does a number that parseIntegerText refuses.
std::int64_t typedInteger(const QString& text, std::int64_t fallback) {
    const QString trimmed = text.trimmed();
    // Decimal digits after an optional sign: a typed "0x1F" is no number.
    const QStringView digits = trimmed.startsWith(u'+') || trimmed.startsWith(u'-')
                                   ? QStringView(trimmed).mid(1)
                                   : QStringView(trimmed);
    if (!isDecimalDigits(digits))
        return fallback;
    return parseIntegerText(trimmed).value_or(fallback);
}

double typedReal(const QString& text, double fallback) {
    return parseRealText(text.trimmed()).value_or(fallback);
}

QString resultMessage(const JsonValue& answer, const QString& fallback) {
    return textOr(answer["message"], fallback);
}

ErpModulePage::ErpModulePage(ErpApiService& service, Texts texts, QWidget* parent)
    : QWidget(parent)
    , service_(service)
    , texts_(std::move(texts)) {}

ErpModulePage::~ErpModulePage() = default;

// Must run before anything that calls render or showRows, because they use the banner, busy box
// and table created here without a null test. The given actions come first in the header, and
// Refresh is added after them.
void ErpModulePage::buildPage(QList<QWidget*> actions, QList<ErpColumn> columns) {
    auto* refresh = ErpButtons::outlined(QStringLiteral("Refresh"), QStringLiteral("refresh"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &QPushButton::clicked, this, &ErpModulePage::load);
    actions.append(refresh);

    header_ = new ErpPageHeader(texts_.title, texts_.subtitle, actions);
    banner_ = new ErpFlashBanner;
    connect(banner_, &ErpFlashBanner::dismissRequested, this,
            [this] { setFlashMessage(std::nullopt); });
    connect(banner_, &ErpFlashBanner::retryRequested, this, &ErpModulePage::load);

    auto* spinner = new ErpSpinner(ErpTheme::primary(), 34);
    busyBox_ = new QWidget;
    busyBox_->setObjectName(QStringLiteral("pageBusy"));
    busyBox_->setAccessibleName(QStringLiteral("Loading"));
    busyBox_->setMinimumHeight(220);
    auto* busyLayout = new QVBoxLayout(busyBox_);
    busyLayout->addWidget(spinner, 0, Qt::AlignCenter);
    table_ = new ErpDataTable(std::move(columns), texts_.emptyText);

    auto* cardContent = new QWidget;
    auto* cardLayout = new QVBoxLayout(cardContent);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    // The busy box and the table share the card; render shows one of them at a time.
    cardLayout->addWidget(busyBox_);
    cardLayout->addWidget(table_);
    card_ = new ErpCard(cardContent, 0);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("modulePageContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(28, 26, 28, 28);
    layout->setSpacing(18);
    layout->addWidget(header_);
    layout->addWidget(banner_);
    layout->addWidget(card_);
    layout->addStretch(1);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setAccessibleName(texts_.title);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content is resized to the viewport's width, and what does not fit cannot be scrolled
    // sideways.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(content);
    QPalette background = scroll_->palette();
    background.setColor(QPalette::Window, ErpTheme::pageBackground());
    scroll_->setPalette(background);
    scroll_->viewport()->setPalette(background);
    scroll_->viewport()->setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    // Brings the new widgets in line with the initial state, so that the busy box and table are
    // not both visible.
    render();
}

void ErpModulePage::initState(std::function<void()> afterFirstFrame) {
    // Started from the event loop: by then the page is complete, so its own fetchRows runs,
    // and the first frame already shows the busy indicator.
    QTimer::singleShot(0, this, &ErpModulePage::load);
    afterFirstFrame_ = std::move(afterFirstFrame);
    // A page already on screen gets no further show event to schedule the callback; a hidden one
    // leaves that to showEvent.
    if (isVisible())
        scheduleAfterFirstFrame();
}

void ErpModulePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleAfterFirstFrame();
}

void ErpModulePage::scheduleAfterFirstFrame() {
    // A shown page paints its first frame once control returns to the event loop; the
    // callback runs after that, and only once.
    if (afterFirstFrame_)
        QTimer::singleShot(0, this, std::exchange(afterFirstFrame_, {}));
}

// Widgets are set here from the state alone, so code that changes flash_, loadError_ or busy_ must
// call this afterwards.
void ErpModulePage::render() {
    banner_->setMessages(flash_, loadError_);
    busyBox_->setVisible(busy_);
    table_->setVisible(!busy_);
}

void ErpModulePage::setFlashMessage(std::optional<QString> message) {
    flash_ = std::move(message);
    render();
}

void ErpModulePage::setLoadError(std::optional<QString> error) {
    loadError_ = std::move(error);
    render();
}

void ErpModulePage::load() {
    _load();
}

// Clears busy_ as well, so handing over rows also ends the loading display.
void ErpModulePage::showRows(JsonList rows) {
    rows_ = std::move(rows);
    table_->setRows(rows_);
    busy_ = false;
    render();
}

// Starting a load clears the old error but leaves the flash message, so a success text outlasts
// the reload that follows it. If fetching fails, rows_ and the table keep their earlier content,
// which reappears under the error.
QCoro::Task<> ErpModulePage::_load() {
    busy_ = true;
    loadError_.reset();
    render();
    QPointer<ErpModulePage> self(this);
    std::optional<JsonList> rows;
    QString failure;
    try {
        rows = co_await fetchRows();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    // The results are held in locals of the coroutine, so nothing of the page is touched before
    // this test.
    if (!self)
        co_return;
    if (rows) {
        self->showRows(std::move(*rows));
        co_return;
    }
    self->loadError_ = failure;
    self->busy_ = false;
    self->render();
}

// Allows one dialog flow at a time; a request made while one is running is dropped, which stops a
// double click from opening two dialogs.
void ErpModulePage::openDialog(DialogFlow flow) {
    if (dialogFlowRunning_)
        return;
    runDialogFlow(std::move(flow));
}

// A text from the flow means success and leads to a reload. No text, as from a flow that ended
// without a result, changes nothing on the page.
QCoro::Task<> ErpModulePage::runDialogFlow(DialogFlow flow) {
    dialogFlowRunning_ = true;
    QPointer<ErpModulePage> self(this);
    std::optional<QString> result;
    std::optional<QString> failure;
    try {
        // The flow is a by-value parameter, so its captures stay alive in this coroutine's frame
        // while its own task is suspended.
        result = co_await flow();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    // Reached after an exception too, since it was caught above; otherwise no dialog could be
    // opened again.
    self->dialogFlowRunning_ = false;
    if (failure)
        self->setLoadError(failure);
    else if (result)
        self->afterSuccess(*result);
}

// Differs from runRowAction only in passing a title and message, which make runRowRequest ask for
// confirmation first.
void ErpModulePage::deleteRow(QString title, QString message, RowRequest remove) {
    runRowRequest(std::pair(std::move(title), std::move(message)), std::move(remove));
}

void ErpModulePage::runRowAction(RowRequest action) {
    runRowRequest(std::nullopt, std::move(action));
}

QCoro::Task<> ErpModulePage::runRowRequest(std::optional<std::pair<QString, QString>> confirmation,
                                           RowRequest request) {
    QPointer<ErpModulePage> self(this);
    if (confirmation) {
        const bool confirmed =
            co_await confirmDeleteDialog(this, confirmation->first, confirmation->second);
        // The page can disappear while the question is open, so the pointer is tested along with
        // the answer.
        if (!self || !confirmed)
            co_return;
    }
    std::optional<QString> message;
    QString failure;
    try {
        message = co_await request();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    // A failed request shows its error and starts no reload, so the rows stay as they are.
    if (message)
        self->afterSuccess(*message);
    else
        self->setLoadError(failure);
}

// The reload shows the effect of the change, as the table is not edited in place.
void ErpModulePage::afterSuccess(const QString& message) {
    setFlashMessage(message);
    load();
}

// A row without a usable id gets an empty action list and make is not called, so no action can be
// sent with a wrong id.
ErpCell
ErpModulePage::rowActions(const JsonValue& row,
                          const std::function<QList<ErpCellAction>(std::int64_t id)>& make) {
    const std::optional<std::int64_t> id = rowActionId(row);
    return ErpCell::actionList(id ? make(*id) : QList<ErpCellAction>());
}

} // namespace erp

/*
 * Runs the fetch, show and reload cycle of a page built from cards. A page builds its frame, adds
 * its sections and then starts the first load; after that, state such as busy_, flash_ and
 * loadError_ is kept in fields and pushed to the banner and sections by render(). Loads, forms and
 * row requests are detached coroutines, so after a wait they check through a QPointer that the
 * page still exists. Successful forms and row requests end in load().
 */
#include "kit/page/module_page.h"

#include "kit/async/detached_task.h"
#include "kit/async/erp_attempt.h"
#include "kit/async/erp_reload_on_return.h"
#include "kit/dialog/confirm_delete_dialog.h"
#include "kit/dialog/erp_form_dialog.h"
#include "kit/export/erp_csv_export.h"
#include "kit/form/erp_form.h"
#include "kit/page/erp_keyboard_start.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_card.h"
#include "kit/widgets/erp_flash_banner.h"
#include "kit/widgets/erp_page_header.h"
#include "kit/widgets/erp_spinner.h"
#include "kit/widgets/erp_toast.h"
#include "look/erp_theme.h"
#include "models/api_errors.h"
#include "models/erp_models.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace erp {

ErpPageSection::ErpPageSection(const ErpSectionTitle& title, QWidget* content,
                               ErpSectionFlags flags, QWidget* parent)
    : QWidget(parent)
    , flags_(flags)
    , content_(content)
    , busyBox_(new QWidget) {
    auto* spinner = new ErpSpinner(ErpTheme::primary(), 34);
    busyBox_->setObjectName(QStringLiteral("pageBusy"));
    busyBox_->setAccessibleName(QStringLiteral("Loading"));
    busyBox_->setMinimumHeight(220);
    auto* busyLayout = new QVBoxLayout(busyBox_);
    busyLayout->addWidget(spinner, 0, Qt::AlignCenter);

    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    // Actions alone are enough for a title row: the label is then empty and its stretch pushes
    // them to the right. With neither, title_ stays null, so users of titleLabel() must test it.
    if (!title.title.isEmpty() || !title.actions.isEmpty()) {
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("sectionTitleBar"));
        auto* barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(20, 16, 16, 12);
        barLayout->setSpacing(10);
        title_ =
            ErpTheme::label(title.title, ErpTheme::text(15, ErpTheme::headingText(), QFont::Bold));
        title_->setObjectName(QStringLiteral("sectionTitle"));
        title_->setWordWrap(true);
        barLayout->addWidget(title_, 1);
        for (QWidget* action : title.actions)
            barLayout->addWidget(action, 0, Qt::AlignVCenter);
        innerLayout->addWidget(bar);
    }
    innerLayout->addWidget(busyBox_);
    innerLayout->addWidget(content_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ErpCard(inner, 0));
    render();
}

void ErpPageSection::setBusy(bool busy) {
    busy_ = busy;
    render();
}

const JsonList& ErpPageSection::rows() const {
    static const JsonList none;
    return table_ ? table_->rows() : none;
}

// Needs a section with a table; both callers test table() first. It does not redraw the section,
// so a render() must follow for HideWhenEmpty to see the new row count.
void ErpPageSection::setRows(JsonList rows) {
    // Moved, not copied: a copy of a long list takes milliseconds of the interface thread.
    table_->setRows(std::move(rows));
}

void ErpPageSection::render() {
    // With KeepWhileBusy the first load still shows the busy box, as everFilled_ is false; on a
    // reload everFilled_ is true and the old figures stay. Without the flag, a busy section shows
    // the busy box.
    const bool showContent =
        !busy_ || (flags_.testFlag(ErpSectionFlag::KeepWhileBusy) && everFilled_);
    busyBox_->setVisible(!showContent);
    content_->setVisible(showContent);
    // A HideWhenEmpty table is hidden during its first load too, when it has no rows yet. On a
    // reload it still counts its old rows, so a filled one stays visible with the busy box.
    const bool hidden =
        table_ && flags_.testFlag(ErpSectionFlag::HideWhenEmpty) && table_->rowCount() == 0;
    // Shown before its page takes it in, the section would open as a window of its own (and
    // take the keyboard from the program's window).
    if (hidden || parentWidget())
        setVisible(!hidden);
}

// Creates no page widgets: banner_, export_ and content_ stay null until buildPage() runs, so that
// must come before sections are added or a message is set.
ErpModulePage::ErpModulePage(ErpApiService& service, Texts texts, QWidget* parent)
    : QWidget(parent)
    , service_(service)
    , texts_(std::move(texts))
    , reloadOnReturn_(new ErpReloadOnReturn(this, [this] {
        setFlashMessage(ErpReloadOnReturn::reloadedText());
        load();
    })) {}

ErpModulePage::~ErpModulePage() = default;

// Sets oneTable_, which makes _load() call fetchRows() instead of fetchData(). The section gets no
// rows function because showRows() hands the rows to the table directly.
void ErpModulePage::buildPage(QList<QWidget*> actions, QList<ErpColumn> columns) {
    oneTable_ = true;
    buildFrame(std::move(actions));
    addTableSection({}, std::move(columns), texts_.emptyText, {});
}

void ErpModulePage::buildPage(QList<QWidget*> actions) {
    buildFrame(std::move(actions));
}

void ErpModulePage::buildFrame(QList<QWidget*> actions) {
    auto* refresh = ErpButtons::outlined(texts_.refreshLabel, QStringLiteral("refresh"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &QPushButton::clicked, this, &ErpModulePage::load);
    export_ = ErpButtons::outlined(QStringLiteral("Export CSV"), QStringLiteral("download"));
    export_->setObjectName(QStringLiteral("exportCsvButton"));
    export_->hide();
    connect(export_, &QPushButton::clicked, this, &ErpModulePage::exportCsv);
    actions.append(export_);
    actions.append(refresh);

    header_ = new ErpPageHeader(texts_.title, texts_.subtitle, actions);
    banner_ = new ErpFlashBanner;
    connect(banner_, &ErpFlashBanner::dismissRequested, this,
            [this] { setFlashMessage(std::nullopt); });
    connect(banner_, &ErpFlashBanner::retryRequested, this, &ErpModulePage::retry);

    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("modulePageContent"));
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(28, 26, 28, 28);
    layout->setSpacing(18);
    layout->addWidget(header_);
    layout->addWidget(banner_);
    layout->addStretch(1);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("pageScroll"));
    scroll_->setAccessibleName(texts_.title);
    // The page's controls take the focus; the area follows the focused one.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(content_);
    ErpTheme::fillBackground(scroll_, ErpTheme::pageBackground());
    scroll_->setAutoFillBackground(false);
    ErpTheme::fillBackground(scroll_->viewport(), ErpTheme::pageBackground());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    // Runs the virtual cycleRendered() before a section exists, so an override must cope with an
    // empty sections() and with page members not yet set.
    render();
}

ErpPageSection* ErpModulePage::addTableSection(const ErpSectionTitle& title,
                                               QList<ErpColumn> columns, const QString& emptyText,
                                               ErpPageSection::RowsOf rowsOf,
                                               ErpSectionFlags flags) {
    auto* table = new ErpDataTable(std::move(columns), emptyText);
    auto* section = new ErpPageSection(title, table, flags);
    section->table_ = table;
    section->rowsOf_ = std::move(rowsOf);
    export_->show();
    return addSection(section);
}

ErpPageSection* ErpModulePage::addWidgetSection(const ErpSectionTitle& title, QWidget* content,
                                                ErpPageSection::Fill fill, ErpSectionFlags flags) {
    auto* section = new ErpPageSection(title, content, flags);
    section->fill_ = std::move(fill);
    return addSection(section);
}

// With header, banner and stretch the count is 3, so the first section goes in at index 2 and the
// next at index 3. The order on screen thus equals the order in sections_, which decides the first
// table.
ErpPageSection* ErpModulePage::addSection(ErpPageSection* section) {
    auto* layout = static_cast<QVBoxLayout*>(content_->layout());
    // Before the closing stretch.
    layout->insertWidget(layout->count() - 1, section);
    sections_.push_back(section);
    // Comes after the insert, because render() only makes a section visible once it has a parent;
    // it also gives a section added during a load the right state.
    section->setBusy(busy_);
    return section;
}

void ErpModulePage::exportCsv() {
    // One file per table shown; a page of one table names the file after the page alone.
    std::vector<ErpPageSection*> shown;
    for (ErpPageSection* section : sections_) {
        // isHidden() is true for a section hidden by HideWhenEmpty, but not for one that is merely
        // out of sight because its page is not showing.
        if (section->table() && !section->isHidden())
            shown.push_back(section);
    }
    const QString title = header_->titleLabel()->text();
    const QDate today = QDate::currentDate();
    QStringList paths;
    try {
        for (ErpPageSection* section : shown) {
            // On a page titled Fees, two shown tables headed Heads and Dues give the names Fees
            // Heads and Fees Dues; if Dues is hidden, the other becomes just Fees.
            const QString name = shown.size() == 1 || !section->titleLabel()
                                     ? title
                                     : title + QLatin1Char(' ') + section->titleLabel()->text();
            paths.append(
                writeCsvToDownloads(csvFileName(name, today), csvOfTable(*section->table())));
        }
    } catch (const ErpError& error) {
        ErpToast::showMessage(this, QStringLiteral("CSV Export failed: ") + error.text());
        return;
    }
    if (!paths.isEmpty())
        setFlashMessage(QStringLiteral("CSV exported to: ") + paths.join(QStringLiteral(", ")));
}

const JsonList& ErpModulePage::rows() const {
    static const JsonList none;
    for (ErpPageSection* section : sections_) {
        if (section->table())
            return section->rows();
    }
    return none;
}

ErpDataTable* ErpModulePage::table() const {
    for (ErpPageSection* section : sections_) {
        if (section->table())
            return section->table();
    }
    return nullptr;
}

void ErpModulePage::initState(std::function<void()> afterFirstFrame) {
    // Started from the event loop: by then the page is complete, so its own fetch runs, and
    // the first frame already shows the busy indicator.
    QTimer::singleShot(0, this, &ErpModulePage::load);
    afterFirstFrame_ = std::move(afterFirstFrame);
    // A page already on screen gets no show event for this, so its callback is scheduled here;
    // otherwise showEvent() does it.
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

// Pushes the state fields to the banner and the sections, so a change to them takes effect once
// this runs. An override of cycleRendered() must not call setFlashMessage(), setLoadError() or
// load() unconditionally: they render again and would recurse without end.
void ErpModulePage::render() {
    banner_->setMessages(flash_, loadError_, loadErrorDetail_);
    for (ErpPageSection* section : sections_)
        section->setBusy(busy_);
    cycleRendered();
}

void ErpModulePage::setFlashMessage(std::optional<QString> message) {
    flash_ = std::move(message);
    render();
}

// Replaces the retry along with the text, so the default empty one also drops a retry left by an
// earlier failure. It does not end a running load.
void ErpModulePage::setLoadError(std::optional<QString> error, QString detail,
                                 std::function<void()> retry) {
    loadError_ = std::move(error);
    loadErrorDetail_ = std::move(detail);
    retry_ = std::move(retry);
    render();
}

void ErpModulePage::retry() {
    // Taken out before anything else, as setLoadError() below overwrites retry_ with an empty
    // function. If there was none, the retry is a plain reload.
    const std::function<void()> again = std::exchange(retry_, {});
    if (!again) {
        load();
        return;
    }
    setLoadError(std::nullopt);
    again();
}

void ErpModulePage::load() {
    startDetached(_load());
}

QCoro::Task<JsonList> ErpModulePage::fetchRows() {
    co_return JsonList();
}

QCoro::Task<JsonValue> ErpModulePage::fetchData() {
    co_return JsonValue();
}

void ErpModulePage::dataShown(const JsonValue&) {}

// Fills the first table and stops there, since the rows are moved away. data_ is not touched, so
// dataShown() gets a missing value on a one-table page.
void ErpModulePage::showRows(JsonList rows) {
    for (ErpPageSection* section : sections_) {
        if (section->table()) {
            section->setRows(std::move(rows));
            section->everFilled_ = true;
            break;
        }
    }
    busy_ = false;
    render();
    dataShown(data_);
    settleKeyboardStart();
}

void ErpModulePage::showData(JsonValue data) {
    // Every table's rows are read first, so that an answer one of them cannot read changes
    // nothing on screen.
    std::vector<JsonList> tables;
    try {
        // One list per section, empty where there is no rows function, so that tables[i] belongs
        // to sections_[i] below. If the third section's function throws, the first two lists are
        // dropped unused and the old rows stay.
        for (ErpPageSection* section : sections_)
            tables.push_back(section->rowsOf_ ? section->rowsOf_(data) : JsonList());
    } catch (const std::exception& error) {
        loadError_ = errorText(error);
        loadErrorDetail_ = errorDetail(error);
        busy_ = false;
        render();
        settleKeyboardStart();
        return;
    }
    data_ = std::move(data);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        ErpPageSection* section = sections_[i];
        if (section->table())
            section->setRows(std::move(tables[i]));
        if (section->fill_)
            section->fill_(data_);
        section->everFilled_ = true;
    }
    busy_ = false;
    render();
    dataShown(data_);
    settleKeyboardStart();
}

// One load from start to finish. Success ends in showRows() or showData(), which turn busy off
// themselves; the lines after the branches serve a failed fetch only and leave the old rows in
// place.
QCoro::Task<> ErpModulePage::_load() {
    const ErpLoadGuard::Ticket ticket = loads_.begin();
    busy_ = true;
    loadError_.reset();
    loadErrorDetail_.clear();
    // A retry belongs to the error being cleared; left in place, it would run after this load
    // fails, instead of a reload.
    retry_ = {};
    render();
    QPointer<ErpModulePage> self(this);
    // An older load's answer is dropped: the page stays busy until the newest one lands.
    const auto current = [&] { return self && self->loads_.isLatest(ticket); };
    if (oneTable_) {
        ErpAttempt<JsonList> rows = co_await attempt(fetchRows());
        if (!current())
            co_return;
        self->loads_.finish(ticket, bool(rows));
        self->reloadOnReturn_->loadEnded(!rows && rows.connectivity);
        if (rows) {
            self->showRows(std::move(*rows.value));
            co_return;
        }
        self->loadError_ = rows.error;
        self->loadErrorDetail_ = rows.detail;
    } else {
        ErpAttempt<JsonValue> data = co_await attempt(fetchData());
        if (!current())
            co_return;
        self->loads_.finish(ticket, bool(data));
        self->reloadOnReturn_->loadEnded(!data && data.connectivity);
        if (data) {
            self->showData(std::move(*data.value));
            co_return;
        }
        self->loadError_ = data.error;
        self->loadErrorDetail_ = data.detail;
    }
    self->busy_ = false;
    self->render();
    self->settleKeyboardStart();
}

void ErpModulePage::focusKeyboardStart() {
    QWidget* start = keyboardStart(this);
    if (!start)
        return;
    focusInPlace(start);
    // A field or table is a final place for the focus. Another control, reached while rows load,
    // is remembered so that settleKeyboardStart() can move on from it.
    waitingStart_ = busy_ && !isFieldOrTable(start) ? start : nullptr;
}

// Runs at the end of a load, after render() has put the content back. The exchange forgets the
// remembered control, so one call of focusKeyboardStart() leads to at most one later move.
void ErpModulePage::settleKeyboardStart() {
    QWidget* placed = std::exchange(waitingStart_, nullptr);
    if (!placed || QApplication::focusWidget() != placed)
        return;
    if (QWidget* start = keyboardStart(this))
        focusInPlace(start);
}

void ErpModulePage::openForm(ErpFormLook look, JsonValue record, BuildForm build, Send send,
                             ErpResultText resultText, std::function<bool()> precondition) {
    openFormAfter(
        {}, std::move(look), std::move(record),
        [build = std::move(build)](ErpForm& form, const JsonValue&) { build(form); },
        std::move(send), std::move(resultText), std::move(precondition));
}

void ErpModulePage::openFormAfter(Fetch fetch, ErpFormLook look, JsonValue record,
                                  BuildFormFrom build, Send send, ErpResultText resultText,
                                  std::function<bool()> precondition) {
    // Calls made during the lookup or while the dialog is open end here; the flag is set in
    // runFormFlow() before its first wait.
    if (dialogFlowRunning_)
        return;
    startDetached(runFormFlow(std::move(fetch), std::move(look), std::move(record),
                              std::move(build), std::move(send), std::move(resultText),
                              std::move(precondition)));
}

QCoro::Task<> ErpModulePage::runFormFlow(Fetch fetch, ErpFormLook look, JsonValue record,
                                         BuildFormFrom build, Send send, ErpResultText resultText,
                                         std::function<bool()> precondition) {
    dialogFlowRunning_ = true;
    QPointer<ErpModulePage> self(this);
    JsonValue fetched;
    if (fetch) {
        ErpAttempt<JsonValue> lookup = co_await attempt(fetch());
        if (!self)
            co_return;
        if (!lookup) {
            // Released before setLoadError() renders, so cycleRendered() already sees the flow as
            // ended. No retry is passed, so the banner's "Retry" reloads the page.
            self->dialogFlowRunning_ = false;
            self->setLoadError(lookup.error, lookup.detail);
            co_return;
        }
        fetched = std::move(*lookup.value);
    }
    auto* dialog = new ErpFormDialog(self, look.title, look.primaryLabel, look.width,
                                     look.enterSubmits, look.makePrimary);
    dialog->form()->setRecord(std::move(record));
    build(*dialog->form(), fetched);
    dialog->setPrecondition(std::move(precondition));
    dialog->setSend(std::move(send), std::move(resultText));
    dialog->open();
    const std::optional<QString> result = co_await dialog->result();
    if (!self)
        co_return;
    self->dialogFlowRunning_ = false;
    if (result)
        self->afterSuccess(*result);
}

void ErpModulePage::deleteRow(QString title, QString message, Request remove,
                              ErpResultText resultText) {
    startDetached(runRowRequest(std::pair(std::move(title), std::move(message)), std::move(remove),
                                std::move(resultText)));
}

void ErpModulePage::runRowAction(Request action, ErpResultText resultText) {
    startDetached(runRowRequest(std::nullopt, std::move(action), std::move(resultText)));
}

void ErpModulePage::runQuietRowAction(Request action) {
    startDetached(runRowRequest(std::nullopt, std::move(action), std::nullopt));
}

// The optional arguments choose the kind of action: a confirmation makes it ask first, and a
// missing result text makes success reload without a flash message. Parameters are held by value,
// so they live across the waits.
QCoro::Task<> ErpModulePage::runRowRequest(std::optional<std::pair<QString, QString>> confirmation,
                                           Request request,
                                           std::optional<ErpResultText> resultText) {
    QPointer<ErpModulePage> self(this);
    if (confirmation) {
        const bool confirmed =
            co_await confirmDeleteDialog(this, confirmation->first, confirmation->second);
        if (!self || !confirmed)
            co_return;
    }
    const ErpAttempt<JsonValue> answer = co_await attempt(request());
    if (!self)
        co_return;
    // The retry runs after this coroutine has ended, so it owns copies of the request and the
    // text. It passes no confirmation, so a delete already confirmed is sent again without asking.
    if (!answer)
        self->setLoadError(answer.error, answer.detail, [self, request, resultText] {
            startDetached(self->runRowRequest(std::nullopt, request, resultText));
        });
    else if (resultText)
        self->afterSuccess(resultText->of(*answer.value));
    else
        self->load();
}

void ErpModulePage::afterSuccess(const QString& message) {
    setFlashMessage(message);
    load();
}

ErpCell
ErpModulePage::rowActions(const JsonValue& row,
                          const std::function<QList<ErpCellAction>(std::int64_t id)>& make) {
    // A row without a usable id gives a cell with an empty action list and make is not called, so
    // make needs no test for a missing id.
    const std::optional<std::int64_t> id = rowActionId(row);
    return ErpCell::actionList(id ? make(*id) : QList<ErpCellAction>());
}

} // namespace erp

/*
 * Assembles the dialog in which one attendance register is marked, and runs its load and its save.
 * loadRoster() clears the model, awaits fetchRegister() and hands the answer to showRegister();
 * _save() awaits sendRegister() and closes the dialog when that succeeds. The model, guard_ and
 * saving_ are the shared state: refresh() derives the visible page and the save button from them,
 * and renderCounters() derives the footer's tallies from the model. The constructor builds the
 * widgets but starts no load, so _loadRegister() has to be called afterwards.
 */
#include "pages/attendance/attendance_register_frame.h"

#include "kit/async/detached_task.h"
#include "kit/async/erp_attempt.h"
#include "kit/layouts/erp_ends_layout.h"
#include "kit/page/erp_result_text.h"
#include "kit/widgets/erp_badge.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_elided_label.h"
#include "kit/widgets/erp_spinner.h"
#include "kit/widgets/erp_toast.h"
#include "pages/attendance/attendance_buttons.h"
#include "pages/attendance/attendance_date_chip.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_roster_model.h"
#include "pages/attendance/attendance_roster_view.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace erp {

namespace {

// The dialog panel's corner radius: the band and the footer follow it.
constexpr qreal kCorner = 16;

// A strip across the panel, rounded where it meets the panel's corners.
class FrameStrip : public QWidget {
public:
    // `rounded` names the panel edge the strip lies on; an empty value means a strip in the
    // middle, with square corners.
    FrameStrip(ErpColor fill, Qt::Edges rounded, QWidget* parent = nullptr)
        : QWidget(parent)
        , fill_(fill)
        , rounded_(rounded) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = rect();
        QPainterPath shape;
        // The rounded shape and the square one below overlap. The winding rule fills the overlap,
        // where the default odd-even rule would leave a hole.
        shape.setFillRule(Qt::WindingFill);
        if (rounded_ == Qt::Edges()) {
            shape.addRect(area);
        } else {
            // The strip stays 1 inside the panel's sides and its rounded edge, so its radius is 1
            // less as well: 15 inside the panel's 16.
            shape.addRoundedRect(area.adjusted(1, rounded_ & Qt::TopEdge ? 1 : 0, -1,
                                               rounded_ & Qt::BottomEdge ? -1 : 0),
                                 kCorner - 1, kCorner - 1);
            // Square where the strip meets the rest of the panel.
            if (rounded_ & Qt::TopEdge)
                shape.addRect(area.adjusted(1, kCorner, -1, 0));
            if (rounded_ & Qt::BottomEdge)
                shape.addRect(area.adjusted(1, 0, -1, -kCorner));
        }
        painter.fillPath(shape, fill_.current());
        painter.setPen(ErpTheme::border());
        // A bottom strip gets a line along its top and a middle strip one along its bottom; the
        // top band gets none. The offsets of 0.5 centre the line on a row of pixels.
        if (rounded_ & Qt::BottomEdge)
            painter.drawLine(QPointF(area.left() + 1, 0.5), QPointF(area.right() - 1, 0.5));
        else if (!(rounded_ & Qt::TopEdge))
            painter.drawLine(QPointF(area.left() + 1, area.bottom() - 0.5),
                             QPointF(area.right() - 1, area.bottom() - 0.5));
    }

private:
    ErpColor fill_;
    Qt::Edges rounded_;
};

QLabel* noticeLabel(const ErpTextStyle& style, const char* name) {
    auto* label = ErpTheme::label({}, style);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The order of the steps matters: the roster view needs the model, refresh() needs the pages and
// the save button, and addControl() needs the strip's layout.
AttendanceRegisterFrame::AttendanceRegisterFrame(QWidget* context, const Look& look,
                                                 AttendanceRosterModel* model, QDate date)
    : ErpResultDialog(context, look.title,
                      Options{.dismissOnBarrierClick = false,
                              .contentWidth = look.maxSize.width(),
                              .enterTriggersPrimary = false,
                              .titleSize = 18},
                      std::nullopt)
    , loadFailure_(look.loadFailure)
    , savedMessage_(look.savedMessage)
    , tallies_(look.tallies)
    , model_(model)
    , date_(date) {
    setObjectName(QStringLiteral("attendanceRegisterFrame"));
    setFramed(look.maxSize, look.margins);
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("registerRoot"));
    // The frame takes over the model: it now belongs to the content widget and is destroyed with
    // it, so the caller must not delete it.
    model_->setParent(root);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBand(look.title));

    auto* strip = new FrameStrip(ErpTheme::pageBackground(), Qt::Edges());
    controls_ = new QHBoxLayout(strip);
    controls_->setContentsMargins(22, 12, 22, 12);
    controls_->setSpacing(18);
    // This stretch stays the last item of the strip; addControl() counts on it when it inserts in
    // front of it.
    controls_->addStretch(1);
    column->addWidget(strip);

    // The bulk buttons at the left, the search at the right; in a narrow window the search goes
    // onto a line of its own rather than squeezing the buttons.
    auto* tools = new QWidget;
    toolbar_ = new QHBoxLayout(tools);
    toolbar_->setContentsMargins(0, 0, 0, 0);
    toolbar_->setSpacing(8);
    // An empty badge holds the first place in the toolbar until setRegisterBadge() swaps it for a
    // real one.
    badge_ = new ErpBadge(ErpTone::Neutral, {});
    badge_->setObjectName(QStringLiteral("registerBadge"));
    toolbar_->addWidget(badge_);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("registerSearch"));
    search_->setPlaceholderText(look.searchHint);
    search_->setAccessibleName(look.searchHint);
    search_->setToolTip(look.searchHint);
    search_->setFixedWidth(230);
    search_->addAction(ErpTheme::icon(QStringLiteral("search"), ErpTheme::mutedText()),
                       QLineEdit::LeadingPosition);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The filter goes first, because refresh() reads the number of rows that are left to
        // choose between the roster and the empty notice.
        model_->setSearch(text);
        refresh();
    });
    auto* ends = new QWidget;
    ends->setLayout(new ErpEndsLayout(tools, search_, 10));
    auto* line = new QWidget;
    auto* lineRow = new QVBoxLayout(line);
    lineRow->setContentsMargins(22, 12, 22, 12);
    lineRow->addWidget(ends);
    column->addWidget(line);

    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    ErpTheme::fillBackground(divider, ErpTheme::border());
    column->addWidget(divider);

    area_ = new QStackedWidget;
    area_->setObjectName(QStringLiteral("rosterArea"));
    auto* busy = new QWidget;
    auto* busyLayout = new QVBoxLayout(busy);
    areaSpinner_ = new ErpSpinner(ErpTheme::registerTeal(), 34);
    busyLayout->addWidget(areaSpinner_, 0, Qt::AlignCenter);
    // Must be the first page added: refresh() finds it as widget 0.
    area_->addWidget(busy);
    view_ = new AttendanceRosterView(model_);
    area_->addWidget(view_);
    area_->addWidget(buildNotice());
    area_->addWidget(buildFailedNotice());
    column->addWidget(area_, 1);

    auto* footer = new FrameStrip(ErpTheme::pageBackground(), Qt::BottomEdge);
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(22, 12, 22, 14);
    footerRow->setSpacing(14);
    // An empty row kept at the left of the footer, so that widgets from addFooterWidget() stand
    // before the counters whenever they are added.
    footerStart_ = new QHBoxLayout;
    footerStart_->setSpacing(10);
    footerRow->addLayout(footerStart_);
    counters_ = new QHBoxLayout;
    counters_->setSpacing(14);
    footerRow->addLayout(counters_);
    footerRow->addStretch(1);
    closeFooter_ = ErpButtons::outlined(QStringLiteral("Close"));
    closeFooter_->setObjectName(QStringLiteral("registerCloseButton"));
    connect(closeFooter_, &QPushButton::clicked, this, &ErpOverlayDialog::requestClose);
    footerRow->addWidget(closeFooter_);
    saveSpinner_ = new ErpSpinner(ErpTheme::registerTeal(), 16);
    // Hidden explicitly, or it would appear together with the dialog; setSaving() shows it while a
    // save runs.
    saveSpinner_->hide();
    footerRow->addWidget(saveSpinner_);
    save_ = ErpButtons::teal(QStringLiteral("Save Attendance Register"), QStringLiteral("save"));
    save_->setObjectName(QStringLiteral("registerSaveButton"));
    connect(save_, &QPushButton::clicked, this, [this] {
        // Tested again at the click, besides the enabled state that refresh() sets, so that no
        // second save starts while one is waiting and an empty roster is never sent.
        if (ready() && !saving_ && model_->rosterSize() > 0)
            startDetached(_save());
    });
    footerRow->addWidget(save_);
    column->addWidget(footer);

    setContent(root);

    auto* find = new QShortcut(QKeySequence::Find, this);
    // Works while the focus is on the frame or on anything inside it, so the search can be reached
    // from the roster too.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    // A changed status can alter each tally, so the counters are built again along with the page
    // and the save button.
    connect(model_, &AttendanceRosterModel::statusesChanged, this, [this] {
        renderCounters();
        refresh();
    });
    // Not render(): that also sets the day on dateChip_, which is created only in the step below.
    refresh();
    // Once the panel holds the frame, as the sides' controls after it: the strip's controls
    // come after the frame's own in the Tab order.
    addControl(QStringLiteral("Attendance Date"), buildDateControl());
}

// Also creates subtitle_ and close_, so setSubtitle() and the focus test in loadRoster() depend on
// the band having been built.
QWidget* AttendanceRegisterFrame::buildBand(const QString& title) {
    auto* band = new FrameStrip(ErpTheme::registerTeal(), Qt::TopEdge);
    band->setObjectName(QStringLiteral("registerBand"));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(22, 16, 16, 16);
    row->setSpacing(12);
    row->addWidget(ErpTheme::iconLabel(QStringLiteral("event_available"), 26, ErpTheme::onFill()),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* heading = ErpTheme::label(title, ErpTheme::heading(18, ErpTheme::onFill()));
    heading->setObjectName(QStringLiteral("registerTitle"));
    texts->addWidget(heading);
    subtitle_ =
        new ErpElidedLabel({}, ErpTheme::text(13, ErpTheme::registerBandText(), QFont::DemiBold));
    subtitle_->setObjectName(QStringLiteral("registerSubtitle"));
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    close_ = ErpButtons::icon(QStringLiteral("close"), QStringLiteral("Close Register"),
                              ErpTheme::onFill());
    close_->setObjectName(QStringLiteral("registerCloseIcon"));
    connect(close_, &QPushButton::clicked, this, &ErpOverlayDialog::requestClose);
    row->addWidget(close_, 0, Qt::AlignTop);
    return band;
}

// Title and text start out empty; setEmptyNotice() supplies them.
QWidget* AttendanceRegisterFrame::buildNotice() {
    notice_ = new QWidget;
    notice_->setObjectName(QStringLiteral("rosterEmptyNotice"));
    auto* column = new QVBoxLayout(notice_);
    column->setContentsMargins(40, 20, 40, 20);
    column->setSpacing(8);
    column->addStretch(1);
    column->addWidget(
        ErpTheme::iconLabel(QStringLiteral("person_search"), 56, ErpTheme::placeholderText()), 0,
        Qt::AlignHCenter);
    noticeTitle_ = noticeLabel(ErpTheme::heading(16), "rosterEmptyTitle");
    column->addWidget(noticeTitle_);
    noticeText_ = noticeLabel(ErpTheme::text(13, ErpTheme::mutedText()), "rosterEmptyText");
    column->addWidget(noticeText_);
    column->addStretch(1);
    return notice_;
}

QWidget* AttendanceRegisterFrame::buildFailedNotice() {
    failed_ = new QWidget;
    failed_->setObjectName(QStringLiteral("rosterFailedNotice"));
    auto* column = new QVBoxLayout(failed_);
    column->setContentsMargins(40, 20, 40, 20);
    column->setSpacing(8);
    column->addStretch(1);
    column->addWidget(
        ErpTheme::iconLabel(QStringLiteral("cloud_off"), 52, ErpTheme::placeholderText()), 0,
        Qt::AlignHCenter);
    auto* title = noticeLabel(ErpTheme::heading(16), "rosterFailedTitle");
    title->setText(QStringLiteral("Register Not Loaded"));
    column->addWidget(title);
    auto* text = noticeLabel(ErpTheme::text(13, ErpTheme::mutedText()), "rosterFailedText");
    text->setText(QStringLiteral("Nothing can be saved until the register loads."));
    column->addWidget(text);
    auto* retry = ErpButtons::outlined(QStringLiteral("Retry"), QStringLiteral("refresh"));
    retry->setObjectName(QStringLiteral("rosterRetryButton"));
    // Loads again for the day in date_, which a failed load leaves unchanged.
    connect(retry, &QPushButton::clicked, this, &AttendanceRegisterFrame::_loadRegister);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return failed_;
}

// The chip is given its day by render() alone, so it first shows date_ when the first load begins.
QWidget* AttendanceRegisterFrame::buildDateControl() {
    dateChip_ = new AttendanceDateChip(QStringLiteral("Attendance Date"));
    dateChip_->setObjectName(QStringLiteral("registerDateChip"));
    connect(dateChip_, &AttendanceDateChip::dayPicked, this, [this](QDate day) {
        // Stored before the load starts, since loadRoster() renders at once and writes date_ back
        // into the chip.
        date_ = day;
        _loadRegister();
    });
    return dateChip_;
}

QLabel* AttendanceRegisterFrame::subtitleLabel() const {
    return subtitle_;
}

// The label cuts a long text, so the tooltip carries the whole of it and has to be set along with
// it.
void AttendanceRegisterFrame::setSubtitle(const QString& text) {
    subtitle_->setText(text);
    subtitle_->setToolTip(ErpTheme::plainToolTip(text));
}

// Puts the caption above the control and returns the block that holds both, so a caller that hides
// the block hides the caption too. A control that already has an accessible name keeps it.
QWidget* AttendanceRegisterFrame::addControl(const QString& caption, QWidget* control) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    auto* label =
        ErpTheme::label(caption.toUpper(), ErpTheme::text(11, ErpTheme::mutedText(), QFont::Bold));
    column->addWidget(label);
    column->addWidget(control);
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(caption);
    // In front of the closing stretch: with the date control in place the count is 2, so the next
    // block goes in at index 1 and the stretch stays last.
    controls_->insertWidget(controls_->count() - 1, block);
    return block;
}

// Buttons line up after the badge in the order of the calls. The caller connects the returned
// button itself, as addMarkAllButton() does.
QPushButton* AttendanceRegisterFrame::addBulkButton(const QString& text, ErpColor color,
                                                    const QString& icon, const char* name) {
    QPushButton* button = AttendanceButtons::mini(text, color, icon);
    button->setObjectName(QString::fromLatin1(name));
    toolbar_->addWidget(button);
    return button;
}

void AttendanceRegisterFrame::addMarkAllButton(const QString& text, ErpColor color,
                                               const QString& icon, const QString& code,
                                               const char* name) {
    connect(addBulkButton(text, color, icon, name), &QPushButton::clicked, this,
            [this, code] { _markAll(code); });
}

void AttendanceRegisterFrame::addFooterWidget(QWidget* widget) {
    footerStart_->addWidget(widget);
}

void AttendanceRegisterFrame::setRegisterBadge(ErpTone tone, const QString& text) {
    // The badge paints tone and text fixed at creation: a new one takes its place.
    auto* next = new ErpBadge(tone, text);
    next->setObjectName(QStringLiteral("registerBadge"));
    // The layout hands back the old badge's item, which it no longer owns.
    delete toolbar_->replaceWidget(badge_, next);
    // Deleted only after the swap, because replaceWidget() has to find the old badge in the
    // layout.
    delete badge_;
    badge_ = next;
}

void AttendanceRegisterFrame::setEmptyNotice(const QString& title, const QString& text) {
    noticeTitle_->setText(title);
    // A hidden label takes no room, so a notice without a title leaves no gap above its text.
    noticeTitle_->setVisible(!title.isEmpty());
    noticeText_->setText(text);
}

// Lets the retry button, the date chip and other plain callers start the coroutine without
// awaiting it.
void AttendanceRegisterFrame::_loadRegister() {
    startDetached(loadRoster());
}

// Each load takes a new ticket, and only the latest may go on after the wait. When two days are
// picked in quick succession, the answer for the first finds its ticket outdated and returns
// before it touches the model, whichever answer comes first.
QCoro::Task<> AttendanceRegisterFrame::loadRoster() {
    QPointer<AttendanceRegisterFrame> self(this);
    const ErpLoadGuard::Ticket ticket = guard_.begin();
    // A roster loaded for the earlier choice is never shown, nor saved, under the new one.
    view_->commitOpenEditor();
    model_->clear();
    // Draws the cleared state before the wait: the chip shows the new date and the tallies fall
    // back to an empty model.
    render();
    ErpAttempt<JsonValue> answer = co_await attempt(fetchRegister());
    // The frame may be destroyed during the wait, so `self` is tested first; guard_ is a member
    // and must not be read once the frame is gone.
    if (!self || !guard_.isLatest(ticket))
        co_return;
    QString failure = answer.error;
    bool shown = false;
    if (answer) {
        // An answer that arrives but that showRegister() cannot use throws here, and then counts
        // as a failed load with its own error text.
        try {
            showRegister(*answer.value);
            shown = true;
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
    }
    // Comes before refresh(), which reads guard_ to choose between the busy page, the failure
    // notice and the roster.
    guard_.finish(ticket, shown);
    // Brings the roster to the front before the focus is set, as a widget on a hidden page cannot
    // take it.
    refresh();
    if (shown && !focusedRoster_ && model_->shownCount() > 0) {
        // The first roster takes the focus, so that marking starts at once from the keyboard.
        focusedRoster_ = true;
        QWidget* focused = QApplication::focusWidget();
        // The focus moves only when it is nowhere, on the close icon or outside the frame; someone
        // already typing in the search keeps it.
        if (!focused || focused == close_ || !isAncestorOf(focused))
            view_->setFocus(Qt::OtherFocusReason);
    }
    if (!shown)
        ErpToast::showMessage(this, loadFailure_ + failure);
    render();
}

bool AttendanceRegisterFrame::hasUnsavedChanges() {
    // A time or remark still being typed counts.
    view_->commitOpenEditor();
    return model_->hasChanges();
}

void AttendanceRegisterFrame::keyPressEvent(QKeyEvent* event) {
    // The search passes Escape on; it clears the search and leaves the register open.
    if (event->key() == Qt::Key_Escape && search_->hasFocus()) {
        event->accept();
        // Clearing emits textChanged, which resets the model's filter and refreshes the page. With
        // the search already empty nothing changes, yet the key is still used up here.
        search_->clear();
        return;
    }
    ErpResultDialog::keyPressEvent(event);
}

// Commits first, so that a value still being typed is in the model before the code is applied and
// cannot arrive after it.
void AttendanceRegisterFrame::_markAll(const QString& code) {
    view_->commitOpenEditor();
    model_->markAll(code);
}

// On success the dialog closes with the server's message or the default one. On failure it stays
// open with the marks still in the model, and the button works again for another try.
QCoro::Task<> AttendanceRegisterFrame::_save() {
    QPointer<AttendanceRegisterFrame> self(this);
    // Must come before sendRegister(), or a time or remark still in the open editor would be
    // missing from what is sent.
    view_->commitOpenEditor();
    setSaving(true);
    ErpAttempt<JsonValue> answer = co_await attempt(sendRegister());
    // The frame can be gone by now, so no member may be touched before this test.
    if (!self)
        co_return;
    setSaving(false);
    if (answer) {
        closeWith(resultMessage(*answer.value, savedMessage_));
        co_return;
    }
    ErpToast::showMessage(this, QStringLiteral("Save failed: ") + answer.error);
}

// Sets saving_ first, because the refresh() at the end reads it to disable the save button or
// enable it again.
void AttendanceRegisterFrame::setSaving(bool saving) {
    saving_ = saving;
    save_->setText(saving ? QStringLiteral("Saving...")
                          : QStringLiteral("Save Attendance Register"));
    saveSpinner_->setVisible(saving);
    refresh();
}

// Redraws all that depends on the date, the model and the load state. It needs dateChip_, so it
// can run only once the constructor has finished.
void AttendanceRegisterFrame::render() {
    dateChip_->setDay(date_);
    renderCounters();
    refresh();
}

void AttendanceRegisterFrame::renderCounters() {
    // The layout owns its items but not the widgets in them, so both are deleted; takeAt() returns
    // null once the row is empty.
    while (QLayoutItem* item = counters_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Tally& tally : tallies_) {
        const int count = model_->count(tally.code);
        // A tally of zero is left out unless it is marked `always`: with 40 present and 0 late,
        // the late counter appears only if its tally has that flag.
        if (count == 0 && !tally.always)
            continue;
        auto* label =
            ErpTheme::label(tally.text.arg(count), ErpTheme::text(13, tally.color, QFont::Bold));
        label->setObjectName(QStringLiteral("registerCounter"));
        counters_->addWidget(label);
    }
}

// The first match wins: loading, then not ready, then rows to show. The notice remains for a
// loaded register without visible rows, whether the roster is empty or the search matches nobody.
void AttendanceRegisterFrame::refresh() {
    QWidget* shown = notice_;
    if (guard_.loading())
        shown = area_->widget(0);
    else if (!guard_.ready())
        shown = failed_;
    else if (model_->shownCount() > 0)
        shown = view_;
    area_->setCurrentWidget(shown);
    // Goes by the size of the roster and not by the rows shown, so a search without matches does
    // not block saving.
    save_->setEnabled(guard_.ready() && !saving_ && model_->rosterSize() > 0);
}

} // namespace erp

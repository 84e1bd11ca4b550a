/*
 * Shows one day's student attendance as counters, a card per class and a log of saved registers,
 * and starts the actions on them. _load() fetches the summary of the selected day; showSummary()
 * keeps its classes in classes_ and hands the figures, cards and log to the base page, and
 * render() updates what is particular to this page. The button, a card and a log row lead to
 * _openPopup(), which opens a register. Deleting and alerting run as detached coroutines that ask
 * first and check after each wait that the page still exists.
 */
#include "pages/attendance/student_attendance_page.h"

#include "kit/async/detached_task.h"
#include "kit/async/erp_attempt.h"
#include "kit/dialog/confirm_delete_dialog.h"
#include "kit/layouts/erp_ends_layout.h"
#include "kit/page/erp_result_text.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_card.h"
#include "kit/widgets/erp_counter_grid.h"
#include "kit/widgets/erp_toast.h"
#include "look/erp_theme.h"
#include "models/answer_rows.h"
#include "models/erp_models.h"
#include "pages/attendance/attendance_date_controls.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_log_cells.h"
#include "pages/attendance/student_attendance_register_modal.h"
#include "services/api_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace erp {

namespace {

// Class and section, each isolated so that a right-to-left name keeps its place.
QString classLabelOf(const JsonValue& row) {
    // "Class 5" with section "B" gives "Class 5 - B"; without a section the class stands alone,
    // with no trailing dash.
    const QString section = row["section"].textForm();
    const QString className = isolate(row["class_name"].textForm());
    return section.isEmpty() ? className : className + QStringLiteral(" - ") + isolate(section);
}

// "date_formatted", else the date part of "attendance_date".
QString shownDateOf(const JsonValue& row) {
    const QString formatted = row["date_formatted"].textForm();
    return formatted.isEmpty() ? datePart(row["attendance_date"].textForm()) : formatted;
}

// The first element of a class's "sections" list in text form; empty without one.
QString firstSectionOf(const JsonValue& cls) {
    const JsonValue sections = cls["sections"];
    return sections.isArray() && sections.size() > 0 ? sections.at(0).textForm() : QString();
}

// A class whose is_marked is not true counts as pending, whatever percentage the answer carries
// for it.
AttendanceMatrixCard::Look classCardLook(const JsonValue& cls) {
    AttendanceMatrixCard::Look look;
    look.icon = QStringLiteral("school");
    look.title = cls["class_name"].textForm();
    look.chip = countText(cls["total_students"]) + QStringLiteral(" Students");
    if (cls["is_marked"].isTrue()) {
        look.showTaken(cls);
        look.figure = wholePercentText(attendanceRate(cls["attendance_percentage"]));
    } else {
        look.showPending(QStringLiteral("⏱ Pending • Not Marked"));
    }
    return look;
}

QWidget* dateBar(AttendanceDateControls* controls) {
    auto* info = new QWidget;
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(0, 0, 0, 0);
    infoRow->setSpacing(8);
    infoRow->addWidget(ErpTheme::iconLabel(QStringLiteral("info"), 20, ErpTheme::registerTeal()));
    infoRow->addWidget(
        ErpTheme::label(QStringLiteral("Click any class card below to open its attendance "
                                       "register in popup."),
                        ErpTheme::text(13, ErpTheme::mutedText(), QFont::DemiBold)));
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("attendanceDateBar"));
    bar->setLayout(new ErpEndsLayout(info, controls, 16));
    return new ErpCard(bar, 16);
}

// The column functions capture nothing and take what they show from the row, so they stay valid
// after this function returns. The named members have to stand in the order in which their struct
// declares them.
AttendanceCentrePage::Look studentLook() {
    return {
        .title = QStringLiteral("Student Attendance Command Center"),
        .subtitle = QStringLiteral("Class-wise student presence tracking, attendance register "
                                   "popup modal, and instant absence alerts"),
        .name = QStringLiteral("Student Attendance Command Center"),
        .dayStrip = AttendanceDayStrip::TodayAndYesterday,
        .totalKey = "total_students",
        .totalCaption = QStringLiteral("Enrolled Active Students"),
        .absentCaption = QStringLiteral("Absent Students"),
        .lastCounter = ErpCounter::tinted(QStringLiteral("ABSENCE ALERTS"), QStringLiteral("0"),
                                          QStringLiteral("Parental SMS/WhatsApp Queue"),
                                          QStringLiteral("notifications"), ErpTheme::warningIcon()),
        .matrix = {.objectName = QStringLiteral("classMatrixCard"),
                   .title = QStringLiteral("Class Attendance Status Matrix"),
                   .subtitle =
                       QStringLiteral("Instant class-by-class presence overview for the selected "
                                      "academic date."),
                   .emptyText =
                       QStringLiteral("No classes configured yet. Please configure classes under "
                                      "Academics > Classes.")},
        .log = {.objectName = QStringLiteral("attendanceLog"),
                .title = QStringLiteral("Recent Attendance Registers Log"),
                .subtitle = QStringLiteral(
                    "Master archive of logged daily class registers with quick popup "
                    "editor access."),
                .emptyText = QStringLiteral(
                    "No attendance registers logged yet. Click \"Take Attendance\" on "
                    "any class card above.")},
        .logColumns =
            {
                {QStringLiteral("Date"),
                 [](const JsonValue& row) { return ErpCell::bold(shownDateOf(row)); }},
                {QStringLiteral("Class & Section"),
                 [](const JsonValue& row) {
                     return ErpCell::badge(ErpTone::Neutral, classLabelOf(row));
                 }},
                {QStringLiteral("Strength & Presence"),
                 [](const JsonValue& row) { return ErpCell::badgeList(presenceBadges(row)); }},
                {QStringLiteral("Rate"),
                 [](const JsonValue& row) { return rateCell(attendanceRate(row["rate"])); }},
            },
    };
}

} // namespace

StudentAttendancePage::StudentAttendancePage(ErpApiService& service,
                                             std::function<void()> openReports,
                                             AttendanceClock clock, QWidget* parent)
    : AttendanceCentrePage(service, studentLook(), std::move(clock), parent)
    , openReports_(std::move(openReports))
    , reports_(ErpButtons::outlined(QStringLiteral("Export Attendance Reports"),
                                    QStringLiteral("download"))) {
    setObjectName(QStringLiteral("studentAttendancePage"));
    addBlock(counters());
    addBlock(dateBar(dateControls()));

    reports_->setObjectName(QStringLiteral("exportAttendanceReports"));
    connect(reports_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so without a handler the click does nothing.
        if (openReports_)
            openReports_();
    });
    finishPage(openPopupButton(), reports_);
}

void StudentAttendancePage::_load() {
    // The date is turned into text now, so choosing another day during the load does not change
    // this request. The service is held by reference and has to outlive the load.
    startDetached(runLoad(
        [&api = service(), date = isoDay(day())] { return api.fetchAttendanceSummary(date); },
        [this](const JsonValue& summary) { showSummary(summary); }));
}

void StudentAttendancePage::showSummary(const JsonValue& summary) {
    // Every part is read before anything changes: an unreadable one leaves the page as it was.
    JsonValue stats = objectMember(summary, "stats");
    JsonList classes = listMember(summary, "classes");
    JsonList registers = listMember(summary, "recent_registers");
    // From here on the classes and the cards are replaced together: card 2 stands for classes_[2],
    // which openCard() relies on, so nothing may be sorted or skipped in between.
    classes_ = std::move(classes);
    QList<AttendanceMatrixCard::Look> looks;
    for (const JsonValue& cls : classes_)
        looks.append(classCardLook(cls));
    showDay(std::move(stats), looks, std::move(registers));
}

void StudentAttendancePage::render() {
    AttendanceCentrePage::render();
    // Card 3, counted from 0, is the fourth counter; it is set after the base class has rendered.
    counters()->card(3)->setValue(countText(stats()["absent_today"]));
    // Without classes there is no register to open; openChosenRegister() makes the same check for
    // calls that come another way.
    openPopupButton()->setEnabled(!classes_.empty());
}

// Opens the first class of the list on the selected day with an empty section; a missing class
// name falls back to "Class 1".
void StudentAttendancePage::openChosenRegister() {
    if (!classes_.empty())
        _openPopup(textOr(classes_.front()["class_name"], QStringLiteral("Class 1")), day(), {});
}

void StudentAttendancePage::openCard(int index) {
    // With three classes the indexes 0 to 2 pass. The test for a negative index has to come before
    // the cast to an unsigned type below, which would turn it into a huge number.
    if (index < 0 || index >= static_cast<int>(classes_.size()))
        return;
    const JsonValue& cls = classes_[static_cast<std::size_t>(index)];
    _openPopup(cls["class_name"].textForm(), day(), firstSectionOf(cls));
}

// The actions depend on what the row holds: a readable date gives "View / Edit", absentees then
// add the alert, and a usable id gives the deletion. A row with a date, an absent_count of 0 and
// an id thus has two actions. The lambdas hold copies of the values, since they run at a later
// click, when the row may be gone.
ErpCell StudentAttendancePage::logActions(const JsonValue& row) {
    QList<ErpCellAction> actions;
    const QString className = row["class_name"].textForm();
    const QString section = row["section"].textForm();
    // The register and its alerts are only for a real day.
    if (const std::optional<QDate> day = serviceDay(row["attendance_date"].textForm())) {
        // This day is the row's own and hides the page's day(): an older register opens on its own
        // date, not on the one selected above.
        actions.append(ErpCellAction::text(
            QStringLiteral("View / Edit"),
            [this, className, section, day = *day] { _openPopup(className, day, section); },
            ErpTheme::registerTeal()));
        if (attendanceCount(row["absent_count"]) > 0)
            actions.append(ErpCellAction::icon(
                QStringLiteral("notifications_active"),
                QStringLiteral("Send SMS/WhatsApp Alert to Absent Parents"),
                [this, className, date = isoDay(*day), section] {
                    startDetached(_confirmNotifyAbsentees(className, date, section));
                },
                ErpTheme::warningIcon()));
    }
    // Deletion needs the id alone, so a row with an unreadable date can still offer it.
    if (const std::optional<std::int64_t> id = rowActionId(row)) {
        const QString label =
            classLabelOf(row) + QStringLiteral(" (") + shownDateOf(row) + QStringLiteral(")");
        actions.append(ErpCellAction::icon(
            QStringLiteral("delete"), QStringLiteral("Delete Register"),
            [this, id = *id, label] { startDetached(_confirmDeleteRegister(id, label)); },
            ErpTheme::dangerIcon()));
    }
    return ErpCell::actionList(actions);
}

// Shared by the button, the cards and the log; the day is a parameter because the log passes the
// date of its row.
void StudentAttendancePage::_openPopup(const QString& className, QDate day,
                                       const QString& section) {
    startDetached(openRegister(
        new StudentAttendanceRegisterModal(this, service(), classes_, className, section, day)));
}

// The label is taken by value, so the coroutine holds its own copy: the action's lambda it came
// from may be destroyed while the question is open.
QCoro::Task<> StudentAttendancePage::_confirmDeleteRegister(std::int64_t registerId,
                                                            QString label) {
    // Becomes null when the page is destroyed, which can happen during a co_await; self is
    // therefore tested after each one before a member is used.
    QPointer<StudentAttendancePage> self(this);
    const bool confirmed = co_await confirmIrreversibleAction(
        this, QStringLiteral("Delete Attendance Register"),
        QStringLiteral("Delete attendance register for ") + label + u'?', QStringLiteral("Delete"),
        400);
    if (!self || !confirmed)
        co_return;
    const ErpAttempt<JsonValue> answer =
        co_await attempt(service().deleteStudentAttendance(registerId));
    if (!self)
        co_return;
    // A failure is reported in a toast and ends here, without a new load.
    if (!answer) {
        ErpToast::showMessage(this, QStringLiteral("Delete failed: ") + answer.error);
        co_return;
    }
    setMessage(resultMessage(*answer.value, QStringLiteral("Register deleted.")));
    // Fetches the selected day again, so that the counters, cards and log no longer rest on the
    // deleted register.
    _load();
}

// Takes the same steps as _confirmDeleteRegister(): question, test, request, test, message. It
// ends without a load, so the figures shown stay those of the last one.
QCoro::Task<> StudentAttendancePage::_confirmNotifyAbsentees(QString className, QString date,
                                                             QString section) {
    QPointer<StudentAttendancePage> self(this);
    const bool confirmed = co_await confirmIrreversibleAction(
        this, QStringLiteral("Dispatch Absence Alerts"),
        QStringLiteral("Dispatch SMS/WhatsApp absence notifications to parents of absent "
                       "students in ") +
            isolate(className) + QStringLiteral(" on ") + date + u'?',
        QStringLiteral("Send Alerts"), 400);
    if (!self || !confirmed)
        co_return;
    // className, date and section are the coroutine's own copies, so they are still valid here,
    // after the wait for the user's answer.
    const ErpAttempt<JsonValue> answer =
        co_await attempt(service().notifyAttendanceAbsentees(className, date, section));
    if (!self)
        co_return;
    if (!answer) {
        ErpToast::showMessage(this, QStringLiteral("Failed: ") + answer.error);
        co_return;
    }
    setMessage(
        resultMessage(*answer.value, QStringLiteral("Absence notifications sent successfully.")));
}

} // namespace erp

/*
 * Shows leave applications in a table, lets a pending one be approved or rejected, and submits new
 * ones. The mode is used up in the constructor: it picks the title and fixes whether the apply
 * button asks for a student or a staff member, while fetchRows takes no account of it. Applying is
 * a coroutine that first loads the people to choose from and then opens the form, with
 * lookingUpPeople_ held true between the two. Decisions and deletions start from the buttons of a
 * row and carry just the id of the leave.
 */
#include "pages/people/leaves_crud_page.h"

#include "kit/async/erp_attempt.h"
#include "kit/form/erp_date_field.h"
#include "kit/form/erp_form.h"
#include "kit/form/erp_search_choice.h"
#include "kit/widgets/erp_buttons.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "pages/people/person_choices.h"
#include "services/api_service.h"

#include <QDate>
#include <QPointer>
#include <QPushButton>

namespace erp {

namespace {

// Row extraction of the answer (a plain function: GCC 12 rejects a braced list of string
// literals inside a coroutine).
JsonList leaveRows(const JsonValue& data) {
    // "leaves" is tried before "applications", so the first one that is not null supplies the
    // rows.
    return rowsByFirstNonNullKey(data, {"leaves", "applications"});
}

// The badge and the pending test both read the status through here, so they agree on a row without
// one: it shows as "Pending" and also offers the decision buttons.
QString leaveStatus(const JsonValue& row) {
    return textOr(row["status"], QStringLiteral("Pending"));
}

// Every mode other than "student" and "staff" falls through to the general title, "all" included.
QString titleOf(const QString& mode) {
    if (mode == QStringLiteral("student"))
        return QStringLiteral("Student Leave Applications");
    if (mode == QStringLiteral("staff"))
        return QStringLiteral("Staff Leave Balance & Requests");
    return QStringLiteral("Leave Types & Management");
}

// Approved and rejected are matched in any letter case and shown in one fixed spelling, so
// "APPROVED" becomes a green "Approved". Every other status keeps its own text on a warning badge.
ErpCell statusCell(const JsonValue& row) {
    const QString status = leaveStatus(row);
    if (status.compare(QStringLiteral("approved"), Qt::CaseInsensitive) == 0)
        return ErpCell::badge(ErpTone::Success, QStringLiteral("Approved"));
    if (status.compare(QStringLiteral("rejected"), Qt::CaseInsensitive) == 0)
        return ErpCell::badge(ErpTone::Danger, QStringLiteral("Rejected"));
    return ErpCell::badge(ErpTone::Warning, status);
}

} // namespace

// Stricter than the badge colour: a status such as "on hold" gets the same warning badge as a
// pending one, but this returns false for it and the row offers no decision.
bool leaveIsPending(const JsonValue& row) {
    return leaveStatus(row).compare(QStringLiteral("pending"), Qt::CaseInsensitive) == 0;
}

// The order of the keys is the order of preference. An empty string is neither absent nor null, so
// it ends the search and is returned as it is.
QString leaveApplicant(const JsonValue& row) {
    for (std::string_view key : {"applicant_name", "user_name", "student_name"}) {
        if (!row[key].isAbsentOrNull())
            return row[key].textForm();
    }
    return QStringLiteral("-");
}

LeavesCrudPage::LeavesCrudPage(ErpApiService& service, const QString& mode, QWidget* parent)
    : ErpModulePage(service,
                    {titleOf(mode),
                     QStringLiteral("Submit, approve, reject, and manage staff & student leaves"),
                     QStringLiteral("No leave applications recorded.")},
                    parent) {
    setObjectName(QStringLiteral("leavesPage"));
    // The mode shrinks to a flag here, so "all" and "staff" both open the staff form. The click
    // handler keeps a copy of the flag, not the mode string, which belongs to the caller.
    const bool student = mode == QStringLiteral("student");
    auto* apply = ErpButtons::teal(student ? QStringLiteral("Apply Student Leave")
                                           : QStringLiteral("Apply Staff Leave"),
                                   QStringLiteral("add"));
    apply->setObjectName(QStringLiteral("applyLeaveButton"));
    // The task returned by the coroutine is dropped. That works because a QCoro task starts
    // running at the call and goes on after its handle is gone.
    connect(apply, &QPushButton::clicked, this,
            [this, student] { _openApplyLeaveDialog(student); });
    buildPage({apply}, columns());
    initState();
}

QCoro::Task<JsonList> LeavesCrudPage::fetchRows() {
    co_return leaveRows(co_await service().fetchLeaves());
}

QList<ErpColumn> LeavesCrudPage::columns() {
    return {
        {QStringLiteral("Applicant"),
         [](const JsonValue& row) { return ErpCell::bold(leaveApplicant(row)); }},
        {QStringLiteral("Type"),
         [](const JsonValue& row) {
             return ErpCell::badge(ErpTone::Neutral,
                                   textOr(row["leave_type"], QStringLiteral("Leave")));
         }},
        ErpColumn::date(QStringLiteral("From"), "start_date"),
        ErpColumn::date(QStringLiteral("To"), "end_date"),
        ErpColumn::text(QStringLiteral("Reason"), "reason"),
        {QStringLiteral("Status"), statusCell},
        {QStringLiteral("Actions"),
         [this](const JsonValue& row) {
             // The row is captured by value because the inner function needs it to choose the
             // buttons, and a captured reference would tie it to the caller's row.
             return rowActions(row, [this, row](std::int64_t id) {
                 QList<ErpCellAction> actions;
                 // Approve and reject appear on pending rows alone, while the delete button below
                 // is added whatever the status.
                 if (leaveIsPending(row)) {
                     actions.append(ErpCellAction::icon(
                         QStringLiteral("check_circle"), QStringLiteral("Approve Leave"),
                         [this, id] { _decide(id, true); }, ErpTheme::successIcon()));
                     actions.append(ErpCellAction::icon(
                         QStringLiteral("cancel"), QStringLiteral("Reject Leave"),
                         [this, id] { _decide(id, false); }, ErpTheme::warningIcon()));
                 }
                 actions.append(ErpCellAction::icon(
                     QStringLiteral("delete"), QStringLiteral("Delete Leave"),
                     [this, id] { _deleteLeave(id); }, ErpTheme::danger()));
                 return actions;
             });
         }},
    };
}

// Runs in two stages around one co_await: the lookup of the people, then the form built from them.
// Everything after the co_await may run much later, so it has to check that the page still exists
// before using it.
QCoro::Task<> LeavesCrudPage::_openApplyLeaveDialog(bool student) {
    // The two conditions cover different spans: the flag covers the lookup, when no dialog is open
    // yet, and the second test covers a dialog flow already under way. Without the flag, a second
    // click during a slow lookup would start another one.
    if (lookingUpPeople_ || dialogFlowRunning())
        co_return;
    // The people come first; a failed lookup opens nothing and says why in the red banner.
    lookingUpPeople_ = true;
    // The page can be destroyed while the lookup is suspended. QPointer turns null when that
    // happens, which a plain this would not show, so no member may be touched after the co_await
    // until self is tested.
    QPointer<LeavesCrudPage> self(this);
    ErpAttempt<QList<ErpSearchEntry>> people =
        co_await attempt(fetchPersonEntries(service(), student));
    if (!self)
        co_return;
    // Cleared before the result is examined, so a failed lookup leaves the apply button working
    // for another try.
    lookingUpPeople_ = false;
    if (!people) {
        setLoadError(people.error, people.detail);
        co_return;
    }
    // The service is fetched as a reference here so that the submit function can hold it without
    // holding the page.
    ErpApiService& api = service();
    // The entries are moved out of the lookup result into the form builder, which is allowed
    // because the failed case has already returned. The record is an empty value, since an
    // application is always new here.
    openForm(
        {student ? QStringLiteral("Apply Student Leave") : QStringLiteral("Apply Staff Leave"),
         QStringLiteral("Submit Leave"), 440},
        JsonValue(),
        [student, entries = std::move(*people.value)](ErpForm& form) {
            // Both dates start on the same day, so an untouched form asks for a leave of one day.
            const QDate today = QDate::currentDate();
            // The key under which the choice is sent depends on the kind of applicant:
            // "student_id" for a student, "user_id" for a staff member. It has to match the
            // service call chosen on submit, and the same flag drives both.
            auto* person = student
                               ? form.person("student_id", QStringLiteral("Student *"), entries)
                               : form.person("user_id", QStringLiteral("Staff Member *"), entries);
            auto* type = form.text("leave_type", QStringLiteral("Leave Type *"),
                                   QStringLiteral("Sick Leave"));
            auto* start = form.date("start_date", QStringLiteral("Start Date *"), today);
            auto* end = form.date("end_date", QStringLiteral("End Date *"), today);
            auto* reason = form.multiLine("reason", QStringLiteral("Reason *"), {}, 2);
            form.addRow(person);
            form.addRow(type);
            form.addPair(start, end);
            form.addRow(reason);
            // These two get no starting value, unlike the type and the dates.
            form.requireFilled({person, reason});
        },
        [&api, student](JsonBody body) {
            return student ? api.createStudentLeave(std::move(body))
                           : api.createStaffLeave(std::move(body));
        },
        ErpResultText::messageOr(QStringLiteral("Leave submitted.")));
}

// Each branch passes a function that makes the request, not a request already begun, so
// runRowAction decides when it starts. The service's answer is dropped because the message shown
// is fixed.
void LeavesCrudPage::_decide(std::int64_t id, bool approve) {
    ErpApiService& api = service();
    if (approve)
        runRowAction([&api, id] { return withoutAnswer(api.approveLeave(id)); },
                     ErpResultText::fixed(QStringLiteral("Leave approved.")));
    else
        runRowAction([&api, id] { return withoutAnswer(api.rejectLeave(id)); },
                     ErpResultText::fixed(QStringLiteral("Leave rejected.")));
}

// The request is wrapped in a function so that it is not sent while the question is being put
// together. It captures the id and the service but not the page.
void LeavesCrudPage::_deleteLeave(std::int64_t id) {
    ErpApiService& api = service();
    deleteRow(
        QStringLiteral("Delete Leave"), QStringLiteral("Delete this leave application?"),
        [&api, id] { return withoutAnswer(api.deleteLeave(id)); },
        ErpResultText::fixed(QStringLiteral("Leave deleted.")));
}

} // namespace erp

/*
 * Turns the service's answer for one day and one staff scope into an editable roster, and the
 * edited roster back into the records of a save. fetchRegister() asks for the answer,
 * showRegister() fills the model and ids_ from it, and sendRegister() sends what records() builds.
 * A roster row and its entry in ids_ share one index, so both have to be replaced together.
 * Picking another scope stores it in _dept, which the fetch, the save and the subtitle read, and
 * loads again.
 */
#include "pages/attendance/staff_attendance_register_modal.h"

#include "kit/widgets/erp_combo_box.h"
#include "models/api_errors.h"
#include "models/erp_models.h"
#include "pages/attendance/attendance_dates.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_roster_model.h"
#include "pages/attendance/attendance_roster_view.h"
#include "pages/attendance/staff_profile.h"
#include "pages/attendance/staff_scope.h"
#include "services/api_service.h"

#include <QPushButton>

namespace erp {

namespace {

const QString kPresent = QStringLiteral("present");
const QString kLate = QStringLiteral("late");
const QString kHalfDay = QStringLiteral("half_day");
const QString kLeave = QStringLiteral("leave");
const QString kAbsent = QStringLiteral("absent");

// The three text columns stand in the order of the Field enum (CheckIn 0, CheckOut 1, Remarks 2),
// which is also the order in which staffRowsFrom() fills a row's fields; moving one here alone
// would put texts under the wrong heading. L marks Late, so Leave has the key V.
AttendanceRosterModel* staffRosterModel() {
    return new AttendanceRosterModel(
        {
            {QStringLiteral("#"), AttendanceRosterColumn::Kind::Position, 56},
            {QStringLiteral("Staff / Faculty Profile"), AttendanceRosterColumn::Kind::Person, 0},
        },
        QStringLiteral("Attendance Status"),
        {
            {kPresent, QStringLiteral("P"), QStringLiteral("Present"), ErpTheme::statusPresent(),
             Qt::Key_P},
            {kLate, QStringLiteral("Late"), QStringLiteral("Late"), ErpTheme::statusLate(),
             Qt::Key_L},
            {kHalfDay, QStringLiteral("HD"), QStringLiteral("Half Day"), ErpTheme::statusHalfDay(),
             Qt::Key_H},
            {kLeave, QStringLiteral("Leave"), QStringLiteral("Leave"), ErpTheme::statusLeave(),
             Qt::Key_V},
            {kAbsent, QStringLiteral("A"), QStringLiteral("Absent"), ErpTheme::statusAbsent(),
             Qt::Key_A},
        },
        AttendanceRosterModel::ToggleLook::Chip,
        {
            {QStringLiteral("In / Out Timestamps"), QStringLiteral("In 08:00"),
             QStringLiteral("Check-in"), 104},
            {{}, QStringLiteral("Out 03:30"), QStringLiteral("Check-out"), 104},
            {QStringLiteral("Remarks"), QStringLiteral("Remarks..."), QStringLiteral("Remarks"),
             166},
        });
}

// Three lists of equal length in which one index stands for one staff member: ids[4], rows[4] and
// statuses[4] belong together.
struct StaffRows {
    std::vector<std::int64_t> ids;
    std::vector<AttendanceRosterRow> rows;
    std::vector<QString> statuses;
};

// Joins the staff list with the saved entries, in the order of the list. It fills a local result
// and throws before showRegister() has changed anything, so an unusable answer leaves ids_ and the
// roster as they were.
StaffRows staffRowsFrom(const JsonValue& answer) {
    StaffRows result;
    const JsonList staff = listMember(answer, "staff");
    const JsonValue saved = objectMember(answer, "existing_map");
    for (const JsonValue& member : staff) {
        // Without a number there is nothing to send as user_id in records(), so one such member
        // rejects the whole answer.
        if (!member["id"].isNumber())
            throw ResponseTypeError(
                QStringLiteral("A staff member of the register has no numeric id."));
        const std::int64_t id = member["id"].integer();
        // The saved entries are keyed by the id as text: the member with id 7 is looked up under
        // "7".
        const JsonValue entry = saved[member["id"].textForm().toStdString()];
        // Someone without a saved entry reads from an empty object and so starts as present.
        const JsonValue record = entry.isObject() ? entry : JsonValue::emptyObject();
        const QString name = textOr(member["name"], QStringLiteral("Staff"));
        const QString code = staffCodeOf(member);
        const QString department = staffDepartmentOf(member);
        AttendanceRosterRow row;
        row.cells = {QString(), name};
        row.avatar = staffInitials(name);
        row.detail = code + QStringLiteral(" • ") + department;
        row.name = name;
        // The line breaks keep a one-line search text from matching across the end of one part and
        // the start of the next.
        row.haystack = name.toLower() + u'\n' + code.toLower() + u'\n' + department.toLower();
        row.slot = static_cast<int>(result.rows.size());
        row.fields = {textOr(record["check_in"]), textOr(record["check_out"]),
                      textOr(record["remarks"])};
        result.ids.push_back(id);
        result.statuses.push_back(textOr(record["status"], kPresent));
        result.rows.push_back(std::move(row));
    }
    return result;
}

} // namespace

StaffAttendanceRegisterModal::StaffAttendanceRegisterModal(QWidget* context, ErpApiService& service,
                                                           QStringList departments,
                                                           const QString& scope, QDate date)
    : AttendanceRegisterFrame(
          context,
          {.title = QStringLiteral("Daily Staff Attendance Register"),
           .searchHint = QStringLiteral("Search staff name or code..."),
           .maxSize = QSize(1300, 790),
           .margins = QSize(24, 20),
           .loadFailure = QStringLiteral("Failed to load staff register: "),
           .savedMessage = QStringLiteral("Staff attendance saved successfully."),
           .tallies = {{kPresent, QStringLiteral("✓ %1 Present"), ErpTheme::statusPresent(), true},
                       {kLate, QStringLiteral("⏱ %1 Late"), ErpTheme::statusLate()},
                       {kHalfDay, QStringLiteral("◐ %1 HD"), ErpTheme::statusHalfDay()},
                       {kLeave, QStringLiteral("✈ %1 Leave"), ErpTheme::statusLeave()},
                       {kAbsent, QStringLiteral("✕ %1 Absent"), ErpTheme::statusAbsent(), true}}},
          staffRosterModel(), date)
    , service_(service)
    , departments_(std::move(departments))
    , _dept(scope) {
    setObjectName(QStringLiteral("staffAttendanceRegister"));

    scopeChooser_ = new ErpComboBox;
    scopeChooser_->setObjectName(QStringLiteral("registerScopeChooser"));
    scopeChooser_->setMinimumWidth(240);
    scopeChooser_->setAccessibleName(QStringLiteral("Department / Scope"));
    // activated fires when the user picks an item, not when render() sets the index, so refilling
    // the chooser starts no load. It also fires when the current item is picked again, which loads
    // the scope anew.
    connect(scopeChooser_, &QComboBox::activated, this, [this](int index) {
        _dept = scopeChooser_->itemData(index).toString();
        _loadRegister();
    });
    addControl(QStringLiteral("Department / Scope"), scopeChooser_);

    addMarkAllButton(QStringLiteral("Mark All Present"), ErpTheme::statusPresent(),
                     QStringLiteral("done_all"), kPresent, "markAllPresent");
    connect(addBulkButton(QStringLiteral("Default Hours"), ErpTheme::registerTeal(),
                          QStringLiteral("schedule"), "defaultHours"),
            &QPushButton::clicked, this, [this] { _applyDefaultHours(); });
    addMarkAllButton(QStringLiteral("Mark All Absent"), ErpTheme::statusAbsent(),
                     QStringLiteral("cancel"), kAbsent, "markAllAbsent");

    setEmptyNotice({}, QStringLiteral("No active staff members found in this scope."));
    // Comes last because render() uses scopeChooser_, which has to exist by then. In the body of
    // this constructor virtual calls already reach this class's overrides.
    _loadRegister();
}

// Relies on ids_ having an entry for each roster row, which showRegister() ensures by setting
// both. The time keys sent differ from those read: check_in_time and check_out_time here, check_in
// and check_out in staffRowsFrom().
JsonBody StaffAttendanceRegisterModal::records() const {
    JsonBody list = JsonBody::array();
    for (int row = 0; row < model()->rosterSize(); ++row) {
        JsonBody record = JsonBody::object();
        record["user_id"] = ids_[static_cast<std::size_t>(row)];
        record["status"] = model()->status(row).toStdString();
        record["check_in_time"] = model()->field(row, CheckIn).trimmed().toStdString();
        record["check_out_time"] = model()->field(row, CheckOut).trimmed().toStdString();
        record["remarks"] = model()->field(row, Remarks).trimmed().toStdString();
        list.push_back(std::move(record));
    }
    return list;
}

// Not a coroutine itself: the day and scope are read at the moment of the call, so a later choice
// does not alter a request already made.
QCoro::Task<JsonValue> StaffAttendanceRegisterModal::fetchRegister() {
    return service_.fetchStaffAttendance(isoDay(date()), _dept);
}

void StaffAttendanceRegisterModal::showRegister(const JsonValue& answer) {
    StaffRows rows = staffRowsFrom(answer);
    ids_ = std::move(rows.ids);
    model()->setRoster(std::move(rows.rows), std::move(rows.statuses));
    // A saved register is an object; null or any other kind is none.
    hasExisting_ = answer["existing_register"].isObject();
}

QCoro::Task<JsonValue> StaffAttendanceRegisterModal::sendRegister() {
    return service_.saveStaffAttendance(isoDay(date()), _dept, records());
}

void StaffAttendanceRegisterModal::_applyDefaultHours() {
    // Text still being typed is not in the model yet; without this step its field could look empty
    // below and get the default.
    rosterView()->commitOpenEditor();
    for (int row = 0; row < model()->rosterSize(); ++row) {
        const QString status = model()->status(row);
        if (status != kPresent && status != kLate && status != kHalfDay)
            continue;
        // Times already entered are kept: a late member with "09:10 AM" and no check-out keeps the
        // first and gets "03:30 PM" as the second.
        if (model()->field(row, CheckIn).trimmed().isEmpty())
            model()->setField(row, CheckIn, QStringLiteral("08:00 AM"));
        if (model()->field(row, CheckOut).trimmed().isEmpty())
            model()->setField(row, CheckOut, QStringLiteral("03:30 PM"));
    }
}

void StaffAttendanceRegisterModal::render() {
    renderBadge();
    AttendanceRegisterFrame::render();
    fillScopeChooser(scopeChooser_, departments_, _dept);
    setSubtitle(QStringLiteral("Scope: ") + staffScopeTitle(_dept) + QStringLiteral("  •  Date: ") +
                isoDay(date()));
}

void StaffAttendanceRegisterModal::renderBadge() {
    const QString size = QString::number(model()->rosterSize());
    // hasExisting_ keeps the value of the previous answer until showRegister() runs again, so
    // ready() is asked as well before the register is called saved.
    if (hasExisting_ && ready())
        setRegisterBadge(ErpTone::Success,
                         QStringLiteral("Saved Register (") + size + QStringLiteral(" Staff)"));
    else
        setRegisterBadge(ErpTone::Neutral,
                         QStringLiteral("Register Ready (") + size + QStringLiteral(" Staff)"));
}

} // namespace erp

#include "pages/attendance/staff_attendance_register_modal.h"

#include "kit/async/detached_task.h"
#include "kit/async/erp_attempt.h"
#include "kit/widgets/erp_combo_box.h"
#include "kit/widgets/erp_toast.h"
#include "models/api_errors.h"
#include "models/erp_models.h"
#include "pages/attendance/attendance_buttons.h"
#include "pages/attendance/attendance_date_chip.h"
#include "pages/attendance/attendance_dates.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_roster_model.h"
#include "pages/attendance/attendance_roster_view.h"
#include "pages/attendance/staff_profile.h"
#include "pages/attendance/staff_scope.h"
#include "services/api_service.h"

#include <QPointer>
#include <QPushButton>

namespace erp {

namespace {

const QString kPresent = QStringLiteral("present");
const QString kLate = QStringLiteral("late");
const QString kHalfDay = QStringLiteral("half_day");
const QString kLeave = QStringLiteral("leave");
const QString kAbsent = QStringLiteral("absent");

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

struct StaffRows {
    std::vector<std::int64_t> ids;
    std::vector<AttendanceRosterRow> rows;
    std::vector<QString> statuses;
};

StaffRows staffRowsFrom(const JsonValue& answer) {
    StaffRows result;
    const JsonList staff = listMember(answer, "staff");
    const JsonValue saved = objectMember(answer, "existing_map");
    for (const JsonValue& member : staff) {
        if (!member["id"].isNumber())
            throw ResponseTypeError(
                QStringLiteral("A staff member of the register has no numeric id."));
        const std::int64_t id = member["id"].integer();
        const JsonValue entry = saved[member["id"].textForm().toStdString()];
        const JsonValue record = entry.isObject() ? entry : JsonValue::emptyObject();
        const QString name = textOr(member["name"], QStringLiteral("Staff"));
        const QString code = staffCodeOf(member);
        const QString department = staffDepartmentOf(member);
        AttendanceRosterRow row;
        row.cells = {QString(), name};
        row.avatar = staffInitials(name);
        row.detail = code + QStringLiteral(" • ") + department;
        row.name = name;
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
    : AttendanceRegisterFrame(context,
                              {QStringLiteral("Daily Staff Attendance Register"),
                               QStringLiteral("Search staff name or code..."), QSize(1300, 790),
                               QSize(24, 20)},
                              staffRosterModel())
    , service_(service)
    , departments_(std::move(departments))
    , date_(date)
    , _dept(scope) {
    setObjectName(QStringLiteral("staffAttendanceRegister"));

    dateChip_ = new AttendanceDateChip(QStringLiteral("Attendance Date"));
    dateChip_->setObjectName(QStringLiteral("registerDateChip"));
    connect(dateChip_, &AttendanceDateChip::dayPicked, this, [this](QDate day) {
        date_ = day;
        startDetached(_loadRegister());
    });
    addControl(QStringLiteral("Attendance Date"), dateChip_);

    scopeChooser_ = new ErpComboBox;
    scopeChooser_->setObjectName(QStringLiteral("registerScopeChooser"));
    scopeChooser_->setMinimumWidth(240);
    scopeChooser_->setAccessibleName(QStringLiteral("Department / Scope"));
    connect(scopeChooser_, &QComboBox::activated, this, [this](int index) {
        _dept = scopeChooser_->itemData(index).toString();
        startDetached(_loadRegister());
    });
    addControl(QStringLiteral("Department / Scope"), scopeChooser_);

    const auto bulk = [this](const QString& text, ErpColor color, const QString& icon,
                             const char* name) {
        QPushButton* button = AttendanceButtons::mini(text, color, icon);
        button->setObjectName(QString::fromLatin1(name));
        addToolbarWidget(button);
        return button;
    };
    connect(bulk(QStringLiteral("Mark All Present"), ErpTheme::statusPresent(),
                 QStringLiteral("done_all"), "markAllPresent"),
            &QPushButton::clicked, this, [this] { _markAll(kPresent); });
    connect(bulk(QStringLiteral("Default Hours"), ErpTheme::registerTeal(),
                 QStringLiteral("schedule"), "defaultHours"),
            &QPushButton::clicked, this, [this] { _applyDefaultHours(); });
    connect(bulk(QStringLiteral("Mark All Absent"), ErpTheme::statusAbsent(),
                 QStringLiteral("cancel"), "markAllAbsent"),
            &QPushButton::clicked, this, [this] { _markAll(kAbsent); });

    setEmptyNotice({}, QStringLiteral("No active staff members found in this scope."));
    connect(model(), &AttendanceRosterModel::statusesChanged, this, [this] {
        renderFigures();
        refresh();
    });
    connect(this, &AttendanceRegisterFrame::saveRequested, this,
            [this] { startDetached(_save()); });
    connect(this, &AttendanceRegisterFrame::retryRequested, this,
            [this] { startDetached(_loadRegister()); });
    startDetached(_loadRegister());
}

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

QCoro::Task<> StaffAttendanceRegisterModal::_loadRegister() {
    QPointer<StaffAttendanceRegisterModal> self(this);
    const Choice choice{date_, _dept};
    loaded_.reset();
    ids_.clear();
    const ErpLoadGuard::Ticket ticket = beginLoad();
    render();
    ErpAttempt<JsonValue> answer =
        co_await attempt(service_.fetchStaffAttendance(isoDay(choice.date), choice.scope));
    if (!self || !isLatestLoad(ticket))
        co_return;
    QString failure = answer.error;
    if (answer) {
        try {
            StaffRows rows = staffRowsFrom(*answer.value);
            ids_ = std::move(rows.ids);
            model()->setRoster(std::move(rows.rows), std::move(rows.statuses));
            // A saved register is an object; null or any other kind is none.
            hasExisting_ = (*answer.value)["existing_register"].isObject();
            loaded_ = choice;
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
    }
    finishLoad(ticket, loaded_.has_value());
    if (!loaded_)
        ErpToast::showMessage(this, QStringLiteral("Failed to load staff register: ") + failure);
    render();
}

void StaffAttendanceRegisterModal::_markAll(const QString& code) {
    rosterView()->commitOpenEditor();
    model()->markAll(code);
}

void StaffAttendanceRegisterModal::_applyDefaultHours() {
    rosterView()->commitOpenEditor();
    for (int row = 0; row < model()->rosterSize(); ++row) {
        const QString status = model()->status(row);
        if (status != kPresent && status != kLate && status != kHalfDay)
            continue;
        if (model()->field(row, CheckIn).trimmed().isEmpty())
            model()->setField(row, CheckIn, QStringLiteral("08:00 AM"));
        if (model()->field(row, CheckOut).trimmed().isEmpty())
            model()->setField(row, CheckOut, QStringLiteral("03:30 PM"));
    }
}

QCoro::Task<> StaffAttendanceRegisterModal::_save() {
    if (!loaded_ || model()->rosterSize() == 0 || saving())
        co_return;
    QPointer<StaffAttendanceRegisterModal> self(this);
    rosterView()->commitOpenEditor();
    const Choice choice = *loaded_;
    setSaving(true);
    ErpAttempt<JsonValue> answer = co_await attempt(
        service_.saveStaffAttendance(isoDay(choice.date), choice.scope, records()));
    if (!self)
        co_return;
    setSaving(false);
    if (answer) {
        closeWith(
            answerMessage(*answer.value, QStringLiteral("Staff attendance saved successfully.")));
        co_return;
    }
    ErpToast::showMessage(this, QStringLiteral("Save failed: ") + answer.error);
}

void StaffAttendanceRegisterModal::render() {
    dateChip_->setDay(date_);
    fillScopeChooser(scopeChooser_, departments_, _dept);
    setSubtitle(QStringLiteral("Scope: ") + staffScopeTitle(_dept) + QStringLiteral("  •  Date: ") +
                isoDay(date_));
    renderFigures();
    refresh();
}

void StaffAttendanceRegisterModal::renderFigures() {
    const QString size = QString::number(model()->rosterSize());
    if (hasExisting_ && loaded_)
        setRegisterBadge(ErpTone::Success,
                         QStringLiteral("Saved Register (") + size + QStringLiteral(" Staff)"));
    else
        setRegisterBadge(ErpTone::Neutral,
                         QStringLiteral("Register Ready (") + size + QStringLiteral(" Staff)"));

    QList<Counter> counters{
        {QStringLiteral("✓ %1 Present").arg(model()->count(kPresent)), ErpTheme::statusPresent()}};
    const auto optional = [&](const QString& code, const QString& text, ErpColor color) {
        if (const int count = model()->count(code); count > 0)
            counters.append({text.arg(count), color});
    };
    optional(kLate, QStringLiteral("⏱ %1 Late"), ErpTheme::statusLate());
    optional(kHalfDay, QStringLiteral("◐ %1 HD"), ErpTheme::statusHalfDay());
    optional(kLeave, QStringLiteral("✈ %1 Leave"), ErpTheme::statusLeave());
    counters.append(
        {QStringLiteral("✕ %1 Absent").arg(model()->count(kAbsent)), ErpTheme::statusAbsent()});
    setCounters(counters);
}

} // namespace erp

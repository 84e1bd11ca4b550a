/*
 * Shows one day's staff attendance for a chosen scope and exports it as CSV. A scope is a plain
 * string: "all", "faculty" or a department's name. _load asks the service for the current day and
 * scope, showSummary stores the reply, and showDay passes the figures, cards and log rows to the
 * base page. loaded_ records which day and scope the stored staff belong to, and the export
 * compares it with the current choice before writing. The cards built by scopeCards and the scopes
 * chosen in openCard depend on the same order.
 */
#include "pages/attendance/staff_attendance_page.h"

#include "kit/async/detached_task.h"
#include "kit/export/erp_csv_export.h"
#include "kit/layouts/erp_flow_layout.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_card.h"
#include "kit/widgets/erp_combo_box.h"
#include "kit/widgets/erp_counter_grid.h"
#include "kit/widgets/erp_toast.h"
#include "look/erp_theme.h"
#include "models/erp_models.h"
#include "pages/attendance/attendance_buttons.h"
#include "pages/attendance/attendance_csv.h"
#include "pages/attendance/attendance_date_controls.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_log_cells.h"
#include "pages/attendance/attendance_matrix.h"
#include "pages/attendance/staff_attendance_register_modal.h"
#include "pages/attendance/staff_scope.h"
#include "services/api_service.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace erp {

namespace {

// A log row's scope: its "department", "all" when it has none.
QString rowScopeOf(const JsonValue& row) {
    // The fallback is the same string openCard uses for the first card, so a row without a
    // department opens the register of all staff.
    const QString department = row["department"].textForm();
    return department.isEmpty() ? QStringLiteral("all") : department;
}

// The log's date: the text up to "T", as "dd MMM yyyy" when it is a date.
QString rowDateText(const JsonValue& row) {
    // Text that is no date is still shown, cut by datePart, instead of leaving the cell blank;
    // logActions gives such a row no button.
    const QString text = row["attendance_date"].textForm();
    const std::optional<QDate> day = serviceDay(text);
    return day ? displayDay(*day) : datePart(text);
}

// The rate is worked out from the row's five counts. They all come from the same function, so the
// compiler would not notice two swapped arguments: keep the order present, absent, late, half day,
// on leave.
double rowRate(const JsonValue& row) {
    return staffRegisterRate(
        attendanceCount(row["present_count"]), attendanceCount(row["absent_count"]),
        attendanceCount(row["late_count"]), attendanceCount(row["half_day_count"]),
        attendanceCount(row["on_leave_count"]));
}

// The leave badge is added here, after the badges made by presenceBadges, and only when someone
// was on leave.
QList<ErpCellBadge> breakdownBadges(const JsonValue& row) {
    QList<ErpCellBadge> badges = presenceBadges(row);
    if (attendanceCount(row["on_leave_count"]) > 0)
        badges.append({ErpTone::Violet, QStringLiteral("Leave")});
    return badges;
}

// A missing or null list means no departments, while any other kind that is not a list throws.
// showSummary calls this before it assigns any member, so the throw leaves the stored state
// untouched. Empty names are dropped: "Science", "", "Office" gives two entries, and hence two
// department cards.
QStringList departmentsOf(const JsonValue& summary) {
    const JsonValue list = summary["departments"];
    if (list.isAbsentOrNull())
        return {};
    if (!list.isArray())
        throw ResponseTypeError(
            QStringLiteral("Unexpected response format: \"departments\" is not a list."));
    QStringList departments;
    for (const JsonValue& department : list.elements()) {
        const QString name = department.textForm();
        if (!name.isEmpty())
            departments.append(name);
    }
    return departments;
}

// The layout makes the bar the parent of the three controls; the bar itself has no parent until
// the caller adds it to a layout.
QWidget* scopeBar(QComboBox* chooser, QPushButton* open, QPushButton* csv) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(
        ErpTheme::iconLabel(QStringLiteral("filter_list"), 20, ErpTheme::registerTeal()));
    row->addWidget(ErpTheme::label(QStringLiteral("Scope:"),
                                   ErpTheme::text(13, ErpTheme::bodyText(), QFont::DemiBold)));
    row->addWidget(chooser);
    row->addWidget(open);
    row->addWidget(csv);
    return bar;
}

// This is a free function because its result goes to the base constructor, when no member of the
// page exists yet. For the same reason the column functions capture nothing and work from the row
// alone. The zeros of lastCounter are only starting texts, which render replaces.
AttendanceCentrePage::Look staffLook() {
    return {
        // The strip of day and scope comes first: the page has no header of its own.
        .name = QStringLiteral("Staff Attendance"),
        .dayStrip = AttendanceDayStrip::WithChevrons,
        .totalKey = "total_staff",
        .totalCaption = QStringLiteral("Staff & Faculty in Scope"),
        .absentCaption = QStringLiteral("Unexcused Absence"),
        .lastCounter =
            ErpCounter::tinted(QStringLiteral("LEAVES & BUFFER"), QStringLiteral("0"),
                               QStringLiteral("0 Leaves • 0 Late"),
                               QStringLiteral("flight_takeoff"), ErpTheme::warningIcon()),
        .matrix = {.objectName = QStringLiteral("scopeMatrixCard"),
                   .title = QStringLiteral("Faculty & Department Matrix"),
                   .subtitle =
                       QStringLiteral("Click any department card below to open its attendance "
                                      "register in popup modal.")},
        .log = {.objectName = QStringLiteral("staffAttendanceLog"),
                .title = QStringLiteral("Recent Staff Attendance Registers Log"),
                .subtitle =
                    QStringLiteral("Master archive of logged daily staff & faculty registers with "
                                   "quick popup editor access."),
                .emptyText =
                    QStringLiteral("No staff attendance registers logged yet. Use the department "
                                   "cards above to record attendance.")},
        .logColumns =
            {
                {QStringLiteral("Date"),
                 [](const JsonValue& row) { return ErpCell::bold(rowDateText(row)); }},
                {QStringLiteral("Department / Faculty Scope"),
                 [](const JsonValue& row) {
                     // The badge takes its scope from rowScopeOf, as the row's button does, so the
                     // label and the register that opens agree.
                     return ErpCell::badge(ErpTone::Neutral, staffScopeTitle(rowScopeOf(row)));
                 }},
                {QStringLiteral("Presence Breakdown"),
                 [](const JsonValue& row) { return ErpCell::badgeList(breakdownBadges(row)); }},
                {QStringLiteral("Attendance Rate"),
                 [](const JsonValue& row) { return rateCell(rowRate(row)); }},
            },
    };
}

} // namespace

// An empty downloads function is replaced by downloadsFolder, so _exportCsv can call downloads_
// without a check. The function is kept rather than its result, and the folder is looked up at
// each export.
StaffAttendancePage::StaffAttendancePage(ErpApiService& service, AttendanceClock clock,
                                         Folder downloads, QWidget* parent)
    : AttendanceCentrePage(service, staffLook(), std::move(clock), parent)
    , downloads_(downloads ? std::move(downloads) : Folder(&downloadsFolder))
    , scopeChooser_(new ErpComboBox)
    , csv_(AttendanceButtons::outlined(QStringLiteral("CSV"), ErpTheme::successIcon(),
                                       QStringLiteral("download")))
    , openPopupInMatrix_(
          ErpButtons::teal(QStringLiteral("Open Attendance Popup"), QStringLiteral("open_in_new")))
    , export_(AttendanceButtons::outlined(QStringLiteral("Export Attendance CSV"),
                                          ErpTheme::successIcon(), QStringLiteral("download"))) {
    setObjectName(QStringLiteral("staffAttendancePage"));
    scopeChooser_->setObjectName(QStringLiteral("scopeChooser"));
    scopeChooser_->setAccessibleName(QStringLiteral("Scope"));
    scopeChooser_->setFixedWidth(220);
    fillScopeChooser(scopeChooser_, departments_, scope_);
    // The activated signal comes only from a user's choice, not from changes made in code, so
    // refilling the chooser in render cannot start another load. The scope is read from the item's
    // data, as the visible text may differ from it.
    connect(scopeChooser_, &QComboBox::activated, this,
            [this](int index) { chooseScope(scopeChooser_->itemData(index).toString()); });
    openPopupInMatrix_->setObjectName(QStringLiteral("openAttendancePopupInMatrix"));
    connect(openPopupInMatrix_, &QPushButton::clicked, this, [this] { openChosenRegister(); });
    csv_->setObjectName(QStringLiteral("csvButton"));
    export_->setObjectName(QStringLiteral("exportAttendanceCsv"));
    // Both export buttons run the same slot and so pass the same check on loaded figures.
    for (QPushButton* exportCsv : {csv_, export_})
        connect(exportCsv, &QPushButton::clicked, this, &StaffAttendancePage::_exportCsv);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("attendanceDateBar"));
    auto* barLayout = new ErpFlowLayout(bar, Qt::AlignLeft, 18);
    barLayout->addWidget(dateControls());
    barLayout->addWidget(scopeBar(scopeChooser_, openPopupButton(), csv_));
    addBlock(new ErpCard(bar, 16));
    addBlock(counters());
    finishPage(openPopupInMatrix_, export_);
    // The first two cards stand even while no load has succeeded.
    matrix()->setCards(scopeCards(JsonValue::emptyObject()));
}

// The day and scope are copied into request when the load starts, and showSummary receives that
// copy. The reply is thus filed under what was asked for, even if the page's choice has changed
// since. The service is captured by reference and must outlive the load.
void StaffAttendancePage::_load() {
    const Loaded request{day(), scope_};
    startDetached(
        runLoad([&api = service(), date = isoDay(request.day),
                 scope = request.scope] { return api.fetchStaffAttendance(date, scope); },
                [this, request](const JsonValue& summary) { showSummary(summary, request); }));
}

void StaffAttendancePage::showSummary(const JsonValue& summary, const Loaded& loaded) {
    // Every part is read before anything changes: an unreadable one leaves the page as it was.
    JsonValue stats = objectMember(summary, "stats");
    // A saved register is an object; null or any other kind is none, as in the register dialog.
    const JsonValue existing = summary["existing_register"];
    QStringList departments = departmentsOf(summary);
    JsonList registers = listMember(summary, "recent_registers");
    JsonList staff = listMember(summary, "staff");
    JsonValue existingMap = objectMember(summary, "existing_map");

    // From here on the members change together. staff_, existingMap_ and loaded_ must come from
    // the same reply, because the export trusts loaded_ to describe the other two.
    existingRegister_ = existing.isObject() ? std::optional<JsonValue>(existing) : std::nullopt;
    departments_ = std::move(departments);
    staff_ = std::move(staff);
    existingMap_ = std::move(existingMap);
    loaded_ = loaded;

    // The cards need the new existingRegister_ and departments_, so they are built after those
    // assignments. They also read stats, so they are built before the call that moves it away;
    // inside that call the order of evaluating arguments would not be fixed.
    const QList<AttendanceMatrixCard::Look> looks = scopeCards(stats);
    showDay(std::move(stats), looks, std::move(registers));
}

// The order is a contract with openCard: all staff at 0, teaching faculty at 1, then the
// departments from 2 in list order. With departments "Science" and "Office" there are four cards,
// and "Office" is card 3. A card added or moved here needs the same change there.
QList<AttendanceMatrixCard::Look> StaffAttendancePage::scopeCards(const JsonValue& stats) const {
    QList<AttendanceMatrixCard::Look> looks;
    AttendanceMatrixCard::Look all;
    all.icon = QStringLiteral("badge");
    all.title = QStringLiteral("All Staff & Faculty");
    all.chip = countText(stats["total_staff"]) + QStringLiteral(" Total");
    all.buttonIcon = QStringLiteral("edit");
    // With no stored register, as before the first load, the card shows the pending text.
    if (existingRegister_)
        all.showTaken(*existingRegister_);
    else
        all.showPending(QStringLiteral("⏱ Pending • Click to Mark"));
    looks.append(all);
    AttendanceMatrixCard::Look faculty;
    faculty.icon = QStringLiteral("cast_for_education");
    faculty.title = QStringLiteral("Teaching Faculty");
    faculty.chip = QStringLiteral("Academic");
    faculty.marked = existingRegister_.has_value();
    faculty.badge = {ErpTone::Primary, QStringLiteral("Teachers & Faculty")};
    faculty.buttonLabel = QStringLiteral("Open in Popup");
    faculty.buttonIcon = QStringLiteral("edit");
    looks.append(faculty);
    for (const QString& department : departments_) {
        AttendanceMatrixCard::Look card;
        card.icon = QStringLiteral("apartment");
        card.title = staffScopeTitle(department);
        card.chip = QStringLiteral("Department");
        // The badge shows the department's name as the service sent it, while the title above goes
        // through staffScopeTitle.
        card.badge = {ErpTone::Neutral, department};
        card.buttonLabel = QStringLiteral("Open in Popup");
        card.buttonIcon = QStringLiteral("edit");
        looks.append(card);
    }
    return looks;
}

// The base page renders first, so the values set here are the ones that stay. Card 3, counting
// from zero, combines two figures: 3 on leave and 2 late show as 5, with the caption "3 Leaves • 2
// Late".
void StaffAttendancePage::render() {
    AttendanceCentrePage::render();
    const std::int64_t onLeave = attendanceCount(stats()["on_leave_today"]);
    const std::int64_t late = attendanceCount(stats()["late_today"]);
    counters()->card(3)->setValue(QString::number(onLeave + late));
    counters()->card(3)->setCaption(QString::number(onLeave) + QStringLiteral(" Leaves • ") +
                                    QString::number(late) + QStringLiteral(" Late"));
    // A load may have brought other departments, so the chooser is refilled on each render, with
    // scope_ passed along as the current choice.
    fillScopeChooser(scopeChooser_, departments_, scope_);
}

// scope_ is set first because both render and _load read it. Until the reply arrives the page
// still holds the earlier figures; if the scope really changed, loaded_ no longer matches and the
// export refuses. Choosing the same scope again simply reloads it.
void StaffAttendancePage::chooseScope(const QString& scope) {
    scope_ = scope;
    render();
    _load();
}

void StaffAttendancePage::openChosenRegister() {
    _openPopup(scope_, day());
}

// Maps a card's position back to its scope, in the order of scopeCards. With two departments,
// index 3 gives departments_[1]; index 0 and any index outside the list give "all". The chooser's
// scope_ is left as it is.
void StaffAttendancePage::openCard(int index) {
    QString scope = QStringLiteral("all");
    if (index == 1)
        scope = QStringLiteral("faculty");
    else if (index >= 2 && index - 2 < departments_.size())
        scope = departments_[index - 2];
    _openPopup(scope, day());
}

ErpCell StaffAttendancePage::logActions(const JsonValue& row) {
    // The register opens only for a real day.
    const std::optional<QDate> day = serviceDay(row["attendance_date"].textForm());
    if (!day)
        return ErpCell::actionList({});
    // The scope and day are copied into the action because it runs on a later click, when the row
    // reference may be gone. It opens the row's own day and scope, not those chosen on the page.
    return ErpCell::actionList({ErpCellAction::text(
        QStringLiteral("Open in Popup"),
        [this, scope = rowScopeOf(row), day = *day] { _openPopup(scope, day); },
        ErpTheme::registerTeal())});
}

// The matrix button, the cards and the log rows all open their register through here. The opening
// runs detached, so the caller does not wait for the dialog to finish.
void StaffAttendancePage::_openPopup(const QString& scope, QDate day) {
    startDetached(
        openRegister(new StaffAttendanceRegisterModal(this, service(), departments_, scope, day)));
}

// Writes the staff already in memory and fetches nothing. It goes on only when loaded_ equals the
// current day and scope; before the first successful load, or after a change whose reply has not
// been stored, it shows a message and writes no file.
void StaffAttendancePage::_exportCsv() {
    const QString prefix = QStringLiteral("CSV Export failed: ");
    if (!loaded_ || !(*loaded_ == Loaded{day(), scope_})) {
        ErpToast::showMessage(this, prefix + QStringLiteral("the figures of ") + isoDay(day()) +
                                        QStringLiteral(" for ") + staffScopeTitle(scope_) +
                                        QStringLiteral(" are not loaded yet."));
        return;
    }
    // The file name is built from loaded_, which describes the very rows being written.
    const StaffCsvWrite written =
        writeStaffCsvFile(downloads_(), staffCsvFileName(isoDay(loaded_->day), loaded_->scope),
                          staffAttendanceCsv(staff_, existingMap_));
    // A failed write is reported as a toast with the writer's error, and the page's message stays
    // as it was; only success sets it, with the path of the file.
    if (!written.ok()) {
        ErpToast::showMessage(this, prefix + written.error);
        return;
    }
    setMessage(QStringLiteral("CSV exported to: ") + written.path);
}

} // namespace erp

#include "pages/attendance/staff_attendance_page.h"

#include "kit/async/detached_task.h"
#include "kit/export/erp_csv_export.h"
#include "kit/layouts/erp_flow_layout.h"
#include "kit/table/erp_data_table.h"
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
#include "pages/attendance/attendance_matrix.h"
#include "pages/attendance/attendance_section_card.h"
#include "pages/attendance/staff_attendance_register_modal.h"
#include "pages/attendance/staff_scope.h"
#include "services/api_service.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp {

namespace {

QString countText(const JsonValue& value) {
    return QString::number(attendanceCount(value));
}

// A log row's scope: its "department", "all" when it has none.
QString rowScopeOf(const JsonValue& row) {
    const QString department = row["department"].textForm();
    return department.isEmpty() ? QStringLiteral("all") : department;
}

// The log's date: the text up to "T", as "dd MMM yyyy" when it is a date.
QString rowDateText(const JsonValue& row) {
    const QString text = row["attendance_date"].textForm();
    const std::optional<QDate> day = serviceDay(text);
    return day ? displayDay(*day) : datePart(text);
}

double rowRate(const JsonValue& row) {
    return staffRegisterRate(
        attendanceCount(row["present_count"]), attendanceCount(row["absent_count"]),
        attendanceCount(row["late_count"]), attendanceCount(row["half_day_count"]),
        attendanceCount(row["on_leave_count"]));
}

QList<ErpCellBadge> breakdownBadges(const JsonValue& row) {
    QList<ErpCellBadge> badges{
        {ErpTone::Success,
         QStringLiteral("✓ ") + countText(row["present_count"]) + QStringLiteral(" Present")},
        {ErpTone::Danger,
         QStringLiteral("✕ ") + countText(row["absent_count"]) + QStringLiteral(" Absent")},
    };
    if (const std::int64_t late = attendanceCount(row["late_count"]); late > 0)
        badges.append({ErpTone::Warning, QString::number(late) + QStringLiteral(" Late")});
    if (attendanceCount(row["on_leave_count"]) > 0)
        badges.append({ErpTone::Violet, QStringLiteral("Leave")});
    return badges;
}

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

} // namespace

StaffAttendancePage::StaffAttendancePage(ErpApiService& service, AttendanceClock clock,
                                         Folder downloads, QWidget* parent)
    // The strip of day and scope comes first: the page has no header of its own.
    : AttendanceCentrePage(service, {}, {}, std::move(clock), parent)
    , downloads_(downloads ? std::move(downloads) : Folder(&downloadsFolder))
    , counters_(new ErpCounterGrid)
    , date_(new AttendanceDateControls(AttendanceDayStrip::WithChevrons, this->clock()))
    , scopeChooser_(new ErpComboBox)
    , openPopup_(
          ErpButtons::teal(QStringLiteral("Open Attendance Popup"), QStringLiteral("open_in_new")))
    , csv_(AttendanceButtons::outlined(QStringLiteral("CSV"), ErpTheme::successIcon(),
                                       QStringLiteral("download")))
    , openPopupInMatrix_(
          ErpButtons::teal(QStringLiteral("Open Attendance Popup"), QStringLiteral("open_in_new")))
    , export_(AttendanceButtons::outlined(QStringLiteral("Export Attendance CSV"),
                                          ErpTheme::successIcon(), QStringLiteral("download")))
    , matrix_(new AttendanceMatrix({}))
    , log_(new ErpDataTable(
          {
              {QStringLiteral("Date"),
               [](const JsonValue& row) { return ErpCell::bold(rowDateText(row)); }},
              {QStringLiteral("Department / Faculty Scope"),
               [](const JsonValue& row) {
                   return ErpCell::badge(ErpTone::Neutral, staffScopeTitle(rowScopeOf(row)));
               }},
              {QStringLiteral("Presence Breakdown"),
               [](const JsonValue& row) { return ErpCell::badgeList(breakdownBadges(row)); }},
              {QStringLiteral("Attendance Rate"),
               [](const JsonValue& row) {
                   const double rate = rowRate(row);
                   return ErpCell::badge(rateTone(rate), rateText(rate));
               }},
              {QStringLiteral("Actions"), [this](const JsonValue& row) { return logActions(row); }},
          },
          QStringLiteral("No staff attendance registers logged yet. Use the department cards "
                         "above to record attendance."))) {
    setObjectName(QStringLiteral("staffAttendancePage"));
    scrollArea()->setAccessibleName(QStringLiteral("Staff Attendance"));
    counters_->setObjectName(QStringLiteral("attendanceCounters"));
    counters_->setCards({
        ErpCounter::neutral(QStringLiteral("TOTAL STRENGTH"), QStringLiteral("0"),
                            QStringLiteral("Staff & Faculty in Scope"), QStringLiteral("groups"),
                            ErpTheme::secondary()),
        ErpCounter::tinted(QStringLiteral("PRESENT (SELECTED DATE)"), QStringLiteral("0"),
                           rateText(0) + QStringLiteral(" attendance rate"),
                           QStringLiteral("how_to_reg"), ErpTheme::successIcon(), true),
        ErpCounter::tinted(QStringLiteral("ABSENT"), QStringLiteral("0"),
                           QStringLiteral("Unexcused Absence"), QStringLiteral("person_off"),
                           ErpTheme::dangerIcon()),
        ErpCounter::tinted(QStringLiteral("LEAVES & BUFFER"), QStringLiteral("0"),
                           QStringLiteral("0 Leaves • 0 Late"), QStringLiteral("flight_takeoff"),
                           ErpTheme::warningIcon()),
    });

    connect(date_, &AttendanceDateControls::dayChosen, this, &StaffAttendancePage::_setDate);
    scopeChooser_->setObjectName(QStringLiteral("scopeChooser"));
    scopeChooser_->setAccessibleName(QStringLiteral("Scope"));
    scopeChooser_->setFixedWidth(220);
    fillScopeChooser(scopeChooser_, departments_, scope_);
    connect(scopeChooser_, &QComboBox::activated, this,
            [this](int index) { chooseScope(scopeChooser_->itemData(index).toString()); });
    openPopup_->setObjectName(QStringLiteral("openAttendancePopup"));
    openPopupInMatrix_->setObjectName(QStringLiteral("openAttendancePopupInMatrix"));
    for (QPushButton* open : {openPopup_, openPopupInMatrix_})
        connect(open, &QPushButton::clicked, this,
                [this] { startDetached(_openPopup(scope_, day())); });
    csv_->setObjectName(QStringLiteral("csvButton"));
    export_->setObjectName(QStringLiteral("exportAttendanceCsv"));
    for (QPushButton* exportCsv : {csv_, export_})
        connect(exportCsv, &QPushButton::clicked, this, &StaffAttendancePage::_exportCsv);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("attendanceDateBar"));
    auto* barLayout = new ErpFlowLayout(bar, Qt::AlignLeft, 18);
    barLayout->addWidget(date_);
    barLayout->addWidget(scopeBar(scopeChooser_, openPopup_, csv_));
    addBlock(new ErpCard(bar, 16));
    addBlock(counters_);

    connect(matrix_, &AttendanceMatrix::openRequested, this, &StaffAttendancePage::openCard);
    matrixCard_ = new AttendanceSectionCard(
        QStringLiteral("grid_view"), {},
        QStringLiteral("Click any department card below to open its attendance register in "
                       "popup modal."),
        {openPopupInMatrix_}, matrix_);
    matrixCard_->setObjectName(QStringLiteral("scopeMatrixCard"));
    addBlock(matrixCard_);

    log_->setObjectName(QStringLiteral("staffAttendanceLog"));
    auto* logBody = new QWidget;
    auto* logLayout = new QVBoxLayout(logBody);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->addWidget(log_);
    auto* logCard = new AttendanceSectionCard(
        QStringLiteral("history"), QStringLiteral("Recent Staff Attendance Registers Log"),
        QStringLiteral("Master archive of logged daily staff & faculty registers with quick "
                       "popup editor access."),
        {export_}, logBody);
    logCard->setObjectName(QStringLiteral("registerLogCard"));
    addBlock(logCard);

    render();
    startFirstLoad();
}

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

    stats_ = std::move(stats);
    existingRegister_ = existing.isObject() ? std::optional<JsonValue>(existing) : std::nullopt;
    departments_ = std::move(departments);
    registers_ = std::move(registers);
    staff_ = std::move(staff);
    existingMap_ = std::move(existingMap);
    loaded_ = loaded;

    const bool marked = existingRegister_.has_value();
    QList<AttendanceMatrixCard::Look> looks;
    AttendanceMatrixCard::Look all;
    all.icon = QStringLiteral("badge");
    all.title = QStringLiteral("All Staff & Faculty");
    all.chip = countText(stats_["total_staff"]) + QStringLiteral(" Total");
    all.marked = marked;
    all.buttonIcon = QStringLiteral("edit");
    if (marked) {
        const JsonValue& saved = *existingRegister_;
        all.badge = {ErpTone::Success,
                     QStringLiteral("✓ Marked (") + countText(saved["present_count"]) +
                         QStringLiteral(" P • ") + countText(saved["absent_count"]) +
                         QStringLiteral(" A)")};
        all.buttonLabel = QStringLiteral("View / Edit in Popup");
        all.outlined = true;
    } else {
        all.badge = {ErpTone::Warning, QStringLiteral("⏱ Pending • Click to Mark")};
        all.buttonLabel = QStringLiteral("Take Attendance");
    }
    looks.append(all);
    AttendanceMatrixCard::Look faculty;
    faculty.icon = QStringLiteral("cast_for_education");
    faculty.title = QStringLiteral("Teaching Faculty");
    faculty.chip = QStringLiteral("Academic");
    faculty.marked = marked;
    faculty.badge = {ErpTone::Primary, QStringLiteral("Teachers & Faculty")};
    faculty.buttonLabel = QStringLiteral("Open in Popup");
    faculty.buttonIcon = QStringLiteral("edit");
    looks.append(faculty);
    for (const QString& department : departments_) {
        AttendanceMatrixCard::Look card;
        card.icon = QStringLiteral("apartment");
        card.title = staffScopeTitle(department);
        card.chip = QStringLiteral("Department");
        card.badge = {ErpTone::Neutral, department};
        card.buttonLabel = QStringLiteral("Open in Popup");
        card.buttonIcon = QStringLiteral("edit");
        looks.append(card);
    }
    matrix_->setCards(looks);
    log_->setRows(registers_);
}

void StaffAttendancePage::render() {
    AttendanceCentrePage::render();
    const std::int64_t onLeave = attendanceCount(stats_["on_leave_today"]);
    const std::int64_t late = attendanceCount(stats_["late_today"]);
    counters_->card(0)->setValue(countText(stats_["total_staff"]));
    counters_->card(1)->setValue(countText(stats_["present_today"]));
    counters_->card(1)->setCaption(rateText(attendanceRate(stats_["rate"])) +
                                   QStringLiteral(" attendance rate"));
    counters_->card(2)->setValue(countText(stats_["absent_today"]));
    counters_->card(3)->setValue(QString::number(onLeave + late));
    counters_->card(3)->setCaption(QString::number(onLeave) + QStringLiteral(" Leaves • ") +
                                   QString::number(late) + QStringLiteral(" Late"));
    date_->setDay(day());
    fillScopeChooser(scopeChooser_, departments_, scope_);
    matrixCard_->setTitle(QStringLiteral("Faculty & Department Matrix • ") + displayDay(day()));
    matrix_->setLoading(busy());
}

void StaffAttendancePage::_setDate(QDate day) {
    setDay(day);
    render();
    _load();
}

void StaffAttendancePage::chooseScope(const QString& scope) {
    scope_ = scope;
    render();
    _load();
}

void StaffAttendancePage::openCard(int index) {
    QString scope = QStringLiteral("all");
    if (index == 1)
        scope = QStringLiteral("faculty");
    else if (index >= 2 && index - 2 < departments_.size())
        scope = departments_[index - 2];
    startDetached(_openPopup(scope, day()));
}

ErpCell StaffAttendancePage::logActions(const JsonValue& row) {
    // The register opens only for a real day.
    const std::optional<QDate> day = serviceDay(row["attendance_date"].textForm());
    if (!day)
        return ErpCell::actionList({});
    return ErpCell::actionList({ErpCellAction::text(
        QStringLiteral("Open in Popup"),
        [this, scope = rowScopeOf(row), day = *day] { startDetached(_openPopup(scope, day)); },
        ErpTheme::registerTeal())});
}

QCoro::Task<> StaffAttendancePage::_openPopup(QString scope, QDate day) {
    QPointer<StaffAttendancePage> self(this);
    auto* modal = new StaffAttendanceRegisterModal(this, service(), departments_, scope, day);
    modal->open();
    const std::optional<QString> saved = co_await modal->result();
    if (!self || !saved)
        co_return;
    setMessage(*saved);
    _load();
}

void StaffAttendancePage::_exportCsv() {
    const QString prefix = QStringLiteral("CSV Export failed: ");
    if (!loaded_ || !(*loaded_ == Loaded{day(), scope_})) {
        ErpToast::showMessage(this, prefix + QStringLiteral("the figures of ") + isoDay(day()) +
                                        QStringLiteral(" for ") + staffScopeTitle(scope_) +
                                        QStringLiteral(" are not loaded yet."));
        return;
    }
    const StaffCsvWrite written =
        writeStaffCsvFile(downloads_(), staffCsvFileName(isoDay(loaded_->day), loaded_->scope),
                          staffAttendanceCsv(staff_, existingMap_));
    if (!written.ok()) {
        ErpToast::showMessage(this, prefix + written.error);
        return;
    }
    setMessage(QStringLiteral("CSV exported to: ") + written.path);
}

} // namespace erp

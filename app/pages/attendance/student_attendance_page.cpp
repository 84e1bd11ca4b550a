#include "pages/attendance/student_attendance_page.h"

#include "kit/async/detached_task.h"
#include "kit/async/erp_attempt.h"
#include "kit/layouts/erp_ends_layout.h"
#include "kit/table/erp_cell_text.h"
#include "kit/table/erp_data_table.h"
#include "kit/widgets/erp_buttons.h"
#include "kit/widgets/erp_card.h"
#include "kit/widgets/erp_counter_grid.h"
#include "kit/widgets/erp_toast.h"
#include "look/erp_theme.h"
#include "models/answer_rows.h"
#include "models/erp_models.h"
#include "pages/attendance/attendance_confirm.h"
#include "pages/attendance/attendance_date_controls.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_matrix.h"
#include "pages/attendance/attendance_section_card.h"
#include "pages/attendance/student_attendance_register_modal.h"
#include "services/api_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace erp {

namespace {

QString countText(const JsonValue& value) {
    return QString::number(attendanceCount(value));
}

// Class and section, each isolated so that a right-to-left name keeps its place.
QString classLabelOf(const JsonValue& row) {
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

AttendanceMatrixCard::Look classCardLook(const JsonValue& cls) {
    AttendanceMatrixCard::Look look;
    look.icon = QStringLiteral("school");
    look.title = cls["class_name"].textForm();
    look.chip = countText(cls["total_students"]) + QStringLiteral(" Students");
    look.marked = cls["is_marked"].isTrue();
    if (look.marked) {
        look.badge = {ErpTone::Success, QStringLiteral("✓ Marked (") +
                                            countText(cls["present_count"]) +
                                            QStringLiteral(" P • ") +
                                            countText(cls["absent_count"]) + QStringLiteral(" A)")};
        look.figure = wholePercentText(attendanceRate(cls["attendance_percentage"]));
        look.buttonLabel = QStringLiteral("View / Edit in Popup");
        look.outlined = true;
    } else {
        look.badge = {ErpTone::Warning, QStringLiteral("⏱ Pending • Not Marked")};
        look.buttonLabel = QStringLiteral("Take Attendance");
    }
    return look;
}

QList<ErpCellBadge> presenceBadges(const JsonValue& row) {
    QList<ErpCellBadge> badges{
        {ErpTone::Success,
         QStringLiteral("✓ ") + countText(row["present_count"]) + QStringLiteral(" Present")},
        {ErpTone::Danger,
         QStringLiteral("✕ ") + countText(row["absent_count"]) + QStringLiteral(" Absent")},
    };
    if (const std::int64_t late = attendanceCount(row["late_count"]); late > 0)
        badges.append({ErpTone::Warning, QString::number(late) + QStringLiteral(" Late")});
    return badges;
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

} // namespace

StudentAttendancePage::StudentAttendancePage(ErpApiService& service,
                                             std::function<void()> openReports,
                                             AttendanceClock clock, QWidget* parent)
    : AttendanceCentrePage(service, QStringLiteral("Student Attendance Command Center"),
                           QStringLiteral("Class-wise student presence tracking, attendance "
                                          "register popup modal, and instant absence alerts"),
                           std::move(clock), parent)
    , openReports_(std::move(openReports))
    , counters_(new ErpCounterGrid)
    , date_(new AttendanceDateControls(AttendanceDayStrip::TodayAndYesterday, this->clock()))
    , matrix_(new AttendanceMatrix(QStringLiteral("No classes configured yet. Please configure "
                                                  "classes under Academics > Classes.")))
    , openPopup_(
          ErpButtons::teal(QStringLiteral("Open Attendance Popup"), QStringLiteral("open_in_new")))
    , reports_(ErpButtons::outlined(QStringLiteral("Export Attendance Reports"),
                                    QStringLiteral("download")))
    , log_(new ErpDataTable(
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
               [](const JsonValue& row) {
                   const double rate = attendanceRate(row["rate"]);
                   return ErpCell::badge(rateTone(rate), rateText(rate));
               }},
              {QStringLiteral("Actions"), [this](const JsonValue& row) { return logActions(row); }},
          },
          QStringLiteral("No attendance registers logged yet. Click \"Take Attendance\" on any "
                         "class card above."))) {
    setObjectName(QStringLiteral("studentAttendancePage"));
    counters_->setObjectName(QStringLiteral("attendanceCounters"));
    counters_->setCards({
        ErpCounter::neutral(QStringLiteral("TOTAL STRENGTH"), QStringLiteral("0"),
                            QStringLiteral("Enrolled Active Students"), QStringLiteral("groups"),
                            ErpTheme::secondary()),
        ErpCounter::tinted(QStringLiteral("PRESENT (SELECTED DATE)"), QStringLiteral("0"),
                           rateText(0) + QStringLiteral(" attendance rate"),
                           QStringLiteral("how_to_reg"), ErpTheme::successIcon(), true),
        ErpCounter::tinted(QStringLiteral("ABSENT"), QStringLiteral("0"),
                           QStringLiteral("Absent Students"), QStringLiteral("person_off"),
                           ErpTheme::dangerIcon()),
        ErpCounter::tinted(QStringLiteral("ABSENCE ALERTS"), QStringLiteral("0"),
                           QStringLiteral("Parental SMS/WhatsApp Queue"),
                           QStringLiteral("notifications"), ErpTheme::warningIcon()),
    });
    addBlock(counters_);

    connect(date_, &AttendanceDateControls::dayChosen, this, &StudentAttendancePage::_setDate);
    addBlock(dateBar(date_));

    openPopup_->setObjectName(QStringLiteral("openAttendancePopup"));
    connect(openPopup_, &QPushButton::clicked, this, [this] {
        if (!classes_.empty())
            startDetached(_openPopup(
                textOr(classes_.front()["class_name"], QStringLiteral("Class 1")), day(), {}));
    });
    connect(matrix_, &AttendanceMatrix::openRequested, this, &StudentAttendancePage::openClass);
    matrixCard_ = new AttendanceSectionCard(
        QStringLiteral("grid_view"), {},
        QStringLiteral("Instant class-by-class presence overview for the selected academic date."),
        {openPopup_}, matrix_);
    matrixCard_->setObjectName(QStringLiteral("classMatrixCard"));
    addBlock(matrixCard_);

    reports_->setObjectName(QStringLiteral("exportAttendanceReports"));
    connect(reports_, &QPushButton::clicked, this, [this] {
        if (openReports_)
            openReports_();
    });
    log_->setObjectName(QStringLiteral("attendanceLog"));
    auto* logBody = new QWidget;
    auto* logLayout = new QVBoxLayout(logBody);
    logLayout->setContentsMargins(0, 0, 0, 0);
    logLayout->addWidget(log_);
    auto* logCard = new AttendanceSectionCard(
        QStringLiteral("history"), QStringLiteral("Recent Attendance Registers Log"),
        QStringLiteral("Master archive of logged daily class registers with quick popup editor "
                       "access."),
        {reports_}, logBody);
    logCard->setObjectName(QStringLiteral("registerLogCard"));
    addBlock(logCard);

    render();
    startFirstLoad();
}

void StudentAttendancePage::_load() {
    startDetached(runLoad(
        [&api = service(), date = isoDay(day())] { return api.fetchAttendanceSummary(date); },
        [this](const JsonValue& summary) { showSummary(summary); }));
}

void StudentAttendancePage::showSummary(const JsonValue& summary) {
    // Every part is read before anything changes: an unreadable one leaves the page as it was.
    JsonValue stats = objectMember(summary, "stats");
    JsonList classes = listMember(summary, "classes");
    JsonList registers = listMember(summary, "recent_registers");
    stats_ = std::move(stats);
    classes_ = std::move(classes);
    registers_ = std::move(registers);
    QList<AttendanceMatrixCard::Look> looks;
    for (const JsonValue& cls : classes_)
        looks.append(classCardLook(cls));
    matrix_->setCards(looks);
    log_->setRows(registers_);
}

void StudentAttendancePage::render() {
    AttendanceCentrePage::render();
    counters_->card(0)->setValue(countText(stats_["total_students"]));
    counters_->card(1)->setValue(countText(stats_["present_today"]));
    counters_->card(1)->setCaption(rateText(attendanceRate(stats_["rate"])) +
                                   QStringLiteral(" attendance rate"));
    counters_->card(2)->setValue(countText(stats_["absent_today"]));
    counters_->card(3)->setValue(countText(stats_["absent_today"]));
    date_->setDay(day());
    matrixCard_->setTitle(QStringLiteral("Class Attendance Status Matrix • ") + displayDay(day()));
    matrix_->setLoading(busy());
    openPopup_->setEnabled(!classes_.empty());
}

void StudentAttendancePage::_setDate(QDate day) {
    setDay(day);
    render();
    _load();
}

void StudentAttendancePage::openClass(int index) {
    if (index < 0 || index >= static_cast<int>(classes_.size()))
        return;
    const JsonValue& cls = classes_[static_cast<std::size_t>(index)];
    startDetached(_openPopup(cls["class_name"].textForm(), day(), firstSectionOf(cls)));
}

ErpCell StudentAttendancePage::logActions(const JsonValue& row) {
    QList<ErpCellAction> actions;
    const QString className = row["class_name"].textForm();
    const QString section = row["section"].textForm();
    // The register and its alerts are only for a real day.
    if (const std::optional<QDate> day = serviceDay(row["attendance_date"].textForm())) {
        actions.append(ErpCellAction::text(
            QStringLiteral("View / Edit"),
            [this, className, section, day = *day] {
                startDetached(_openPopup(className, day, section));
            },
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

QCoro::Task<> StudentAttendancePage::_openPopup(QString className, QDate day, QString section) {
    QPointer<StudentAttendancePage> self(this);
    auto* modal =
        new StudentAttendanceRegisterModal(this, service(), classes_, className, section, day);
    modal->open();
    const std::optional<QString> saved = co_await modal->result();
    if (!self || !saved)
        co_return;
    setMessage(*saved);
    _load();
}

QCoro::Task<> StudentAttendancePage::_confirmDeleteRegister(std::int64_t registerId,
                                                            QString label) {
    QPointer<StudentAttendancePage> self(this);
    const bool confirmed = co_await confirmAttendanceAction(
        this, QStringLiteral("Delete Attendance Register"),
        QStringLiteral("Delete attendance register for ") + label + u'?', QStringLiteral("Delete"));
    if (!self || !confirmed)
        co_return;
    const ErpAttempt<JsonValue> answer =
        co_await attempt(service().deleteStudentAttendance(registerId));
    if (!self)
        co_return;
    if (!answer) {
        ErpToast::showMessage(this, QStringLiteral("Delete failed: ") + answer.error);
        co_return;
    }
    setMessage(answerMessage(*answer.value, QStringLiteral("Register deleted.")));
    _load();
}

QCoro::Task<> StudentAttendancePage::_confirmNotifyAbsentees(QString className, QString date,
                                                             QString section) {
    QPointer<StudentAttendancePage> self(this);
    const bool confirmed = co_await confirmAttendanceAction(
        this, QStringLiteral("Dispatch Absence Alerts"),
        QStringLiteral("Dispatch SMS/WhatsApp absence notifications to parents of absent "
                       "students in ") +
            isolate(className) + QStringLiteral(" on ") + date + u'?',
        QStringLiteral("Send Alerts"));
    if (!self || !confirmed)
        co_return;
    const ErpAttempt<JsonValue> answer =
        co_await attempt(service().notifyAttendanceAbsentees(className, date, section));
    if (!self)
        co_return;
    if (!answer) {
        ErpToast::showMessage(this, QStringLiteral("Failed: ") + answer.error);
        co_return;
    }
    setMessage(
        answerMessage(*answer.value, QStringLiteral("Absence notifications sent successfully.")));
}

} // namespace erp

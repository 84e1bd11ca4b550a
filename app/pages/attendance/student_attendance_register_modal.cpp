/*
 * Runs the daily register dialog on top of AttendanceRegisterFrame, which is given the texts,
 * tallies, roster model and date, while this class supplies the fetch, the save request and the
 * absence alert. An answer from the service passes through studentRosterFrom() into students_ and
 * the model, which stay aligned row by row; records() joins the two again for a save. The chosen
 * class and section are kept in _className and _section, and a new choice changes them first and
 * then loads the register again. render() derives the choosers, badge, subtitle and alert button
 * from that state.
 */
#include "pages/attendance/student_attendance_register_modal.h"

#include "kit/async/detached_task.h"
#include "kit/async/erp_attempt.h"
#include "kit/page/erp_result_text.h"
#include "kit/table/erp_cell_text.h"
#include "kit/widgets/erp_combo_box.h"
#include "kit/widgets/erp_spinner.h"
#include "kit/widgets/erp_toast.h"
#include "models/erp_models.h"
#include "pages/attendance/attendance_buttons.h"
#include "pages/attendance/attendance_dates.h"
#include "pages/attendance/attendance_figures.h"
#include "pages/attendance/attendance_roster_model.h"
#include "pages/attendance/student_roster.h"
#include "services/api_service.h"

#include <QPointer>
#include <QPushButton>

namespace erp {

namespace {

// These codes are the statuses held by the model and sent in records(), and they also tie the
// tallies and mark-all buttons to a status. studentRosterFrom() starts a student without a status
// as "present", so kPresent must keep the same text as that default.
const QString kPresent = QStringLiteral("present");
const QString kAbsent = QStringLiteral("absent");
const QString kLate = QStringLiteral("late");

// Each entry binds a status code to its short and long label, its colour and its key; the key is
// the letter of the short label, so the two should change together.
QList<AttendanceStatus> studentStatuses() {
    return {
        {kPresent, QStringLiteral("P"), QStringLiteral("Present"), ErpTheme::statusPresent(),
         Qt::Key_P},
        {kAbsent, QStringLiteral("A"), QStringLiteral("Absent"), ErpTheme::statusAbsent(),
         Qt::Key_A},
        {kLate, QStringLiteral("L"), QStringLiteral("Late"), ErpTheme::statusLate(), Qt::Key_L},
    };
}

// The column order must match the order in which studentRosterFrom() fills the cells of a row:
// roll, admission number, shown name. Swapping columns here alone would put values under the wrong
// heading.
AttendanceRosterModel* studentRosterModel() {
    return new AttendanceRosterModel(
        {
            {QStringLiteral("Roll"), AttendanceRosterColumn::Kind::MutedBold, 86},
            {QStringLiteral("Admission No"), AttendanceRosterColumn::Kind::Badge, 170},
            {QStringLiteral("Student Details"), AttendanceRosterColumn::Kind::Person, 0},
        },
        QStringLiteral("Attendance Status"), studentStatuses(),
        AttendanceRosterModel::ToggleLook::Outlined, {});
}

// "Class 5" with section "A" gives "Class 5 - A"; without a section the class name stands alone,
// with no trailing dash.
QString classLabel(const QString& className, const QString& section) {
    return section.isEmpty() ? className : className + QStringLiteral(" - ") + section;
}

} // namespace

StudentAttendanceRegisterModal::StudentAttendanceRegisterModal(QWidget* context,
                                                               ErpApiService& service,
                                                               JsonList classes,
                                                               const QString& className,
                                                               const QString& section, QDate date)
    : AttendanceRegisterFrame(
          context,
          {.title = QStringLiteral("Daily Student Attendance Register"),
           .searchHint = QStringLiteral("Search student name or roll..."),
           .maxSize = QSize(1220, 780),
           .margins = QSize(28, 22),
           .loadFailure = QStringLiteral("Failed to load register: "),
           .savedMessage = QStringLiteral("Attendance saved successfully."),
           .tallies = {{kPresent, QStringLiteral("✓ %1 Present"), ErpTheme::statusPresent(), true},
                       {kAbsent, QStringLiteral("✕ %1 Absent"), ErpTheme::statusAbsent(), true},
                       {kLate, QStringLiteral("⏱ %1 Late"), ErpTheme::statusLate()}}},
          studentRosterModel(), date)
    , service_(service)
    , classes_(std::move(classes))
    , _className(className) {
    setObjectName(QStringLiteral("studentAttendanceRegister"));
    // Reads the member classes_, because the parameter was moved from in the initialiser list and
    // can no longer be relied on.
    const QStringList sections = _sectionsFor(classes_, _className);
    // A section given by the caller wins. Otherwise the first section of the class is taken, and
    // value(0) yields an empty string when the class has none, which stands for "no section"
    // throughout this dialog.
    _section = !section.isEmpty() ? section : sections.value(0);

    classChooser_ = new ErpComboBox;
    classChooser_->setObjectName(QStringLiteral("registerClassChooser"));
    classChooser_->setMinimumWidth(200);
    classChooser_->setAccessibleName(QStringLiteral("Class / Grade"));
    // The name is stored both as text and as item data: the handler below reads the data back, and
    // renderChoosers() finds the current class through it.
    for (const JsonValue& cls : classes_) {
        const QString name = cls["class_name"].textForm();
        classChooser_->addItem(name, name);
    }
    // activated is emitted only for a choice by the user, not for setCurrentIndex() or clear().
    // renderChoosers() can therefore rebuild both boxes without starting another load.
    connect(classChooser_, &QComboBox::activated, this,
            [this](int index) { chooseClass(classChooser_->itemData(index).toString()); });
    addControl(QStringLiteral("Class / Grade"), classChooser_);

    sectionChooser_ = new ErpComboBox;
    sectionChooser_->setObjectName(QStringLiteral("registerSectionChooser"));
    sectionChooser_->setMinimumWidth(150);
    sectionChooser_->setAccessibleName(QStringLiteral("Section"));
    connect(sectionChooser_, &QComboBox::activated, this, [this](int index) {
        // The item data holds the bare section, while the visible text carries the prefix "Section
        // "; requests need the bare value.
        _section = sectionChooser_->itemData(index).toString();
        _loadRegister();
    });
    // The returned widget is kept so that renderChoosers() can hide the whole control for a class
    // without sections, not just the combo box.
    sectionControl_ = addControl(QStringLiteral("Section"), sectionChooser_);

    addMarkAllButton(QStringLiteral("Mark All Present"), ErpTheme::statusPresent(),
                     QStringLiteral("done_all"), kPresent, "markAllPresent");
    addMarkAllButton(QStringLiteral("Mark All Absent"), ErpTheme::statusAbsent(),
                     QStringLiteral("cancel"), kAbsent, "markAllAbsent");
    addMarkAllButton(QStringLiteral("Mark All Late"), ErpTheme::statusLate(),
                     QStringLiteral("schedule"), kLate, "markAllLate");

    alert_ = AttendanceButtons::outlined(QStringLiteral("Send Absence SMS / WhatsApp"),
                                         ErpTheme::statusAbsent(),
                                         QStringLiteral("notifications_active"));
    alert_->setObjectName(QStringLiteral("registerAlertButton"));
    // The spinner is a child of the button and in no layout, so render() has to place it by hand.
    alertSpinner_ = new ErpSpinner(ErpTheme::statusAbsent(), 14, alert_);
    alertSpinner_->hide();
    // Nothing here waits for the task or keeps it, so _notifyAbsentees() itself has to cope with
    // the dialog going away while it runs.
    connect(alert_, &QPushButton::clicked, this, [this] { startDetached(_notifyAbsentees()); });
    addFooterWidget(alert_);

    // Comes last because render() uses the choosers, the alert button and the spinner, whose
    // pointers have no value until they are created above.
    _loadRegister();
}

QStringList StudentAttendanceRegisterModal::_sectionsFor(const JsonList& classes,
                                                         const QString& className) {
    for (const JsonValue& cls : classes) {
        // An entry of the right name but without a section array is passed over, so a later entry
        // of the same name can still supply the list.
        if (cls["class_name"].textForm() != className || !cls["sections"].isArray())
            continue;
        QStringList sections;
        for (const JsonValue& section : cls["sections"].elements()) {
            const QString text = section.textForm();
            if (!text.isEmpty())
                sections.append(text);
        }
        // Returns at the first matching array even if it yielded nothing; later entries of the
        // same name are not merged in.
        return sections;
    }
    return {};
}

// The section is chosen afresh because the old one may not exist in the new class: going from
// section "B" to a class with "A" and "C" selects "A", and a class without sections gets an empty
// section.
void StudentAttendanceRegisterModal::chooseClass(const QString& className) {
    _className = className;
    _section = _sectionsFor(classes_, className).value(0);
    _loadRegister();
}

// Takes the status from the model at the time of the call, so unsaved marks are included. The
// names and numbers come from students_, where a missing value is empty, and not from the
// placeholders shown in the row. Two rows with one id give two records with the same status.
JsonBody StudentAttendanceRegisterModal::records() const {
    JsonBody list = JsonBody::array();
    for (int row = 0; row < model()->rosterSize(); ++row) {
        // The row number indexes students_ directly, which holds because showRegister() replaces
        // the students and the model's rows from the same roster.
        const StudentRecord& student = students_[static_cast<std::size_t>(row)];
        JsonBody record = JsonBody::object();
        record["student_id"] = student.id;
        record["name"] = student.name.toStdString();
        record["roll_number"] = student.rollNumber.toStdString();
        record["admission_number"] = student.admissionNumber.toStdString();
        record["status"] = model()->status(row).toStdString();
        list.push_back(std::move(record));
    }
    return list;
}

QCoro::Task<JsonValue> StudentAttendanceRegisterModal::fetchRegister() {
    return service_.fetchAttendanceRegister(_className, isoDay(date()), _section);
}

void StudentAttendanceRegisterModal::showRegister(const JsonValue& answer) {
    // Parsing comes first because it throws ResponseTypeError for a student without a numeric id;
    // at that point neither students_ nor the model has been changed.
    StudentRoster roster = studentRosterFrom(answer);
    students_ = std::move(roster.students);
    model()->setRoster(std::move(roster.rows), std::move(roster.slotStatuses));
    hasExisting_ = answer["has_existing"].isTrue();
    const JsonValue summary = answer["existing_summary"];
    // Anything but an object clears the summary, so the figures of a previously loaded register
    // cannot remain in the badge.
    existingSummary_ = summary.isObject() ? std::optional<JsonValue>(summary) : std::nullopt;
}

// This is a plain function that returns a task, so records() is evaluated as soon as it is called
// and later marks do not alter that request.
QCoro::Task<JsonValue> StudentAttendanceRegisterModal::sendRegister() {
    return service_.saveStudentAttendance(_className, isoDay(date()), records(), _section);
}

QCoro::Task<> StudentAttendanceRegisterModal::_notifyAbsentees() {
    // Repeats the condition that enables the button in render(), so a second call while an alert
    // is under way ends without sending another.
    if (!ready() || sending_)
        co_return;
    // The dialog can be destroyed while the request is pending; the QPointer then becomes null,
    // which is checked before any member is touched again.
    QPointer<StudentAttendanceRegisterModal> self(this);
    sending_ = true;
    // Rendering before the wait disables the button and shows the spinner for the time of the
    // request.
    render();
    ErpAttempt<JsonValue> answer =
        co_await attempt(service_.notifyAttendanceAbsentees(_className, isoDay(date()), _section));
    if (!self)
        co_return;
    // Cleared for success and failure alike, so the button can be used again after an error.
    sending_ = false;
    render();
    ErpToast::showMessage(
        this, answer ? resultMessage(*answer.value, QStringLiteral("Absence alerts dispatched."))
                     : QStringLiteral("Alert error: ") + answer.error);
}

void StudentAttendanceRegisterModal::renderChoosers() {
    classChooser_->setCurrentIndex(classChooser_->findData(_className));
    const QStringList sections = _sectionsFor(classes_, _className);
    sectionControl_->setVisible(!sections.isEmpty());
    // The list is rebuilt on each render because the sections depend on the class. For a class
    // without sections the control is hidden and the index is -1.
    sectionChooser_->clear();
    for (const QString& section : sections)
        sectionChooser_->addItem(QStringLiteral("Section ") + section, section);
    const int shown = sections.indexOf(_section);
    sectionChooser_->setCurrentIndex(sections.isEmpty() ? -1 : qMax(0, shown));
}

void StudentAttendanceRegisterModal::render() {
    renderBadge();
    AttendanceRegisterFrame::render();
    renderChoosers();
    QString subtitle = QStringLiteral("Class: ") + isolate(_className);
    if (!_section.isEmpty())
        subtitle += QStringLiteral(" - Section ") + isolate(_section);
    subtitle += QStringLiteral("  •  Date: ") + isoDay(date());
    setSubtitle(subtitle);
    setEmptyNotice(QStringLiteral("No Active Students Found"),
                   QStringLiteral("No active enrolled students in ") +
                       isolate(classLabel(_className, _section)) + u'.');
    // While an alert is being sent the icon is removed and the spinner is shown inside the button
    // instead.
    alert_->setEnabled(ready() && !sending_);
    alert_->setIcon(sending_ ? QIcon()
                             : ErpTheme::icon(QStringLiteral("notifications_active"),
                                              ErpTheme::statusAbsent()));
    // Centres the spinner vertically at the button's current height: with a button 40 high and a
    // spinner 14 high, y is (40 - 14) / 2 = 13.
    alertSpinner_->move(16, (alert_->height() - alertSpinner_->height()) / 2);
    alertSpinner_->setVisible(sending_);
}

void StudentAttendanceRegisterModal::renderBadge() {
    // The saved badge needs the service's flag, a summary object and a ready register. In every
    // other case, including while the register is not ready, the neutral badge is shown.
    if (hasExisting_ && existingSummary_ && ready()) {
        // These are the counts stored with the saved register, such as "(28 Present, 2 Absent)",
        // and they do not follow marks made since.
        const JsonValue& summary = *existingSummary_;
        setRegisterBadge(ErpTone::Warning,
                         QStringLiteral("Saved on ") + summary["date"].textForm() +
                             QStringLiteral(" (") + summary["present"].textForm() +
                             QStringLiteral(" Present, ") + summary["absent"].textForm() +
                             QStringLiteral(" Absent)"));
    } else {
        setRegisterBadge(ErpTone::Neutral, QStringLiteral("New Register (") +
                                               QString::number(model()->rosterSize()) +
                                               QStringLiteral(" Students)"));
    }
}

} // namespace erp

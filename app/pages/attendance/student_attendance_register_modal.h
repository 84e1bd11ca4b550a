#pragma once

// StudentAttendanceRegisterModal: the register of one class (and section) for one day: the
// roster with each student's saved or default status, marking one by one, all at once or from
// the keyboard, a search over the roster, the class, section and date choosers, absence alerts
// and the save, which closes the dialog with the service's confirmation.
//
//   auto* modal = new StudentAttendanceRegisterModal(this, service, classes,
//                                                    QStringLiteral("Class 5"), {}, day);
//   modal->open();
//   std::optional<QString> saved = co_await modal->result();   // none: closed without saving
//
// A roster is saved only under the class, section and date it was loaded for.

#include "models/json_body.h"
#include "models/json_value.h"
#include "pages/attendance/attendance_register_frame.h"
#include "pages/attendance/student_roster.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;

namespace erp {

class AttendanceDateChip;
class ErpApiService;
class ErpSpinner;

class StudentAttendanceRegisterModal : public AttendanceRegisterFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudentAttendanceRegisterModal)

public:
    StudentAttendanceRegisterModal(QWidget* context, ErpApiService& service, JsonList classes,
                                   const QString& className, const QString& section, QDate date);

    // The sections of a class: those of the first class of that name with a section list, in
    // text form, empty ones left out.
    static QStringList _sectionsFor(const JsonList& classes, const QString& className);

    const QString& className() const { return _className; }
    const QString& section() const { return _section; }
    QDate date() const { return date_; }
    bool sending() const { return sending_; }
    // The records a save sends now: one per roster student, in roster order.
    JsonBody records() const;

    QComboBox* classChooser() const { return classChooser_; }
    QComboBox* sectionChooser() const { return sectionChooser_; }
    QWidget* sectionControl() const { return sectionControl_; }
    AttendanceDateChip* dateChip() const { return dateChip_; }
    QPushButton* alertButton() const { return alert_; }

private:
    struct Choice {
        QString className;
        QString section;
        QDate date;
    };

    QCoro::Task<> _loadRegister();
    void _markAll(const QString& code);
    QCoro::Task<> _save();
    QCoro::Task<> _notifyAbsentees();
    void chooseClass(const QString& className);
    void render();
    void renderChoosers();
    // The register badge and the counters.
    void renderFigures();

    ErpApiService& service_;
    JsonList classes_;
    QDate date_;
    QString _className;
    QString _section;
    // The choice that produced the roster shown; none while loading or after a failed load.
    std::optional<Choice> loaded_;
    std::vector<StudentRecord> students_;
    bool hasExisting_ = false;
    std::optional<JsonValue> existingSummary_;
    bool sending_ = false;

    AttendanceDateChip* dateChip_;
    QComboBox* classChooser_;
    QComboBox* sectionChooser_;
    QWidget* sectionControl_;
    QPushButton* alert_;
    ErpSpinner* alertSpinner_;
};

} // namespace erp

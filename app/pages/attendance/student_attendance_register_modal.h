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

#include <optional>
#include <vector>

class QComboBox;

namespace erp {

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
    bool sending() const { return sending_; }
    // The records a save sends now: one per roster student, in roster order.
    JsonBody records() const;

    QComboBox* classChooser() const { return classChooser_; }
    QComboBox* sectionChooser() const { return sectionChooser_; }
    QWidget* sectionControl() const { return sectionControl_; }
    QPushButton* alertButton() const { return alert_; }

protected:
    QCoro::Task<JsonValue> fetchRegister() override;
    void showRegister(const JsonValue& answer) override;
    QCoro::Task<JsonValue> sendRegister() override;
    void render() override;

private:
    QCoro::Task<> _notifyAbsentees();
    void chooseClass(const QString& className);
    void renderChoosers();
    void renderBadge();

    ErpApiService& service_;
    JsonList classes_;
    QString _className;
    QString _section;
    // One per roster row, for the records a save sends.
    std::vector<StudentRecord> students_;
    bool hasExisting_ = false;
    std::optional<JsonValue> existingSummary_;
    bool sending_ = false;

    QComboBox* classChooser_;
    QComboBox* sectionChooser_;
    QWidget* sectionControl_;
    QPushButton* alert_;
    ErpSpinner* alertSpinner_;
};

} // namespace erp

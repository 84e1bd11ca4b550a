#pragma once

// StaffAttendanceRegisterModal: the register of one scope's staff (all staff and teachers, the
// teaching faculty or one department) for one day: five statuses, a check-in and a check-out
// time and a remark per staff member, marking one by one, all at once or from the keyboard,
// "Default Hours", a search, the date and scope choosers, and the save, which closes the dialog
// with the service's confirmation.
//
//   auto* modal = new StaffAttendanceRegisterModal(this, service, departments,
//                                                  QStringLiteral("all"), day);
//   modal->open();
//   std::optional<QString> saved = co_await modal->result();   // none: closed without saving
//
// A roster is saved only under the date and scope it was loaded for.

#include "models/json_body.h"
#include "pages/attendance/attendance_register_frame.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QStringList>

#include <cstdint>
#include <vector>

class QComboBox;

namespace erp {

class ErpApiService;

class StaffAttendanceRegisterModal : public AttendanceRegisterFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffAttendanceRegisterModal)

public:
    // The editable fields of a row, in their column order.
    enum Field { CheckIn, CheckOut, Remarks };

    StaffAttendanceRegisterModal(QWidget* context, ErpApiService& service, QStringList departments,
                                 const QString& scope, QDate date);

    const QString& scope() const { return _dept; }
    // The records a save sends now: one per row, in row order, the texts trimmed.
    JsonBody records() const;

    QComboBox* scopeChooser() const { return scopeChooser_; }

protected:
    QCoro::Task<JsonValue> fetchRegister() override;
    void showRegister(const JsonValue& answer) override;
    QCoro::Task<JsonValue> sendRegister() override;
    void render() override;

private:
    void _applyDefaultHours();
    void renderBadge();

    ErpApiService& service_;
    QStringList departments_;
    QString _dept;
    // One per row, for the records a save sends.
    std::vector<std::int64_t> ids_;
    bool hasExisting_ = false;

    QComboBox* scopeChooser_;
};

} // namespace erp

#pragma once

// StudentAttendancePage: the day's command centre for student attendance: the school's counters
// for the selected day, one card per class telling whether its register is taken, and the log of
// saved registers; from it the register of a class opens, a saved register is deleted and the
// parents of its absent students are alerted.
//
//   auto* page = new StudentAttendancePage(service, [navigate] {
//       navigate(QStringLiteral("reports_attendance"));
//   });
//
// Every figure comes from the day's summary; the page reloads it after every change.

#include "models/json_value.h"
#include "pages/attendance/attendance_centre_page.h"

#include <QCoro/QCoroTask>
#include <QDate>

#include <cstdint>
#include <functional>

class QPushButton;

namespace erp {

class StudentAttendancePage : public AttendanceCentrePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudentAttendancePage)

public:
    // `openReports` runs for "Export Attendance Reports".
    explicit StudentAttendancePage(ErpApiService& service, std::function<void()> openReports = {},
                                   AttendanceClock clock = systemAttendanceClock(),
                                   QWidget* parent = nullptr);

    const JsonList& classes() const { return classes_; }

    QPushButton* reportsButton() const { return reports_; }

protected:
    void _load() override;
    void render() override;
    void openChosenRegister() override;
    void openCard(int index) override;
    ErpCell logActions(const JsonValue& row) override;

private:
    void showSummary(const JsonValue& summary);
    void _openPopup(const QString& className, QDate day, const QString& section);
    QCoro::Task<> _confirmDeleteRegister(std::int64_t registerId, QString label);
    QCoro::Task<> _confirmNotifyAbsentees(QString className, QString date, QString section);

    std::function<void()> openReports_;
    JsonList classes_;

    QPushButton* reports_;
};

} // namespace erp

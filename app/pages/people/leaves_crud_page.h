#pragma once

// LeavesCrudPage: the leave applications of staff and students: approve or reject a pending
// one, delete any, apply for a staff member or a student. The mode ("all", "staff" or
// "student") sets the title and which application the apply button opens; every mode lists
// every application.

#include "kit/page/module_page.h"

namespace erp {

// Whether a leave's status (any case; "Pending" when missing) still allows a decision.
bool leaveIsPending(const JsonValue& row);
// The first present of "applicant_name", "user_name", "student_name"; "-" when none is.
QString leaveApplicant(const JsonValue& row);

class LeavesCrudPage : public ErpModulePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeavesCrudPage)

public:
    LeavesCrudPage(ErpApiService& service, const QString& mode, QWidget* parent = nullptr);

protected:
    QCoro::Task<JsonList> fetchRows() override;

private:
    QList<ErpColumn> columns();
    QCoro::Task<> _openApplyLeaveDialog(bool student);
    void _decide(std::int64_t id, bool approve);
    void _deleteLeave(std::int64_t id);

    bool lookingUpPeople_ = false;
};

} // namespace erp

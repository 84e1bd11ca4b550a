#pragma once

// The student register's roster read from the service's answer: the students with what a save
// sends back for each, the rows the roster shows and each student's status.
//
//   const StudentRoster roster = studentRosterFrom(answer);   // ResponseTypeError when unreadable
//   model->setRoster(roster.rows, roster.slotStatuses);
//
// A student without a saved status starts "present"; any other saved code is kept as it is.
// Rows of one id share one status.

#include "models/json_value.h"
#include "pages/attendance/attendance_roster_model.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace erp {

struct StudentRecord {
    std::int64_t id;
    QString name;
    QString rollNumber;
    QString admissionNumber;
};

struct StudentRoster {
    // One per row, in the service's order.
    std::vector<StudentRecord> students;
    std::vector<AttendanceRosterRow> rows;
    // One per distinct id.
    std::vector<QString> slotStatuses;
};

StudentRoster studentRosterFrom(const JsonValue& answer);

} // namespace erp

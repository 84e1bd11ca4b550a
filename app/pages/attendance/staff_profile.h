#pragma once

// What the staff register and the CSV export read of one staff member of the service's answer.
//
//   staffCodeOf(staff);        // metadata "employee_code", else "staff_id", else "EMP-007"
//   staffDepartmentOf(staff);  // metadata "department", else "Academics"
//   staffInitials(name);       // "anita rao" -> "AN", "K" -> "K", "" -> "ST"

#include "models/json_value.h"

#include <QString>

namespace erp {

QString staffCodeOf(const JsonValue& staff);
QString staffDepartmentOf(const JsonValue& staff);
QString staffInitials(const QString& name);

} // namespace erp

#pragma once

// The people a form names (the applicant of a leave, the student of a certificate) as entries of
// the searchable choice, in the service's order: each stands for the person's "id" and shows
// the name, with numbers, class or role below it for finding.

#include "kit/form/erp_search_choice_model.h"
#include "models/json_value.h"

#include <QCoro/QCoroTask>

namespace erp {

class ErpApiService;

// The people of a staff answer: a list's objects, or those of the list under "staff"; nobody
// otherwise (a missing "staff" too).
JsonList staffPeopleOf(const JsonValue& data);
// "full_name", else "name", else "#" + "id".
QString personName(const JsonValue& person);

// Staff: "EMP-004 · teacher · Science" below the name.
QList<ErpSearchEntry> staffEntries(const JsonList& people);
// Students: "ADM-2024-001 · Class 5 - A" below the name.
QList<ErpSearchEntry> studentEntries(const JsonList& people);

// The entries of all students (searched with no text) or of all staff, as the service lists them.
QCoro::Task<QList<ErpSearchEntry>> fetchPersonEntries(ErpApiService& api, bool students);

} // namespace erp

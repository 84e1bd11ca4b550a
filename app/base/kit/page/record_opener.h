#pragma once

#include "models/json_value.h"

namespace erp {

// A page that opens one of its records in its edit dialog when the shell is asked to show that
// record (a person chosen in the command palette).
class ErpRecordOpener {
public:
    virtual ~ErpRecordOpener() = default;
    virtual void openRecord(const JsonValue& record) = 0;

protected:
    ErpRecordOpener() = default;
    ErpRecordOpener(const ErpRecordOpener&) = default;
    ErpRecordOpener& operator=(const ErpRecordOpener&) = default;
};

} // namespace erp

#pragma once

// StaffCrudPage: the school's staff accounts: add a member (which makes the member's login),
// edit one, switch an account between active and inactive, delete one. The roles variant shows
// the same directory under its own title.

#include "kit/page/module_page.h"
#include "kit/page/record_opener.h"

namespace erp {

// The initial login password offered for a new staff member: the build setting
// CAMPUSLINE_DEFAULT_STAFF_PASSWORD.
QString defaultStaffPassword();

class StaffCrudPage : public ErpModulePage, public ErpRecordOpener {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffCrudPage)

public:
    StaffCrudPage(ErpApiService& service, bool rolesVariant, QWidget* parent = nullptr);
    // Opens the edit dialog of this record.
    void openRecord(const JsonValue& record) override;

protected:
    QCoro::Task<JsonList> fetchRows() override;

private:
    QList<ErpColumn> columns();
    void _openStaffForm(std::optional<JsonValue> row);
    void _toggleStatus(std::int64_t id);
    void _deleteStaff(const JsonValue& row, std::int64_t id);
};

} // namespace erp

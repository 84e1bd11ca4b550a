/*
 * Turns a route into a new page widget by switching on its page value. Each case passes on the
 * service and, where the page has one, the route's text mode or its yes/no variant; a value
 * without a case gets a ShellPageStandIn that names the sidebar entry.
 */
#include "shell/shell_page_factory.h"

#include "pages/academics/academics_page.h"
#include "pages/academics/examinations_crud_page.h"
#include "pages/admin/backup_bin_crud_page.h"
#include "pages/admin/settings_crud_page.h"
#include "pages/attendance/staff_attendance_page.h"
#include "pages/attendance/student_attendance_page.h"
#include "pages/library/library_crud_page.h"
#include "pages/money/fees_counter_page.h"
#include "pages/money/finance_crud_page.h"
#include "pages/money/salaries_crud_page.h"
#include "pages/notices/notices_page.h"
#include "pages/people/certificates_crud_page.h"
#include "pages/people/leaves_crud_page.h"
#include "pages/people/staff_crud_page.h"
#include "pages/people/students_page.h"
#include "shell/shell_page_stand_in.h"

namespace erp {

// The route's identity is not read by the cases; it serves the shell's choice between keeping a
// page and calling this again.
QWidget* buildShellPage(const ShellPageRoute& route, const ShellPageInputs& inputs) {
    switch (route.page) {
    case ShellPage::Academics:
        return new AcademicsPage(inputs.service, route.mode);
    case ShellPage::Notices:
        return new NoticesPage(inputs.service, route.variant);
    case ShellPage::ExaminationsCrud:
        return new ExaminationsCrudPage(inputs.service, route.variant);
    case ShellPage::StudentAttendance:
        // navigate is copied into the callback, since the page can outlive inputs, and tested
        // before use because calling an empty std::function throws.
        return new StudentAttendancePage(inputs.service, [navigate = inputs.navigate] {
            if (navigate)
                navigate(QStringLiteral("reports_attendance"));
        });
    case ShellPage::StaffAttendance:
        return new StaffAttendancePage(inputs.service);
    case ShellPage::Students:
        return new StudentsPage(inputs.service);
    case ShellPage::LibraryCrud:
        return new LibraryCrudPage(inputs.service);
    case ShellPage::FinanceCrud:
        return new FinanceCrudPage(inputs.service);
    case ShellPage::SettingsCrud:
        return new SettingsCrudPage(inputs.service);
    case ShellPage::BackupBinCrud:
        return new BackupBinCrudPage(inputs.service, route.variant);
    case ShellPage::SalariesCrud:
        return new SalariesCrudPage(inputs.service);
    case ShellPage::StaffCrud:
        return new StaffCrudPage(inputs.service, route.variant);
    case ShellPage::LeavesCrud:
        return new LeavesCrudPage(inputs.service, route.mode);
    case ShellPage::CertificatesCrud:
        return new CertificatesCrudPage(inputs.service, route.variant);
    case ShellPage::FeesCounter:
        return new FeesCounterPage(inputs.service, route.variant);
    default:
        return new ShellPageStandIn(route, inputs.entryLabel);
    }
}

} // namespace erp

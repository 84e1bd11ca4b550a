/*
 * Builds the table of sidebar rows and answers lookups by key from it. A row made by row() holds a
 * pointer to one of the maker functions, next to the mode, variant and identity of its route. A
 * key goes through catalogueRow() to shellPageRoute(), which copies out the row's route;
 * buildShellPage() then calls the maker in that route and hands it the same route, from which it
 * reads its mode or variant. Rows, groups and index are function-local statics built on first use,
 * and the index points into the rows, so the rows must not change once built.
 */
#include "shell/shell_page_catalogue.h"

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
#include "pages/page_keys.h"
#include "pages/people/certificates_crud_page.h"
#include "pages/people/leaves_crud_page.h"
#include "pages/people/staff_crud_page.h"
#include "pages/people/students_page.h"

#include <QHash>

namespace erp {

namespace {

using V = ShellPageVariant;

// One maker per page class; a route's mode and variant are the page's own inputs.
QWidget* academics(const ShellPageRoute& route, const ShellPageInputs& in) {
    // For the four academics rows the mode is the row's own key, so one class serves sessions,
    // classes, sections and subjects.
    return new AcademicsPage(in.service, route.mode);
}
QWidget* studentAttendance(const ShellPageRoute&, const ShellPageInputs& in) {
    // The callback captures its own copy of navigate, because the page can outlive the inputs it
    // was made from.
    return new StudentAttendancePage(in.service, [navigate = in.navigate] {
        // Calling an empty std::function throws, so a shell that passes no navigation gets a link
        // that does nothing.
        if (navigate)
            navigate(QString::fromLatin1(page_key::kReportsAttendance));
    });
}
QWidget* staffAttendance(const ShellPageRoute&, const ShellPageInputs& in) {
    return new StaffAttendancePage(in.service);
}
// The route is ignored: the students, bulk id card and student strength rows all open the same
// form, and their differing identities alone make the shell replace the page between them.
QWidget* students(const ShellPageRoute&, const ShellPageInputs& in) {
    return new StudentsPage(in.service);
}
// The page takes a yes/no input, so the variant is reduced to a bool: IssueCertificate gives true,
// any other value false.
QWidget* certificates(const ShellPageRoute& route, const ShellPageInputs& in) {
    return new CertificatesCrudPage(in.service, route.variant == V::IssueCertificate);
}
QWidget* examinations(const ShellPageRoute& route, const ShellPageInputs& in) {
    return new ExaminationsCrudPage(in.service, route.variant == V::AdmitCards);
}
QWidget* staff(const ShellPageRoute& route, const ShellPageInputs& in) {
    return new StaffCrudPage(in.service, route.variant == V::StaffRoles);
}
// The fee types and fee reports rows arrive here as Standard and give false; the wallets row gives
// true.
QWidget* feesCounter(const ShellPageRoute& route, const ShellPageInputs& in) {
    return new FeesCounterPage(in.service, route.variant == V::Wallets);
}
QWidget* salaries(const ShellPageRoute&, const ShellPageInputs& in) {
    return new SalariesCrudPage(in.service);
}
// The mode is "all", "staff" or "student", set by the three leave rows together with a matching
// identity.
QWidget* leaves(const ShellPageRoute& route, const ShellPageInputs& in) {
    return new LeavesCrudPage(in.service, route.mode);
}
QWidget* library(const ShellPageRoute&, const ShellPageInputs& in) {
    return new LibraryCrudPage(in.service);
}
QWidget* finance(const ShellPageRoute&, const ShellPageInputs& in) {
    return new FinanceCrudPage(in.service);
}
QWidget* notices(const ShellPageRoute& route, const ShellPageInputs& in) {
    return new NoticesPage(in.service, route.variant == V::CreateNotice);
}
QWidget* backupBin(const ShellPageRoute& route, const ShellPageInputs& in) {
    return new BackupBinCrudPage(in.service, route.variant == V::RecycleBin);
}
QWidget* settings(const ShellPageRoute&, const ShellPageInputs& in) {
    return new SettingsCrudPage(in.service);
}

QString text(const char* value) {
    return QString::fromUtf8(value);
}

// An aggregate whose last two fields have defaults, so a top-level row can write just {label,
// icon}. It holds bare pointers, so it is meant for string literals that row() copies into
// QStrings.
struct Look {
    const char* label;
    const char* icon;
    NavAccent accent = NavAccent::None;
    const char* group = "";
};

// A row whose page takes its identity from the key itself.
ShellCatalogueRow row(const char* key, Look look, const char* title, ShellPageMaker make,
                      const char* identity = nullptr, const char* mode = "",
                      V variant = V::Standard) {
    // A null identity falls back to the key, so the identity of a route made here has a value,
    // unlike the dashboard's. Rows that share both maker and identity share one page object: the
    // attendance row and the attendance report both give "att_students", so moving between them
    // keeps the page.
    return {text(key),
            text(look.label),
            text(look.icon),
            look.accent,
            text(look.group),
            text(title),
            {make, text(identity ? identity : key), text(mode), variant}};
}

// An entry of a group: a plain bullet unless it names its own icon.
Look inGroup(const char* group, const char* label, NavAccent accent = NavAccent::None,
             const char* icon = "radio_button_unchecked") {
    // Look's field order is label, icon, accent, group, which differs from the order of these
    // parameters; take care when changing either.
    return {label, icon, accent, group};
}

// The order of the rows is the sidebar order, and the rows of one group must stay next to each
// other.
std::vector<ShellCatalogueRow> buildCatalogue() {
    using namespace page_key;
    // Written out by hand because row() would fill in an identity. The empty last braces leave a
    // default route with a null maker and no identity, which is what isDashboard() and
    // sameInstanceAs() rely on.
    ShellCatalogueRow dashboard{text(kDashboard),
                                QStringLiteral("Dashboard"),
                                QStringLiteral("dashboard"),
                                NavAccent::None,
                                {},
                                {},
                                {}};
    // Arguments after the maker are identity, mode and variant, so a row that needs just a variant
    // passes nullptr and "" first: the admit card row keeps its key as identity and still gets
    // V::AdmitCards. The fee reports row names kFeeTypes as its identity and so reuses the fee
    // types page, while the wallets row, with the same maker, gets a page of its own.
    return {
        std::move(dashboard),
        row(kSessions, {"Session", "date_range"}, "Academic Sessions", academics, kSessions,
            kSessions),
        row(kClasses, {"Classes", "class"}, "Classes Management", academics, kClasses, kClasses),
        row(kSections, {"Section", "view_module"}, "Class Sections", academics, kSections,
            kSections),
        row(kSubjects, {"Subjects", "menu_book"}, "Subjects Catalog", academics, kSubjects,
            kSubjects),
        row(kAttendance, {"Students attendance", "fact_check"}, "Student Attendance Command Center",
            studentAttendance, "att_students"),
        row(kStaffAttendance, {"Staff attendance", "how_to_reg"}, "", staffAttendance, "att_staff"),
        row(kStudents, {"Students list", "groups"}, "Students List", students),
        row(kBulkIdCards, {"Bulk id card", "badge"}, "Students List", students),
        row(kIssueCertificate, {"Issue certificate", "workspace_premium"},
            "Issue Transfer Certificate", certificates, "tc_issue", "", V::IssueCertificate),
        row(kCertificateLogs, {"Certificate logs", "history_edu"}, "Certificate Logs", certificates,
            "tc_logs"),
        row(kAdmitCards, {"Admit card", "confirmation_number"}, "Admit Cards & Exam Schedules",
            examinations, nullptr, "", V::AdmitCards),
        row(kExaminations, {"Examinations", "quiz"}, "Examinations & Gradebook", examinations),
        row(kStaffRoles, {"Staff role", "admin_panel_settings"}, "Staff Roles & Access Control",
            staff, nullptr, "", V::StaffRoles),
        row(kStaff, {"School staff", "supervisor_account"}, "School Staff Directory", staff),
        row(kFeeTypes, {"Fee types", "receipt_long"}, "Fee Types & Collections", feesCounter),
        row(kSalaries, {"Salary management", "payments"}, "Salary Management", salaries),
        row(kLeaveTypes, {"Leave types", "event_note"}, "Leave Types & Management", leaves,
            "leaves_all", "all"),
        row(kLeaveBalance, {"Leave balance", "event_available"}, "Staff Leave Balance & Requests",
            leaves, "leaves_staff", "staff"),
        row(kLeaveApplication, {"Leave application", "edit_calendar"}, "Student Leave Applications",
            leaves, "leaves_student", "student"),
        row(kLibrary, {"Library", "local_library"}, "Library Catalog & Circulation", library),
        row(kFinance, {"Finance", "account_balance"}, "Finance & Cashflow Ledger", finance),
        row(kWallets, {"Wallets", "account_balance_wallet"}, "Wallets & Fee Collection Counter",
            feesCounter, nullptr, "", V::Wallets),
        row(kReportsStudents, inGroup(kReportsGroup, "Student Strength"), "Students List",
            students),
        row(kReportsAttendance, inGroup(kReportsGroup, "Attendance Reports"),
            "Student Attendance Command Center", studentAttendance, "att_students"),
        row(kReportsFees, inGroup(kReportsGroup, "Fee Reports"), "Fee Types & Collections",
            feesCounter, kFeeTypes),
        row(kNoticesCreate,
            inGroup(kNoticesGroup, "Create Notice", NavAccent::Amber, "add_circle_outline"),
            "Notices & Circulars Board", notices, nullptr, "", V::CreateNotice),
        row(kNotices, inGroup(kNoticesGroup, "All Notices Board"), "Notices & Circulars Board",
            notices, "notices_all"),
        row(kRecycleBin, inGroup(kBackupGroup, "Recycle Bin"), "Recycle Bin & Data Recovery",
            backupBin, nullptr, "", V::RecycleBin),
        row(kBackup, inGroup(kBackupGroup, "Database Backup"), "Database Backup & Cloud Archives",
            backupBin),
        row(kSettings, {"Settings", "settings"}, "School Settings & Campus Profile", settings),
    };
}

} // namespace

const std::vector<ShellCatalogueRow>& shellCatalogue() {
    // Initialised once, even with several threads calling, and handed out by reference, so
    // addresses of rows stay valid for the index below.
    static const std::vector<ShellCatalogueRow> rows = buildCatalogue();
    return rows;
}

const std::vector<ShellCatalogueGroup>& shellCatalogueGroups() {
    // A group has no row of its own; its rows refer to it by repeating its key in their group
    // field.
    static const std::vector<ShellCatalogueGroup> groups{
        {text(page_key::kReportsGroup), QStringLiteral("Reports"), QStringLiteral("assessment"),
         NavAccent::None},
        {text(page_key::kNoticesGroup), QStringLiteral("Notices"), QStringLiteral("campaign"),
         NavAccent::Amber},
        {text(page_key::kBackupGroup), QStringLiteral("Backup Bin delete"),
         QStringLiteral("delete_sweep"), NavAccent::Red},
    };
    return groups;
}

const ShellCatalogueRow* catalogueRow(const QString& key) {
    // Calling shellCatalogue() in here finishes the rows before the index exists, and statics are
    // destroyed in reverse order, so the pointers do not outlive their rows.
    static const QHash<QString, const ShellCatalogueRow*> index = [] {
        QHash<QString, const ShellCatalogueRow*> rows;
        // Keys must be unique: insert() replaces an earlier entry, so with a repeated key the
        // later row would be the one found.
        for (const ShellCatalogueRow& row : shellCatalogue())
            rows.insert(row.key, &row);
        return rows;
    }();
    return index.value(key, nullptr);
}

ShellPageRoute shellPageRoute(const QString& key) {
    const ShellCatalogueRow* row = catalogueRow(key);
    // An unknown key, or the key of a group, yields the default route, whose null maker marks the
    // dashboard.
    return row ? row->route : ShellPageRoute{};
}

QWidget* buildShellPage(const ShellPageRoute& route, const ShellPageInputs& inputs) {
    // The route must have a maker, so check isDashboard() first; calling through a null pointer is
    // undefined. The makers pass no parent to the page, which leaves placing it to the caller.
    return route.make(route, inputs);
}

} // namespace erp

/*
 * Maps sidebar keys to routes and pages to display names. buildTable() fills a hash once, on the
 * first call of shellPageRoute(), which then returns a copy of the entry found. Several keys may
 * lead to one page: whether the shell keeps the page object or makes a new one depends on the
 * identity stored beside it.
 */
#include "shell/shell_page_table.h"

#include <QHash>

namespace erp {

namespace {

// The identity becomes an engaged optional even if the string is empty, so a route made here never
// equals the default dashboard route.
ShellPageRoute route(ShellPage page, const QString& identity, QString mode = {},
                     bool variant = false) {
    return {page, identity, std::move(mode), variant};
}

QHash<QString, ShellPageRoute> buildTable() {
    QHash<QString, ShellPageRoute> table;
    // insert() overwrites, so of two entries with the same key the later one would count.
    const auto add = [&table](const char* key, ShellPageRoute value) {
        table.insert(QString::fromLatin1(key), std::move(value));
    };
    // The key serves as both identity and mode: "classes" opens the academics page in mode
    // "classes", and going on to "subjects" makes a fresh page.
    for (const char* key : {"sessions", "classes", "sections", "subjects"})
        add(key, route(ShellPage::Academics, QString::fromLatin1(key), QString::fromLatin1(key)));
    add("attendance", route(ShellPage::StudentAttendance, QStringLiteral("att_students")));
    // Same page and identity as "attendance", so moving between the two keeps the page and its
    // state.
    add("reports_attendance", route(ShellPage::StudentAttendance, QStringLiteral("att_students")));
    add("staff_attendance", route(ShellPage::StaffAttendance, QStringLiteral("att_staff")));
    // One page but three identities, so switching among these keys replaces the page instead of
    // keeping it.
    for (const char* key : {"students", "bulk_id_cards", "reports_students"})
        add(key, route(ShellPage::Students, QString::fromLatin1(key)));
    add("fee_types", route(ShellPage::FeesCounter, QStringLiteral("fee_types")));
    add("reports_fees", route(ShellPage::FeesCounter, QStringLiteral("fee_types")));
    // Same page as "fee_types" but with its own identity; the {} leaves the mode empty so that the
    // variant can be set. The other entries ending in {}, true follow this pattern.
    add("wallets", route(ShellPage::FeesCounter, QStringLiteral("wallets"), {}, true));
    add("notices", route(ShellPage::Notices, QStringLiteral("notices_all")));
    add("notices_create", route(ShellPage::Notices, QStringLiteral("notices_create"), {}, true));
    add("staff", route(ShellPage::StaffCrud, QStringLiteral("staff")));
    add("staff_roles", route(ShellPage::StaffCrud, QStringLiteral("staff_roles"), {}, true));
    add("salaries", route(ShellPage::SalariesCrud, QStringLiteral("salaries")));
    add("examinations", route(ShellPage::ExaminationsCrud, QStringLiteral("examinations")));
    add("admit_cards", route(ShellPage::ExaminationsCrud, QStringLiteral("admit_cards"), {}, true));
    // For the three leave entries the mode picks the form, and the identity differs with it, so a
    // page is not kept across a change of mode.
    add("leave_types",
        route(ShellPage::LeavesCrud, QStringLiteral("leaves_all"), QStringLiteral("all")));
    add("leave_balance",
        route(ShellPage::LeavesCrud, QStringLiteral("leaves_staff"), QStringLiteral("staff")));
    add("leave_application",
        route(ShellPage::LeavesCrud, QStringLiteral("leaves_student"), QStringLiteral("student")));
    add("library", route(ShellPage::LibraryCrud, QStringLiteral("library")));
    add("finance", route(ShellPage::FinanceCrud, QStringLiteral("finance")));
    add("issue_certificate",
        route(ShellPage::CertificatesCrud, QStringLiteral("tc_issue"), {}, true));
    add("certificate_logs", route(ShellPage::CertificatesCrud, QStringLiteral("tc_logs")));
    add("backup", route(ShellPage::BackupBinCrud, QStringLiteral("backup")));
    add("recycle_bin", route(ShellPage::BackupBinCrud, QStringLiteral("recycle_bin"), {}, true));
    add("settings", route(ShellPage::SettingsCrud, QStringLiteral("settings")));
    return table;
}

} // namespace

ShellPageRoute shellPageRoute(const QString& key) {
    static const QHash<QString, ShellPageRoute> table = buildTable();
    // A key that is not found gives the default route: Dashboard, no identity, empty mode.
    return table.value(key, ShellPageRoute{});
}

QString shellPageTitle(ShellPage page) {
    // There is no default case, so a compiler with switch warnings enabled can point out a new
    // page that has no name yet.
    switch (page) {
    case ShellPage::Dashboard:
        return QStringLiteral("Dashboard");
    case ShellPage::Academics:
        return QStringLiteral("Academics");
    case ShellPage::StudentAttendance:
        return QStringLiteral("Student Attendance");
    case ShellPage::StaffAttendance:
        return QStringLiteral("Staff Attendance");
    case ShellPage::Students:
        return QStringLiteral("Students");
    case ShellPage::FeesCounter:
        return QStringLiteral("Fees Counter");
    case ShellPage::Notices:
        return QStringLiteral("Notices");
    case ShellPage::StaffCrud:
        return QStringLiteral("Staff Directory");
    case ShellPage::SalariesCrud:
        return QStringLiteral("Salaries");
    case ShellPage::ExaminationsCrud:
        return QStringLiteral("Examinations");
    case ShellPage::LeavesCrud:
        return QStringLiteral("Leaves");
    case ShellPage::LibraryCrud:
        return QStringLiteral("Library");
    case ShellPage::FinanceCrud:
        return QStringLiteral("Finance Ledger");
    case ShellPage::CertificatesCrud:
        return QStringLiteral("Transfer Certificates");
    case ShellPage::BackupBinCrud:
        return QStringLiteral("Backup & Recycle Bin");
    case ShellPage::SettingsCrud:
        return QStringLiteral("School Settings");
    }
    // Reached just for a value outside the enumerators, which gives an empty title.
    return {};
}

} // namespace erp

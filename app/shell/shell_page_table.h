#pragma once

#include <QString>

#include <optional>

namespace erp {

// The pages the shell can show.
enum class ShellPage {
    Dashboard,
    Academics,
    StudentAttendance,
    StaffAttendance,
    Students,
    FeesCounter,
    Notices,
    StaffCrud,
    SalariesCrud,
    ExaminationsCrud,
    LeavesCrud,
    LibraryCrud,
    FinanceCrud,
    CertificatesCrud,
    BackupBinCrud,
    SettingsCrud,
};

// What a sidebar key shows: the page, its further inputs and its identity. The shell keeps
// the page object while page and identity stay the same, and creates a fresh one otherwise.
struct ShellPageRoute {
    ShellPage page = ShellPage::Dashboard;
    // None for the dashboard.
    std::optional<QString> identity;
    // The text input of the page, when it has one (the academics mode, the leaves mode).
    QString mode;
    // The yes/no input of the page, when it has one (counter mode, create mode, roles
    // variant, admit-card variant, issue mode, recycle-bin mode).
    bool variant = false;

    bool sameInstanceAs(const ShellPageRoute& other) const {
        return page == other.page && identity == other.identity;
    }
    bool operator==(const ShellPageRoute&) const = default;
};

// Any key not in the table shows the dashboard.
ShellPageRoute shellPageRoute(const QString& key);

// The page's name, as the stand-in of a page that is not part of the build yet shows it.
QString shellPageTitle(ShellPage page);

} // namespace erp

#include "shell/shell_nav_items.h"

namespace erp {

namespace {

ShellNavItem leaf(const char* key, const char* label, const char* icon,
                  NavAccent accent = NavAccent::None) {
    return {QString::fromUtf8(key), QString::fromUtf8(label), QString::fromUtf8(icon), accent, {}};
}

ShellNavItem child(const char* key, const char* label, NavAccent accent = NavAccent::None) {
    return leaf(key, label, "radio_button_unchecked", accent);
}

ShellNavItem group(const char* key, const char* label, const char* icon, NavAccent accent,
                   std::vector<ShellNavItem> children) {
    ShellNavItem item = leaf(key, label, icon, accent);
    item.children = std::move(children);
    return item;
}

std::vector<ShellNavItem> buildSidebarEntries() {
    ShellNavItem createNotice = child("notices_create", "Create Notice", NavAccent::Amber);
    createNotice.icon = QStringLiteral("add_circle_outline");
    return {
        leaf("dashboard", "Dashboard", "dashboard"),
        leaf("sessions", "Session", "date_range"),
        leaf("classes", "Classes", "class"),
        leaf("sections", "Section", "view_module"),
        leaf("subjects", "Subjects", "menu_book"),
        leaf("attendance", "Students attendance", "fact_check"),
        leaf("staff_attendance", "Staff attendance", "how_to_reg"),
        leaf("students", "Students list", "groups"),
        leaf("bulk_id_cards", "Bulk id card", "badge"),
        leaf("issue_certificate", "Issue certificate", "workspace_premium"),
        leaf("certificate_logs", "Certificate logs", "history_edu"),
        leaf("admit_cards", "Admit card", "confirmation_number"),
        leaf("examinations", "Examinations", "quiz"),
        leaf("staff_roles", "Staff role", "admin_panel_settings"),
        leaf("staff", "School staff", "supervisor_account"),
        leaf("fee_types", "Fee types", "receipt_long"),
        leaf("salaries", "Salary management", "payments"),
        leaf("leave_types", "Leave types", "event_note"),
        leaf("leave_balance", "Leave balance", "event_available"),
        leaf("leave_application", "Leave application", "edit_calendar"),
        leaf("library", "Library", "local_library"),
        leaf("finance", "Finance", "account_balance"),
        leaf("wallets", "Wallets", "account_balance_wallet"),
        group("reports_group", "Reports", "assessment", NavAccent::None,
              {child("reports_students", "Student Strength"),
               child("reports_attendance", "Attendance Reports"),
               child("reports_fees", "Fee Reports")}),
        group("notices_group", "Notices", "campaign", NavAccent::Amber,
              {std::move(createNotice), child("notices", "All Notices Board")}),
        group("backup_group", "Backup Bin delete", "delete_sweep", NavAccent::Red,
              {child("recycle_bin", "Recycle Bin"), child("backup", "Database Backup")}),
        leaf("settings", "Settings", "settings"),
    };
}

} // namespace

const std::vector<ShellNavItem>& sidebarEntries() {
    static const std::vector<ShellNavItem> entries = buildSidebarEntries();
    return entries;
}

const ShellNavItem& publicWebsiteEntry() {
    static const ShellNavItem entry =
        leaf(kPublicWebsiteKey, "Public School Website", "open_in_new", NavAccent::TealGreen);
    return entry;
}

QString entryLabel(const QString& key) {
    for (const ShellNavItem& entry : sidebarEntries()) {
        if (entry.key == key)
            return entry.label;
        for (const ShellNavItem& sub : entry.children) {
            if (sub.key == key)
                return sub.label;
        }
    }
    return key == publicWebsiteEntry().key ? publicWebsiteEntry().label : QString();
}

QStringList groupsContaining(const QString& key) {
    QStringList groups;
    for (const ShellNavItem& entry : sidebarEntries()) {
        for (const ShellNavItem& sub : entry.children) {
            if (sub.key == key) {
                groups.append(entry.key);
                break;
            }
        }
    }
    return groups;
}

std::vector<ShellNavItem> paletteEntries() {
    std::vector<ShellNavItem> entries;
    for (const ShellNavItem& entry : sidebarEntries()) {
        if (entry.isGroup())
            entries.insert(entries.end(), entry.children.begin(), entry.children.end());
        else
            entries.push_back(entry);
    }
    return entries;
}

bool paletteMatches(const QString& label, const QString& query) {
    if (query.trimmed().isEmpty())
        return true;
    return label.toLower().contains(query.toLower());
}

std::vector<ShellNavItem> filterPaletteEntries(const std::vector<ShellNavItem>& entries,
                                               const QString& query) {
    std::vector<ShellNavItem> matching;
    for (const ShellNavItem& entry : entries) {
        if (paletteMatches(entry.label, query))
            matching.push_back(entry);
    }
    return matching;
}

} // namespace erp

#pragma once

// The shell's catalogue: one row per sidebar entry, with what the entry looks like, where it
// sits, the title its page shows and the function that makes the page. The sidebar, the
// palette, the routes and the pages the shell builds all come from here, so a new page is one
// row.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace erp {

class ErpApiService;

// The colour that overrides an entry's icon colour; the sidebar maps it to a theme role.
enum class NavAccent { None, Amber, Red, TealGreen };

// Which of its forms a page opens in, for the pages that have more than one.
enum class ShellPageVariant {
    Standard,
    // The fee counter with the wallets' collection desk.
    Wallets,
    // The notices board with its create dialog open.
    CreateNotice,
    // The staff directory as roles and access control.
    StaffRoles,
    // The examinations as admit cards and schedules.
    AdmitCards,
    // The transfer certificates with the issue dialog open.
    IssueCertificate,
    // Backups as the recycle bin.
    RecycleBin,
};

struct ShellPageRoute;

// What the shell hands a page it makes.
struct ShellPageInputs {
    ErpApiService& service;
    // The shell's navigation, for pages that lead elsewhere (the attendance reports link).
    std::function<void(const QString& key)> navigate;
};

using ShellPageMaker = QWidget* (*)(const ShellPageRoute& route, const ShellPageInputs& inputs);

// What a sidebar key shows: the page, its further inputs and its identity. The shell keeps
// the page object while page and identity stay the same, and creates a fresh one otherwise.
struct ShellPageRoute {
    // None for the dashboard, which the shell makes and feeds itself.
    ShellPageMaker make = nullptr;
    // None for the dashboard.
    std::optional<QString> identity;
    // The text input of the page, when it has one (the academics mode, the leaves mode).
    QString mode;
    ShellPageVariant variant = ShellPageVariant::Standard;

    bool isDashboard() const { return make == nullptr; }
    bool sameInstanceAs(const ShellPageRoute& other) const {
        return make == other.make && identity == other.identity;
    }
    bool operator==(const ShellPageRoute&) const = default;
};

// One sidebar entry that shows a page.
struct ShellCatalogueRow {
    QString key;
    QString label;
    // Ligature name in the icon font.
    QString icon;
    NavAccent accent = NavAccent::None;
    // The key of the sidebar group it sits in; empty for a top-level entry.
    QString group;
    // The title the page's header shows; empty for a page without that header.
    QString title;
    ShellPageRoute route;
};

// A sidebar group: it only opens and closes; its entries are the rows that name it.
struct ShellCatalogueGroup {
    QString key;
    QString label;
    QString icon;
    NavAccent accent = NavAccent::None;
};

// In sidebar order; a group's rows follow each other.
const std::vector<ShellCatalogueRow>& shellCatalogue();
const std::vector<ShellCatalogueGroup>& shellCatalogueGroups();

// The row of a key; none for a group, the public website and anything else.
const ShellCatalogueRow* catalogueRow(const QString& key);

// Any key without a row shows the dashboard.
ShellPageRoute shellPageRoute(const QString& key);

// A new page for `route` (never the dashboard, which the shell builds).
QWidget* buildShellPage(const ShellPageRoute& route, const ShellPageInputs& inputs);

} // namespace erp

#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace erp {

// The colour that overrides an entry's icon colour; the sidebar maps it to a theme role.
enum class NavAccent { None, Amber, Red, TealGreen };

// One sidebar entry. An entry with children is a group: it only opens and closes, and its
// key is never shown as a page.
struct ShellNavItem {
    QString key;
    QString label;
    // Ligature name in the icon font.
    QString icon;
    NavAccent accent = NavAccent::None;
    std::vector<ShellNavItem> children;

    bool isGroup() const { return !children.empty(); }
};

// The 27 top-level entries, in sidebar order.
const std::vector<ShellNavItem>& sidebarEntries();
// The entry below the list that opens the school's public web page.
const ShellNavItem& publicWebsiteEntry();
inline constexpr auto kPublicWebsiteKey = "public_website";

// The label of the entry or child with this key; empty for a key of no entry.
QString entryLabel(const QString& key);

// Keys of the top-level groups that hold a child with this key.
QStringList groupsContaining(const QString& key);

// The palette's entries: the top-level list with every group replaced by its children.
std::vector<ShellNavItem> paletteEntries();
// A blank query matches everything; otherwise the lower-cased label must contain the
// lower-cased query, blanks included.
bool paletteMatches(const QString& label, const QString& query);
std::vector<ShellNavItem> filterPaletteEntries(const std::vector<ShellNavItem>& entries,
                                               const QString& query);

} // namespace erp

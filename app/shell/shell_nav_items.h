#pragma once

#include "shell/shell_page_catalogue.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace erp {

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

// The top-level entries, in sidebar order, as the catalogue lists them.
const std::vector<ShellNavItem>& sidebarEntries();
// The entry below the list that opens the school's public web page.
const ShellNavItem& publicWebsiteEntry();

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

/*
 * Turns the flat page catalogue into the two-level navigation tree of the sidebar and answers
 * lookups on it. The tree is built once, on first use, and the label, group and palette functions
 * all read that same copy. The public website entry is kept outside the tree, so only the label
 * lookup considers it here.
 */
#include "shell/shell_nav_items.h"

#include "pages/page_keys.h"

#include <algorithm>

namespace erp {

namespace {

ShellNavItem itemOf(const ShellCatalogueRow& row) {
    return {row.key, row.label, row.icon, row.accent, {}};
}

// The result points into the list from shellCatalogueGroups(), so it is valid only as long as that
// list; an unknown key gives null.
const ShellCatalogueGroup* groupNamed(const QString& key) {
    const auto& groups = shellCatalogueGroups();
    const auto found =
        std::find_if(groups.begin(), groups.end(),
                     [&](const ShellCatalogueGroup& group) { return group.key == key; });
    return found != groups.end() ? &*found : nullptr;
}

std::vector<ShellNavItem> buildSidebarEntries() {
    std::vector<ShellNavItem> entries;
    for (const ShellCatalogueRow& row : shellCatalogue()) {
        // A row naming no known group stands at the top level (the catalogue's test names them
        // all).
        const ShellCatalogueGroup* group = row.group.isEmpty() ? nullptr : groupNamed(row.group);
        if (!group) {
            entries.push_back(itemOf(row));
            continue;
        }
        // A group stands where its first row does.
        if (entries.empty() || entries.back().key != group->key)
            entries.push_back({group->key, group->label, group->icon, group->accent, {}});
        // Only the last entry was compared, so a group's rows must be adjacent in the catalogue:
        // rows A, A, B, A would give entries A, B, A, with the key of A twice.
        entries.back().children.push_back(itemOf(row));
    }
    return entries;
}

} // namespace

const std::vector<ShellNavItem>& sidebarEntries() {
    // Built on the first call and never changed, so references to the entries stay valid until
    // static destruction at exit.
    static const std::vector<ShellNavItem> entries = buildSidebarEntries();
    return entries;
}

const ShellNavItem& publicWebsiteEntry() {
    static const ShellNavItem entry{QString::fromLatin1(page_key::kPublicWebsite),
                                    QStringLiteral("Public School Website"),
                                    QStringLiteral("open_in_new"),
                                    NavAccent::TealGreen,
                                    {}};
    return entry;
}

// A group's own key is tested before its children and the first match wins; a key found nowhere
// gives a null QString.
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
                // One match is enough for this group; the search goes on, as another group may
                // hold the same key.
                break;
            }
        }
    }
    return groups;
}

// Groups are replaced by their children in sidebar order, so a group itself is not an entry.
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
    // A query of spaces alone counts as empty and matches every label.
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

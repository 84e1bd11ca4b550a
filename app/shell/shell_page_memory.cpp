/*
 * Stores the last page and its user's id as two settings that belong together, and gives the page
 * back if both pass the checks.
 */
#include "shell/shell_page_memory.h"

#include "shell/shell_nav_items.h"

#include <QSettings>

#include <algorithm>

namespace erp {

namespace {

const QString kPageKey = QStringLiteral("workspace/lastPage");
const QString kUserKey = QStringLiteral("workspace/lastPageUser");

} // namespace

bool isSidebarPage(const QString& key) {
    const std::vector<ShellNavItem> pages = paletteEntries();
    return std::any_of(pages.begin(), pages.end(),
                       [&key](const ShellNavItem& page) { return page.key == key; });
}

std::optional<QString> pageToReopen(QSettings& settings, std::int64_t userId) {
    const QVariant page = settings.value(kPageKey);
    const QVariant user = settings.value(kUserKey);
    // A missing setting is an invalid QVariant and fails here too; the id passes because
    // rememberPage() writes it as text.
    if (page.typeId() != QMetaType::QString || user.typeId() != QMetaType::QString)
        return std::nullopt;
    bool ok = false;
    const qlonglong storedUser = user.toString().toLongLong(&ok);
    // An id such as "12a" clears ok, and a key since dropped from the sidebar fails the last test.
    if (!ok || storedUser != userId || !isSidebarPage(page.toString()))
        return std::nullopt;
    return page.toString();
}

void rememberPage(QSettings& settings, const QString& key, std::int64_t userId) {
    settings.setValue(kPageKey, key);
    settings.setValue(kUserKey, QString::number(userId));
}

} // namespace erp

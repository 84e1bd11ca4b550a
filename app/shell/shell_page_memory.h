#pragma once

// The shell's last page, kept in the workstation's settings together with the user it was
// shown to, so that a resumed session opens where that user left off.

#include <QString>

#include <cstdint>
#include <optional>

class QSettings;

namespace erp {

// A key of the sidebar that shows a page: an entry or a group's child, never a group itself
// nor the public web site.
bool isSidebarPage(const QString& key);

// The page to reopen for this user: the stored key when this user left it and it is still a
// sidebar page; none otherwise.
std::optional<QString> pageToReopen(QSettings& settings, std::int64_t userId);

void rememberPage(QSettings& settings, const QString& key, std::int64_t userId);

} // namespace erp

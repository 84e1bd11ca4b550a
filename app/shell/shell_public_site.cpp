#include "shell/shell_public_site.h"

#include "services/api_service.h"

#include <QDesktopServices>

namespace erp {

QUrl publicSiteAddress(const QString& siteAddress, const std::optional<SchoolInfo>& dashboardSchool,
                       const std::optional<SchoolInfo>& serviceSchool) {
    const std::optional<SchoolInfo>& school = dashboardSchool ? dashboardSchool : serviceSchool;
    if (!school || school->slug.isEmpty())
        return QUrl(siteAddress);
    return QUrl(siteAddress + QStringLiteral("/school/") + pathSegment(school->slug),
                QUrl::StrictMode);
}

void openInBrowser(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

} // namespace erp

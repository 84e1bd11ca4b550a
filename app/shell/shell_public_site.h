#pragma once

#include "models/erp_models.h"

#include <QUrl>

#include <optional>

namespace erp {

// The school's public web page: siteAddress + "/school/" + slug, or siteAddress alone when
// no slug is known. The dashboard's school wins over the service's; its slug is kept inside
// its one path segment.
QUrl publicSiteAddress(const QString& siteAddress, const std::optional<SchoolInfo>& dashboardSchool,
                       const std::optional<SchoolInfo>& serviceSchool);

// Hands the address to the operating system's browser without waiting; failures are ignored.
void openInBrowser(const QUrl& address);

} // namespace erp

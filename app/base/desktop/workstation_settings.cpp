#include "desktop/workstation_settings.h"

namespace erp {

std::unique_ptr<QSettings> workstationSettings() {
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("Campusline"), QStringLiteral("Campusline"));
    // The user's own values only: nothing system-wide stands in for a missing one.
    settings->setFallbacksEnabled(false);
    return settings;
}

} // namespace erp

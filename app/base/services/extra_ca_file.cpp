#include "services/extra_ca_file.h"

#include "campusline_settings.h"

#include <QDir>

namespace erp {

QString extraCaFile() {
    if (!CAMPUSLINE_TRUSTS_DEMO_CA)
        return QStringLiteral(CAMPUSLINE_EXTRA_CA_FILE);
    // Read when the program runs: a build made by one user trusts nothing in that user's home
    // once installed for another. The demo service finds its folder by the same rule.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(dataHome).filePath(QStringLiteral("campusline-devservice/ca.pem"));
}

} // namespace erp

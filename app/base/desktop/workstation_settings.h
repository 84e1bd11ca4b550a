#pragma once

#include <QSettings>

#include <memory>

namespace erp {

// The workstation's own comforts (where the window was, the last page), in the platform's
// per-user settings store: the registry on Windows, a file in the user's configuration
// folder elsewhere. Never the session: that stays in the session file and the protected
// storage.
std::unique_ptr<QSettings> workstationSettings();

} // namespace erp

#pragma once

#include <QString>

namespace erp {

// The CA certificate file trusted beside the system's store: the one named when the program
// was built or, in a build for the local demo service, that service's development CA of the
// user running the program ($XDG_DATA_HOME, else ~/.local/share, then
// campusline-devservice/ca.pem). Empty when the build trusts no extra CA.
QString extraCaFile();

} // namespace erp

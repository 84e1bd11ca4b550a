#pragma once

#include "core/options.h"

namespace devsvc {

// campusline-devservice --set-password LOGIN: sets the password of the account with that
// e-mail or login ID in the data folder's database, asking for it twice on the terminal
// (without showing it; from the standard input when that is no terminal). Every sign-in of
// the account ends; for the administrator, the login file stops showing the old password.
// Refused while a service serves the folder (it holds the folder's lock). Answers the exit
// status.
int setPasswordCommand(const Options& options);

} // namespace devsvc

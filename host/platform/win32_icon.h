#pragma once

#include <windows.h>

namespace campusline::platform {

// The program's icon (resource group 101) at width × height pixels; null when it cannot load.
HICON loadProgramIcon(int width, int height);

// Gives `window` the program's icon at the system's large and small icon sizes.
void setProgramIcon(HWND window);

} // namespace campusline::platform

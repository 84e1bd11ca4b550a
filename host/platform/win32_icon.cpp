/*
 * Loads the icon from the running executable's own resources, once per size the system reports,
 * and hands it to the window by message. A size that fails to load sends nothing, so the other is
 * still set.
 */
#include "win32_icon.h"

#include "resource_ids.h"

namespace campusline::platform {

HICON loadProgramIcon(int width, int height) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(CAMPUSLINE_ICON_RESOURCE), IMAGE_ICON,
                                         width, height, LR_DEFAULTCOLOR));
}

void setProgramIcon(HWND window) {
    if (HICON large = loadProgramIcon(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)))
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    if (HICON small =
            loadProgramIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON))) {
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        SendMessageW(window, WM_SETICON, ICON_SMALL2, reinterpret_cast<LPARAM>(small));
    }
}

} // namespace campusline::platform

#include "platform.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>
#include <QWidget>

namespace campusline::platform {

// Desktops find the program's desktop entry and icon by this name (Wayland's application id,
// the _GTK_APPLICATION_ID and _KDE_NET_WM_DESKTOP_FILE hints on X11).
bool setApplicationIdentity(std::string_view identity) {
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(identity.data(), static_cast<qsizetype>(identity.size())));
    return !identity.empty();
}

// A Linux program inherits the terminal (or redirection) of whatever started it.
void attachConsole() {}

// COM exists only on Windows.
ComApartment::ComApartment() = default;
ComApartment::~ComApartment() = default;

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

void prepareWindow(NativeWindow window) {
    if (QWidget* widget = QWidget::find(static_cast<WId>(window)))
        widget->setWindowIcon(QIcon(QStringLiteral(":/host/campusline.png")));
}

// X11 and Wayland present a Qt window with its first painted frame: nothing shows before it.
void concealWindow(NativeWindow) {}
void revealWindow(NativeWindow) {}

// The window manager draws the title bar in the desktop's own theme.
bool handleNativeMessage(NativeWindow, const void*) {
    // The desktop portal tells the application of a change; X11 sends nothing for it.
    return false;
}

} // namespace campusline::platform

#include "main.h"
#include "campusline_application.h"
#include "host_settings.h"
#include "host_window.h"
#include "platform/platform.h"

#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

QStringList toStringList(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list.append(QString::fromStdString(argument));
    return list;
}

erp::CampuslineApp* createView(const QStringList& arguments, QWidget* window) {
    try {
        return erp::appMain(arguments, window);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "campusline: the view could not be created: %s\n", error.what());
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace campusline;
    platform::setApplicationIdentity(host::kApplicationIdentity);
    platform::attachConsole();
    const platform::ComApartment apartment;
    const QStringList arguments = toStringList(platform::commandLineArguments(argc, argv));

    // Qt would read its own options (-style, -qwindowtitle, -platform...) from the arguments;
    // the program takes none, so it hands Qt its name only. Qt's environment variables stay.
    char fallbackName[] = "campusline";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    erp::CampuslineApplication application(qtArgc, qtArgv);
    // The window exists before the application library sets the application's display name,
    // which Qt would otherwise append to the caption.
    host::HostWindow window(QString::fromUtf8(host::kWindowTitle), host::kWindowGeometry);
    if (!window.createNativeWindow()) {
        std::fputs("campusline: the window could not be created\n", stderr);
        return 1;
    }
    erp::CampuslineApp* view = createView(arguments, &window);
    if (!view)
        return 1;
    QObject::connect(&window, &host::HostWindow::closed, &application, &QCoreApplication::quit);
    QObject::connect(&window, &host::HostWindow::systemThemeChanged, &application,
                     &erp::systemThemeMayHaveChanged);
    window.setView(view);
    return application.exec();
}

#include "main.h"
#include "campusline_application.h"
#include "desktop/workstation_settings.h"
#include "host_settings.h"
#include "host_window.h"
#include "platform/platform.h"
#include "window_place.h"

#include <QStringList>

#include <cstdio>
#include <exception>
#include <memory>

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
    const std::unique_ptr<QSettings> settings = erp::workstationSettings();
    const host::WindowPlacement placement =
        host::chooseWindowPlacement(host::readWindowPlace(*settings), host::availableScreens());
    // The window exists before the application library sets the application's display name,
    // which Qt would otherwise append to the caption.
    host::HostWindow window(QString::fromUtf8(host::kWindowTitle), placement);
    if (!window.createNativeWindow()) {
        std::fputs("campusline: the window could not be created\n", stderr);
        return 1;
    }
    erp::CampuslineApp* view = createView(arguments, &window);
    if (!view)
        return 1;
    QObject::connect(&window, &host::HostWindow::closed, &application, [&window, &settings] {
        host::writeWindowPlace(*settings, window.place());
        settings->sync();
        QCoreApplication::quit();
    });
    QObject::connect(&window, &host::HostWindow::systemThemeChanged, &application,
                     &erp::systemThemeMayHaveChanged);
    window.setView(view);
    return application.exec();
}

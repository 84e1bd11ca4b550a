#include "campusline_application.h"

#include <QFontDatabase>

namespace erp {

CampuslineApplication::CampuslineApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    // Reading the system's fonts is most of the first text's cost: it runs while the window is
    // made, and the first frame's text waits only for what is left of it. The font database is
    // safe to use from any thread; it is done before the platform it reads goes.
    , readFonts_([] { QFontDatabase::families(); }) {}

CampuslineApplication::~CampuslineApplication() {
    readFonts_.join();
}

bool CampuslineApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportEscapedError(std::current_exception());
        return false;
    }
}

} // namespace erp

#include "host_window.h"

#include "platform/platform.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace campusline::host {

HostWindow::HostWindow(const QString& title, const WindowPlacement& placement)
    : placement_(placement) {
    setObjectName(QStringLiteral("hostWindow"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

bool HostWindow::createNativeWindow() {
    if (placement_.frameOrigin) {
        // The origin is the frame's, as for an overlapped window on Windows: a window
        // manager's title bar goes below it, not above the screen. The size is the content's.
        resize(placement_.rect.size());
        move(placement_.rect.topLeft());
    } else {
        // A stored place is the content's own, as the window reported it: it comes back
        // without creeping by the frame's height at every start.
        setGeometry(placement_.rect);
    }
    const WId id = winId();
    if (id == 0 || !windowHandle() || !windowHandle()->handle())
        return false;
    platform::prepareWindow(static_cast<platform::NativeWindow>(id));
    return true;
}

void HostWindow::setView(QWidget* view) {
    view_ = view;
    layout()->addWidget(view_);
    // The window's first exposure paints every widget into its buffer before it is presented.
    windowHandle()->installEventFilter(this);
    platform::concealWindow(static_cast<platform::NativeWindow>(winId()));
    // Maximised over the normal geometry just set, which un-maximising returns to.
    if (placement_.maximized)
        showMaximized();
    else
        showNormal();
    view_->setFocus();
}

WindowPlace HostWindow::place() const {
    const Qt::WindowStates state = windowState();
    const bool normal =
        !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    QRect rect = normal ? geometry() : normalGeometry();
    if (!rect.isValid())
        rect = geometry();
    const QScreen* shownOn = screen();
    return {rect, state.testFlag(Qt::WindowMaximized), shownOn ? shownOn->name() : QString()};
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        // Runs once the exposure, with its painting and flush, has been handled.
        QTimer::singleShot(0, this, &HostWindow::onFirstFrame);
    }
    return QWidget::eventFilter(watched, event);
}

void HostWindow::onFirstFrame() {
    platform::revealWindow(static_cast<platform::NativeWindow>(winId()));
    firstFrameDrawn_ = true;
    emit firstFrameReady();
}

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // Messages arrive while the native window is being created: winId() would create it
    // again from inside its own creation.
    if (platform::handleNativeMessage(static_cast<platform::NativeWindow>(internalWinId()),
                                      message))
        emit systemThemeChanged();
    return QWidget::nativeEvent(eventType, message, result);
}

void HostWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

} // namespace campusline::host

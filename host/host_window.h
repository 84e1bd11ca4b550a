#pragma once

#include "window_place.h"

#include <QWidget>

namespace campusline::host {

// The program's one top-level window. It is created hidden and placed before anything is
// shown (maximised when so placed); it holds the application's root widget (the view) as its
// whole content and appears once the view's first frame has been drawn.
class HostWindow : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HostWindow)

public:
    HostWindow(const QString& title, const WindowPlacement& placement);

    // Creates the native window (still hidden); false when the system refused it.
    bool createNativeWindow();

    // Takes `view` as the window's content and shows the window; it becomes visible when the
    // first frame has been drawn.
    void setView(QWidget* view);
    QWidget* view() const { return view_; }
    bool firstFrameDrawn() const { return firstFrameDrawn_; }
    // Where the window is now, to be stored when it closes.
    WindowPlace place() const;

signals:
    void firstFrameReady();
    // The user's light or dark mode may have changed (Windows tells the window).
    void systemThemeChanged();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onFirstFrame();

    WindowPlacement placement_;
    QWidget* view_ = nullptr;
    bool firstFrameDrawn_ = false;
};

} // namespace campusline::host

#pragma once

// Where the window opens: the place it was closed at, kept in the workstation's settings,
// when that place is still on a screen; else the fixed first geometry.

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QSettings;

namespace campusline::host {

// The window as it was closed, in logical pixels: its content rectangle in the normal state
// (the one it returns to from maximised), whether it was maximised and the screen it was on.
struct WindowPlace {
    QRect normal;
    bool maximized = false;
    QString screen;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// One screen as the window may use it: its name and the part left by task bars and docks.
struct ScreenArea {
    QString name;
    QRect available;
};

// How the window opens. The first geometry places the frame; a stored place, the content.
struct WindowPlacement {
    QRect rect;
    bool frameOrigin = true;
    bool maximized = false;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The fixed first geometry: the frame at its origin, the content at its size.
WindowPlacement firstWindowPlacement();

// The stored place, kept as it was when its size fits its screen and its title bar lies on
// the screens. Otherwise sized to fit its screen (never below the smallest size the screens
// are laid out for) and moved the least that brings it wholly onto that screen. The first
// geometry when nothing is stored, the values are implausible, its screen is gone, or the
// window (not maximised) would be off every screen.
WindowPlacement chooseWindowPlacement(const std::optional<WindowPlace>& stored,
                                      const QList<ScreenArea>& screens);

// The place stored in `settings`; none when a value is missing or not of its kind.
std::optional<WindowPlace> readWindowPlace(QSettings& settings);
void writeWindowPlace(QSettings& settings, const WindowPlace& place);

// The screens of this session.
QList<ScreenArea> availableScreens();

} // namespace campusline::host

/*
 * Chooses the rectangle the window opens with and keeps the last place in the settings.
 * readWindowPlace drops a place with a missing or mistyped value; chooseWindowPlacement then drops
 * implausible numbers and fits the rest to the screens it is given, so the result of the first can
 * go straight into the second. The choice itself works on plain values: only availableScreens asks
 * the running application. Stored rectangles describe the content, so the title bar height is
 * added wherever the frame has to be visible.
 */
#include "window_place.h"

#include "host_settings.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QSettings>

#include <algorithm>

namespace campusline::host {

namespace {

// Room kept above a stored content rectangle for the frame's title bar, whose height is
// known only once the window is shown.
constexpr int kTitleBarHeight = 32;
// Far beyond any desktop: a value past it is not a place but a damaged setting.
constexpr int kCoordinateLimit = 1 << 20;

// Shared by reading and writing; under another name, places stored earlier would no longer be
// found.
const QString kGroup = QStringLiteral("window");

// Negative positions are valid, as on a screen left of the primary one. With every value under
// 1048576 in size, later sums such as left plus width stay near two million and cannot overflow an
// int.
bool isPlausible(const WindowPlace& place) {
    const QRect& r = place.normal;
    const auto within = [](int value) {
        return value > -kCoordinateLimit && value < kCoordinateLimit;
    };
    return r.width() > 0 && r.height() > 0 && within(r.x()) && within(r.y()) &&
           r.width() < kCoordinateLimit && r.height() < kCoordinateLimit;
}

// The result points into `screens`, so it is valid only while that list lives unchanged. With
// duplicate names the first screen wins.
const ScreenArea* screenNamed(const QList<ScreenArea>& screens, const QString& name) {
    const auto found =
        std::find_if(screens.begin(), screens.end(),
                     [&name](const ScreenArea& screen) { return screen.name == name; });
    return found == screens.end() ? nullptr : &*found;
}

QRect titleBarOf(const QRect& content) {
    return QRect(content.left(), content.top() - kTitleBarHeight, content.width(), kTitleBarHeight);
}

// The title bar lies wholly on the screens (a window across two of them included).
bool titleBarOnScreens(const QRect& content, const QList<ScreenArea>& screens) {
    // Each screen cuts its part out of the bar, so neighbours can cover it together: a bar over x
    // 1800 to 2199 is used up by screens spanning 0 to 1919 and 1920 to 3839. With no screens
    // nothing is cut and the answer is false.
    QRegion uncovered(titleBarOf(content));
    for (const ScreenArea& screen : screens)
        uncovered -= QRegion(screen.available);
    return uncovered.isEmpty();
}

// std::clamp is undefined when high is below low, which happens when the window is larger than the
// area; low then wins and keeps the top left corner visible.
int clampedTo(int value, int low, int high) {
    return high < low ? low : std::clamp(value, low, high);
}

// The smallest move that brings the frame inside `area` (its top left corner when the window
// is larger than the area).
QRect movedInto(const QRect& content, const QRect& area) {
    QRect moved = content;
    // For content 800 x 600 at (1500, -10) and an area 1920 x 1040 at the origin, x is held to
    // 0..1120 and y to 32..440, giving (1120, 32).
    moved.moveTo(clampedTo(content.x(), area.left(), area.left() + area.width() - content.width()),
                 clampedTo(content.y(), area.top() + kTitleBarHeight,
                           area.top() + area.height() - content.height()));
    return moved;
}

// Text is accepted because settings kept in an INI file come back as strings. It must be a number
// as a whole, so "12px" fails; a bool is refused although QVariant would turn it into 0 or 1.
std::optional<int> readInteger(const QVariant& value) {
    bool ok = false;
    int number = 0;
    if (value.typeId() == QMetaType::QString)
        number = value.toString().toInt(&ok);
    else if (value.canConvert<int>() && value.typeId() != QMetaType::Bool)
        number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<bool> readFlag(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

} // namespace

WindowPlacement firstWindowPlacement() {
    return {
        QRect(kWindowGeometry.x, kWindowGeometry.y, kWindowGeometry.width, kWindowGeometry.height),
        true, false};
}

WindowPlacement chooseWindowPlacement(const std::optional<WindowPlace>& stored,
                                      const QList<ScreenArea>& screens) {
    if (!stored || !isPlausible(*stored))
        return firstWindowPlacement();
    const ScreenArea* screen = screenNamed(screens, stored->screen);
    if (!screen)
        return firstWindowPlacement();
    const QRect& area = screen->available;
    // The order matters: the minimum is applied last and wins on a screen too small for it. Height
    // leaves room for the title bar, so an area 1040 high allows 1008 of content.
    const QSize fitting = stored->normal.size()
                              .boundedTo(QSize(area.width(), area.height() - kTitleBarHeight))
                              .expandedTo(QSize(kMinimumWindowWidth, kMinimumWindowHeight));
    const QRect content(stored->normal.topLeft(), fitting);
    if (fitting == stored->normal.size() && titleBarOnScreens(content, screens))
        return {content, false, stored->maximized};
    // Resized to its screen, partly on it or maximised there: brought wholly onto it.
    if (stored->maximized || content.adjusted(0, -kTitleBarHeight, 0, 0).intersects(area))
        return {movedInto(content, area), false, stored->maximized};
    // Reached when the window was not maximised and its frame touches no part of its own screen;
    // lying partly on another screen does not count here.
    return firstWindowPlacement();
}

std::optional<WindowPlace> readWindowPlace(QSettings& settings) {
    settings.beginGroup(kGroup);
    const std::optional<int> x = readInteger(settings.value(QStringLiteral("x")));
    const std::optional<int> y = readInteger(settings.value(QStringLiteral("y")));
    const std::optional<int> width = readInteger(settings.value(QStringLiteral("width")));
    const std::optional<int> height = readInteger(settings.value(QStringLiteral("height")));
    const std::optional<bool> maximized = readFlag(settings.value(QStringLiteral("maximized")));
    const QVariant screen = settings.value(QStringLiteral("screen"));
    // Closed before the checks, so that the early return leaves the caller's group as it was.
    settings.endGroup();
    if (!x || !y || !width || !height || !maximized || screen.typeId() != QMetaType::QString)
        return std::nullopt;
    return WindowPlace{QRect(*x, *y, *width, *height), *maximized, screen.toString()};
}

void writeWindowPlace(QSettings& settings, const WindowPlace& place) {
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("x"), place.normal.x());
    settings.setValue(QStringLiteral("y"), place.normal.y());
    settings.setValue(QStringLiteral("width"), place.normal.width());
    settings.setValue(QStringLiteral("height"), place.normal.height());
    settings.setValue(QStringLiteral("maximized"), place.maximized);
    settings.setValue(QStringLiteral("screen"), place.screen);
    settings.endGroup();
}

QList<ScreenArea> availableScreens() {
    QList<ScreenArea> areas;
    // The name is what a stored place is matched by at the next start.
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append({screen->name(), screen->availableGeometry()});
    return areas;
}

} // namespace campusline::host

// Where the window opens: a table of stored places and screens against the placement chosen,
// and the stored values read back, damaged ones included.

#include "host_settings.h"
#include "window_place.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace campusline::host;

// QVariant must know these types, because the test tables store their cells in it and QFETCH takes
// them out again.
Q_DECLARE_METATYPE(WindowPlace)
Q_DECLARE_METATYPE(std::optional<WindowPlace>)
Q_DECLARE_METATYPE(ScreenArea)
Q_DECLARE_METATYPE(WindowPlacement)

namespace {

// A 1920 x 1080 screen with a task bar of 40 at the bottom, and a 1600 x 900 one to its right.
const ScreenArea kPrimary{QStringLiteral("\\\\.\\DISPLAY1"), QRect(0, 0, 1920, 1040)};
// Begins where the first screen ends, so its columns run from 1920 to 3519.
const ScreenArea kSecond{QStringLiteral("\\\\.\\DISPLAY2"), QRect(1920, 0, 1600, 860)};
const QList<ScreenArea> kTwoScreens{kPrimary, kSecond};

// Ties a stored place to a screen by name only. The rectangle need not lie on that screen, which
// lets rows describe windows that have left it.
WindowPlace on(const ScreenArea& screen, QRect normal, bool maximized = false) {
    return {normal, maximized, screen.name};
}

// The result expected when the stored place is used: frameOrigin is false, while the first
// placement has it true. A row that fell back by mistake would therefore fail on this field too.
WindowPlacement content(QRect rect, bool maximized = false) {
    return {rect, false, maximized};
}

} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name without
// the suffix once for each row.
class WindowPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void choosesThePlacement_data();
    void choosesThePlacement();
    void neverSmallerThanTheScreensAreLaidOutFor();
    void readsWhatWasWritten_data();
    void readsWhatWasWritten();
    void damagedValuesReadAsNothing_data();
    void damagedValuesReadAsNothing();
    void anUnreadableFileReadsAsNothing();
};

void WindowPlaceTest::choosesThePlacement_data() {
    QTest::addColumn<std::optional<WindowPlace>>("stored");
    QTest::addColumn<QList<ScreenArea>>("screens");
    QTest::addColumn<WindowPlacement>("expected");
    const WindowPlacement first = firstWindowPlacement();
    // Fixes the first placement in numbers, since the rows below that expect it would otherwise
    // follow a change to it unnoticed.
    QCOMPARE(first, (WindowPlacement{QRect(10, 10, 1366, 820), true, false}));

    QTest::newRow("nothing stored") << std::optional<WindowPlace>() << kTwoScreens << first;
    QTest::newRow("on its screen") << std::optional(on(kPrimary, QRect(200, 150, 1200, 700)))
                                   << kTwoScreens << content(QRect(200, 150, 1200, 700));
    QTest::newRow("on the second screen") << std::optional(on(kSecond, QRect(2100, 100, 1300, 700)))
                                          << kTwoScreens << content(QRect(2100, 100, 1300, 700));
    // The window runs from 1500 to 2500, past the first screen, but the second one shows the rest,
    // so it is not moved.
    QTest::newRow("across both screens") << std::optional(on(kPrimary, QRect(1500, 200, 1000, 700)))
                                         << kTwoScreens << content(QRect(1500, 200, 1000, 700));
    QTest::newRow("its screen gone") << std::optional(on(kSecond, QRect(2100, 100, 1300, 700)))
                                     << QList<ScreenArea>{kPrimary} << first;
    // The maximised state is given up along with the place; the window does not maximise on the
    // screen that is left.
    QTest::newRow("maximised on a screen that is gone")
        << std::optional(on(kSecond, QRect(2100, 100, 1300, 700), true))
        << QList<ScreenArea>{kPrimary} << first;
    // The rectangle would fit the first screen, but no screen has the stored name, and that
    // decides.
    QTest::newRow("screen of another name")
        << std::optional(WindowPlace{QRect(200, 150, 1200, 700), false, QStringLiteral("HDMI-1")})
        << kTwoScreens << first;
    // Partly off: moved the least that brings its frame onto its screen, size kept.
    QTest::newRow("partly off the right edge")
        << std::optional(on(kPrimary, QRect(1500, 200, 1000, 700))) << QList<ScreenArea>{kPrimary}
        << content(QRect(920, 200, 1000, 700));
    // The row above ends flush with the right edge, 1920 - 1000 = 920. Here x rises from -400 to
    // 0, although the second screen is present, because nothing lies to the left.
    QTest::newRow("partly off the left edge")
        << std::optional(on(kPrimary, QRect(-400, 300, 1200, 700))) << kTwoScreens
        << content(QRect(0, 300, 1200, 700));
    // The rectangle is the content without its frame, so the title bar needs 32 above it: y goes
    // from 10 to 32.
    QTest::newRow("title bar above the top")
        << std::optional(on(kPrimary, QRect(200, 10, 1200, 700))) << kTwoScreens
        << content(QRect(200, 32, 1200, 700));
    // Its title bar within reach: as the user left it, though it hangs below the foot.
    QTest::newRow("hanging below the second screen's foot")
        << std::optional(on(kSecond, QRect(2000, 700, 1200, 700))) << kTwoScreens
        << content(QRect(2000, 700, 1200, 700));
    // The title bar spans 1028 to 1060, and only its first 12 rows lie above the task bar at 1040,
    // too few to count as within reach. The window moves up until its foot is on the screen, 1040
    // - 700 = 340.
    QTest::newRow("only the title bar under the task bar")
        << std::optional(on(kPrimary, QRect(200, 1060, 1200, 700))) << kTwoScreens
        << content(QRect(200, 340, 1200, 700));
    // With no part on a screen the window is not pulled back; the stored place is dropped instead.
    QTest::newRow("wholly off every screen")
        << std::optional(on(kPrimary, QRect(5000, 3000, 1200, 700))) << kTwoScreens << first;
    QTest::newRow("wholly off, left of every screen")
        << std::optional(on(kPrimary, QRect(-3000, 100, 1200, 700))) << kTwoScreens << first;
    // The second screen ends at 3520, so a window that starts at 3600 misses it, though their rows
    // overlap.
    QTest::newRow("wholly off, on the second screen's row")
        << std::optional(on(kSecond, QRect(3600, 100, 1200, 700))) << kTwoScreens << first;
    // The size is cut to the area less the title bar, 1040 - 32 = 1008 high, and the window then
    // fits only at the left edge and y 32.
    QTest::newRow("larger than its screen")
        << std::optional(on(kPrimary, QRect(100, 100, 3000, 2000))) << kTwoScreens
        << content(QRect(0, 32, 1920, 1008));
    // The same on a screen that does not start at 0: x goes back to 1920, and the height is 860 -
    // 32 = 828.
    QTest::newRow("larger than the second screen")
        << std::optional(on(kSecond, QRect(1950, 20, 2500, 1500))) << kTwoScreens
        << content(QRect(1920, 32, 1600, 828));
    // The rectangle stays the normal one and does not become the screen's, so that un-maximising
    // has a place to return to.
    QTest::newRow("maximised on its screen")
        << std::optional(on(kPrimary, QRect(200, 150, 1200, 700), true)) << kTwoScreens
        << content(QRect(200, 150, 1200, 700), true);
    QTest::newRow("maximised on the second screen")
        << std::optional(on(kSecond, QRect(2100, 100, 1300, 700), true)) << kTwoScreens
        << content(QRect(2100, 100, 1300, 700), true);
    // Maximised there, the normal place off it: the normal place comes onto that screen, so
    // the window maximises there and un-maximises onto it.
    QTest::newRow("maximised on the second screen, normal place off every screen")
        << std::optional(on(kSecond, QRect(9000, 9000, 1300, 700), true)) << kTwoScreens
        << content(QRect(2220, 160, 1300, 700), true);
    // Each side is raised to the minimum, 900 x 620. The position stays, since the larger window
    // still fits: it ends at 1200 and 820.
    QTest::newRow("smaller than the smallest")
        << std::optional(on(kPrimary, QRect(300, 200, 400, 300))) << kTwoScreens
        << content(QRect(300, 200, 900, 620));
    // The minimum size wins over the screen: 900 x 620 does not fit into 800 x 560, so the window
    // keeps its left edge and title bar on the screen and hangs over the right and the foot.
    QTest::newRow("screen smaller than the smallest window")
        << std::optional(WindowPlace{QRect(0, 40, 700, 500), false, QStringLiteral("LCD")})
        << QList<ScreenArea>{{QStringLiteral("LCD"), QRect(0, 0, 800, 560)}}
        << content(QRect(0, 32, 900, 620));
    QTest::newRow("no screens") << std::optional(on(kPrimary, QRect(200, 150, 1200, 700)))
                                << QList<ScreenArea>{} << first;
    // An empty or negative size makes the whole place void. It is not raised to the minimum as the
    // 400 x 300 window above is.
    QTest::newRow("zero width") << std::optional(on(kPrimary, QRect(200, 150, 0, 700)))
                                << kTwoScreens << first;
    QTest::newRow("negative height")
        << std::optional(on(kPrimary, QRect(200, 150, 1200, -5))) << kTwoScreens << first;
    QTest::newRow("beyond any desktop")
        << std::optional(on(kPrimary, QRect(2000000000, 0, 1200, 700))) << kTwoScreens << first;
    // The top is the second smallest int, so taking a title bar of 32 off it would overflow. Such
    // a place must be ruled out before that sum is made.
    QTest::newRow("far beyond any desktop")
        << std::optional(on(kPrimary, QRect(-2147483647, -2147483647, 1200, 700))) << kTwoScreens
        << first;
    // The position is ordinary here, so the size has to be judged as well. The 3000 x 2000 window
    // above is shrunk to its screen, but a width of 1 << 30 voids the place.
    QTest::newRow("wider than any desktop")
        << std::optional(on(kPrimary, QRect(0, 100, 1 << 30, 700))) << kTwoScreens << first;
}

void WindowPlaceTest::choosesThePlacement() {
    QFETCH(std::optional<WindowPlace>, stored);
    QFETCH(QList<ScreenArea>, screens);
    QFETCH(WindowPlacement, expected);
    const WindowPlacement chosen = chooseWindowPlacement(stored, screens);
    // The fields are compared one by one so that a failure names the one that differs.
    QCOMPARE(chosen.rect, expected.rect);
    QCOMPARE(chosen.frameOrigin, expected.frameOrigin);
    QCOMPARE(chosen.maximized, expected.maximized);
}

// 899 x 619 and 900 x 620 stand on either side of the limit; the remaining sizes fall short in
// width, in height or in both.
void WindowPlaceTest::neverSmallerThanTheScreensAreLaidOutFor() {
    // Every stored size, on screens of every size, opens at least that large.
    const QList<QSize> sizes{{1, 1}, {899, 619}, {900, 620}, {500, 2000}, {4000, 300}};
    // The first area is itself smaller than the minimum window, and the third has a negative
    // origin.
    const QList<QRect> areas{QRect(0, 0, 640, 440), QRect(0, 0, 1366, 728),
                             QRect(-1280, -200, 1280, 984)};
    for (const QRect& area : areas) {
        for (const QSize& size : sizes) {
            const ScreenArea screen{QStringLiteral("S"), area};
            // The place starts 20 and 40 inside the area, so that even 1 x 1 touches its screen. A
            // place off the screen would give the first placement, whose 1366 x 820 meets the
            // limits without testing them.
            const WindowPlacement chosen = chooseWindowPlacement(
                WindowPlace{QRect(area.topLeft() + QPoint(20, 40), size), false, screen.name},
                {screen});
            QVERIFY2(chosen.rect.width() >= kMinimumWindowWidth &&
                         chosen.rect.height() >= kMinimumWindowHeight,
                     qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(area.width())
                                    .arg(area.height())));
        }
    }
}

void WindowPlaceTest::readsWhatWasWritten_data() {
    QTest::addColumn<WindowPlace>("place");
    QTest::newRow("normal") << WindowPlace{QRect(200, 150, 1200, 700), false,
                                           QStringLiteral("\\\\.\\DISPLAY1")};
    // Negative coordinates have to survive the way through text with their sign.
    QTest::newRow("maximised left of the primary screen")
        << WindowPlace{QRect(-1700, -120, 1300, 700), true, QStringLiteral("DP-2")};
    // In an INI value a comma separates list entries and quotes enclose text, so this name comes
    // back whole only if it was escaped.
    QTest::newRow("screen name with a comma and quotes")
        << WindowPlace{QRect(10, 42, 1366, 820), false, QStringLiteral("Dell, \"U2720Q\"")};
}

void WindowPlaceTest::readsWhatWasWritten() {
    QFETCH(WindowPlace, place);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
    {
        // The block ends this object's life early: its destructor writes pending changes to the
        // file before the second object opens it.
        QSettings settings(path, QSettings::IniFormat);
        writeWindowPlace(settings, place);
    }
    QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(readWindowPlace(settings), std::optional(place));
}

void WindowPlaceTest::damagedValuesReadAsNothing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("x as words") << "x" << QVariant(QStringLiteral("ten"));
    // A fraction is refused, not cut to 12.
    QTest::newRow("width as a fraction") << "width" << QVariant(QStringLiteral("12.5"));
    QTest::newRow("height empty") << "height" << QVariant(QString());
    QTest::newRow("y as a list") << "y" << QVariant(QStringList{"1", "2"});
    // 99999999999 is above 2147483647, the largest int, and must not wrap to some other
    // coordinate.
    QTest::newRow("y beyond an integer") << "y" << QVariant(QStringLiteral("99999999999"));
    // QVariant::toBool would take both this text and the 2 of the next row as true, so the reader
    // has to be stricter than that.
    QTest::newRow("maximised as yes") << "maximized" << QVariant(QStringLiteral("yes"));
    QTest::newRow("maximised as a number") << "maximized" << QVariant(QStringLiteral("2"));
    QTest::newRow("screen as a list") << "screen" << QVariant(QStringList{"a", "b"});
    // An invalid QVariant stands for a key that is removed, not for a value to store.
    QTest::newRow("x missing") << "x" << QVariant();
    QTest::newRow("screen missing") << "screen" << QVariant();
}

void WindowPlaceTest::damagedValuesReadAsNothing() {
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
    {
        QSettings settings(path, QSettings::IniFormat);
        // A complete, valid place is written first, so that the one key changed below is the only
        // reason for the refusal.
        writeWindowPlace(settings, {QRect(200, 150, 1200, 700), false, QStringLiteral("DP-1")});
        if (value.isValid())
            settings.setValue(QStringLiteral("window/") + key, value);
        else
            settings.remove(QStringLiteral("window/") + key);
    }
    QSettings settings(path, QSettings::IniFormat);
    const std::optional<WindowPlace> read = readWindowPlace(settings);
    QVERIFY(!read);
    // One damaged key costs the whole place: the window opens as on a first start, not at a mix of
    // stored and default numbers.
    QCOMPARE(chooseWindowPlacement(read, kTwoScreens), firstWindowPlacement());
}

void WindowPlaceTest::anUnreadableFileReadsAsNothing() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
    // Written as raw bytes, since QSettings would escape such content into a well-formed file.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[window]\nx=\xff\xfe\x00\x01\n\x00\x00garbage=[[[\nwidth=", 38));
    // Closed before QSettings opens the path, so that the bytes have left the buffer of QFile.
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    QVERIFY(!readWindowPlace(settings));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here as well.
QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"

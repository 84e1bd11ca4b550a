// The campusline program itself on a real X server (Xvfb), alone and under a window manager
// (openbox): it shows one window with the program's title, place, size, icon and window class,
// draws the application into it, and ends with exit code 0 when the window is closed the way
// a window manager closes it. Started again, it comes back where it was closed (moved,
// resized or maximised), and at the first geometry when what was stored is no place.
//
// The program to start is CAMPUSLINE_HOST_EXECUTABLE; with CAMPUSLINE_SCREENSHOTS=1 the
// window's picture is saved as host-window.png (host-window-framed.png with its frame) in
// CAMPUSLINE_SCREENSHOT_DIR.

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Free {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, Free>;

xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t rootWindow() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray windowProperty(xcb_window_t window, const char* name) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection(),
                               xcb_get_property(connection(), 0, window, atom(name),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 20),
                               nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::optional<quint32> cardinal(xcb_window_t window, const char* name) {
    const QByteArray value = windowProperty(window, name);
    if (value.size() != 4)
        return std::nullopt;
    return *reinterpret_cast<const quint32*>(value.constData());
}

bool isViewable(xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        connection(), xcb_get_window_attributes(connection(), window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<xcb_window_t> childrenOf(xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

xcb_window_t parentOf(xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr));
    return tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
}

// The shown top-level window of the process `pid`, if there is one yet: a child of the root,
// or inside the frame a window manager gave it.
std::optional<xcb_window_t> shownWindowOf(qint64 pid, xcb_window_t under = XCB_WINDOW_NONE,
                                          int depth = 0) {
    for (xcb_window_t child : childrenOf(under == XCB_WINDOW_NONE ? rootWindow() : under)) {
        if (cardinal(child, "_NET_WM_PID") == quint32(pid) && isViewable(child))
            return child;
        if (depth < 3) {
            if (const auto inside = shownWindowOf(pid, child, depth + 1))
                return inside;
        }
    }
    return std::nullopt;
}

// The window's frame: the ancestor that is a child of the root (the window itself without a
// window manager).
xcb_window_t frameOf(xcb_window_t window) {
    while (parentOf(window) != rootWindow() && parentOf(window) != XCB_WINDOW_NONE)
        window = parentOf(window);
    return window;
}

// A window manager runs: the root names its check window, and that window still exists
// (the root keeps the name after a window manager has gone).
bool windowManagerRuns() {
    const std::optional<quint32> check = cardinal(rootWindow(), "_NET_SUPPORTING_WM_CHECK");
    return check && cardinal(*check, "_NET_SUPPORTING_WM_CHECK") == check;
}

// Openbox for one test when it asks for one; gone when the test ends, so that the next start
// does not see it.
class WindowManagerForTest {
public:
    WindowManagerForTest(bool wanted, const QProcessEnvironment& environment) {
        if (!wanted)
            return;
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        QVERIFY2(!openbox.isEmpty(), "openbox is not installed (scripts/packages.txt)");
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(openbox, {QStringLiteral("--sm-disable")});
        QVERIFY2(process_.waitForStarted(), qPrintable(process_.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerRuns(), 10000);
    }
    ~WindowManagerForTest() {
        process_.terminate();
        process_.waitForFinished(5000);
        QTRY_VERIFY_WITH_TIMEOUT(!windowManagerRuns(), 5000);
    }
    Q_DISABLE_COPY_MOVE(WindowManagerForTest)

private:
    QProcess process_;
};

QRect geometryOf(xcb_window_t window) {
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection(), xcb_translate_coordinates(connection(), window, rootWindow(), 0, 0),
        nullptr));
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// What a window manager sends when the user clicks the close button.
void requestClose(xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
}

void sendToRoot(xcb_window_t window, const char* type, std::initializer_list<quint32> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    int i = 0;
    for (const quint32 value : data)
        event.data.data32[i++] = value;
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
}

// Moves and resizes the content the way a user does: through the window manager when one
// runs (the content's own place, static gravity), else directly.
void placeContent(xcb_window_t window, const QRect& content, bool windowManager) {
    if (windowManager) {
        constexpr quint32 kStaticGravity = 10;
        constexpr quint32 kAllFour = 0xf << 8;
        constexpr quint32 kFromPager = 2 << 12;
        sendToRoot(window, "_NET_MOVERESIZE_WINDOW",
                   {kStaticGravity | kAllFour | kFromPager, quint32(content.x()),
                    quint32(content.y()), quint32(content.width()), quint32(content.height())});
        return;
    }
    const quint32 values[] = {quint32(content.x()), quint32(content.y()), quint32(content.width()),
                              quint32(content.height())};
    xcb_configure_window(connection(), window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection());
}

bool isMaximized(xcb_window_t window) {
    const QByteArray value = windowProperty(window, "_NET_WM_STATE");
    const auto* atoms = reinterpret_cast<const quint32*>(value.constData());
    const qsizetype count = value.size() / qsizetype(sizeof(quint32));
    bool vertical = false;
    bool horizontal = false;
    for (qsizetype i = 0; i < count; ++i) {
        vertical |= atoms[i] == atom("_NET_WM_STATE_MAXIMIZED_VERT");
        horizontal |= atoms[i] == atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    return vertical && horizontal;
}

// Asks the window manager to maximise the window, or to return it to its normal place.
void setMaximized(xcb_window_t window, bool maximized) {
    sendToRoot(window, "_NET_WM_STATE",
               {maximized ? 1u : 0u, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2u});
}

QImage pictureOf(xcb_window_t window) {
    return QGuiApplication::primaryScreen()->grabWindow(WId(window)).toImage();
}

// What a failed check leaves running is ended.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(5000);
}

bool isUniform(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

} // namespace

class HostWindowX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheWindowAndExitsCleanlyWhenClosed_data();
    void showsTheWindowAndExitsCleanlyWhenClosed();
    void comesBackWhereItWasClosed_data();
    void comesBackWhereItWasClosed();
    void storedNonsenseOpensAtTheFirstGeometry_data();
    void storedNonsenseOpensAtTheFirstGeometry();

private:
    // A user with no stored session whose settings are kept in `config`.
    QProcessEnvironment environmentFor(const QString& config,
                                       const QString& scaleFactor = {}) const;
    void startProgram(QProcess& program, const QProcessEnvironment& environment,
                      const QStringList& arguments, std::optional<xcb_window_t>& window) const;
    static void closeProgram(QProcess& program, xcb_window_t window);
    // Starts the program, runs `whileShown` on its window, then closes it.
    void runProgram(const QProcessEnvironment& environment,
                    const std::function<void(xcb_window_t)>& whileShown) const;

    QString executable_;
    QTemporaryDir home_;
};

void HostWindowX11Test::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    executable_ = qEnvironmentVariable("CAMPUSLINE_HOST_EXECUTABLE");
    QVERIFY2(QFileInfo(executable_).isExecutable(),
             qPrintable("CAMPUSLINE_HOST_EXECUTABLE is not a program: " + executable_));
    QVERIFY(home_.isValid());
}

QProcessEnvironment HostWindowX11Test::environmentFor(const QString& config,
                                                      const QString& scaleFactor) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir home(home_.path());
    home.mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (!scaleFactor.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
    return environment;
}

void HostWindowX11Test::startProgram(QProcess& program, const QProcessEnvironment& environment,
                                     const QStringList& arguments,
                                     std::optional<xcb_window_t>& window) const {
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(executable_, arguments);
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    const qint64 pid = program.processId();
    QTRY_VERIFY_WITH_TIMEOUT(
        program.state() != QProcess::Running || (window = shownWindowOf(pid)).has_value(), 20000);
    QVERIFY2(window.has_value(), qPrintable(QStringLiteral("the program ended with exit code %1 "
                                                           "before it showed its window")
                                                .arg(program.exitCode())));
}

void HostWindowX11Test::closeProgram(QProcess& program, xcb_window_t window) {
    requestClose(window);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void HostWindowX11Test::runProgram(const QProcessEnvironment& environment,
                                   const std::function<void(xcb_window_t)>& whileShown) const {
    QProcess program;
    const auto stopProgram = qScopeGuard([&program] { stop(program); });
    std::optional<xcb_window_t> window;
    startProgram(program, environment, {}, window);
    if (QTest::currentTestFailed())
        return;
    whileShown(*window);
    if (QTest::currentTestFailed())
        return;
    closeProgram(program, *window);
}

void HostWindowX11Test::showsTheWindowAndExitsCleanlyWhenClosed_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("scaleFactor");
    QTest::addColumn<bool>("windowManager");
    // The frame's origin (the window's own without a window manager) and the window's size.
    QTest::addColumn<QRect>("expectedGeometry");
    QTest::addColumn<QString>("screenshot");
    const QStringList ignored{QStringLiteral("--ignored"), QStringLiteral("argument")};
    QTest::newRow("100 %") << ignored << QString() << false << QRect(10, 10, 1366, 820)
                           << "host-window.png";
    // Logical pixels scale with the screen: the window of a 150 % screen.
    QTest::newRow("150 %") << ignored << "1.5" << false << QRect(15, 15, 2049, 1230) << QString();
    // The title bar is on the screen: the frame, not the window inside it, is at (10, 10).
    QTest::newRow("window manager")
        << ignored << QString() << true << QRect(10, 10, 1366, 820) << "host-window-framed.png";
    // The program takes no arguments, Qt's own options included (its environment variables
    // still work): the window keeps its title and place, and shows on the X server.
    QTest::newRow("qt options") << QStringList{"-qwindowtitle",    "X",
                                               "-qwindowgeometry", "300x200+50+50",
                                               "-reverse",         "-style",
                                               "windows",          "-stylesheet",
                                               "/nonexistent.qss", "-platformpluginpath",
                                               "/nonexistent"}
                                << QString() << false << QRect(10, 10, 1366, 820) << QString();
    QTest::newRow("qt platform option") << QStringList{"-platform", "offscreen"} << QString()
                                        << false << QRect(10, 10, 1366, 820) << QString();
}

void HostWindowX11Test::showsTheWindowAndExitsCleanlyWhenClosed() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, scaleFactor);
    QFETCH(bool, windowManager);
    QFETCH(QRect, expectedGeometry);
    QFETCH(QString, screenshot);
    // A first start: the program shows its sign-in screen at the first geometry.
    const QTemporaryDir config;
    const QProcessEnvironment environment = environmentFor(config.path(), scaleFactor);

    const WindowManagerForTest manager(windowManager, environment);
    if (QTest::currentTestFailed())
        return;

    QProcess program;
    const auto stopProgram = qScopeGuard([&program] { stop(program); });
    std::optional<xcb_window_t> window;
    startProgram(program, environment, arguments, window);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(QString::fromUtf8(windowProperty(*window, "_NET_WM_NAME")),
             QStringLiteral("Aulora ERP - Desktop"));
    QCOMPARE(windowProperty(*window, "WM_NAME"), QByteArray("Aulora ERP - Desktop"));
    const xcb_window_t frame = frameOf(*window);
    QCOMPARE(frame != *window, windowManager);
    QCOMPARE(geometryOf(frame).topLeft(), expectedGeometry.topLeft());
    QCOMPARE(geometryOf(*window).size(), expectedGeometry.size());
    // The desktop entry finds the window by its class (StartupWMClass=campusline).
    QCOMPARE(windowProperty(*window, "WM_CLASS"), QByteArray("campusline\0campusline\0", 22));
    QVERIFY(!windowProperty(*window, "_NET_WM_ICON").isEmpty());

    // The application draws into the window: its picture settles on something not blank.
    // (Two grabs in a row agree between the blinks of the text cursor.)
    QImage picture = pictureOf(frame);
    bool settled = false;
    for (QDeadlineTimer deadline(15000); !settled && !deadline.hasExpired();) {
        QTest::qWait(50);
        const QImage next = pictureOf(frame);
        settled = !next.isNull() && !isUniform(next) && next == picture;
        picture = next;
    }
    QVERIFY2(settled, "the window's picture did not settle on something drawn");
    if (!screenshot.isEmpty() &&
        qEnvironmentVariable("CAMPUSLINE_SCREENSHOTS") == QLatin1String("1")) {
        const QDir folder(qEnvironmentVariable("CAMPUSLINE_SCREENSHOT_DIR", QDir::currentPath()));
        folder.mkpath(QStringLiteral("."));
        QVERIFY(picture.save(folder.filePath(screenshot)));
    }

    closeProgram(program, *window);
}

void HostWindowX11Test::comesBackWhereItWasClosed_data() {
    QTest::addColumn<bool>("windowManager");
    // Where the user puts the content before closing, and whether the window is maximised.
    QTest::addColumn<QRect>("content");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("moved and resized") << false << QRect(300, 200, 1100, 700) << false;
    QTest::newRow("moved and resized under a window manager")
        << true << QRect(300, 200, 1100, 700) << false;
    QTest::newRow("maximised under a window manager") << true << QRect(250, 180, 1000, 660) << true;
}

void HostWindowX11Test::comesBackWhereItWasClosed() {
    QFETCH(bool, windowManager);
    QFETCH(QRect, content);
    QFETCH(bool, maximized);
    const QTemporaryDir config;
    const QProcessEnvironment environment = environmentFor(config.path());
    const WindowManagerForTest manager(windowManager, environment);
    if (QTest::currentTestFailed())
        return;

    // The user moves and resizes the window, then closes it.
    runProgram(environment, [&](xcb_window_t window) {
        QCOMPARE(geometryOf(window).size(), QSize(1366, 820));
        placeContent(window, content, windowManager);
        QTRY_COMPARE_WITH_TIMEOUT(geometryOf(window), content, 10000);
    });
    if (QTest::currentTestFailed())
        return;
    // Kept in the settings store of the user's configuration folder.
    QVERIFY(QFile::exists(config.filePath(QStringLiteral("Campusline/Campusline.conf"))));

    // Started again, it is where it was; there the user may maximise it before closing.
    runProgram(environment, [&](xcb_window_t window) {
        QTRY_COMPARE_WITH_TIMEOUT(geometryOf(window), content, 10000);
        if (maximized) {
            setMaximized(window, true);
            QTRY_VERIFY_WITH_TIMEOUT(isMaximized(window), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(geometryOf(window).width() > content.width(), 10000);
        }
    });
    if (!maximized || QTest::currentTestFailed())
        return;

    // Maximised again, and un-maximised it returns to where it was before.
    runProgram(environment, [&](xcb_window_t window) {
        QTRY_VERIFY_WITH_TIMEOUT(isMaximized(window), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(geometryOf(window).width() > content.width(), 10000);
        setMaximized(window, false);
        QTRY_VERIFY_WITH_TIMEOUT(!isMaximized(window), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(geometryOf(window), content, 10000);
    });
}

void HostWindowX11Test::storedNonsenseOpensAtTheFirstGeometry_data() {
    QTest::addColumn<QByteArray>("stored");
    const QByteArray screen = QGuiApplication::primaryScreen()->name().toUtf8();
    QTest::newRow("off every screen")
        << "[window]\nx=5000\ny=4000\nwidth=1100\nheight=700\nmaximized=false\nscreen=" + screen +
               "\n";
    QTest::newRow("screen gone") << QByteArray(
        "[window]\nx=300\ny=200\nwidth=1100\nheight=700\nmaximized=true\n"
        "screen=DP-9\n");
    QTest::newRow("damaged values")
        << "[window]\nx=three\ny=\nwidth=-1\nheight=1e9\nmaximized=maybe\nscreen=" + screen + "\n";
    QTest::newRow("not a settings file") << QByteArray("\x00\xff[[=\n\x01\x02window/x", 16);
}

void HostWindowX11Test::storedNonsenseOpensAtTheFirstGeometry() {
    QFETCH(QByteArray, stored);
    const QTemporaryDir config;
    QDir(config.path()).mkpath(QStringLiteral("Campusline"));
    QFile file(config.filePath(QStringLiteral("Campusline/Campusline.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(stored);
    file.close();

    runProgram(environmentFor(config.path()), [](xcb_window_t window) {
        QCOMPARE(geometryOf(window), QRect(10, 10, 1366, 820));
        QVERIFY(!isMaximized(window));
    });
}

QTEST_MAIN(HostWindowX11Test)
#include "host_window_x11_test.moc"

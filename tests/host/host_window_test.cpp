// HostWindow on Qt's offscreen platform: created hidden where the layer places it (the first
// geometry, or a stored place, maximised or not), shown with the view as its content once the
// first frame is drawn, and reporting its closing and where it was.

#include "host_window.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using campusline::host::HostWindow;
using campusline::host::WindowPlace;
using campusline::host::WindowPlacement;

namespace {

// Computed during static initialisation, before QTEST_MAIN creates the application, so
// firstWindowPlacement() has to work without one. The first test pins its rectangle to (10, 10,
// 1366, 820).
const WindowPlacement kGeometry = campusline::host::firstWindowPlacement();

// A view that notes when it was painted.
class PaintedView : public QWidget {
public:
    int paints = 0;

protected:
    // Draws nothing: the count alone tells a test whether the view was painted before a given
    // moment.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

// Each slot builds its own HostWindow, so the tests share no window state and do not depend on
// their order.
class HostWindowTest : public QObject {
    Q_OBJECT

private slots:
    void createsTheNativeWindowHiddenAndPlaced();
    void showsTheWindowOnceTheViewHasDrawn();
    void theViewFillsTheWindow();
    void reportsClosing();
    void opensAtAStoredPlace();
    void opensMaximisedOverItsNormalPlace();
};

void HostWindowTest::createsTheNativeWindowHiddenAndPlaced() {
    HostWindow window(QStringLiteral("Aulora ERP - Desktop"), kGeometry);
    QVERIFY(window.createNativeWindow());
    QVERIFY(window.windowHandle());
    // The native handle must exist while the window is still hidden; showing it is left to the
    // first frame.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Aulora ERP - Desktop"));
    QCOMPARE(window.geometry(), QRect(10, 10, 1366, 820));
    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(!window.firstFrameDrawn());
}

void HostWindowTest::showsTheWindowOnceTheViewHasDrawn() {
    HostWindow window(QStringLiteral("Aulora ERP - Desktop"), kGeometry);
    QVERIFY(window.createNativeWindow());
    auto* view = new PaintedView;
    // Stays -1 if the signal never comes, so the check for at least 1 fails then as well as when
    // nothing was painted yet.
    int paintsAtFirstFrame = -1;
    // Runs inside the emit, so it records the paint count at the moment of the signal, not the
    // later one the test sees after waiting.
    connect(&window, &HostWindow::firstFrameReady, this,
            [&] { paintsAtFirstFrame = view->paints; });
    QSignalSpy firstFrame(&window, &HostWindow::firstFrameReady);

    window.setView(view);
    QCOMPARE(window.view(), view);
    // wait() counts only signals that arrive after it is called, so an emit from within setView()
    // would fail here.
    QVERIFY(firstFrame.wait());
    QVERIFY(window.firstFrameDrawn());
    QVERIFY(window.isVisible());
    QVERIFY(paintsAtFirstFrame >= 1);
    // Later frames do not announce a first frame again.
    view->update();
    QTRY_VERIFY(view->paints > paintsAtFirstFrame);
    QCOMPARE(firstFrame.count(), 1);
}

void HostWindowTest::theViewFillsTheWindow() {
    HostWindow window(QStringLiteral("Aulora ERP - Desktop"), kGeometry);
    QVERIFY(window.createNativeWindow());
    auto* view = new PaintedView;
    window.setView(view);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The view's geometry is relative to its parent, so equality with rect() means it starts at
    // (0, 0) and leaves no margin.
    QCOMPARE(view->geometry(), window.rect());
    window.resize(900, 600);
    QTRY_COMPARE(view->size(), QSize(900, 600));
}

void HostWindowTest::reportsClosing() {
    HostWindow window(QStringLiteral("Aulora ERP - Desktop"), kGeometry);
    QVERIFY(window.createNativeWindow());
    window.setView(new PaintedView);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy closed(&window, &HostWindow::closed);
    QVERIFY(window.close());
    // Checked without waiting: the signal has to be emitted before close() returns.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!window.isVisible());
}

void HostWindowTest::opensAtAStoredPlace() {
    const QRect stored(200, 150, 1200, 700);
    HostWindow window(QStringLiteral("Aulora ERP - Desktop"), {stored, false, false});
    QVERIFY(window.createNativeWindow());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.geometry(), stored);
    QSignalSpy firstFrame(&window, &HostWindow::firstFrameReady);
    window.setView(new PaintedView);
    QVERIFY(firstFrame.wait());
    QVERIFY(!window.isMaximized());
    QCOMPARE(window.geometry(), stored);
    const QString screen = window.screen()->name();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(window.place(), (WindowPlace{stored, false, screen}));
    // Moved and resized by the user: the place to keep follows.
    window.setGeometry(240, 180, 1000, 640);
    QTRY_COMPARE(window.place(), (WindowPlace{QRect(240, 180, 1000, 640), false, screen}));
}

void HostWindowTest::opensMaximisedOverItsNormalPlace() {
    const QRect normal(120, 90, 1100, 680);
    HostWindow window(QStringLiteral("Aulora ERP - Desktop"), {normal, false, true});
    QVERIFY(window.createNativeWindow());
    QVERIFY(!window.isVisible());
    QSignalSpy firstFrame(&window, &HostWindow::firstFrameReady);
    window.setView(new PaintedView);
    QVERIFY(firstFrame.wait());
    QVERIFY(window.isMaximized());
    // The frame, not the content, has to cover the available area.
    QCOMPARE(window.frameGeometry(), window.screen()->availableGeometry());
    QCOMPARE(window.normalGeometry(), normal);
    // While maximised, the place keeps the normal rectangle beside the flag; keeping the maximised
    // one would lose the size to return to.
    QCOMPARE(window.place(), (WindowPlace{normal, true, window.screen()->name()}));
    // Un-maximised, it returns to the normal place.
    window.showNormal();
    QTRY_COMPARE(window.geometry(), normal);
    QCOMPARE(window.place(), (WindowPlace{normal, false, window.screen()->name()}));
}

// Creates the QApplication the widgets need before running the slots.
QTEST_MAIN(HostWindowTest)
#include "host_window_test.moc"

// HostWindow on Qt's offscreen platform: created hidden where the layer places it, shown with
// the view as its content once the first frame is drawn, and reporting its closing.

#include "host_window.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using campusline::host::HostWindow;
using campusline::platform::WindowRect;

namespace {

constexpr WindowRect kGeometry{10, 10, 1366, 820};

// A view that notes when it was painted.
class PaintedView : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class HostWindowTest : public QObject {
    Q_OBJECT

private slots:
    void createsTheNativeWindowHiddenAndPlaced();
    void showsTheWindowOnceTheViewHasDrawn();
    void theViewFillsTheWindow();
    void reportsClosing();
};

void HostWindowTest::createsTheNativeWindowHiddenAndPlaced() {
    HostWindow window(QStringLiteral("Aulora ERP - Desktop"), kGeometry);
    QVERIFY(window.createNativeWindow());
    QVERIFY(window.windowHandle());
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
    int paintsAtFirstFrame = -1;
    connect(&window, &HostWindow::firstFrameReady, this,
            [&] { paintsAtFirstFrame = view->paints; });
    QSignalSpy firstFrame(&window, &HostWindow::firstFrameReady);

    window.setView(view);
    QCOMPARE(window.view(), view);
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
    QCOMPARE(closed.count(), 1);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(HostWindowTest)
#include "host_window_test.moc"

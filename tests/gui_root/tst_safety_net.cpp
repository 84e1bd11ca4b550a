// The application's safety net: a failure that escapes a slot, an event handler or a task
// started from one is shown in the message bar, and the program goes on.

#include "campusline_application.h"
#include "kit/widgets/erp_toast.h"
#include "models/api_errors.h"

#include <QCoro/QCoroTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

using namespace erp;

namespace {

[[noreturn]] void fail(const QString& kind) {
    if (kind == u"api")
        throw ApiException(QStringLiteral("School not found."), 404);
    if (kind == u"request")
        throw RequestError(QStringLiteral("\"..\" cannot stand as a path segment."));
    if (kind == u"std")
        throw std::runtime_error("vector index out of range");
    throw 42;
}

// A window whose key handler fails.
class FailingWindow : public QWidget {
public:
    QString failure;

protected:
    void keyPressEvent(QKeyEvent*) override { fail(failure); }
};

QCoro::Task<> failLater(QString kind) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(10);
    co_await timer;
    fail(kind);
}

} // namespace

class TstSafetyNet : public QObject {
    Q_OBJECT

private slots:
    void escapedFailuresReachTheMessageBar_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("shown");
        const QString api = QStringLiteral("Error: School not found.");
        const QString std = QStringLiteral("Unexpected error: vector index out of range");
        QTest::newRow("slot, api") << "slot"
                                   << "api" << api;
        QTest::newRow("slot, request")
            << "slot"
            << "request" << QStringLiteral("Error: \"..\" cannot stand as a path segment.");
        QTest::newRow("slot, std") << "slot"
                                   << "std" << std;
        QTest::newRow("slot, not an exception class")
            << "slot"
            << "int" << QStringLiteral("Unexpected error: an unknown failure");
        QTest::newRow("queued call, std") << "queued"
                                          << "std" << std;
        QTest::newRow("event handler, api") << "event"
                                            << "api" << api;
        QTest::newRow("detached task, api") << "task"
                                            << "api" << api;
        QTest::newRow("detached task, std") << "task"
                                            << "std" << std;
    }
    void escapedFailuresReachTheMessageBar() {
        QFETCH(QString, route);
        QFETCH(QString, failure);
        QFETCH(QString, shown);
#if defined(__SANITIZE_ADDRESS__)
        // A failure thrown from a slot, a timer or an event handler unwinds through Qt's own
        // frames, which are built without exceptions and so leave what they held behind: the
        // leak checker would report Qt's allocations. Those routes are checked in the default
        // build; a detached task's failure never crosses Qt's frames and is checked here too.
        if (route != u"task")
            QSKIP("unwinding through Qt's frames leaks their allocations under the leak checker");
#endif
        FailingWindow window;
        window.failure = failure;
        auto* button = new QPushButton(QStringLiteral("Public School Website"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, &window, [&] {
            if (route == u"slot")
                fail(failure);
            if (route == u"queued")
                QTimer::singleShot(0, &window, [&] { fail(failure); });
            if (route == u"task")
                startDetached(failLater(failure));
        });
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        if (route == u"event")
            QTest::keyClick(&window, Qt::Key_A);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(ErpToast::current(&window));
        QCOMPARE(ErpToast::current(&window)->text(), shown);

        // The program goes on: the next click is handled as the first was.
        delete ErpToast::current(&window);
        if (route != u"event") {
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(ErpToast::current(&window));
        }
    }
};

int main(int argc, char** argv) {
    CampuslineApplication application(argc, argv);
    TstSafetyNet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_safety_net.moc"

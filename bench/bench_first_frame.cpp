// Start to first frame, each in a fresh process, interleaved: the program as campusline starts
// it (its host window and the application library, the first frame as the host signals it)
// beside a bare Qt program showing one empty 1366 x 820 window; and the program's start until
// a key typed into the sign-in screen's login field shows there. Run on a real display (Xvfb)
// with no stored session.

#include "bench_support.h"

#include "campusline_application.h"
#include "desktop/workstation_settings.h"
#include "host_settings.h"
#include "host_window.h"
#include "main.h"
#include "window_place.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

void say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

// The bare floor: one empty window, its first paint.
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (!painted_) {
            painted_ = true;
            QTimer::singleShot(0, [] {
                say("frame");
                std::_Exit(0);
            });
        }
    }

private:
    bool painted_ = false;
};

int bareChild(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setGeometry(10, 10, 1366, 820);
    window.show();
    return app.exec();
}

int programChild(int argc, char** argv) {
    using namespace campusline;
    erp::CampuslineApplication application(argc, argv);
    // The stored place is read as the program reads it (none here: a fresh settings folder).
    const host::WindowPlacement placement = host::chooseWindowPlacement(
        host::readWindowPlace(*erp::workstationSettings()), host::availableScreens());
    host::HostWindow window(QString::fromUtf8(host::kWindowTitle), placement);
    if (!window.createNativeWindow())
        return 1;
    erp::CampuslineApp* view = erp::appMain({}, &window);
    QObject::connect(&window, &host::HostWindow::firstFrameReady, [] { say("frame"); });
    // Once the sign-in screen is up, a key typed into its login field, until it shows there.
    QTimer poll;
    poll.setInterval(0);
    bool sent = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* field = view->findChild<QLineEdit*>(QStringLiteral("loginField"));
        if (!field || !field->isVisible())
            return;
        if (!sent) {
            sent = true;
            field->setFocus();
            QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_A,
                                                             Qt::NoModifier, QStringLiteral("a")));
        } else if (field->text() == u"a") {
            say("typed");
            std::_Exit(0);
        }
    });
    poll.start();
    window.setView(view);
    return application.exec();
}

struct Times {
    double frameMs = -1;
    double typedMs = -1;
};

Times timeChild(const QString& program, const char* mode) {
    Times times;
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No stored session: the sign-in screen follows the loading screen.
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {QString::fromLatin1(mode)});
    while (child.waitForReadyRead(30000)) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "frame")
                times.frameMs = clock.nsecsElapsed() / 1e6;
            else if (line == "typed")
                times.typedMs = clock.nsecsElapsed() / 1e6;
        }
        if (child.state() == QProcess::NotRunning)
            break;
    }
    child.waitForFinished(10000);
    return times;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--bare")
        return bareChild(argc, argv);
    if (argc == 2 && std::string_view(argv[1]) == "--program")
        return programChild(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = app.applicationFilePath();
    std::vector<double> bare, program, typed;
    for (int i = 0; i < 11; ++i) {
        bare.push_back(timeChild(self, "--bare").frameMs);
        const Times run = timeChild(self, "--program");
        program.push_back(run.frameMs);
        typed.push_back(run.typedMs);
    }
    if (*std::min_element(bare.begin(), bare.end()) < 0 ||
        *std::min_element(program.begin(), program.end()) < 0 ||
        *std::min_element(typed.begin(), typed.end()) < 0) {
        std::fprintf(stderr, "a start did not report its frame (is there a display?)\n");
        return 1;
    }
    const double b = erp::bench::medianMs(bare);
    const double p = erp::bench::medianMs(program);
    const double t = erp::bench::medianMs(typed);
    std::printf("bare_window_first_frame: %.1f ms\n", b);
    std::printf("program_first_frame: %.1f ms\n", p);
    std::printf("program_first_frame ratio: %.2f\n", p / b);
    std::printf("program_sign_in_takes_a_key: %.1f ms\n", t);
    std::printf("program_sign_in_takes_a_key ratio: %.2f\n", t / b);
    return 0;
}

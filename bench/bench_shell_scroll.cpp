// A scroll jump inside the whole signed-in shell, from input events as the window system
// delivers them: the program's shell (1366 x 820, offscreen) signed in to the demo service
// seeded with 100,000 students, its Students list opened by a click on the sidebar; then a
// middle click in the list's scroll bar, until the rows there are painted. Its floor, from the
// same run and the same service: the students page alone in a window of the size the shell
// gives it, the same click. The list scrolls back to its top, painted, before each jump.
//
//   bench_shell_scroll DEMO_SERVICE_BINARY

#include "bench_support.h"

#include "kit/table/erp_data_table.h"
#include "main.h"
#include "pages/people/students_page.h"
#include "services/api_service.h"
#include "services/token_store.h"
#include "shell/erp_shell_screen.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int kStudents = 100000;
constexpr int kRounds = 15;

// The session token kept in memory: the benchmark leaves the user's keyring alone.
class HeldToken : public erp::TokenStore {
public:
    QCoro::Task<std::optional<QString>> read() override { co_return token_; }
    QCoro::Task<bool> write(QString token) override {
        token_ = std::move(token);
        co_return true;
    }
    QCoro::Task<bool> remove() override {
        token_.reset();
        co_return true;
    }

private:
    std::optional<QString> token_;
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Runs the event loop until `done` holds, or fails after `seconds`.
template <typename Done> void waitFor(Done done, int seconds, const char* what) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000)
            fail(what);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// The demo service, seeded in a folder of its own, for the life of the benchmark.
struct DemoService {
    QTemporaryDir folder;
    QProcess process;
    QString baseAddress;
    QString login;
    QString password;

    DemoService(const QString& binary, int students) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("share")));
        process.setProcessEnvironment(env);
        process.start(binary,
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"),
                       folder.filePath(QStringLiteral("data")), QStringLiteral("--students"),
                       QString::number(students)});
        const QRegularExpression listening(QStringLiteral("^listening on (https://[^\\s]+)$"));
        while (baseAddress.isEmpty() && process.waitForReadyRead(180000)) {
            while (process.canReadLine()) {
                const auto match = listening.match(QString::fromUtf8(process.readLine().trimmed()));
                if (match.hasMatch())
                    baseAddress = match.captured(1) + QStringLiteral("/api/v1");
            }
        }
        if (baseAddress.isEmpty())
            fail("the demo service did not start");
        QFile sheet(folder.filePath(QStringLiteral("data/admin-login.txt")));
        if (!sheet.open(QIODevice::ReadOnly))
            fail("the demo service wrote no sign-in");
        const QRegularExpression field(QStringLiteral("^(Login|Password):\\s*(\\S+)"));
        for (const QByteArray& line : sheet.readAll().split('\n')) {
            const auto match = field.match(QString::fromUtf8(line));
            if (match.hasMatch())
                (match.captured(1) == u"Login" ? login : password) = match.captured(2);
        }
    }
    ~DemoService() {
        process.kill();
        process.waitForFinished(10000);
    }
    QString caFile() const {
        return folder.filePath(QStringLiteral("share/campusline-devservice/ca.pem"));
    }
};

// Marks when the rows' view has painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Where in its window a point of a widget is.
QPoint inWindow(QWidget* widget, QPoint at) {
    return widget->mapTo(widget->window(), at);
}

// A middle click in the middle of the list's scroll bar, delivered to the window as the
// window system delivers input, until the view has painted: the median of kRounds, each from
// the top of the list.
double scrollJumpMs(erp::ErpDataTable* table) {
    QScrollBar* bar = table->view()->verticalScrollBar();
    QWindow* window = table->window()->windowHandle();
    PaintWatch watch(table->view()->viewport());
    std::vector<double> jumps;
    for (int round = 0; round < kRounds; ++round) {
        bar->setValue(0);
        erp::bench::settle(50);
        watch.painted = false;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(window, Qt::MiddleButton, Qt::NoModifier,
                          inWindow(bar, QPoint(bar->width() / 2, bar->height() / 2)));
        while (!watch.painted)
            QCoreApplication::processEvents();
        jumps.push_back(clock.nsecsElapsed() / 1e6);
        if (bar->value() == 0)
            fail("the click did not move the list");
    }
    return erp::bench::medianMs(jumps);
}

erp::ErpApiService::Config configFor(const DemoService& demo, const QTemporaryDir& session) {
    erp::ErpApiService::Config config;
    config.baseAddress = demo.baseAddress;
    config.timeout = std::chrono::seconds(120);
    config.extraCaFile = demo.caFile();
    config.tokenStore = std::make_shared<HeldToken>();
    config.sessionFolder = session.path();
    return config;
}

void signIn(erp::ErpApiService& service, const DemoService& demo) {
    bool done = false;
    bool signedIn = false;
    auto task = [](erp::ErpApiService& service, const DemoService& demo, bool& done,
                   bool& signedIn) -> QCoro::Task<> {
        try {
            co_await service.login(demo.login, demo.password, false);
            signedIn = true;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "sign-in: %s\n", error.what());
        }
        done = true;
    }(service, demo, done, signedIn);
    waitFor([&] { return done; }, 60, "the sign-in took too long");
    if (!signedIn)
        fail("the demo service refused the sign-in");
}

// Waits until a page of the students list shows its rows, and its table's work after them is
// done.
erp::ErpDataTable* shownStudents(std::function<erp::ErpModulePage*()> page) {
    waitFor(
        [&] {
            erp::ErpModulePage* shown = page();
            if (shown && shown->loadError())
                fail("the students list failed to load");
            return shown && !shown->busy() && shown->table() && shown->table()->rowCount() > 0;
        },
        120, "the students list took too long");
    erp::bench::settle(300);
    return page()->table();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        fail("usage: bench_shell_scroll DEMO_SERVICE_BINARY");
    erp::initializeApplication();
    const DemoService demo(QString::fromLocal8Bit(argv[1]), kStudents);
    const QTemporaryDir session;
    erp::ErpApiService service(configFor(demo, session));
    signIn(service, demo);

    erp::ErpShellScreen shell(service, [] {});
    shell.resize(1366, 820);
    shell.show();
    waitFor([&] { return shell.windowHandle() && shell.windowHandle()->isExposed(); }, 30,
            "the shell was not shown");
    erp::bench::settle(300);
    auto* students = shell.findChild<QWidget*>(QStringLiteral("nav_students"));
    if (!students)
        fail("the sidebar has no students list");
    QTest::mouseClick(shell.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      inWindow(students, students->rect().center()));
    erp::ErpDataTable* inShell =
        shownStudents([&] { return qobject_cast<erp::ErpModulePage*>(shell.activePage()); });
    const QSize pageArea = shell.activePage()->size();
    const int rows = inShell->rowCount();
    const double shellJump = scrollJumpMs(inShell);
    shell.hide();

    erp::StudentsPage alone(service);
    alone.resize(pageArea);
    alone.show();
    const double aloneJump = scrollJumpMs(shownStudents([&] { return &alone; }));

    const int k = kStudents / 1000;
    std::printf("shell_students_rows_%dk: %d rows, page area %dx%d\n", k, rows, pageArea.width(),
                pageArea.height());
    std::printf("shell_scroll_jump_%dk: %.2f ms\n", k, shellJump);
    std::printf("page_alone_scroll_jump_%dk: %.2f ms\n", k, aloneJump);
    std::printf("shell_scroll_jump_%dk ratio to the page alone: %.2f\n", k, shellJump / aloneJump);
    return 0;
}

// The students page shown from the demo service's own answers (the reply's bytes in hand,
// decoded as the service decodes them, off the interface thread when large): the first load
// of a fresh process and a warm reload, bytes to rows painted (offscreen, 1366 x 820), beside
// a bare simdjson parse of the same bytes (first in a fresh process, and warm); the longest
// stall of the interface thread during a load, until its rows are painted and the table's
// work after them is done; a scroll-bar click to the middle of the list until painted; and the
// peak resident memory of a process that holds only the page.

#include "bench_support.h"

#include "kit/table/erp_data_table.h"
#include "kit/table/erp_warm_up.h"
#include "main.h"
#include "pages/people/students_page.h"
#include "services/api_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int kSizes[] = {1000, 10000, 50000, 100000};

// The students page with its answer taken from bytes in hand instead of the network: decoded
// and its rows read exactly as fetchStudents does with what the service delivers.
class BytesStudentsPage : public erp::StudentsPage {
public:
    // `once`: the bytes are handed to the first load and let go, as a reply's are.
    BytesStudentsPage(erp::ErpApiService& service, QByteArray bytes, bool once)
        : StudentsPage(service)
        , bytes_(std::move(bytes))
        , once_(once) {}

protected:
    QCoro::Task<erp::JsonList> fetchRows() override {
        QByteArray bytes = once_ ? std::exchange(bytes_, {}) : bytes_;
        co_return co_await erp::ErpApiService::_decodeRowsAsync(
            200, "application/json", std::move(bytes), &erp::objectsOfData);
    }

private:
    QByteArray bytes_;
    bool once_;
};

// The longest gap between two turns of the event loop while it runs, as the window sees it:
// a timer of no interval ends every turn.
class TurnWatch {
public:
    TurnWatch() {
        turns_.setInterval(0);
        QObject::connect(&turns_, &QTimer::timeout, [this] { endTurn(); });
        sinceTurn_.start();
        turns_.start();
    }
    void endTurn() {
        longestMs_ = std::max(longestMs_, sinceTurn_.nsecsElapsed() / 1e6);
        sinceTurn_.restart();
    }
    double longestMs() const { return longestMs_; }

private:
    QTimer turns_;
    QElapsedTimer sinceTurn_;
    double longestMs_ = 0;
};

struct LoadTimes {
    double shownMs = 0;
    double longestStallMs = 0;
};

// Quiet time after the rows are painted during which the work a table does once its rows are
// shown (the rows with the longest values, and the columns they widen) is still watched.
constexpr qint64 kSettleMs = 100;

// From `start` until the page shows its rows, painted, with the event loop running as it
// does for a user; the longest gap between two turns of the loop is the longest stall,
// watched on until the pool threads are idle and the loop has run kSettleMs more.
template <typename Start> LoadTimes timeUntilShown(BytesStudentsPage& page, Start start) {
    LoadTimes times;
    QElapsedTimer clock;
    clock.start();
    TurnWatch watch;
    start();
    while (page.busy() || page.table()->rowCount() == 0) {
        if (page.loadError()) {
            std::fprintf(stderr, "the load failed: %s\n", qPrintable(*page.loadError()));
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The turn that showed the rows, then the one that lays them out and paints them.
    watch.endTurn();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    page.repaint();
    times.shownMs = clock.nsecsElapsed() / 1e6;
    watch.endTurn();
    erp::bench::settle(kSettleMs);
    times.longestStallMs = watch.longestMs();
    return times;
}

// The list scrolls inside the table, under its heading row.
QScrollBar* rowsScrollBar(BytesStudentsPage& page) {
    return page.table()->view()->verticalScrollBar();
}

// A click in the scroll bar's groove where the middle of the list is, as the window system
// delivers it (a middle click jumps there in every style), until the frame is painted.
double clickToMiddle(BytesStudentsPage& page) {
    QScrollBar* bar = rowsScrollBar(page);
    const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
    return erp::bench::timeMs([&] {
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::MiddleButton,
                          Qt::MiddleButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::MiddleButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QApplication::sendEvent(bar, &release);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page.repaint();
    });
}

int runChild(const QString& mode, int count) {
    QByteArray bytes = erp::bench::studentsAnswer(count);
    if (mode == u"--first-floor") {
        std::printf("%.3f\n", erp::bench::floorParseMs(bytes, true));
        return 0;
    }
    erp::initializeApplication();
    // As the program does after its first frame, long before a user opens a list: its time
    // on the interface thread and the longest the window waits for it.
    double warmUpMs = 0;
    double warmUpStallMs = 0;
    {
        QElapsedTimer clock;
        clock.start();
        TurnWatch watch;
        bool warmedUp = false;
        erp::warmUpForFirstLoad(qApp, [&] {
            warmUpMs = clock.nsecsElapsed() / 1e6;
            warmedUp = true;
        });
        while (!warmedUp)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        erp::bench::settle(0);
        warmUpStallMs = watch.longestMs();
    }
    QThreadPool::globalInstance()->waitForDone();
    erp::ErpApiService service;
    BytesStudentsPage page(service, std::move(bytes), true);
    page.resize(1366, 820);
    const LoadTimes first = timeUntilShown(page, [&] { page.show(); });
    std::printf("%.3f %.3f %.1f %.3f %.3f\n", first.shownMs, first.longestStallMs,
                erp::bench::peakResidentMb(), warmUpMs, warmUpStallMs);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3)
        return runChild(args[1], args[2].toInt());

    erp::initializeApplication();
    erp::ErpApiService service;
    const QString self = app.applicationFilePath();
    for (const int count : kSizes) {
        const int k = count / 1000;
        const QByteArray bytes = erp::bench::studentsAnswer(count);

        // First loads, each in a fresh process holding only the page (and the answer's bytes
        // that the network would hold), interleaved with fresh bare parses.
        std::vector<double> firstShown, firstFloor, stalls, resident, warmUp, warmUpStalls;
        for (int i = 0; i < 5; ++i) {
            firstFloor.push_back(erp::bench::numberFromChild(self, "--first-floor", count));
            QProcess child;
            child.start(self, {QStringLiteral("--first-client"), QString::number(count)});
            if (!child.waitForFinished(180000) || child.exitCode() != 0) {
                std::fprintf(stderr, "the first load of %d students failed\n", count);
                return 1;
            }
            const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
            firstShown.push_back(figures.value(0).toDouble());
            stalls.push_back(figures.value(1).toDouble());
            resident.push_back(figures.value(2).toDouble());
            warmUp.push_back(figures.value(3).toDouble());
            warmUpStalls.push_back(figures.value(4).toDouble());
        }

        // Warm reloads and scroll jumps in this process.
        BytesStudentsPage page(service, bytes, false);
        page.resize(1366, 820);
        timeUntilShown(page, [&] { page.show(); });
        const int rounds = count >= 50000 ? 7 : 15;
        std::vector<double> warmFloor, warmShown, warmStalls, jump;
        for (int i = 0; i < rounds; ++i) {
            warmFloor.push_back(erp::bench::floorParseMs(bytes, false));
            rowsScrollBar(page)->setValue(0);
            const LoadTimes warm = timeUntilShown(page, [&] { page.load(); });
            warmShown.push_back(warm.shownMs);
            warmStalls.push_back(warm.longestStallMs);
            jump.push_back(clickToMiddle(page));
        }
        const double fs = erp::bench::medianMs(firstShown);
        const double ff = erp::bench::medianMs(firstFloor);
        const double ws = erp::bench::medianMs(warmShown);
        const double wf = erp::bench::medianMs(warmFloor);
        const double j = erp::bench::medianMs(jump);
        std::printf("answer_bytes_%dk: %lld bytes, %d students\n", k,
                    static_cast<long long>(bytes.size()), page.table()->rowCount());
        std::printf("students_first_load_%dk: %.2f ms\n", k, fs);
        std::printf("simdjson_first_floor_%dk: %.2f ms\n", k, ff);
        std::printf("students_first_load_%dk ratio: %.2f\n", k, fs / ff);
        std::printf("students_warm_load_%dk: %.2f ms\n", k, ws);
        std::printf("simdjson_warm_floor_%dk: %.2f ms\n", k, wf);
        std::printf("students_warm_load_%dk ratio: %.2f\n", k, ws / wf);
        std::printf("students_first_over_warm_%dk ratio: %.2f\n", k, fs / ws);
        std::printf("simdjson_first_over_warm_%dk ratio: %.2f\n", k, ff / wf);
        std::printf("students_scroll_jump_%dk: %.2f ms\n", k, j);
        std::printf("students_scroll_jump_%dk ratio to warm floor: %.2f\n", k, j / wf);
        std::printf("students_longest_stall_first_load_%dk: %.2f ms\n", k,
                    *std::max_element(stalls.begin(), stalls.end()));
        std::printf("students_longest_stall_reload_%dk: %.2f ms\n", k,
                    erp::bench::medianMs(warmStalls));
        std::printf("students_page_process_peak_resident_%dk: %.1f MB\n", k,
                    erp::bench::medianMs(resident));
        // What the first load's process paid for it after its first frame, before the load.
        std::printf("warm_up_after_first_frame_%dk: %.2f ms\n", k, erp::bench::medianMs(warmUp));
        std::printf("warm_up_longest_stall_%dk: %.2f ms\n", k,
                    *std::max_element(warmUpStalls.begin(), warmUpStalls.end()));
        std::fflush(stdout);
    }
    return 0;
}

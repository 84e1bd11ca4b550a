// A 10,000-student answer, raw bytes in hand, shown by the students page: decoded, its table
// filled and the window painted once (offscreen, 1366 x 820); then a jump of the table's scroll
// position to the middle of the list and that frame painted. Beside them, in the same run, the
// floor: a bare simdjson parse of the same bytes with a reused parser. Ends with the peak
// resident memory of the process.

#include "bench_support.h"

#include "main.h"
#include "screens/modules_pages/students_page.h"
#include "services/api_service.h"
#include "theme/erp_data_table.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <simdjson.h>
#include <sys/resource.h>

namespace {

volatile std::size_t sink = 0;

// The students page with its answer taken from bytes in hand instead of the network: decoded
// and extracted exactly as fetchStudents does with what the service delivers.
class BytesStudentsPage : public erp::StudentsPage {
public:
    BytesStudentsPage(erp::ErpApiService& service, const QByteArray& bytes)
        : StudentsPage(service)
        , bytes_(bytes) {}

protected:
    QCoro::Task<erp::JsonList> fetchRows() override {
        const erp::JsonValue answer =
            erp::ErpApiService::_decodeResponse(200, "application/json", bytes_);
        co_return erp::objectElementsOf(erp::dataOf(answer));
    }

private:
    const QByteArray& bytes_;
};

// Counts the table rows that the view's paint events cover.
class PaintedRows : public QObject {
public:
    int rows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rows += static_cast<QPaintEvent*>(event)->rect().height() / 52 + 1;
        return false;
    }
};

void paintNow(QWidget* window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window->repaint();
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    erp::initializeApplication();
    const QByteArray bytes = erp::bench::studentsAnswer(10000);
    const int rounds = 21;

    erp::ErpApiService service;
    BytesStudentsPage page(service, bytes);
    page.resize(1366, 820);
    page.show();
    QCoreApplication::processEvents();
    erp::ErpDataTable* table = page.table();
    // The list scrolls inside the table, under its heading row.
    QScrollBar* scroll = table->view()->verticalScrollBar();
    PaintedRows painted;
    table->view()->viewport()->installEventFilter(&painted);

    simdjson::dom::parser parser;
    simdjson::padded_string padded(bytes.constData(), bytes.size());
    std::vector<double> floor, shown, jump;
    int rowsInFirstFrame = 0;
    int rowsInJumpFrame = 0;
    for (int i = 0; i < rounds; ++i) {
        floor.push_back(erp::bench::timeMs([&] {
            auto doc = parser.parse(padded);
            sink = sink + doc["data"].get_array().size();
        }));
        scroll->setValue(0);
        paintNow(&page);
        painted.rows = 0;
        shown.push_back(erp::bench::timeMs([&] {
            page.load();
            paintNow(&page);
        }));
        rowsInFirstFrame = painted.rows;
        painted.rows = 0;
        jump.push_back(erp::bench::timeMs([&] {
            scroll->setValue(scroll->maximum() / 2);
            paintNow(&page);
        }));
        rowsInJumpFrame = painted.rows;
    }
    if (table->rowCount() != 10000 || page.busy()) {
        std::fprintf(stderr, "the table did not show the answer (%d rows)\n", table->rowCount());
        return 1;
    }
    const double f = erp::bench::medianMs(floor);
    const double s = erp::bench::medianMs(shown);
    const double j = erp::bench::medianMs(jump);
    std::printf("answer_bytes: %lld bytes\n", static_cast<long long>(bytes.size()));
    std::printf("simdjson_floor_10k_students: %.2f ms\n", f);
    std::printf("students_table_bytes_to_painted: %.2f ms\n", s);
    std::printf("students_table_bytes_to_painted ratio: %.2f\n", s / f);
    std::printf("students_table_scroll_jump: %.2f ms\n", j);
    std::printf("students_table_scroll_jump ratio: %.2f\n", j / f);
    std::printf("students_table_rows_painted_first_frame: %d rows\n", rowsInFirstFrame);
    std::printf("students_table_rows_painted_jump_frame: %d rows\n", rowsInJumpFrame);
    std::printf("students_table_peak_resident: %.1f MB\n", peakResidentKb() / 1024.0);
    return 0;
}

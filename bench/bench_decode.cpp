// Decoding the demo service's own students answers of 1k, 10k, 50k and 100k students: our
// decoder and the students extraction beside a bare simdjson parse (the floor), warm (parsers
// reused, the median of many rounds) and first (the one decode of a fresh process, the median
// of interleaved fresh processes of each kind).
#include "bench_support.h"

#include "services/api_service.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Keeps results alive so that the compiler cannot drop the work.
volatile std::size_t sink = 0;

constexpr int kSizes[] = {1000, 10000, 50000, 100000};

double decodeOnce(const QByteArray& bytes) {
    return erp::bench::timeMs([&] {
        const erp::JsonValue answer =
            erp::ErpApiService::_decodeResponse(200, "application/json", bytes);
        sink = sink + erp::objectElementsOf(erp::dataOf(answer)).size();
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3) {
        const QByteArray bytes = erp::bench::studentsAnswer(args[2].toInt());
        std::printf("%.3f\n", args[1] == u"--first-client" ? decodeOnce(bytes)
                                                           : erp::bench::floorParseMs(bytes, true));
        return 0;
    }

    for (const int count : kSizes) {
        const QByteArray bytes = erp::bench::studentsAnswer(count);
        const int rounds = count >= 50000 ? 9 : 31;
        std::vector<double> floor, ours;
        for (int i = 0; i < rounds; ++i) {
            floor.push_back(erp::bench::floorParseMs(bytes, false));
            ours.push_back(decodeOnce(bytes));
        }
        std::vector<double> firstFloor, firstOurs;
        for (int i = 0; i < 5; ++i) {
            const QString self = app.applicationFilePath();
            firstFloor.push_back(erp::bench::numberFromChild(self, "--first-floor", count));
            firstOurs.push_back(erp::bench::numberFromChild(self, "--first-client", count));
        }
        const double f = erp::bench::medianMs(floor);
        const double o = erp::bench::medianMs(ours);
        const double ff = erp::bench::medianMs(firstFloor);
        const double fo = erp::bench::medianMs(firstOurs);
        const int k = count / 1000;
        std::printf("answer_bytes_%dk: %lld bytes\n", k, static_cast<long long>(bytes.size()));
        std::printf("simdjson_floor_%dk_students: %.2f ms\n", k, f);
        std::printf("decode_%dk_students: %.2f ms\n", k, o);
        std::printf("decode_%dk_students ratio: %.2f\n", k, o / f);
        std::printf("simdjson_first_floor_%dk_students: %.2f ms\n", k, ff);
        std::printf("decode_first_%dk_students: %.2f ms\n", k, fo);
        std::printf("decode_first_%dk_students ratio: %.2f\n", k, fo / ff);
        std::fflush(stdout);
    }
    return 0;
}

// Decoding a 10,000-student answer: our decoder and the students extraction, beside a bare
// simdjson parse with a reused parser (the floor) and a bare nlohmann parse.
#include "bench_support.h"

#include "services/api_service.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace {

// Keeps results alive so that the compiler cannot drop the work.
volatile std::size_t sink = 0;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray bytes = erp::bench::studentsAnswer(10000);
    const int rounds = 41;

    simdjson::dom::parser parser;
    simdjson::padded_string padded(bytes.constData(), bytes.size());
    std::vector<double> floor, ours, nlohmannTimes;
    for (int i = 0; i < rounds; ++i) {
        floor.push_back(erp::bench::timeMs([&] {
            auto doc = parser.parse(padded);
            sink = sink + doc["data"].get_array().size();
        }));
        ours.push_back(erp::bench::timeMs([&] {
            const erp::JsonValue answer =
                erp::ErpApiService::_decodeResponse(200, "application/json", bytes);
            sink = sink + erp::objectElementsOf(erp::dataOf(answer)).size();
        }));
        nlohmannTimes.push_back(erp::bench::timeMs([&] {
            auto doc = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
            sink = sink + doc["data"].size();
        }));
    }
    const double f = erp::bench::medianMs(floor);
    const double o = erp::bench::medianMs(ours);
    const double n = erp::bench::medianMs(nlohmannTimes);
    std::printf("answer_bytes: %lld bytes\n", static_cast<long long>(bytes.size()));
    std::printf("simdjson_floor_10k_students: %.2f ms\n", f);
    std::printf("decode_10k_students: %.2f ms\n", o);
    std::printf("decode_10k_students ratio: %.2f\n", o / f);
    std::printf("nlohmann_10k_students: %.2f ms\n", n);
    std::printf("nlohmann_10k_students ratio: %.2f\n", n / f);
    return 0;
}

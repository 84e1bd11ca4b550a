#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <vector>

namespace erp::bench {

// The demo service's own students answer for a school of `count` students, as captured by
// scripts/bench (bench/capture_answers.sh) into $CAMPUSLINE_BENCH_ANSWERS; exits without it.
QByteArray studentsAnswer(int count);

// The largest resident size of this process so far.
double peakResidentMb();

// A bare simdjson parse of the answer with the given parser (the floor of every decode).
double floorParseMs(const QByteArray& bytes, bool freshParser);

// Runs this program again as `program mode count`, which prints one number; that number, or
// a negative value when the run failed.
double numberFromChild(const QString& program, const char* mode, int count);

// Runs the event loop until the pool threads are idle and it has run `quietMs` more.
void settle(qint64 quietMs);

// Median of the samples in milliseconds.
double medianMs(std::vector<double> samples);

// Wall time of one call, in milliseconds.
template <typename Work> double timeMs(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace erp::bench

#pragma once

#include <QByteArray>

#include <chrono>
#include <vector>

namespace erp::bench {

// A students answer as the service sends it: {"data":[...]} with `count` realistic rows.
QByteArray studentsAnswer(int count);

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

#pragma once

#include <QByteArray>

#include <vector>

namespace erp::bench {

// A students answer as the service sends it: {"data":[...]} with `count` realistic rows.
QByteArray studentsAnswer(int count);

// Median of the samples in milliseconds.
double medianMs(std::vector<double> samples);

} // namespace erp::bench

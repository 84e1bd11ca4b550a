#pragma once

// The rows of a list that hold the longest values of each member, found by their length in
// the answer alone (no text is converted), a range of rows at a time:
//
//   ErpLongestRows longest;
//   longest.scan(rows, 0, 8192);              // then the next range, and so on
//   for (int row : longest.rows()) measure(row);
//
// The table measures these rows besides its even sample, so that the widest value of a long
// list is found without measuring every row.

#include "models/json_value.h"

#include <QList>

#include <cstddef>
#include <utility>
#include <vector>

namespace erp {

class ErpLongestRows {
public:
    // Rows kept per member.
    static constexpr std::size_t kPerMember = 3;

    // Looks at rows [from, to) of `rows`.
    void scan(const JsonList& rows, int from, int to);
    // The rows found so far, each once, in list order.
    QList<int> rows() const;

private:
    // Per member, its longest values' (length, row), shortest first.
    std::vector<std::vector<std::pair<std::size_t, int>>> longest_;
    std::vector<std::size_t> lengths_;
};

} // namespace erp

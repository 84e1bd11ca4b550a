#pragma once

// The rows of a list that hold the longest values of each member, found by their length in
// the answer alone (no text is converted), a range of rows at a time:
//
//   ErpLongestRows longest;
//   longest.scan(rows, 0, 8192);              // then the next range, and so on
//   for (int row : longest.rows()) measure(row);
//
// or the whole list on a pool thread, the result handed back through a future:
//
//   QFuture<QList<int>> found = ErpLongestRows::findElsewhere(sharedRows);
//
// The table measures these rows besides its even sample, so that the widest value of a long
// list is found without measuring every row.

#include "models/json_value.h"

#include <QFuture>
#include <QList>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace erp {

class ErpLongestRows {
public:
    // Rows kept per member.
    static constexpr std::size_t kPerMember = 3;
    // Rows looked at between two checks whether the search elsewhere is still wanted.
    static constexpr int kRange = 8192;

    // Looks at rows [from, to) of `rows`.
    void scan(const JsonList& rows, int from, int to);
    // The rows found so far, each once, in list order.
    QList<int> rows() const;

    // rows() of the whole list, found on a pool thread. The list is held until then, parsed
    // documents being safe to read from any thread; a cancelled future stops the search at
    // the next range and gives no result.
    static QFuture<QList<int>> findElsewhere(std::shared_ptr<const JsonList> rows);

private:
    // Per member, its longest values' (length, row), shortest first.
    std::vector<std::vector<std::pair<std::size_t, int>>> longest_;
    std::vector<std::size_t> lengths_;
};

} // namespace erp

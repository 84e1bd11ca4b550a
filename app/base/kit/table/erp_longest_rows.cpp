/*
 * Finds the rows holding the longest values of each member, so that only those need measuring.
 * Successive scans add to one shortlist per member, and rows() merges the shortlists. The pool
 * search runs the same scans and delivers through a future.
 */
#include "kit/table/erp_longest_rows.h"

#include <QPromise>
#include <QThreadPool>

#include <algorithm>

namespace erp {

void ErpLongestRows::scan(const JsonList& rows, int from, int to) {
    for (int row = from; row < to; ++row) {
        rows[static_cast<std::size_t>(row)].memberLengths(lengths_);
        if (longest_.size() < lengths_.size())
            longest_.resize(lengths_.size());
        for (std::size_t member = 0; member < lengths_.size(); ++member) {
            auto& top = longest_[member];
            // The front is the shortest kept. An equal length does not displace it, so earlier
            // rows win ties.
            if (top.size() == kPerMember && lengths_[member] <= top.front().first)
                continue;
            const std::pair<std::size_t, int> entry(lengths_[member], row);
            // Keeps the shortlist ascending: with 5, 7, 9 held, an 8 makes 5, 7, 8, 9 and the 5 is
            // dropped below.
            top.insert(std::upper_bound(top.begin(), top.end(), entry), entry);
            if (top.size() > kPerMember)
                top.erase(top.begin());
        }
    }
}

QList<int> ErpLongestRows::rows() const {
    QList<int> found;
    for (const auto& top : longest_) {
        for (const auto& entry : top)
            found.append(entry.second);
    }
    // One row can be longest in several members; unique removes only neighbouring repeats, so the
    // sort must come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

QFuture<QList<int>> ErpLongestRows::findElsewhere(std::shared_ptr<const JsonList> rows) {
    auto promise = std::make_shared<QPromise<QList<int>>>();
    QFuture<QList<int>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, rows = std::move(rows)] {
        ErpLongestRows longest;
        const int count = static_cast<int>(rows->size());
        for (int from = 0; from < count && !promise->isCanceled(); from += kRange)
            longest.scan(*rows, from, std::min(count, from + kRange));
        if (!promise->isCanceled())
            promise->addResult(longest.rows());
        // Reached after cancellation too, so that the future always ends, then without a result.
        promise->finish();
    });
    return future;
}

} // namespace erp

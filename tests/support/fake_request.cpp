/*
 * Looks up headers of a logged request with one linear search, which stops at the first match.
 */
#include "fake_request.h"

#include <algorithm>

namespace erp::test {

namespace {

// Gives cend() when nothing matches; the iterator is good only while the request's header list
// stays unchanged.
auto findHeader(const FakeRequest& request, QByteArrayView name) {
    return std::find_if(request.headers.cbegin(), request.headers.cend(), [name](const auto& h) {
        return name.compare(h.first, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool FakeRequest::hasHeader(QByteArrayView name) const {
    return findHeader(*this, name) != headers.cend();
}

QByteArray FakeRequest::header(QByteArrayView name) const {
    const auto found = findHeader(*this, name);
    return found != headers.cend() ? found->second : QByteArray();
}

} // namespace erp::test

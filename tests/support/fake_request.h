#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

namespace erp::test {

// One request as the fake service received it.
struct FakeRequest {
    QByteArray method;
    // Percent-decoded path, relative to /api/v1 when it lies below it ("/school/students"),
    // otherwise the whole path.
    QString path;
    // The request target exactly as sent: still encoded, with the query.
    QByteArray target;
    // The raw query string after '?', still encoded; empty without one.
    QByteArray query;
    // Header names in lower case, sorted by name; a repeated header appears once per value.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    bool hasHeader(QByteArrayView name) const;
    // The first value of a header (name in any case), empty when absent.
    QByteArray header(QByteArrayView name) const;
};

} // namespace erp::test

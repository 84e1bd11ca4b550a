#pragma once

// The sentences a person reads when a request got no HTTP answer: what happened, at which host,
// and what to try. The HTTP client's own text is kept as the error's detail, for the tooltip
// and the log.

#include "models/api_errors.h"

#include <QList>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

namespace erp {

struct NetworkFailure {
    // Host (and port) of the service, as the sentences name it.
    QString host;
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    // The HTTP client's text (reply->errorString()).
    QString clientText;
    // What the certificate check reported during the handshake.
    QList<QSslError> sslErrors;
    // The certificates the request trusted: a refused one may have been outside the names
    // of one of them.
    QList<QSslCertificate> authorities;
    // The request could change data (anything but GET).
    bool write = false;
};

TransportError transportError(const NetworkFailure& failure);

// The time-out's text, and the one of a request whose connection ended with the service.
TimeoutError timeoutError(double seconds, const QString& host);
TransportError closedError(const QString& host, bool write);

} // namespace erp

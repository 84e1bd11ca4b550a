/*
 * Turns a request's failure into an error made of a sentence for the person, a technical detail
 * and a cause. transportError() chooses the sentence by Qt's network error code; for a failed TLS
 * handshake, untrusted() has certificateFault() reduce the reported SSL errors to a single fault.
 * technicalText() keeps them all for the detail, using the same name-constraint test, so sentence
 * and detail agree. timeoutError() and closedError() need no NetworkFailure. No state is kept
 * between calls.
 */
#include "services/network_failure.h"

#include <QSslCertificateExtension>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace erp {

namespace {

// Joined on without a separator, so each text placed before it has to end in a space.
const QString kCheckNetwork =
    QStringLiteral("Check the network connection or whether the school service is running.");

QString unreachable(const QString& host, const QString& reason) {
    // Both values go in through one arg() call, so a "%2" inside the host would be left as it is
    // rather than replaced by the reason.
    return QStringLiteral("The school service at %1 cannot be reached: %2. ").arg(host, reason) +
           kCheckNetwork;
}

QString dropped(const QString& host, bool write) {
    const QString lost =
        QStringLiteral("The connection to the school service at %1 was lost before its answer "
                       "arrived. ")
            .arg(host);
    // A lost answer does not tell whether the server acted, so after a write the advice is to
    // reload first; a read can simply be repeated.
    return lost + (write ? QStringLiteral("The change may have been carried out: reload before "
                                          "trying again.")
                         : QStringLiteral("Try again."));
}

// The order is a ranking: certificateFault() keeps the lowest value, so moving an enumerator
// changes which fault the person is told about.
enum class CertificateFault { Expired, NotYetValid, OtherName, OutsideNames, UnknownAuthority };

bool hasNameConstraints(const QSslCertificate& certificate) {
    const auto extensions = certificate.extensions();
    return std::any_of(extensions.begin(), extensions.end(), [](const auto& extension) {
        return extension.oid() == QLatin1String("2.5.29.30");
    });
}

// The authority among `authorities` that issued `certificate` limits the names it may vouch for.
bool issuedUnderNameConstraints(const QSslCertificate& certificate,
                                const QList<QSslCertificate>& authorities) {
    return std::any_of(authorities.begin(), authorities.end(), [&](const QSslCertificate& ca) {
        // Compares display names and looks at the direct issuer only. The result merely selects
        // wording; an empty list of authorities gives false.
        return ca.subjectDisplayName() == certificate.issuerDisplayName() && hasNameConstraints(ca);
    });
}

// The fault a person can act on first: a date, a name, the authority's limits, the authority.
CertificateFault certificateFault(const NetworkFailure& failure) {
    std::optional<CertificateFault> found;
    const auto keep = [&found](CertificateFault fault) {
        // The lowest fault wins whatever the order of the errors: with UnknownAuthority, Expired,
        // OtherName, found goes from UnknownAuthority to Expired and stays there.
        if (!found || fault < *found)
            found = fault;
    };
    for (const QSslError& error : failure.sslErrors) {
        switch (error.error()) {
        case QSslError::CertificateExpired:
            keep(CertificateFault::Expired);
            break;
        case QSslError::CertificateNotYetValid:
            keep(CertificateFault::NotYetValid);
            break;
        case QSslError::HostNameMismatch:
            keep(CertificateFault::OtherName);
            break;
        case QSslError::UnspecifiedError:
            // Qt has no name of its own for a name-constraint violation.
            if (issuedUnderNameConstraints(error.certificate(), failure.authorities))
                keep(CertificateFault::OutsideNames);
            else
                keep(CertificateFault::UnknownAuthority);
            break;
        default:
            // Errors without a sentence of their own get the last-ranked fault, so a more specific
            // one in the same list replaces it.
            keep(CertificateFault::UnknownAuthority);
            break;
        }
    }
    // A handshake can fail with no certificate error listed; the unknown authority is then the
    // answer.
    return found.value_or(CertificateFault::UnknownAuthority);
}

QString untrusted(const NetworkFailure& failure) {
    QString what;
    QString action;
    // There is no default: a new enumerator needs a case here, or both texts stay empty.
    switch (certificateFault(failure)) {
    case CertificateFault::Expired:
        what = QStringLiteral("has expired");
        action = QStringLiteral("Check this computer's date and time, or ask whoever runs the "
                                "school service to renew its certificate.");
        break;
    case CertificateFault::NotYetValid:
        what = QStringLiteral("is not valid yet");
        action = QStringLiteral("Check this computer's date and time.");
        break;
    case CertificateFault::OtherName:
        what = QStringLiteral("was issued for another name");
        // The host is filled in here because the final sentence appends action after its own arg()
        // call, which would leave a "%1" in it visible.
        action = QStringLiteral("Ask whoever runs the school service for a certificate issued "
                                "for %1.")
                     .arg(failure.host);
        break;
    case CertificateFault::OutsideNames:
        what = QStringLiteral("lies outside the names its authority may vouch for");
        action = QStringLiteral("Ask whoever runs the school service for a certificate within "
                                "its authority's names.");
        break;
    case CertificateFault::UnknownAuthority:
        what = QStringLiteral("comes from an authority this computer does not know");
        action = QStringLiteral("Ask whoever runs the school service which certificate "
                                "authority this computer must trust.");
        break;
    }
    return QStringLiteral("The certificate of the school service at %1 is not trusted: it %2. ")
               .arg(failure.host, what) +
           action;
}

QString technicalText(const NetworkFailure& failure) {
    QStringList parts{failure.clientText};
    for (const QSslError& error : failure.sslErrors) {
        // Qt's text for a name-constraint violation is only "Unknown error".
        if (error.error() == QSslError::UnspecifiedError &&
            issuedUnderNameConstraints(error.certificate(), failure.authorities))
            parts.append(QStringLiteral("the name constraints of \"%1\" exclude %2")
                             .arg(error.certificate().issuerDisplayName(), failure.host));
        else if (!failure.clientText.contains(error.errorString()))
            parts.append(error.errorString());
    }
    // An empty client text would otherwise put a stray "; " in front. For example, "" followed by
    // "A" and "A" becomes just "A" after both removals.
    parts.removeAll(QString());
    parts.removeDuplicates();
    return parts.join(QStringLiteral("; "));
}

} // namespace

TransportError transportError(const NetworkFailure& failure) {
    using Cause = TransportError::Cause;
    // Built before the switch because every cause carries it, not only the certificate one.
    const QString detail = technicalText(failure);
    const QString& host = failure.host;
    switch (failure.error) {
    case QNetworkReply::ConnectionRefusedError:
        return TransportError(unreachable(host, QStringLiteral("the connection was refused")),
                              detail, Cause::Unreachable);
    case QNetworkReply::HostNotFoundError:
        return TransportError(unreachable(host, QStringLiteral("its name was not found")), detail,
                              Cause::Unreachable);
    // This is also the initial value of NetworkFailure::error, so a failure whose code was never
    // set is reported with this sentence.
    case QNetworkReply::UnknownNetworkError:
        return TransportError(unreachable(host, QStringLiteral("there is no route to it")), detail,
                              Cause::Unreachable);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return TransportError(unreachable(host, QStringLiteral("the network is not available")),
                              detail, Cause::Unreachable);
    // In this group the request may already have reached the server, so failure.write decides
    // which advice dropped() gives.
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::OperationCanceledError:
    // The connection closed and a write's body is never sent twice.
    case QNetworkReply::ContentReSendError:
    case QNetworkReply::TimeoutError:
        return TransportError(dropped(host, failure.write), detail, Cause::Dropped);
    case QNetworkReply::SslHandshakeFailedError:
        return TransportError(untrusted(failure), detail, Cause::Untrusted);
    // Codes without a case get a general sentence and Cause::Other, claiming neither that the host
    // was unreachable nor that the connection was lost.
    default:
        return TransportError(
            QStringLiteral("The request to the school service at %1 failed. ").arg(host) +
                kCheckNetwork,
            detail, Cause::Other);
    }
}

TimeoutError timeoutError(double seconds, const QString& host) {
    // arg() writes the double in its shortest usual form: 30.0 reads "30" and 2.5 reads "2.5".
    return TimeoutError(QStringLiteral("The server did not answer within %1 seconds.").arg(seconds),
                        QStringLiteral("No answer from %1 within the deadline.").arg(host));
}

TransportError closedError(const QString& host, bool write) {
    // Gives the same sentence and cause as a dropped connection in transportError(), with a fixed
    // detail since no client text is passed in.
    return TransportError(dropped(host, write), QStringLiteral("The connection was closed."),
                          TransportError::Cause::Dropped);
}

} // namespace erp

#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace erp {

// Base of every failure the service client raises; text() is what a screen shows after
// its own prefix, detail() the technical text behind it (for a tooltip), when there is one.
class ErpError : public std::exception {
public:
    explicit ErpError(QString text, QString detail = {})
        : text_(std::move(text))
        , detail_(std::move(detail))
        , what_(text_.toStdString()) {}
    const QString& text() const { return text_; }
    const QString& detail() const { return detail_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString text_;
    QString detail_;
    std::string what_;
};

// The service answered, but not with success; its text form is the message alone.
class ApiException : public ErpError {
public:
    explicit ApiException(QString message, std::optional<int> statusCode = std::nullopt)
        : ErpError(std::move(message))
        , statusCode_(statusCode) {}
    const QString& message() const { return text(); }
    std::optional<int> statusCode() const { return statusCode_; }

private:
    std::optional<int> statusCode_;
};

// No answer arrived within the client's deadline.
class TimeoutError : public ErpError {
public:
    using ErpError::ErpError;
};

// The request never got an HTTP answer (name lookup, refused connection, TLS, reset).
class TransportError : public ErpError {
public:
    enum class Cause {
        // Refused, no route, name not found: nothing was sent.
        Unreachable,
        // The connection ended before the whole answer arrived.
        Dropped,
        // The service's certificate was not accepted.
        Untrusted,
        Other,
    };
    explicit TransportError(QString text, QString detail = {}, Cause cause = Cause::Other)
        : ErpError(std::move(text), std::move(detail))
        , cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// A member that must be a list or an object arrived with another kind.
class ResponseTypeError : public ErpError {
public:
    using ErpError::ErpError;
};

// A value taken from data cannot stand as one segment of a request path ("", ".", "..");
// nothing was sent.
class RequestError : public ErpError {
public:
    using ErpError::ErpError;
};

// Text of any failure, for the screens that show it after a prefix.
inline QString errorText(const std::exception& error) {
    if (auto* known = dynamic_cast<const ErpError*>(&error))
        return known->text();
    return QString::fromUtf8(error.what());
}

// The technical text behind errorText, or none.
inline QString errorDetail(const std::exception& error) {
    if (auto* known = dynamic_cast<const ErpError*>(&error))
        return known->detail();
    return {};
}

// A failure that a return of the network may cure: the service could not be reached, the
// connection dropped or no answer came in time (a certificate fault stays until it is fixed).
inline bool isConnectivityFailure(const std::exception& error) {
    if (dynamic_cast<const TimeoutError*>(&error))
        return true;
    auto* transport = dynamic_cast<const TransportError*>(&error);
    return transport && (transport->cause() == TransportError::Cause::Unreachable ||
                         transport->cause() == TransportError::Cause::Dropped);
}

} // namespace erp

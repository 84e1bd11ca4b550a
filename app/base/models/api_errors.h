#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace erp {

// Base of every failure the service client raises; text() is what a screen shows after
// its own prefix.
class ErpError : public std::exception {
public:
    explicit ErpError(QString text)
        : text_(std::move(text))
        , what_(text_.toStdString()) {}
    const QString& text() const { return text_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString text_;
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
    using ErpError::ErpError;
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

} // namespace erp

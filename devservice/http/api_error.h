#pragma once

#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace devsvc {

// A failed request: the status and the JSON answer's "message" (and "errors" for 422).
class ApiError : public std::exception {
public:
    ApiError(int status, std::string message, nlohmann::ordered_json errors = nullptr)
        : status_(status)
        , message_(std::move(message))
        , errors_(std::move(errors)) {}

    // A header that the answer carries as well (the Retry-After of a 429).
    ApiError& withHeader(std::string name, std::string value) {
        headers_.emplace_back(std::move(name), std::move(value));
        return *this;
    }

    int status() const { return status_; }
    const std::string& message() const { return message_; }
    const nlohmann::ordered_json& errors() const { return errors_; }
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int status_;
    std::string message_;
    nlohmann::ordered_json errors_;
    std::vector<std::pair<std::string, std::string>> headers_;
};

// 507: the service's disk has no room; nothing of the request was kept.
inline ApiError diskFullError() {
    return ApiError(507, "The service's computer could not write to its disk, which is full (or "
                         "failing): nothing was saved. Free some room on it and try again.");
}

inline ApiError notFound(const std::string& what) {
    return ApiError(404, what + " not found.");
}

// A 422 with one field message.
inline ApiError invalid(const std::string& field, const std::string& message) {
    return ApiError(422, message, nlohmann::ordered_json{{field, {message}}});
}

} // namespace devsvc

/*
 * Decides from the head of a request whether it may go on to its route, and later reads the body
 * under a running size limit. The pre-routing handler comes first: a refused head gets its answer
 * and its log line there, and no route sees it. A head that passes leaves the body to readBody,
 * which counts the bytes as they arrive, because a chunked body announces no length. Both refuse
 * through refuseAndClose, so the connection is not used again with part of a request still in it.
 */
#include "http/request_gate.h"

#include "http/input.h"
#include "http/request_log.h"
#include "http/tls_stream.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace devsvc {

namespace {

const std::string kTooLarge = "The request body is too large (at most 16 MB).";

// Stricter than std::stoul, which takes a sign or leading blanks and stops at the first other
// character: "+5", "12a" and an empty text fail here.
bool isDecimal(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isOrdinaryMethod(const std::string& method) {
    for (const char* known : {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS"}) {
        if (method == known)
            return true;
    }
    return false;
}

// A header name as HTTP writes it: letters, digits and a few marks, nothing else (a space
// before the colon makes "Transfer-Encoding " another header than the one it looks like).
bool isToken(const std::string& name) {
    // The characters are taken as unsigned char because std::isalnum is undefined for negative
    // values.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) !=
                                      std::string_view::npos;
    });
}

// Why the head alone refuses the request, as a status; 0 when it does not.
int refusal(const httplib::Request& request, std::string& message) {
    if (!isOrdinaryMethod(request.method)) {
        message = "Method not allowed.";
        return 405;
    }
    for (const auto& [name, value] : request.headers) {
        if (!isToken(name)) {
            message = "A header name may hold no space or other separator: \"" + name + "\".";
            return 400;
        }
    }
    // Presence is kept apart from the value: an empty Content-Length reads the same as a missing
    // one, but must still fail isDecimal below.
    const bool hasLength = request.has_header("Content-Length");
    const std::string length = request.get_header_value("Content-Length");
    if (request.has_header("Transfer-Encoding")) {
        // A body framed two ways is read differently by different parties: refused whole.
        if (hasLength) {
            message = "A request may not carry both Content-Length and Transfer-Encoding.";
            return 400;
        }
        if (lowerCase(trimmed(request.get_header_value("Transfer-Encoding"))) != "chunked") {
            message = "Only the chunked transfer encoding is supported.";
            return 501;
        }
        // httplib reads no body of a DELETE without a length.
        if (request.method == "DELETE") {
            message = "A DELETE request with a body must give its Content-Length.";
            return 411;
        }
    }
    if (hasLength && (!isDecimal(length) || request.get_header_value_count("Content-Length") > 1)) {
        message = "The Content-Length header is not a number.";
        return 400;
    }
    // The length test runs first and keeps std::stoul from overflowing: nine digits give at most
    // 999999999, which fits 32 bits.
    if (hasLength && (length.size() > 9 || std::stoul(length) > kMaxBodyBytes)) {
        message = kTooLarge;
        return 413;
    }
    const std::string coding = lowerCase(trimmed(request.get_header_value("Content-Encoding")));
    if (!coding.empty() && coding != "identity") {
        message = "The request body must be sent without a content coding.";
        return 415;
    }
    if (request.is_multipart_form_data()) {
        message = "The request body must be JSON.";
        return 415;
    }
    return 0;
}

} // namespace

void installRequestGate(httplib::Server& server) {
    server.set_pre_routing_handler(
        [](const httplib::Request& request, httplib::Response& response) {
            std::string message;
            const int status = refusal(request, message);
            if (status == 0)
                return httplib::Server::HandlerResponse::Unhandled;
            refuseAndClose(response, status, message);
            logRequest(request, status);
            return httplib::Server::HandlerResponse::Handled;
        });
}

std::optional<std::string> readBody(const httplib::ContentReader& reader,
                                    httplib::Response& response) {
    std::string body;
    bool tooLarge = false;
    const bool whole = reader([&](const char* data, std::size_t size) {
        // The body never holds more than kMaxBodyBytes, so the subtraction cannot wrap. With
        // 16777000 bytes held, a piece of 216 still fits and one of 217 stops the reading.
        if (size > kMaxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, size);
        return true;
    });
    if (whole)
        return body;
    // The reader tells only that it stopped, so the reason is looked up here: a size limit, passed
    // here or in the stream, gives 413, a timeout 408, and what remains 400.
    const TlsStream* stream = currentStream();
    if (tooLarge || (stream && stream->overBudget()))
        refuseAndClose(response, 413, kTooLarge);
    else if (stream && stream->timedOut())
        refuseAndClose(response, 408, "The request did not arrive in time.");
    else
        refuseAndClose(response, 400, "The request body could not be read.");
    return std::nullopt;
}

void refuseAndClose(httplib::Response& response, int status, const std::string& message) {
    if (TlsStream* stream = currentStream())
        stream->closeAfterAnswer();
    response.status = status;
    response.set_header("Connection", "close");
    response.set_content(nlohmann::ordered_json{{"message", message}}.dump(),
                         "application/json; charset=utf-8");
}

} // namespace devsvc

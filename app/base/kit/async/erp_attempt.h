#pragma once

// attempt(): awaits a task and keeps either its value or the failure's text, so that a cycle
// reads as one await and one branch instead of a try/catch around every request.
//
//   ErpAttempt<JsonValue> answer = co_await attempt(service().deleteStaff(id));
//   if (!self) co_return;
//   if (answer) showMessage(resultMessage(*answer.value, QStringLiteral("Staff deleted.")));
//   else showError(answer.error);

#include "models/api_errors.h"
#include "models/json_value.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace erp {

template <typename T> struct ErpAttempt {
    std::optional<T> value;
    // The failure's text (an ErpError's text, else what() of the exception); empty on success.
    QString error;
    // The technical text behind it (errorDetail), for a tooltip.
    QString detail;
    // The failure may go away when the network comes back (isConnectivityFailure).
    bool connectivity = false;
    explicit operator bool() const { return value.has_value(); }
};

template <typename T> QCoro::Task<ErpAttempt<T>> attempt(QCoro::Task<T> task) {
    ErpAttempt<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (const std::exception& error) {
        outcome.error = errorText(error);
        outcome.detail = errorDetail(error);
        outcome.connectivity = isConnectivityFailure(error);
    }
    co_return outcome;
}

// An operation that answers nothing the page reads, as a request of the cycles (which then show
// their fixed or default text):  [&api, id] { return withoutAnswer(api.togglePinNotice(id)); }
inline QCoro::Task<JsonValue> withoutAnswer(QCoro::Task<> task) {
    co_await std::move(task);
    co_return JsonValue();
}

} // namespace erp

#pragma once

#include "services/api_service.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace erp::test {

// How an operation hands over its answer, which decides what a hostile answer ends in.
enum class ResultKind {
    Whole,
    Data,
    DataObject,
    None,
    ObjectList,
    Dashboard,
    Login,
    Logout,
    Restore
};

// One named operation of the service, called with fixed sample inputs.
struct MatrixOperation {
    QString name;
    ResultKind kind;
    // The request it sends, as the fake service's route (relative to /api/v1).
    QByteArray method;
    QString path;
    // Calls the operation; yields a short text of what the caller received.
    std::function<QCoro::Task<QString>(ErpApiService&)> call;
    // Brings the service into the state the operation needs (a session), with good answers.
    std::function<QCoro::Task<>(ErpApiService&)> prepare = {};
};

// Every named operation of the catalogue and the session.
const QList<MatrixOperation>& matrixOperations();

// The text `call` yields for the ordinary answer of goodAnswer().
QString goodSummary(ResultKind kind);
// An ordinary successful answer for an operation of this kind.
QByteArray goodAnswer(ResultKind kind);

// The summaries of a result, as `call` writes them.
QString summaryOf(const JsonValue& value);
QString wholeSummary(const JsonValue& answer);

} // namespace erp::test

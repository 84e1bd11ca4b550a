#pragma once

#include "services/api_service.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <vector>

// Every named operation of the service with the request it must send.
enum class ResultKind { Whole, Data, DataObject, None, Students, Dashboard };

// What the caller got, as text: JSON of a value, "missing" for an absent one, "none" for
// operations that give nothing.
using CatalogueCall = std::function<QCoro::Task<QString>(erp::ErpApiService&)>;

struct CatalogueCase {
    const char* name;
    CatalogueCall call;
    QByteArray method;
    QByteArray target; // below /api/v1, with the query
    QByteArray body;   // as sent; empty for none
    ResultKind kind;
};

const std::vector<CatalogueCase>& catalogueCases();

#pragma once

// What a page shows once a request succeeded: the answer's own "message", or its default text
// when the answer has none; some actions always show their fixed text.
//
//   const ErpResultText saved = ErpResultText::messageOr(QStringLiteral("Staff saved."));
//   const ErpResultText deleted = ErpResultText::fixed(QStringLiteral("Voucher deleted."));
//   const QString shown = saved.of(answer);   // the answer's "message", else "Staff saved."

#include "models/json_value.h"

#include <QString>

namespace erp {

// The answer's "message" as text, or the fallback when it has none (missing, null or blank).
QString resultMessage(const JsonValue& answer, const QString& fallback);

struct ErpResultText {
    QString text;
    bool answerFirst = true;

    static ErpResultText messageOr(QString fallback) { return {std::move(fallback), true}; }
    static ErpResultText fixed(QString text) { return {std::move(text), false}; }

    QString of(const JsonValue& answer) const {
        return answerFirst ? resultMessage(answer, text) : text;
    }
};

} // namespace erp

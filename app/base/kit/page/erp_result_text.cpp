/*
 * Picks an answer's own message, returned untrimmed, over a fallback used when it is blank.
 */
#include "kit/page/erp_result_text.h"

#include "models/erp_models.h"

namespace erp {

QString resultMessage(const JsonValue& answer, const QString& fallback) {
    const QString message = textOr(answer["message"]);
    return message.trimmed().isEmpty() ? fallback : message;
}

} // namespace erp

#include "kit/page/erp_result_text.h"

#include "models/erp_models.h"

namespace erp {

QString resultMessage(const JsonValue& answer, const QString& fallback) {
    return textOr(answer["message"], fallback);
}

} // namespace erp

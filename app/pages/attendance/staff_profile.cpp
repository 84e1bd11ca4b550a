#include "pages/attendance/staff_profile.h"

#include "models/erp_models.h"

namespace erp {

namespace {

// The "metadata" object, or an empty one.
JsonValue metadataOf(const JsonValue& staff) {
    const JsonValue metadata = staff["metadata"];
    return metadata.isObject() ? metadata : JsonValue::emptyObject();
}

// The first `count` characters, a surrogate pair counting as one.
QString leadingCharacters(const QString& text, int count) {
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

} // namespace

QString staffCodeOf(const JsonValue& staff) {
    const JsonValue metadata = metadataOf(staff);
    if (const auto code = optionalText(metadata["employee_code"]))
        return *code;
    if (const auto code = optionalText(metadata["staff_id"]))
        return *code;
    return QStringLiteral("EMP-") + staff["id"].textForm().rightJustified(3, u'0');
}

QString staffDepartmentOf(const JsonValue& staff) {
    return textOr(metadataOf(staff)["department"], QStringLiteral("Academics"));
}

QString staffInitials(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("ST");
    // A one-character name gives that character alone.
    return leadingCharacters(trimmed, 2).toUpper();
}

} // namespace erp

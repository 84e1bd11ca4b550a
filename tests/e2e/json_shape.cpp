/*
 * Compares JSON answers with a list of expected members and describes the first difference as
 * text. listProblem runs shapeProblem on each element and extends `where` with the index, so a
 * message names the exact spot, such as "classes[2].name has the wrong kind".
 */
#include "json_shape.h"

namespace erp::test {

namespace {

bool fits(const JsonValue& v, Shape shape) {
    switch (shape) {
    case Shape::Text:
        return v.isText();
    case Shape::Number:
        return v.isNumber();
    case Shape::Integer:
        return v.isInteger();
    case Shape::Bool:
        return v.isBool();
    case Shape::List:
        return v.isArray();
    case Shape::Object:
        return v.isObject();
    case Shape::TextOrNull:
        return v.isText() || v.isNull();
    case Shape::ObjectOrNull:
        return v.isObject() || v.isNull();
    case Shape::NumberOrText:
        return v.isNumber() || v.isText();
    }
    // Without a default case, compilers can warn about a Shape that has no case above.
    return false;
}

} // namespace

QString shapeProblem(const JsonValue& value, const Members& members, const QString& where) {
    if (!value.isObject())
        return where + QStringLiteral(" is not an object: ") +
               QString::fromStdString(value.toJsonText());
    for (const auto& [key, shape] : members) {
        const JsonValue member = value[key];
        // Missing and null differ: a null member passes this test and is then accepted only by the
        // OrNull shapes. Members that are not listed are ignored.
        if (member.isMissing())
            return where + QStringLiteral(" has no \"") + QLatin1String(key) + QStringLiteral("\"");
        if (!fits(member, shape))
            return where + QStringLiteral(".") + QLatin1String(key) +
                   QStringLiteral(" has the wrong kind: ") +
                   QString::fromStdString(member.toJsonText());
    }
    return {};
}

QString listProblem(const JsonValue& list, const Members& members, const QString& where) {
    if (!list.isArray())
        return where + QStringLiteral(" is not a list");
    // An empty list would otherwise pass with no element checked.
    if (list.size() == 0)
        return where + QStringLiteral(" is empty");
    const std::vector<JsonValue> elements = list.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        QString problem = shapeProblem(elements[i], members, where + QStringLiteral("[%1]").arg(i));
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace erp::test

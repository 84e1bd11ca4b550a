#pragma once

#include "models/json_value.h"

#include <QString>

#include <utility>
#include <vector>

namespace erp::test {

// The kinds of member a page reads.
enum class Shape {
    Text,
    Number,
    Integer,
    Bool,
    List,
    Object,
    TextOrNull,
    ObjectOrNull,
    NumberOrText
};
using Members = std::vector<std::pair<const char*, Shape>>;

// Empty when the value is an object holding every member with its kind; otherwise what differs.
QString shapeProblem(const JsonValue& value, const Members& members, const QString& where);
// As shapeProblem for every element of a non-empty list.
QString listProblem(const JsonValue& list, const Members& members, const QString& where);

} // namespace erp::test

#define VERIFY_SHAPE(problem)                                                                      \
    do {                                                                                           \
        const QString shapeText = (problem);                                                       \
        QVERIFY2(shapeText.isEmpty(), qPrintable(shapeText));                                      \
    } while (false)

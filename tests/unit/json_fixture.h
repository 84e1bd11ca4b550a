#pragma once

#include "models/json_value.h"

#include <QByteArray>
#include <QtTest>

// Parses a fixture text that the test itself wrote; a typo fails the test, not the parser.
inline erp::JsonValue json(const QByteArray& text) {
    const auto value = erp::JsonValue::parse(std::string_view(text.constData(), text.size()));
    if (!value)
        qFatal("fixture is not JSON: %s", text.constData());
    return *value;
}

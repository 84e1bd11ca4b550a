#pragma once

#include "models/erp_models.h"
#include "models/json_value.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace erp::fuzz {

// A broken property: print what and stop, so that libFuzzer keeps the input as a crash.
inline void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Calls visit on root and on every value below it, parents before children.
template <typename Visit> void forEachValue(const JsonValue& root, Visit&& visit) {
    std::vector<JsonValue> pending{root};
    while (!pending.empty()) {
        const JsonValue value = pending.back();
        pending.pop_back();
        visit(value);
        if (value.isArray()) {
            for (const JsonValue& element : value.elements())
                pending.push_back(element);
        } else if (value.isObject()) {
            for (const auto& member : value.members())
                pending.push_back(member.second);
        }
    }
}

// Runs every reader a page or record may call on one value, and checks that they agree
// with the value's kind.
inline void readEveryWay(const JsonValue& value) {
    const JsonValue::Kind kind = value.kind();
    const QString text = value.textForm();
    const std::int64_t whole = intOrZero(value);
    const double real = realOrZero(value);
    (void)value.isTrue();
    (void)value.textView();
    (void)value.integer();
    (void)value.real();
    (void)value["id"];
    (void)value.at(0);
    if (kind == JsonValue::Kind::Text) {
        check(whole == parseIntegerText(text).value_or(0),
              "intOrZero of a text is its integer parse");
        check(real == parseRealText(text).value_or(0.0), "realOrZero of a text is its real parse");
    } else if (kind != JsonValue::Kind::Integer && kind != JsonValue::Kind::Real) {
        check(whole == 0 && real == 0.0, "intOrZero and realOrZero of a non-number give 0");
    }
    if (kind == JsonValue::Kind::Missing || kind == JsonValue::Kind::Null)
        check(text.isEmpty(), "text form of null is empty");
    if (kind != JsonValue::Kind::Array && kind != JsonValue::Kind::Object)
        check(value.size() == 0 && value.elements().empty() && value.members().empty(),
              "a scalar has no children");
}

} // namespace erp::fuzz

#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace erp {

class JsonDocument;

// A read-only view into one parsed answer. Copies are cheap (a shared owner and a tape
// position); nothing is converted until a caller asks for it. A default value is "missing",
// which is what a lookup of an absent key or index gives, so readers never fail.
class JsonValue {
public:
    enum class Kind { Missing, Null, Bool, Integer, Real, Text, Array, Object };

    JsonValue() = default;

    // Nesting the parser accepts (arrays and objects within each other).
    static constexpr std::size_t kMaxDepth = 1024;

    // Parses UTF-8 JSON text. Invalid UTF-8, a truncated text, a number outside the 64-bit
    // range or nesting deeper than maxDepth give std::nullopt.
    static std::optional<JsonValue> parse(std::string_view utf8, std::size_t maxDepth = kMaxDepth);
    // Bytes readable after the text that let the parser read it in place, without a copy.
    static constexpr std::size_t kPadding = 64;
    // The same, for a text followed by at least kPadding readable bytes (any values).
    static std::optional<JsonValue> parsePadded(std::string_view utf8,
                                                std::size_t maxDepth = kMaxDepth);
    // Builds a value from one we made ourselves (fixtures, defaults).
    static JsonValue fromOrdered(const nlohmann::ordered_json& value);
    static const JsonValue& emptyObject();

    Kind kind() const;
    bool isMissing() const { return !doc_; }
    bool isNull() const { return kind() == Kind::Null; }
    // Absent or JSON null: the "falls back" case of every reader.
    bool isAbsentOrNull() const { return isMissing() || isNull(); }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isText() const { return kind() == Kind::Text; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isTrue() const;

    // Object member by key (the first one in document order); missing for other kinds.
    JsonValue operator[](std::string_view key) const;
    // Array element; missing when out of range or not an array.
    JsonValue at(std::size_t index) const;
    bool contains(std::string_view key) const { return !(*this)[key].isMissing(); }
    // Number of array elements or object members; 0 for other kinds.
    std::size_t size() const;

    std::vector<JsonValue> elements() const;
    std::vector<std::pair<std::string_view, JsonValue>> members() const;
    // How long each member's value is, by position, without converting anything: a text's UTF-8
    // bytes, a number's digits, 0 for lists and objects. `lengths` is refilled (its storage
    // reused), empty for other kinds.
    void memberLengths(std::vector<std::size_t>& lengths) const;

    // Raw scalars. A whole number beyond the signed range is clamped.
    std::int64_t integer() const;
    double real() const;
    std::string_view textView() const;

    // Text form: a text unchanged, numbers in decimal (reals in their shortest round-trip form),
    // true/false; null and missing give the empty text; arrays and objects their JSON text.
    QString textForm() const;
    std::string toJsonText() const;
    nlohmann::ordered_json toOrdered() const;

private:
    friend class JsonValueAccess;

    // The parser's element handle, kept opaque so that this header stays light; the
    // source checks that it fits and is trivially copyable.
    struct ElementBytes {
        alignas(8) unsigned char bytes[16] = {};
    };

    std::shared_ptr<const JsonDocument> doc_;
    ElementBytes element_;
};

using JsonList = std::vector<JsonValue>;

// The elements of a list that are objects, in order; nothing for any other value.
JsonList objectElementsOf(const JsonValue& list);

// Gives back the parse buffers kept from answers above 8 MB (they stay for the next large
// answers until then); returns about how many input bytes they were sized for.
std::size_t releaseLargeJsonBuffers();

// Shortest decimal text of a real that reads back to the same value, written positionally
// unless that takes more than 21 digits.
QString shortestRealText(double value);

} // namespace erp

/*
 * Parses JSON text with simdjson and hands it out as small read-only values that convert a scalar,
 * member or text only when asked. A parse borrows a parser and a document from two process-wide
 * pools; the parser goes back at once, the document when the last value pointing into it is gone.
 * Each lookup makes a new value that shares the same document, so a single member keeps the whole
 * parsed answer alive. Texts and keys given out as views point into that document and must not
 * outlive its last value.
 */
#include "models/json_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <simdjson.h>
#include <type_traits>

namespace erp {

// Owns the tape and string buffers that the elements point into. The header only declares it,
// which keeps simdjson out of the code that includes it.
class JsonDocument {
public:
    simdjson::dom::document dom;
};

// The header reserves 16 raw bytes for an element and the element is moved in and out with memcpy,
// so a larger or non-trivial type would overrun the storage or be copied wrongly.
static_assert(sizeof(simdjson::dom::element) <= 16);
static_assert(std::is_trivially_copyable_v<simdjson::dom::element>);

// The one place that turns the opaque bytes of a value into an element and back, as the friend of
// JsonValue.
class JsonValueAccess {
public:
    // For a missing value this gives an element made of zero bytes that belongs to no document. It
    // may be copied but not asked for its type, so callers look at the kind first.
    static simdjson::dom::element element(const JsonValue& value) {
        simdjson::dom::element el;
        std::memcpy(static_cast<void*>(&el), value.element_.bytes, sizeof el);
        return el;
    }
    static const std::shared_ptr<const JsonDocument>& document(const JsonValue& value) {
        return value.doc_;
    }
    // The element must come from this very document, because the shared owner is all that keeps
    // its memory valid.
    static JsonValue make(std::shared_ptr<const JsonDocument> doc, simdjson::dom::element el) {
        JsonValue value;
        value.doc_ = std::move(doc);
        std::memcpy(value.element_.bytes, static_cast<const void*>(&el), sizeof el);
        return value;
    }
};

namespace {

// Buffers above this size are kept only until the next trim: one huge answer should not hold
// its memory for the rest of the session, but the next ones of its size reuse it meanwhile.
constexpr std::size_t kKeptBufferBytes = 8 * 1024 * 1024;

// Parsers and documents whose work is done, for the next answers on any thread: allocating
// and first touching a parser's or document's buffers costs as much as the parse itself.
template <typename T> class BufferPool {
public:
    // Hands out the item given back last, or a new one when none is free. A reused item still
    // holds the content of its earlier use until the next parse overwrites it.
    std::unique_ptr<T> take() {
        std::lock_guard lock(mutex_);
        if (free_.empty())
            return std::make_unique<T>();
        auto item = std::move(free_.back());
        free_.pop_back();
        return item;
    }
    // Keeps at most kKept idle items. With four already waiting, a fifth is freed together with
    // the parameter, after the lock has been released.
    void give(std::unique_ptr<T> item) {
        std::lock_guard lock(mutex_);
        if (free_.size() < kKept)
            free_.push_back(std::move(item));
    }
    // Drops what holds more than kKeptBufferBytes.
    template <typename Size> std::size_t trim(Size sizeOf) {
        // Declared outside the locked block, so the large buffers are freed only after the mutex
        // is released and other threads need not wait for that.
        std::vector<std::unique_ptr<T>> dropped;
        std::size_t bytes = 0;
        {
            std::lock_guard lock(mutex_);
            // Moves the small items to the front in their old order. With items of 1, 20, 2 and 9
            // MB, those of 1 and 2 MB stay and the result is 29 MB.
            auto large = std::stable_partition(free_.begin(), free_.end(), [&](const auto& item) {
                return sizeOf(*item) <= kKeptBufferBytes;
            });
            for (auto it = large; it != free_.end(); ++it) {
                bytes += sizeOf(**it);
                dropped.push_back(std::move(*it));
            }
            // The tail now holds only moved-from null pointers; if they stayed, take() would hand
            // one out.
            free_.erase(large, free_.end());
        }
        return bytes;
    }

private:
    static constexpr std::size_t kKept = 4;
    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> free_;
};

// Never destroyed: documents may be released by statics after the end of main.
BufferPool<JsonDocument>& documentPool() {
    static auto* pool = new BufferPool<JsonDocument>;
    return *pool;
}

BufferPool<simdjson::dom::parser>& parserPool() {
    static auto* pool = new BufferPool<simdjson::dom::parser>;
    return *pool;
}

// Copies an element and everything below it, calling itself once per nesting level. The depth
// limit of the parse also bounds this recursion.
nlohmann::ordered_json toOrderedElement(simdjson::dom::element el) {
    using T = simdjson::dom::element_type;
    switch (el.type()) {
    case T::ARRAY: {
        auto out = nlohmann::ordered_json::array();
        const simdjson::dom::array array = el.get_array().value_unsafe();
        for (auto child : array)
            out.push_back(toOrderedElement(child));
        return out;
    }
    case T::OBJECT: {
        auto out = nlohmann::ordered_json::object();
        const simdjson::dom::object object = el.get_object().value_unsafe();
        for (auto field : object) {
            std::string key(field.key);
            // The first of several equal keys wins, as in operator[]: {"a":1,"a":2} becomes
            // {"a":1}. Plain assignment would keep the last one.
            if (!out.contains(key))
                out[key] = toOrderedElement(field.value);
        }
        return out;
    }
    case T::INT64:
        return el.get_int64().value_unsafe();
    case T::UINT64:
        return el.get_uint64().value_unsafe();
    case T::DOUBLE:
        return el.get_double().value_unsafe();
    case T::STRING:
        return std::string(el.get_string().value_unsafe());
    case T::BOOL:
        return el.get_bool().value_unsafe();
    case T::NULL_VALUE:
        break;
    }
    return nullptr;
}

} // namespace

// The header states its padding as a plain number because it does not include simdjson; this stops
// the build if the library ever needs more.
static_assert(JsonValue::kPadding >= simdjson::SIMDJSON_PADDING);

namespace {

std::optional<JsonValue> parseText(std::string_view utf8, std::size_t maxDepth, bool padded) {
    // The deleter puts the document back into the pool instead of freeing it. It runs on whichever
    // thread drops the last value, and also when the parse below fails.
    std::shared_ptr<JsonDocument> doc(documentPool().take().release(), [](JsonDocument* used) {
        documentPool().give(std::unique_ptr<JsonDocument>(used));
    });
    std::unique_ptr<simdjson::dom::parser> parser = parserPool().take();
    // The parser grows to the input on its own; only its nesting limit is set here.
    simdjson::error_code error = simdjson::SUCCESS;
    // A pooled parser still has the nesting limit of its last use, so the limit is compared on
    // every call. The present capacity is passed along so that changing the limit does not shrink
    // the buffers.
    if (parser->max_depth() != maxDepth)
        error = parser->allocate(std::max<std::size_t>(parser->capacity(), 1), maxDepth);
    // The result goes into our own document and not into the one inside the parser, which is why
    // the parser can be reused while the values live on. The last argument allows a padded copy of
    // the input when the caller has not promised padding.
    if (error == simdjson::SUCCESS)
        error = parser
                    ->parse_into_document(doc->dom, reinterpret_cast<const uint8_t*>(utf8.data()),
                                          utf8.size(), !padded)
                    .error();
    // A parser that ran out of memory is freed, not pooled, so the next caller does not inherit
    // one with failed buffers. Other errors, such as malformed text, leave it reusable.
    if (error != simdjson::MEMALLOC)
        parserPool().give(std::move(parser));
    if (error != simdjson::SUCCESS)
        return std::nullopt;
    // Read before the document is moved: argument evaluation order is not fixed, so reading it
    // inside the call could go through an emptied pointer.
    auto root = doc->dom.root();
    return JsonValueAccess::make(std::move(doc), root);
}

} // namespace

// The text may be released after the call, because the document holds its own copy of all strings.
std::optional<JsonValue> JsonValue::parse(std::string_view utf8, std::size_t maxDepth) {
    return parseText(utf8, maxDepth, false);
}

std::optional<JsonValue> JsonValue::parsePadded(std::string_view utf8, std::size_t maxDepth) {
    return parseText(utf8, maxDepth, true);
}

// Reaches only idle buffers; a document still used by some value is not in the pool, so drop the
// values first. Both pools are added up, so one 20 MB answer can count as about 40 MB.
std::size_t releaseLargeJsonBuffers() {
    return documentPool().trim([](const JsonDocument& doc) { return doc.dom.capacity(); }) +
           parserPool().trim([](const simdjson::dom::parser& parser) { return parser.capacity(); });
}

// The result is dereferenced unchecked, so the value must not be nested deeper than kMaxDepth.
JsonValue JsonValue::fromOrdered(const nlohmann::ordered_json& value) {
    // Our own values always serialise to valid JSON.
    return *parse(value.dump());
}

// Parsed once and shared by all callers. Being a static, it gives its document back after main has
// ended, one reason why the pool is never destroyed.
const JsonValue& JsonValue::emptyObject() {
    static const JsonValue empty = *parse("{}");
    return empty;
}

// The owner is checked before the element is touched, since a missing value has no valid type.
// Both integer types map to Integer; simdjson uses the unsigned one only for numbers above the
// signed range, such as 9223372036854775808.
JsonValue::Kind JsonValue::kind() const {
    if (!doc_)
        return Kind::Missing;
    using T = simdjson::dom::element_type;
    switch (JsonValueAccess::element(*this).type()) {
    case T::ARRAY:
        return Kind::Array;
    case T::OBJECT:
        return Kind::Object;
    case T::INT64:
    case T::UINT64:
        return Kind::Integer;
    case T::DOUBLE:
        return Kind::Real;
    case T::STRING:
        return Kind::Text;
    case T::BOOL:
        return Kind::Bool;
    case T::NULL_VALUE:
        break;
    }
    return Kind::Null;
}

bool JsonValue::isTrue() const {
    return isBool() && JsonValueAccess::element(*this).get_bool().value_unsafe();
}

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!isObject())
        return {};
    // Named, not iterated as a temporary: a range-for over value_unsafe() of a temporary
    // result reads the object after the result is gone.
    const simdjson::dom::object object =
        JsonValueAccess::element(*this).get_object().value_unsafe();
    // Walks the members from the start on every lookup. To read many keys of a large object, one
    // pass over members() is cheaper.
    for (auto field : object) {
        if (field.key == key)
            return JsonValueAccess::make(doc_, field.value);
    }
    return {};
}

JsonValue JsonValue::at(std::size_t index) const {
    if (!isArray())
        return {};
    // The library steps through the array to reach the index, so a loop over at() takes quadratic
    // time; elements() needs a single pass.
    auto child = JsonValueAccess::element(*this).get_array().value_unsafe().at(index);
    if (child.error())
        return {};
    return JsonValueAccess::make(doc_, child.value_unsafe());
}

std::size_t JsonValue::size() const {
    switch (kind()) {
    case Kind::Array:
        // The count is stored on the tape and needs no walk, but it saturates at 16777215 in
        // simdjson. Beyond that it is a lower bound, good enough for reserving storage.
        return JsonValueAccess::element(*this).get_array().value_unsafe().size();
    case Kind::Object:
        return JsonValueAccess::element(*this).get_object().value_unsafe().size();
    default:
        return 0;
    }
}

std::vector<JsonValue> JsonValue::elements() const {
    std::vector<JsonValue> out;
    if (!isArray())
        return out;
    auto array = JsonValueAccess::element(*this).get_array().value_unsafe();
    out.reserve(array.size());
    for (auto child : array)
        out.push_back(JsonValueAccess::make(doc_, child));
    return out;
}

// Repeated keys all appear here, unlike in toOrdered(). The key views stay valid as long as some
// value of the same document exists, and the returned values count as such.
std::vector<std::pair<std::string_view, JsonValue>> JsonValue::members() const {
    std::vector<std::pair<std::string_view, JsonValue>> out;
    if (!isObject())
        return out;
    const simdjson::dom::object object =
        JsonValueAccess::element(*this).get_object().value_unsafe();
    for (auto field : object)
        out.emplace_back(field.key, JsonValueAccess::make(doc_, field.value));
    return out;
}

namespace {

std::size_t digitCount(std::uint64_t value) {
    std::size_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Estimates a display length from the raw scalar without building a text. Null, arrays and objects
// count as 0.
std::size_t scalarLength(simdjson::dom::element value) {
    using T = simdjson::dom::element_type;
    switch (value.type()) {
    case T::STRING:
        return value.get_string().value_unsafe().size();
    case T::INT64: {
        const std::int64_t number = value.get_int64().value_unsafe();
        // Subtracting from an unsigned 0 gives the magnitude even for the smallest 64-bit number,
        // whose plain negation would overflow. For -45 this is 1 for the sign plus 2 digits.
        return number < 0 ? 1 + digitCount(0 - static_cast<std::uint64_t>(number))
                          : digitCount(static_cast<std::uint64_t>(number));
    }
    case T::UINT64:
        return digitCount(value.get_uint64().value_unsafe());
    case T::DOUBLE: {
        // The whole part's digits and a few decimals.
        const double number = std::fabs(value.get_double().value_unsafe());
        // For 1234.5 the logarithm is about 3.09, giving 4 whole digits plus 3, so 7; 0.25 gives 1
        // plus 3. The sign is not counted.
        return (number >= 1 ? static_cast<std::size_t>(std::log10(number)) + 1 : 1) + 3;
    }
    case T::BOOL:
        return 5;
    default:
        return 0;
    }
}

} // namespace

// Position i belongs to entry i of members(), repeated keys included. Clearing before the kind
// check is what leaves the list empty for other kinds.
void JsonValue::memberLengths(std::vector<std::size_t>& lengths) const {
    lengths.clear();
    if (!isObject())
        return;
    const simdjson::dom::object object =
        JsonValueAccess::element(*this).get_object().value_unsafe();
    for (auto field : object)
        lengths.push_back(scalarLength(field.value));
}

std::int64_t JsonValue::integer() const {
    auto el = JsonValueAccess::element(*this);
    switch (kind()) {
    case Kind::Integer:
        if (el.is_int64())
            return el.get_int64().value_unsafe();
        // An integer that does not fit the signed type can only be too large, so the maximum is
        // the nearest value.
        return std::numeric_limits<std::int64_t>::max();
    case Kind::Real: {
        const double d = el.get_double().value_unsafe();
        // As a double this literal rounds up to 2 to the power of 63, the first value the cast
        // cannot hold, so the comparison must include equality. Reals in range are cut toward
        // zero: -2.7 gives -2.
        if (d >= 9223372036854775807.0)
            return std::numeric_limits<std::int64_t>::max();
        if (d <= -9223372036854775808.0)
            return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(d);
    }
    default:
        return 0;
    }
}

// Does not clamp as integer() does: 18446744073709551615 becomes about 1.8446744073709552e19.
// Whole numbers beyond 2 to the power of 53 may be rounded.
double JsonValue::real() const {
    auto el = JsonValueAccess::element(*this);
    switch (kind()) {
    case Kind::Integer:
        if (el.is_int64())
            return static_cast<double>(el.get_int64().value_unsafe());
        return static_cast<double>(el.get_uint64().value_unsafe());
    case Kind::Real:
        return el.get_double().value_unsafe();
    default:
        return 0.0;
    }
}

// Points into the document without copying, so some value of that document must outlive the view.
// Numbers are not turned into text here; they give an empty view.
std::string_view JsonValue::textView() const {
    if (!isText())
        return {};
    return JsonValueAccess::element(*this).get_string().value_unsafe();
}

QString shortestRealText(double value) {
    if (!std::isfinite(value))
        return std::isnan(value)
                   ? QStringLiteral("NaN")
                   : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    // Plain positional notation while it needs at most 21 digits (a lone 0 before the point
    // not counted): 1e20 and 1e-21 are written out, 1e21 and 1.5e-21 take an exponent.
    constexpr int kMaxPositionalDigits = 21;
    // Room for the longest fixed form of a double (the smallest subnormal, 5e-324).
    char buffer[400];
    const auto fixed =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (fixed.ec == std::errc()) {
        const std::string_view text(buffer, static_cast<std::size_t>(fixed.ptr - buffer));
        // Counts digits only, without sign and point. For "-0.25" that is three, less the lone
        // leading 0, so two.
        auto digits =
            std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (text.substr(text.front() == '-' ? 1 : 0).starts_with("0."))
            --digits;
        if (digits <= kMaxPositionalDigits)
            return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    // Reached when the positional form is too long: 1e21 needs 22 digits and becomes "1e+21".
    const auto scientific =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return QString::fromLatin1(buffer, scientific.ptr - buffer);
}

// Null, missing and an empty text all come out empty, so a caller that must tell them apart has to
// ask for the kind. Integers above the signed range are written in full, not clamped.
QString JsonValue::textForm() const {
    auto el = JsonValueAccess::element(*this);
    switch (kind()) {
    case Kind::Missing:
    case Kind::Null:
        return {};
    case Kind::Text: {
        auto text = textView();
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Kind::Integer:
        if (el.is_int64())
            return QString::number(el.get_int64().value_unsafe());
        return QString::number(el.get_uint64().value_unsafe());
    case Kind::Real:
        return shortestRealText(el.get_double().value_unsafe());
    case Kind::Bool:
        return isTrue() ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Array:
    case Kind::Object:
        break;
    }
    return QString::fromStdString(toJsonText());
}

// Writes the element again without whitespace, with repeated keys kept. A missing value has no
// element to write, so it is answered first.
std::string JsonValue::toJsonText() const {
    if (isMissing())
        return "null";
    return simdjson::minify(JsonValueAccess::element(*this));
}

// The copy is independent of the parsed document and can be changed or kept after all values are
// gone.
nlohmann::ordered_json JsonValue::toOrdered() const {
    if (isMissing())
        return nullptr;
    return toOrderedElement(JsonValueAccess::element(*this));
}

JsonList objectElementsOf(const JsonValue& list) {
    JsonList objects;
    if (!list.isArray())
        return objects;
    // Held by reference, so the owner count rises only for the objects that are kept.
    const std::shared_ptr<const JsonDocument>& doc = JsonValueAccess::document(list);
    const simdjson::dom::array array = JsonValueAccess::element(list).get_array().value_unsafe();
    objects.reserve(array.size());
    for (auto child : array) {
        // Other entries are skipped without an error: [{"id":1},null,5] yields one element, so
        // positions may differ from those in the source list.
        if (child.type() == simdjson::dom::element_type::OBJECT)
            objects.push_back(JsonValueAccess::make(doc, child));
    }
    return objects;
}

} // namespace erp

/*
 * Reads typed values out of a JSON request body and collects what is wrong with them, so that one
 * 422 answer can report several faults together. The readers fetch a field through value, convert
 * it, check it and record a fault through add instead of throwing. A faulty field and an optional
 * one left out can both come back empty, and only the recorded errors tell them apart.
 * FieldErrors::check, which throws when there are any, therefore has to run before the results are
 * relied on.
 */
#include "http/input.h"

#include "http/api_error.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace devsvc {

namespace {

// Takes the whole text or nothing: "12" gives 12, while "12a", "+12", an empty text and a number
// beyond 64 bits give no value.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseReal(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as numbers, so the isfinite test is what turns them
    // away.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

void FieldErrors::add(const std::string& field, const std::string& message) {
    // The index maps a field's name to its place in fields_, and the size before the append is the
    // place of a new entry. Fields thus keep the order of their first error, and later messages
    // join the same entry.
    const auto [at, added] = index_.try_emplace(field, fields_.size());
    if (added)
        fields_.emplace_back(field, std::vector<std::string>());
    fields_[at->second].second.push_back(message);
}

bool FieldErrors::has(const std::string& field) const {
    return index_.contains(field);
}

void FieldErrors::check() const {
    if (fields_.empty())
        return;
    std::string message = fields_.front().second.front();
    std::size_t total = 0;
    Json errors = Json::object();
    for (const auto& [field, messages] : fields_) {
        total += messages.size();
        // Appended in order without a look-up: the names are distinct already.
        errors.get_ref<Json::object_t&>().emplace_back(field, Json(messages));
    }
    // Three messages in all give the first one followed by "(and 2 more errors)"; two give "(and 1
    // more error)".
    if (total > 1)
        message += " (and " + std::to_string(total - 1) + " more " +
                   (total == 2 ? "error" : "errors") + ")";
    throw ApiError(422, message, std::move(errors));
}

std::string fieldLabel(const std::string& field) {
    std::string words = field;
    std::replace(words.begin(), words.end(), '_', ' ');
    return "The " + words + " field";
}

std::string trimmed(std::string_view text) {
    // isspace is undefined for negative values other than EOF, which a signed char yields for the
    // bytes of non-ASCII text; hence the unsigned char.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && blank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An explicit null counts as absent, so the readers treat it like a field that was not sent.
const Json* Input::value(const std::string& field) const {
    const auto it = body_.find(field);
    if (it == body_.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool Input::has(const std::string& field) const {
    return value(field) != nullptr;
}

// The prefix goes into the key of the error only; the messages that the readers build name the
// bare field.
void Input::add(const std::string& field, const std::string& message) {
    errors_.add(prefix_ + field, message);
}

void Input::required(const std::string& field) {
    add(field, fieldLabel(field) + " is required.");
}

// A JSON number is accepted as its own text, so 12 becomes "12". A value of another type gives an
// empty text, but one that is too long or holds a NUL is still returned beside its error.
std::string Input::text(const std::string& field, Need need, std::size_t maxLength) {
    const Json* v = value(field);
    std::string out;
    if (v && v->is_string())
        out = trimmed(v->get_ref<const std::string&>());
    else if (v && v->is_number())
        out = v->dump();
    else if (v) {
        add(field, fieldLabel(field) + " must be a text.");
        return {};
    }
    if (out.find('\0') != std::string::npos)
        add(field, fieldLabel(field) + " may not hold a NUL character.");
    else if (out.empty() && need == Need::Required)
        required(field);
    else if (out.size() > maxLength)
        add(field, fieldLabel(field) + " may not be longer than " + std::to_string(maxLength) +
                       " characters.");
    return out;
}

std::optional<std::int64_t> Input::integer(const std::string& field, Need need,
                                           std::optional<std::int64_t> min,
                                           std::optional<std::int64_t> max) {
    const Json* v = value(field);
    std::optional<std::int64_t> out;
    if (v && v->is_number_integer())
        out = v->get<std::int64_t>();
    else if (v && v->is_number_float()) {
        const double real = v->get<double>();
        // 5.0 is taken as 5, while 5.5 is refused. The bound lies just below 2^53 (about
        // 9.007e15), up to which a double holds every whole number exactly, and it also keeps the
        // cast in range.
        if (std::trunc(real) == real && std::fabs(real) < 9e15)
            out = static_cast<std::int64_t>(real);
    } else if (v && v->is_string())
        out = parseInteger(trimmed(v->get_ref<const std::string&>()));
    // A string of blanks is a missing value rather than a malformed one: it is an error only when
    // the field is required. This has to be settled before the test of out, which is empty in that
    // case too.
    if (!v || (v->is_string() && trimmed(v->get_ref<const std::string&>()).empty())) {
        if (need == Need::Required)
            required(field);
        return std::nullopt;
    }
    if (!out) {
        add(field, fieldLabel(field) + " must be a whole number.");
        return std::nullopt;
    }
    if (min && *out < *min) {
        add(field, fieldLabel(field) + " must be at least " + std::to_string(*min) + ".");
        return std::nullopt;
    }
    if (max && *out > *max) {
        add(field, fieldLabel(field) + " may not be greater than " + std::to_string(*max) + ".");
        return std::nullopt;
    }
    return out;
}

std::optional<double> Input::number(const std::string& field, Need need,
                                    std::optional<double> min) {
    const Json* v = value(field);
    if (!v || (v->is_string() && trimmed(v->get_ref<const std::string&>()).empty())) {
        if (need == Need::Required)
            required(field);
        return std::nullopt;
    }
    std::optional<double> out;
    if (v->is_number())
        out = v->get<double>();
    else if (v->is_string())
        out = parseReal(trimmed(v->get_ref<const std::string&>()));
    if (!out) {
        add(field, fieldLabel(field) + " must be a number.");
        return std::nullopt;
    }
    if (min && *out < *min) {
        // Json prints a bound of 0.5 as 0.5, where std::to_string would give 0.500000.
        add(field, fieldLabel(field) + " must be at least " + Json(*min).dump() + ".");
        return std::nullopt;
    }
    return out;
}

// Takes an amount in rupees and returns it in paise, so 12.34 gives 1234. Zero passes or fails by
// the floor, and a negative amount fails with either.
std::optional<std::int64_t> Input::money(const std::string& field, Need need, Floor floor) {
    const auto amount = number(field, need);
    if (!amount)
        return std::nullopt;
    std::string words = field;
    std::replace(words.begin(), words.end(), '_', ' ');
    if (floor == Floor::AboveZero ? *amount <= 0 : *amount < 0) {
        add(field, "The " + words + " must be " +
                       (floor == Floor::AboveZero ? "more than 0." : "at least 0."));
        return std::nullopt;
    }
    // Tested before the cast at the end, since converting a double too large for the integer type
    // is undefined.
    if (*amount > static_cast<double>(kMaxPaise) / 100) {
        add(field, "The " + words + " may not exceed ₹ 1,00,00,000.");
        return std::nullopt;
    }
    // Within the bound a double holds every amount in paise to far better than a paisa.
    const double paise = std::round(*amount * 100);
    // 12.34 * 100 may miss 1234 by a rounding error far below the tolerance, so it passes; 12.345
    // gives about 1234.5, half a paisa from a whole number, and is refused.
    if (std::fabs(*amount * 100 - paise) > 1e-6) {
        add(field, "The " + words + " may have at most two decimals.");
        return std::nullopt;
    }
    return static_cast<std::int64_t>(paise);
}

std::optional<bool> Input::boolean(const std::string& field, Need need) {
    const Json* v = value(field);
    if (!v) {
        if (need == Need::Required)
            required(field);
        return std::nullopt;
    }
    if (v->is_boolean())
        return v->get<bool>();
    // The integers 0 and 1 stand for false and true; the string "1" and the float 1.0 are refused.
    if (v->is_number_integer() && (v->get<std::int64_t>() == 0 || v->get<std::int64_t>() == 1))
        return v->get<std::int64_t>() == 1;
    add(field, fieldLabel(field) + " must be true or false.");
    return std::nullopt;
}

std::optional<Day> Input::date(const std::string& field, Need need, bool dateTimeAllowed) {
    const std::string raw = text(field, need, 40);
    // Nothing more is recorded here: text has already reported a wrong type or a missing required
    // value.
    if (raw.empty())
        return std::nullopt;
    const auto day = dateTimeAllowed ? parseDatePrefix(raw) : parseIsoDate(raw);
    if (!day)
        add(field, fieldLabel(field) + " must be a date (YYYY-MM-DD).");
    return day;
}

// An absent list gives no value, but an empty one gives an empty list even when the field is
// required, so a caller can tell the two apart. One bad entry discards the whole list.
std::optional<std::vector<std::string>> Input::textList(const std::string& field, Need need) {
    const Json* v = value(field);
    if (!v) {
        if (need == Need::Required)
            required(field);
        return std::nullopt;
    }
    if (!v->is_array()) {
        add(field, fieldLabel(field) + " must be a list of texts.");
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const Json& item : *v) {
        if (!item.is_string()) {
            add(field, fieldLabel(field) + " must be a list of texts.");
            return std::nullopt;
        }
        std::string entry = trimmed(item.get_ref<const std::string&>());
        if (entry.size() > 100) {
            add(field, fieldLabel(field) + " holds an entry longer than 100 characters.");
            return std::nullopt;
        }
        // Blank entries and repeats are dropped without an error, and the first occurrence keeps
        // its place: "a", " b", "a", "" gives "a", "b". The comparison heeds case.
        if (!entry.empty() && std::find(out.begin(), out.end(), entry) == out.end())
            out.push_back(std::move(entry));
    }
    return out;
}

// Case is ignored in matching, but the option's own spelling is returned: "PAID" against the
// option "Paid" gives "Paid", so callers can compare the result exactly.
std::string Input::oneOf(const std::string& field, std::initializer_list<std::string_view> values,
                         Need need) {
    const std::string given = text(field, need);
    if (given.empty())
        return {};
    const std::string key = lowerCase(given);
    for (std::string_view option : values) {
        if (lowerCase(option) == key)
            return std::string(option);
    }
    std::string list;
    for (std::string_view option : values)
        list += (list.empty() ? "" : ", ") + std::string(option);
    add(field, fieldLabel(field) + " must be one of: " + list + ".");
    return {};
}

} // namespace devsvc

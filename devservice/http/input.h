#pragma once

#include "core/dates.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace devsvc {

using Json = nlohmann::ordered_json;

// Field messages of one request, answered together as a 422, the fields in the order of their
// first message. Adding a message takes the same time however many there are already.
class FieldErrors {
public:
    void add(const std::string& field, const std::string& message);
    bool has(const std::string& field) const;
    bool empty() const { return fields_.empty(); }
    // Throws the 422 when any message was added.
    void check() const;

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> fields_;
    std::unordered_map<std::string, std::size_t> index_;
};

enum class Need { Required, Optional };

// Whether a money member may be 0 (a fee head, a basic salary) or must be more.
enum class Floor { Zero, AboveZero };

// The largest amount of any money member: that of one fee collection, ₹ 1,00,00,000.
constexpr std::int64_t kMaxPaise = 1'000'000'000;

// Reads the fields of a request body; every problem becomes a field message.
class Input {
public:
    // A prefix names the fields of a nested record in the messages ("records.3.").
    Input(const Json& body, FieldErrors& errors, std::string prefix = {})
        : body_(body)
        , errors_(errors)
        , prefix_(std::move(prefix)) {}

    bool has(const std::string& field) const;
    // Trimmed text; a number is taken in its decimal form. Missing or null gives "".
    std::string text(const std::string& field, Need need, std::size_t maxLength = 255);
    // A whole number, also from a whole real or a numeric text.
    std::optional<std::int64_t> integer(const std::string& field, Need need,
                                        std::optional<std::int64_t> min = std::nullopt,
                                        std::optional<std::int64_t> max = std::nullopt);
    std::optional<double> number(const std::string& field, Need need,
                                 std::optional<double> min = std::nullopt);
    // An amount of rupees with at most two decimals, within the floor and kMaxPaise, in whole
    // paise; also from a numeric text.
    std::optional<std::int64_t> money(const std::string& field, Need need, Floor floor);
    // true/false, or 1/0.
    std::optional<bool> boolean(const std::string& field, Need need);
    // A "yyyy-MM-dd" day; with dateTimeAllowed also the date part of an ISO date-time.
    std::optional<Day> date(const std::string& field, Need need, bool dateTimeAllowed = false);
    // A list of texts, each trimmed, empty ones dropped, duplicates kept once.
    std::optional<std::vector<std::string>> textList(const std::string& field, Need need);
    // One of the given values, compared without regard to case; answers the listed spelling.
    std::string oneOf(const std::string& field, std::initializer_list<std::string_view> values,
                      Need need);

    FieldErrors& errors() { return errors_; }

private:
    const Json* value(const std::string& field) const;
    void required(const std::string& field);
    void add(const std::string& field, const std::string& message);

    const Json& body_;
    FieldErrors& errors_;
    std::string prefix_;
};

// "The <field words> field"
std::string fieldLabel(const std::string& field);
std::string trimmed(std::string_view text);
std::string lowerCase(std::string_view text);

} // namespace devsvc

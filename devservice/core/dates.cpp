/*
 * Converts between instants, calendar days and their text forms, with the local time zone deciding
 * which day an instant falls on. Parsing is strict and answers an empty optional for bad text;
 * formatting does not check the day it is given, so callers pass a valid one.
 */
#include "core/dates.h"

#include <cstdio>
#include <ctime>

namespace devsvc {

namespace {

std::tm localParts(std::time_t instant) {
    std::tm parts{};
    localtime_r(&instant, &parts);
    return parts;
}

std::tm localNow() {
    return localParts(std::time(nullptr));
}

// An empty text gives 0, and signs or spaces are refused. There is no overflow check: the callers
// here pass two or four characters.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

Day today() {
    return localDay(std::time(nullptr));
}

Day localDay(std::time_t instant) {
    const std::tm parts = localParts(instant);
    // tm counts years from 1900 and months from 0, so 125, 2 and 7 become 7 March 2025.
    return Day{std::chrono::year{parts.tm_year + 1900},
               std::chrono::month{static_cast<unsigned>(parts.tm_mon + 1)},
               std::chrono::day{static_cast<unsigned>(parts.tm_mday)}};
}

// Goes through a count of days, so month and year ends carry over: 31 December plus 1 is 1
// January.
Day addDays(Day day, int days) {
    return Day{std::chrono::sys_days{day} + std::chrono::days{days}};
}

bool isSunday(Day day) {
    return std::chrono::weekday{std::chrono::sys_days{day}} == std::chrono::Sunday;
}

std::string isoDate(Day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string isoMonth(Day day) {
    return isoDate(day).substr(0, 7);
}

std::string displayDate(Day day) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[16];
    // Month 1 is entry 0; a month outside 1 to 12 would index outside the table.
    std::snprintf(text, sizeof text, "%02u %s %04d", static_cast<unsigned>(day.day()),
                  months[static_cast<unsigned>(day.month()) - 1], static_cast<int>(day.year()));
    return text;
}

std::string nowTimestamp() {
    return localTimestamp(std::time(nullptr));
}

std::string localTimestamp(std::time_t instant) {
    const std::tm parts = localParts(instant);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string nowFileStamp() {
    const std::tm parts = localNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::optional<Day> parseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto year = digits(text.substr(0, 4));
    const auto month = digits(text.substr(5, 2));
    const auto day = digits(text.substr(8, 2));
    if (!year || !month || !day)
        return std::nullopt;
    const Day result{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                     std::chrono::day{static_cast<unsigned>(*day)}};
    // The digits of 2025-02-30 pass, but ok() knows the month's length and refuses it.
    if (!result.ok())
        return std::nullopt;
    return result;
}

// Requires a separator at index 10, so 2025-03-071 is refused and not cut to a valid day; what
// follows the separator is not checked.
std::optional<Day> parseDatePrefix(std::string_view text) {
    if (text.size() > 10 && text[10] != 'T' && text[10] != ' ')
        return std::nullopt;
    return parseIsoDate(text.substr(0, 10));
}

bool isIsoMonth(std::string_view text) {
    if (text.size() != 7 || text[4] != '-')
        return false;
    const auto year = digits(text.substr(0, 4));
    const auto month = digits(text.substr(5, 2));
    return year && month && *month >= 1 && *month <= 12;
}

} // namespace devsvc

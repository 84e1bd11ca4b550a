#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace devsvc {

using Day = std::chrono::year_month_day;

// Today on the local clock: the client sends local calendar days, so the service counts in them
// too.
Day today();
// The local calendar day of an instant.
Day localDay(std::time_t instant);
Day addDays(Day day, int days);
bool isSunday(Day day);

// "yyyy-MM-dd"
std::string isoDate(Day day);
// "yyyy-MM"
std::string isoMonth(Day day);
// "07 Mar 2025"
std::string displayDate(Day day);
// Local "yyyy-MM-dd HH:MM:SS", for created and deleted stamps.
std::string nowTimestamp();
std::string localTimestamp(std::time_t instant);
// Local "yyyyMMdd-HHMMSS", for file names.
std::string nowFileStamp();

// Strict "yyyy-MM-dd" of a real calendar day.
std::optional<Day> parseIsoDate(std::string_view text);
// The calendar day at the start of a "yyyy-MM-dd" or "yyyy-MM-ddTHH:MM..." text.
std::optional<Day> parseDatePrefix(std::string_view text);
// Strict "yyyy-MM".
bool isIsoMonth(std::string_view text);

} // namespace devsvc

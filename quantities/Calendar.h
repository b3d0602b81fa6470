// The proleptic Gregorian calendar: leap years, month lengths, day numbers counted from
// 1970-01-01 (H. Hinnant's days-from-civil algorithms, exact for every year of an int), the
// calendar date and its weekday. Dates are read by parseCalendarDate (quantities/UtcTime.h), the
// date part of the ISO 8601 reader.
#pragma once

#include <string>
#include <string_view>

namespace tarnwell {

inline constexpr int monthsPerYear = 12;

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // month 1 to 12; 28 to 31

// Days from 1970-01-01 to the date (negative before it), and back.
long daysFromCivil(int year, int month, int day);
void civilFromDays(long days, int& year, int& month, int& day);

// A date of the proleptic Gregorian calendar, e.g. the daily page's.
struct CalendarDate {
  int year = 2000, month = 1, day = 1;
};

// Days from 1970-01-01 to date (negative before it).
long long daysSinceEpoch(const CalendarDate& date);

// The date as ISO 8601 writes it, "2026-12-24" (the year in four figures at least), from its
// fields as they are: the date of a day. The date of an instant, which its rounding may carry
// into the next day, is dateText (quantities/UtcTime.h).
std::string isoDateText(const CalendarDate& date);

// The day after date.
CalendarDate nextDay(const CalendarDate& date);

// 0 Sunday .. 6 Saturday.
int weekday(const CalendarDate& date);

// "Thursday" for 4, "December" for 12: weekday 0 to 6, month 1 to 12.
std::string_view weekdayName(int weekday);
std::string_view monthName(int month);

}  // namespace tarnwell

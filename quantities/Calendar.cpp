#include "quantities/Calendar.h"

#include <array>
#include <cstddef>

#include "quantities/DecimalText.h"

namespace tarnwell {

namespace {

constexpr long daysPerEra = 146097;        // 400 Gregorian years
constexpr long daysFromEpochToEra = 719468;  // 0000-03-01 to 1970-01-01
constexpr int daysPerWeek = 7;
constexpr int thursday = 4;  // the weekday of 1970-01-01

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr std::array<int, monthsPerYear> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Years are counted from March, so that the leap day ends the year, in eras of 400 years.
long daysFromCivil(int year, int month, int day) {
  const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * daysPerEra + dayOfEra - daysFromEpochToEra;
}

void civilFromDays(long days, int& year, int& month, int& day) {
  const long z = days + daysFromEpochToEra;
  const long era = (z >= 0 ? z : z - (daysPerEra - 1)) / daysPerEra;
  const long dayOfEra = z - era * daysPerEra;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

long long daysSinceEpoch(const CalendarDate& date) {
  return daysFromCivil(date.year, date.month, date.day);
}

CalendarDate nextDay(const CalendarDate& date) {
  CalendarDate next;
  civilFromDays(daysFromCivil(date.year, date.month, date.day) + 1, next.year, next.month, next.day);
  return next;
}

int weekday(const CalendarDate& date) {
  const long long days = daysSinceEpoch(date);
  return static_cast<int>(((days % daysPerWeek) + daysPerWeek + thursday) % daysPerWeek);
}

std::string_view weekdayName(int day) {
  static constexpr std::array<std::string_view, daysPerWeek> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                                      "Thursday", "Friday", "Saturday"};
  return names[static_cast<std::size_t>(day)];
}

std::string_view monthName(int month) {
  static constexpr std::array<std::string_view, monthsPerYear> names = {
      "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
      "December"};
  return names[static_cast<std::size_t>(month - 1)];
}

std::string isoDateText(const CalendarDate& date) {
  std::string text;
  appendZeroPadded(text, date.year, 4);
  text += '-';
  appendZeroPadded(text, date.month, 2);
  text += '-';
  appendZeroPadded(text, date.day, 2);
  return text;
}

}  // namespace tarnwell

// An instant in UTC: the record, the ISO 8601 reader and writer, the date reader, and the
// differences and sums of instants, which count the leap seconds (quantities/LeapSeconds.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quantities/Calendar.h"

#include "runtime/Result.h"

namespace tarnwell {

inline constexpr double secondsPerMinute = 60;
inline constexpr double secondsPerHour = 3600;
inline constexpr double secondsPerDay = 86400;  // of a UTC day without a leap second
inline constexpr int minutesPerHour = 60;
inline constexpr int hoursPerDay = 24;

struct UtcTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
  double second = 0;   // [0, 61): 60.x only on a leap-second day
};

// Parses "2026-12-24T18:30:05Z", a space for the T, seconds with a fraction (after a point or a
// comma), perhaps no seconds ("18:30Z"), "Z" or an explicit offset ("+01:00", "-0530", "+01", at
// most 18 hours); the result is in UTC, the date moved as the offset needs. A time without a zone
// ("2026-12-24T18:30:05") is UTC: every time the program reads, in a log or an option, is read
// here and takes that one rule. 23:59:60 (a leap second) is taken only as the last minute of a UTC day and kept as
// written; whether that day had one is the almanac's to say. Years 0001 to 9999, in UTC too.
// Blanks around the text are ignored. An error is one line that quotes the text (a byte 0-31 or
// 127 shown as '?', a long text cut after 40 bytes) and gives the first fault found, e.g.
// "not a time: '2026-13-01T00:00Z' (month 13: expected 01 to 12)".
Result<UtcTime> parseUtcTime(std::string_view text);

// Seconds from the start of the time's UTC day to it, [0, 86401): 86,400 and more only in a leap
// second.
double secondsOfDay(const UtcTime& time);

// The date part of parseUtcTime: exactly "YYYY-MM-DD" (four-digit year 0001 to 9999, two-digit
// month and day) of a day that exists (February 29 in leap years only); no blanks around it, no
// time, no other separator. Refused as "not a date (YYYY-MM-DD): '2026-02-30' (day 30 of a month of
// 28 days)" (the text as visibleText shows it, uncut, and the first fault found, in the time
// reader's words: "month 13", "expected '-' after the year at character 5", "expected the end of
// the date at character 11"), the offset at the first byte of the faulty field or character.
Result<CalendarDate> parseCalendarDate(std::string_view text);

// SI seconds elapsed from one instant to another (negative when `to` is earlier): 86,400 for each
// calendar day between them, plus each leap second between them (2016-12-31T23:59:59Z to
// 2017-01-01T00:00:00Z is 2 s; 23:59:60 to 00:00:00 is 1 s). Before 1972 no leap second is
// counted (quantities/LeapSeconds.h). Exact for the years 1 to 9999 to the resolution of the
// seconds given (the sum of whole days and a difference of seconds of day, rounded once or twice).
double secondsBetween(const UtcTime& from, const UtcTime& to);

// The instant `seconds` SI seconds after `time` (seconds may be negative): the inverse of
// secondsBetween, so that a sum across the end of 2016-12-31 passes through 23:59:60. `time`
// is a valid instant (second below 60, or below 61 in the last minute of a leap-second day).
UtcTime addSeconds(const UtcTime& time, double seconds);

// The instant written in ISO 8601 as "2026-12-24T18:30:05.124Z": the seconds ROUNDED to
// `decimals` places (0 to 9; half away from zero), carried into the minute, the hour, the day and
// the year when they round up to the end of the minute (59.9995 with 3 places is the next minute,
// 23:59:59.9995 on 2026-12-31 is 2027-01-01T00:00:00Z; on a day that ends with a leap second it
// is 23:59:60Z, and 23:59:60.9995 the next day's 00:00:00Z). The fraction is written with
// exactly `decimals` digits, or not at all when it rounds to zero ("…05Z"). Nothing is carried
// past the year 9999: its last instants are written 9999-12-31T23:59:59.999Z. Every command
// writes its instants with it.
std::string isoTimeText(const UtcTime& time, int decimals = 3);

// The same as isoTimeText with a blank for the T and no zone letter, "2026-12-24 18:30:05.124",
// for a text that says UTC in words.
std::string dateTimeText(const UtcTime& time, int decimals = 3);

// The instant as isoTimeText writes it: its seconds rounded to `decimals` places (0 to 9; half
// away from zero) and carried the same way, so that a text made from the result shows the same
// minute, hour and date as the ISO text. Example: 2026-12-31T23:59:59.9995 to 3 places is
// 2027-01-01T00:00:00.
UtcTime roundedTime(const UtcTime& time, int decimals = 3);

// The instant rounded to the nearest whole minute: a second of 30 and more is the next minute
// (23:59:30 on 2026-12-31 is 2027-01-01T00:00; 23:59:60.x, a leap second, the next day's 00:00).
// The second of the result is 0; past 9999-12-31T23:59:30 its year is 10000.
UtcTime roundedToMinute(const UtcTime& time);

// The texts of an instant to the whole second and the whole minute, the parts of the text
// written with UTC in words: the date "2026-12-24" and the time of day "18:30:05" as
// dateTimeText(time, 0) writes them (the seconds rounded and carried, so that 23:59:59.6 on
// 2026-12-31 is 2027-01-01 and 00:00:00), and "18:30" rounded to the minute (roundedToMinute).
std::string dateText(const UtcTime& time);
std::string clockText(const UtcTime& time);
std::string hourMinuteText(const UtcTime& time);

}  // namespace tarnwell

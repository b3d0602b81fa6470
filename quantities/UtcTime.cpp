#include "quantities/UtcTime.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "quantities/Calendar.h"
#include "quantities/DecimalText.h"
#include "quantities/LeapSeconds.h"
#include "runtime/Ascii.h"
#include "runtime/VisibleText.h"

namespace tarnwell {

namespace {

constexpr int minutesPerDay = hoursPerDay * minutesPerHour;
constexpr int leapSecond = 60;            // 23:59:60, the one second that may follow :59
constexpr int largestOffsetHours = 18;    // the widest zone offset taken, as ISO practice has it
constexpr int firstYear = 1, lastYear = 9999;
constexpr int maxFractionDigits = 15;
constexpr std::size_t dateMonthOffset = 5, dateDayOffset = 8;  // "2026-12-24": where the month and the day begin
constexpr std::size_t dateTextLength = 10;  // "2026-12-24", where the T follows     // of the second: 10^15 and its multiples are exact doubles


// Reads the text left to right; the first fault found is the one reported.
class TimeReader {
 public:
  explicit TimeReader(std::string_view text) : text_(text) {}

  // Exactly `count` digits, or nothing (the fault says what was expected there).
  std::optional<int> digits(int count, const char* what) {
    int value = 0;
    for (int k = 0; k < count; ++k) {
      if (at_ >= text_.size() || !isAsciiDigit(text_[at_])) return expected(what);
      value = value * 10 + (text_[at_++] - '0');
    }
    return value;
  }

  bool literal(char c, const char* what) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    expected(what);
    return false;
  }

  bool peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
  bool atEnd() const { return at_ >= text_.size(); }
  char next() { return text_[at_++]; }
  std::size_t position() const { return at_; }
  void skip() { ++at_; }

  std::nullopt_t expected(const char* what) {
    if (fault_.empty()) {
      fault_ = "expected ";
      fault_ += what;
      if (at_ < text_.size()) {
        fault_ += " at character " + std::to_string(at_ + 1);
      } else {
        fault_ += " at the end";
      }
    }
    return std::nullopt;
  }

  void setFault(std::string fault) {
    if (fault_.empty()) fault_ = std::move(fault);
  }
  const std::string& fault() const { return fault_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::string fault_;
};

// The date part, YYYY-MM-DD, of the ISO reader: its syntax only.
bool readDate(TimeReader& r, int& year, int& month, int& day) {
  const auto y = r.digits(4, "the year's four digits");
  if (!y || !r.literal('-', "'-' after the year")) return false;
  const auto m = r.digits(2, "the month's two digits");
  if (!m || !r.literal('-', "'-' after the month")) return false;
  const auto d = r.digits(2, "the day's two digits");
  if (!d) return false;
  year = *y;
  month = *m;
  day = *d;
  return true;
}

// What is wrong with a date read by readDate (a year before 1, a month or a day that does not
// exist), at the offset of its field in "YYYY-MM-DD"; passed when nothing is.
Checked checkDate(int year, int month, int day) {
  if (year < firstYear) return refused("year " + std::to_string(year), 0);
  if (month < 1 || month > monthsPerYear) return refused("month " + std::to_string(month), dateMonthOffset);
  if (day < 1 || day > daysInMonth(year, month))
    return refused("day " + std::to_string(day) + " of a month of " + std::to_string(daysInMonth(year, month)) + " days",
                   dateDayOffset);
  return passed;
}

}  // namespace

Result<CalendarDate> parseCalendarDate(std::string_view text) {
  const auto failure = [&](std::size_t at, const std::string& why) {
    return refused("not a date (YYYY-MM-DD): '" + visibleText(text) + "' (" + why + ")", at);
  };
  if (text.empty()) return failure(0, "empty; expected e.g. 2026-12-24");
  TimeReader r(text);
  CalendarDate date;
  if (!readDate(r, date.year, date.month, date.day)) return failure(r.position(), r.fault());
  if (!r.atEnd()) {
    r.expected("the end of the date");
    return failure(r.position(), r.fault());
  }
  if (const Checked valid = checkDate(date.year, date.month, date.day); !valid)
    return failure(valid.why().offset, valid.why().message);
  return date;
}

Result<UtcTime> parseUtcTime(std::string_view text) {
  const auto failure = [&](const std::string& why) {
    return refused("not a time: '" + visibleText(text, quotedTextLimit) + "' (" + why + ")");
  };
  // Blanks around the time are not part of it.
  std::string_view t = withoutBlanks(text);
  if (t.empty()) return failure("empty; expected e.g. 2026-12-24T18:30:05Z");

  TimeReader r(t);
  UtcTime local;
  int offsetMinutes = 0;  // east of Greenwich positive: local = UTC + offset
  int wholeSecond = 0;
  bool ok = false;
  do {
    int year = 0, month = 0, day = 0;
    if (!readDate(r, year, month, day)) break;
    if (r.peek('T') || r.peek('t') || r.peek(' ')) {
      r.skip();
    } else {
      r.expected("'T' or a space after the date");
      break;
    }
    const auto hour = r.digits(2, "the hour's two digits");
    if (!hour || !r.literal(':', "':' after the hour")) break;
    const auto minute = r.digits(2, "the minute's two digits");
    if (!minute) break;
    double second = 0;
    if (r.peek(':')) {
      r.skip();
      const auto s = r.digits(2, "the second's two digits");
      if (!s) break;
      wholeSecond = *s;
      second = *s;
      if (r.peek('.') || r.peek(',')) {
        r.skip();
        if (r.atEnd() || !isAsciiDigit(t[r.position()])) {
          r.expected("a digit of the second's fraction");
          break;
        }
        // The fraction as a whole number over a power of ten, both exact in a double, so that the
        // quotient is the correctly rounded value ("05.125" is 5.125 exactly); digits past the
        // fifteenth are below a femtosecond and are read but not kept.
        std::int64_t numerator = 0;
        double denominator = 1;
        int kept = 0;
        while (!r.atEnd() && isAsciiDigit(t[r.position()])) {
          const char digit = r.next();
          if (kept < maxFractionDigits) {
            numerator = numerator * 10 + (digit - '0');
            denominator *= 10;
            ++kept;
          }
        }
        second += static_cast<double>(numerator) / denominator;
        // 59.9999999999999999 would round to 60: the second stays within the one written.
        second = std::min(second, std::nextafter(static_cast<double>(wholeSecond + 1), 0.0));
      }
    }
    if (r.peek('Z') || r.peek('z')) {
      r.skip();
    } else if (r.peek('+') || r.peek('-')) {
      const int sign = r.next() == '-' ? -1 : 1;
      const auto oh = r.digits(2, "the offset's two digits of hours");
      if (!oh) break;
      int om = 0;
      if (r.peek(':')) {
        r.skip();
        const auto m = r.digits(2, "the offset's two digits of minutes");
        if (!m) break;
        om = *m;
      } else if (!r.atEnd() && isAsciiDigit(t[r.position()])) {
        const auto m = r.digits(2, "the offset's two digits of minutes");
        if (!m) break;
        om = *m;
      }
      if (om >= minutesPerHour) {
        r.setFault("offset minute " + std::to_string(om));
        break;
      }
      if (*oh > largestOffsetHours || (*oh == largestOffsetHours && om > 0)) {
        r.setFault("offset beyond " + std::to_string(largestOffsetHours) + " hours");
        break;
      }
      offsetMinutes = sign * (*oh * minutesPerHour + om);
    } else if (!r.atEnd()) {
      r.expected("'Z' or an offset such as +01:00");
      break;
    }  // else no zone written: the time is UTC, as a navigator keeps the log's times
    if (!r.atEnd()) {
      r.expected("nothing more");
      break;
    }

    // The fields' ranges, in the order they are written.
    if (Checked valid = checkDate(year, month, day); !valid) {
      r.setFault(std::move(valid).why().message);
      break;
    }
    if (*hour >= hoursPerDay) {
      r.setFault("hour " + std::to_string(*hour));
      break;
    }
    if (*minute >= minutesPerHour) {
      r.setFault("minute " + std::to_string(*minute));
      break;
    }
    if (wholeSecond > leapSecond) {
      r.setFault("second " + std::to_string(wholeSecond));
      break;
    }
    local = UtcTime{year, month, day, *hour, *minute, second};
    ok = true;
  } while (false);
  if (!ok) return failure(r.fault());

  // To UTC: the offset is whole minutes, so only the minutes, hours and perhaps the date move.
  long dayNumber = daysFromCivil(local.year, local.month, local.day);
  int minuteOfDay = local.hour * minutesPerHour + local.minute - offsetMinutes;
  while (minuteOfDay < 0) {
    minuteOfDay += minutesPerDay;
    --dayNumber;
  }
  while (minuteOfDay >= minutesPerDay) {
    minuteOfDay -= minutesPerDay;
    ++dayNumber;
  }
  UtcTime utc;
  civilFromDays(dayNumber, utc.year, utc.month, utc.day);
  utc.hour = minuteOfDay / minutesPerHour;
  utc.minute = minuteOfDay % minutesPerHour;
  utc.second = local.second;
  if (utc.year < firstYear || utc.year > lastYear) return failure("year " + std::to_string(utc.year) + " in UTC");
  // A leap second is the last second of a UTC day; whether that day had one is the almanac's to say.
  if (wholeSecond == leapSecond && minuteOfDay != minutesPerDay - 1) {
    return failure("second 60 is a leap second, only at 23:59 UTC");
  }
  return utc;
}

namespace {

long dayNumber(const UtcTime& t) { return daysFromCivil(t.year, t.month, t.day); }

// The length of a UTC day in seconds: 86,400, or 86,401 with a leap second at its end.
double dayLength(long day) { return secondsPerDay + leapSecondAtEndOf(day); }

// The leap seconds between the starts of two days (negative when `to` is the earlier).
int leapSecondsBetweenDays(long from, long to) { return taiMinusUtcSeconds(to) - taiMinusUtcSeconds(from); }

constexpr int maxDecimals = 9;

// The instant of day `day` at `sod` seconds from its start, sod in [0, dayLength(day)).
UtcTime fromDaySeconds(long day, double sod) {
  UtcTime out;
  civilFromDays(day, out.year, out.month, out.day);
  if (sod >= secondsPerDay) {  // the leap second, 23:59:60.x
    out.hour = hoursPerDay - 1;
    out.minute = minutesPerHour - 1;
    out.second = sod - (secondsPerDay - secondsPerMinute);
    return out;
  }
  out.hour = static_cast<int>(sod / secondsPerHour);
  sod -= out.hour * secondsPerHour;
  out.minute = static_cast<int>(sod / secondsPerMinute);
  out.second = sod - out.minute * secondsPerMinute;
  return out;
}

}  // namespace

double secondsOfDay(const UtcTime& t) {
  return t.hour * secondsPerHour + t.minute * secondsPerMinute + t.second;
}

double secondsBetween(const UtcTime& from, const UtcTime& to) {
  const long fromDay = dayNumber(from), toDay = dayNumber(to);
  const double days = static_cast<double>(toDay - fromDay);
  const double seconds = days * secondsPerDay + (secondsOfDay(to) - secondsOfDay(from));
  const int leaps = leapSecondsBetweenDays(fromDay, toDay);
  return leaps == 0 ? seconds : seconds + leaps;
}

UtcTime addSeconds(const UtcTime& time, double seconds) {
  double total = secondsOfDay(time) + seconds;  // seconds from the start of `day`
  long day = dayNumber(time);
  const double wholeDays = std::floor(total / secondsPerDay);
  total -= wholeDays * secondsPerDay;
  const long landed = day + static_cast<long>(wholeDays);
  // The leap seconds passed over put the instant a little earlier than whole days of 86,400 s
  // would (later, going back): at most a day's step either way, taken below.
  if (const int leaps = leapSecondsBetweenDays(day, landed); leaps != 0) total -= leaps;
  day = landed;
  while (total < 0) total += dayLength(--day);
  while (total >= dayLength(day)) total -= dayLength(day++);
  return fromDaySeconds(day, total);
}

namespace {

// An instant with its seconds as a whole count of the last of `decimals` places.
struct TickedTime {
  long day = 0;               // days from 1970-01-01
  int minuteOfDay = 0;        // [0, 1440)
  long long secondTicks = 0;  // [0, 60 x scale), or to 61 x scale in a leap second
  long long scale = 1;        // 10^decimals
};

// The seconds rounded once to a count of the last place (half away from zero); a count that
// reaches the end of the minute carries (into 23:59:60 on a day that ends with a leap second),
// except past 9999-12-31T23:59:59, where the count stops one short of the end.
TickedTime tickedTime(const UtcTime& time, int decimals) {
  decimals = std::clamp(decimals, 0, maxDecimals);
  TickedTime t;
  for (int k = 0; k < decimals; ++k) t.scale *= 10;
  t.secondTicks = std::llround(time.second * static_cast<double>(t.scale));
  t.day = dayNumber(time);
  t.minuteOfDay = time.hour * minutesPerHour + time.minute;
  const bool lastMinute = t.minuteOfDay == minutesPerDay - 1;
  const long long minuteTicks =
      (static_cast<long long>(secondsPerMinute) + (lastMinute ? leapSecondAtEndOf(t.day) : 0)) * t.scale;
  if (t.secondTicks >= minuteTicks) {
    if (lastMinute && time.month == monthsPerYear && time.day == 31 && time.year >= lastYear) {
      t.secondTicks = minuteTicks - 1;  // four digits of year: nothing carries past 9999
    } else {
      t.secondTicks -= minuteTicks;
      if (++t.minuteOfDay == minutesPerDay) {
        t.minuteOfDay = 0;
        ++t.day;
      }
    }
  }
  return t;
}

UtcTime utcOf(const TickedTime& t) {
  UtcTime out;
  civilFromDays(t.day, out.year, out.month, out.day);
  out.hour = t.minuteOfDay / minutesPerHour;
  out.minute = t.minuteOfDay % minutesPerHour;
  out.second = static_cast<double>(t.secondTicks) / static_cast<double>(t.scale);
  return out;
}

// "2026-12-24": printf's "%04d-%02d-%02d".
void appendDate(std::string& text, const UtcTime& t) {
  appendZeroPadded(text, t.year, 4);
  text += '-';
  appendZeroPadded(text, t.month, 2);
  text += '-';
  appendZeroPadded(text, t.day, 2);
}

// "18:30:05" of the ticked time's minute and whole seconds.
void appendClock(std::string& text, const TickedTime& t) {
  appendZeroPadded(text, t.minuteOfDay / minutesPerHour, 2);
  text += ':';
  appendZeroPadded(text, t.minuteOfDay % minutesPerHour, 2);
  text += ':';
  appendZeroPadded(text, t.secondTicks / t.scale, 2);
}

}  // namespace

UtcTime roundedTime(const UtcTime& time, int decimals) { return utcOf(tickedTime(time, decimals)); }

UtcTime roundedToMinute(const UtcTime& time) {
  TickedTime t;
  t.day = dayNumber(time);
  t.minuteOfDay = time.hour * minutesPerHour + time.minute;
  if (time.second >= secondsPerMinute / 2 && ++t.minuteOfDay == minutesPerDay) {
    t.minuteOfDay = 0;
    ++t.day;
  }
  return utcOf(t);
}

std::string dateTimeText(const UtcTime& time, int decimals) {
  const TickedTime t = tickedTime(time, decimals);
  // "%04d-%02d-%02d %02d:%02d:%02lld", then ".%0*lld" of the fraction.
  std::string written;
  written.reserve(32);  // the longest, "2026-12-24 18:30:05.123456789"
  appendDate(written, utcOf(t));
  written += ' ';
  appendClock(written, t);
  if (const long long fraction = t.secondTicks % t.scale; fraction != 0) {
    written += '.';
    appendZeroPadded(written, fraction, std::clamp(decimals, 0, maxDecimals));
  }
  return written;
}

std::string dateText(const UtcTime& time) {
  std::string text;
  appendDate(text, roundedTime(time, 0));
  return text;
}

std::string clockText(const UtcTime& time) {
  std::string text;
  appendClock(text, tickedTime(time, 0));
  return text;
}

std::string hourMinuteText(const UtcTime& time) {
  const UtcTime t = roundedToMinute(time);
  std::string text;
  appendZeroPadded(text, t.hour, 2);
  text += ':';
  appendZeroPadded(text, t.minute, 2);
  return text;
}

std::string isoTimeText(const UtcTime& time, int decimals) {
  std::string text = dateTimeText(time, decimals);
  text[dateTextLength] = 'T';
  return text + "Z";
}

}  // namespace tarnwell

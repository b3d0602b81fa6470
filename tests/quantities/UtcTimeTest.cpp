// The ISO 8601 time parser: the forms it takes and the UTC they give (offsets that move the date
// across a month, a year, a leap day), and the texts it refuses with the reason it gives.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <variant>

#include "quantities/UtcTime.h"
#include "tests/support/SameUtcTime.h"

namespace tarnwell {
namespace {

struct GoodTime {
  const char* text;
  UtcTime utc;
  friend void PrintTo(const GoodTime& c, std::ostream* os) { *os << c.text; }
};

class ParseUtcTimeGood : public ::testing::TestWithParam<GoodTime> {};

TEST_P(ParseUtcTimeGood, GivesTheInstantInUtc) {
  const GoodTime& c = GetParam();
  const auto result = parseUtcTime(c.text);
  ASSERT_TRUE(result) << result.why().message;
  EXPECT_TRUE(testing::sameUtcTime(*result, c.utc, 1e-12));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseUtcTimeGood,
    ::testing::Values(GoodTime{"2026-12-24T18:30:05Z", {2026, 12, 24, 18, 30, 5}},
                    GoodTime{"2026-12-24 18:30:05Z", {2026, 12, 24, 18, 30, 5}},
                    GoodTime{"2026-12-24t18:30:05z", {2026, 12, 24, 18, 30, 5}},
                    GoodTime{"2026-12-24T18:30Z", {2026, 12, 24, 18, 30, 0}},
                    GoodTime{"2026-12-24T18:30:05.25Z", {2026, 12, 24, 18, 30, 5.25}},
                    GoodTime{"2026-12-24T18:30:05,5Z", {2026, 12, 24, 18, 30, 5.5}},
                    GoodTime{"2026-12-24T18:30:59.999999Z", {2026, 12, 24, 18, 30, 59.999999}},
                    GoodTime{"  2026-12-24T18:30:05Z\t", {2026, 12, 24, 18, 30, 5}},
                    // No zone written: UTC, with or without seconds, a leap second too.
                    GoodTime{"2026-12-24T18:30:05", {2026, 12, 24, 18, 30, 5}},
                    GoodTime{"2026-12-24 18:30", {2026, 12, 24, 18, 30, 0}},
                    GoodTime{" 2026-12-24T18:30:05.5 ", {2026, 12, 24, 18, 30, 5.5}},
                    GoodTime{"2016-12-31T23:59:60", {2016, 12, 31, 23, 59, 60}},
                    // Offsets in every written form; local = UTC + offset.
                    GoodTime{"2026-12-24T18:30:05+01:00", {2026, 12, 24, 17, 30, 5}},
                    GoodTime{"2026-12-24T18:30:05+0100", {2026, 12, 24, 17, 30, 5}},
                    GoodTime{"2026-12-24T18:30:05+01", {2026, 12, 24, 17, 30, 5}},
                    GoodTime{"2026-12-24T18:30:05-0530", {2026, 12, 25, 0, 0, 5}},
                    GoodTime{"2026-12-24T18:30-05:30", {2026, 12, 25, 0, 0, 0}},
                    GoodTime{"2026-12-24T18:30:05-00:00", {2026, 12, 24, 18, 30, 5}},
                    GoodTime{"2026-12-24T18:30:05+18:00", {2026, 12, 24, 0, 30, 5}},
                    // The date moves: back over a month and a year, forward over a leap day.
                    GoodTime{"2027-01-01T00:15+01:00", {2026, 12, 31, 23, 15, 0}},
                    GoodTime{"2026-12-31T23:30-01:00", {2027, 1, 1, 0, 30, 0}},
                    GoodTime{"2024-02-28T22:00-03:00", {2024, 2, 29, 1, 0, 0}},
                    GoodTime{"2023-02-28T22:00-03:00", {2023, 3, 1, 1, 0, 0}},
                    GoodTime{"2000-03-01T01:00+02:00", {2000, 2, 29, 23, 0, 0}},
                    GoodTime{"2100-03-01T01:00+02:00", {2100, 2, 28, 23, 0, 0}},
                    GoodTime{"2024-02-29T12:00Z", {2024, 2, 29, 12, 0, 0}},
                    // A leap second is kept as written, whatever the zone it was written in.
                    GoodTime{"2016-12-31T23:59:60Z", {2016, 12, 31, 23, 59, 60}},
                    GoodTime{"2016-12-31T23:59:60.5Z", {2016, 12, 31, 23, 59, 60.5}},
                    GoodTime{"2017-01-01T00:59:60+01:00", {2016, 12, 31, 23, 59, 60}},
                    GoodTime{"0001-01-01T00:00Z", {1, 1, 1, 0, 0, 0}},
                    GoodTime{"9999-12-31T23:59:59Z", {9999, 12, 31, 23, 59, 59}}));

struct BadTime {
  std::string text;
  const char* message;
  friend void PrintTo(const BadTime& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }
};

class ParseUtcTimeBad : public ::testing::TestWithParam<BadTime> {};

TEST_P(ParseUtcTimeBad, NamesTheTextAndTheFault) {
  const BadTime& c = GetParam();
  const auto result = parseUtcTime(c.text);
  ASSERT_FALSE(result) << c.text;
  EXPECT_EQ(result.why().message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ParseUtcTimeBad,
    ::testing::Values(
        BadTime{"", "not a time: '' (empty; expected e.g. 2026-12-24T18:30:05Z)"},
        BadTime{"   ", "not a time: '   ' (empty; expected e.g. 2026-12-24T18:30:05Z)"},
        BadTime{"2026-13-01T00:00Z", "not a time: '2026-13-01T00:00Z' (month 13)"},
        BadTime{"2026-00-01T00:00Z", "not a time: '2026-00-01T00:00Z' (month 0)"},
        BadTime{"2026-02-29T00:00Z", "not a time: '2026-02-29T00:00Z' (day 29 of a month of 28 days)"},
        BadTime{"2026-04-31T00:00Z", "not a time: '2026-04-31T00:00Z' (day 31 of a month of 30 days)"},
        BadTime{"2026-04-00T00:00Z", "not a time: '2026-04-00T00:00Z' (day 0 of a month of 30 days)"},
        BadTime{"2026-04-01T24:00Z", "not a time: '2026-04-01T24:00Z' (hour 24)"},
        BadTime{"2026-04-01T12:60Z", "not a time: '2026-04-01T12:60Z' (minute 60)"},
        BadTime{"2026-04-01T12:00:61Z", "not a time: '2026-04-01T12:00:61Z' (second 61)"},
        BadTime{"2016-12-31T23:58:60Z", "not a time: '2016-12-31T23:58:60Z' (second 60 is a leap second, only at 23:59 UTC)"},
        BadTime{"2016-12-31T23:59:60+01:00",
                "not a time: '2016-12-31T23:59:60+01:00' (second 60 is a leap second, only at 23:59 UTC)"},
        BadTime{"0000-06-01T00:00Z", "not a time: '0000-06-01T00:00Z' (year 0)"},
        BadTime{"0001-01-01T00:30+01:00", "not a time: '0001-01-01T00:30+01:00' (year 0 in UTC)"},
        BadTime{"9999-12-31T23:30-01:00", "not a time: '9999-12-31T23:30-01:00' (year 10000 in UTC)"},
        BadTime{"2026-12-24", "not a time: '2026-12-24' (expected 'T' or a space after the date at the end)"},
        BadTime{"26-12-24T18:30Z", "not a time: '26-12-24T18:30Z' (expected the year's four digits at character 3)"},
        BadTime{"2026/12/24T18:30Z", "not a time: '2026/12/24T18:30Z' (expected '-' after the year at character 5)"},
        BadTime{"2026-1-24T18:30Z", "not a time: '2026-1-24T18:30Z' (expected the month's two digits at character 7)"},
        BadTime{"2026-12-24_18:30Z", "not a time: '2026-12-24_18:30Z' (expected 'T' or a space after the date at character 11)"},
        BadTime{"2026-12-24T1830Z", "not a time: '2026-12-24T1830Z' (expected ':' after the hour at character 14)"},
        BadTime{"2026-12-24T18:3Z", "not a time: '2026-12-24T18:3Z' (expected the minute's two digits at character 16)"},
        BadTime{"2026-12-24T18:30:5Z", "not a time: '2026-12-24T18:30:5Z' (expected the second's two digits at character 19)"},
        BadTime{"2026-12-24T18:30:05.Z", "not a time: '2026-12-24T18:30:05.Z' (expected a digit of the second's fraction at character 21)"},
        BadTime{"2026-12-24T18:30:05 junk", "not a time: '2026-12-24T18:30:05 junk' (expected 'Z' or an offset such as +01:00 at character 20)"},
        BadTime{"2026-12-24T18:30 Z", "not a time: '2026-12-24T18:30 Z' (expected 'Z' or an offset such as +01:00 at character 17)"},
        BadTime{"2026-12-24T18:30:05Z junk", "not a time: '2026-12-24T18:30:05Z junk' (expected nothing more at character 21)"},
        BadTime{"2026-12-24T18:30:05+1", "not a time: '2026-12-24T18:30:05+1' (expected the offset's two digits of hours at the end)"},
        BadTime{"2026-12-24T18:30:05+01:3", "not a time: '2026-12-24T18:30:05+01:3' (expected the offset's two digits of minutes at the end)"},
        BadTime{"2026-12-24T18:30:05+01:60", "not a time: '2026-12-24T18:30:05+01:60' (offset minute 60)"},
        BadTime{"2026-12-24T18:30:05+19:00", "not a time: '2026-12-24T18:30:05+19:00' (offset beyond 18 hours)"},
        BadTime{"2026-12-24T18:30:05-18:01", "not a time: '2026-12-24T18:30:05-18:01' (offset beyond 18 hours)"},
        // Control bytes from the input are shown as '?', never raw; a long text is cut.
        BadTime{"2026-12-24T18:30\x1b]0;x\x07Z", "not a time: '2026-12-24T18:30?]0;x?Z' (expected 'Z' or an offset such as +01:00 at character 17)"},
        BadTime{std::string("2026-12-24\0T18:30Z", 18), "not a time: '2026-12-24?T18:30Z' (expected 'T' or a space after the date at character 11)"},
        BadTime{"2026-12-24T18:30Z\x7f", "not a time: '2026-12-24T18:30Z?' (expected nothing more at character 18)"},
        BadTime{std::string("2026-12-24T18:30Z") + std::string(100, 'x'),
                "not a time: '2026-12-24T18:30Zxxxxxxxxxxxxxxxxxxxxxxx...' (expected nothing more at character 18)"},
        BadTime{"2026-12-24T18:30Z" + std::string(12, 'x') + "\xc2\xb0\xc2\xb0\xc2\xb0\xc2\xb0\xc2\xb0\xc2\xb0",
                "not a time: '2026-12-24T18:30Zxxxxxxxxxxxx\xc2\xb0\xc2\xb0\xc2\xb0\xc2\xb0\xc2\xb0"
                "...' (expected nothing more at character 18)"}));

}  // namespace
}  // namespace tarnwell

namespace tarnwell {
namespace {

// A fraction of a second is read as the nearest double to its decimal value, so that a time
// written back to the millisecond reads as the same time ("05.125" once read as 5.12499...).
TEST(ParseUtcTime, FractionIsTheNearestDoubleToItsDecimalValue) {
  const struct {
    const char* text;
    double second;
  } cases[] = {
      {"2026-12-24T18:30:05.125+01", 5.125},
      {"2026-12-24T18:30:05.065Z", 5.065},
      {"2026-12-24T18:30:00.1Z", 0.1},
      {"2026-12-24T18:30:59.999999999999999999Z", std::nextafter(60.0, 0.0)},  // never 60
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = parseUtcTime(c.text);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->second, c.second);
  }
}

}  // namespace
}  // namespace tarnwell

namespace tarnwell {
namespace {

// SI seconds between instants: whole calendar days of 86,400 s and every leap second between.
TEST(SecondsBetween, CountsCalendarDaysAndTheLeapSecondsBetween) {
  struct Case {
    UtcTime from, to;
    double seconds;
  };
  const Case cases[] = {
      {{2026, 12, 24, 18, 0, 0}, {2026, 12, 24, 18, 0, 30.5}, 30.5},
      {{2026, 12, 24, 23, 59, 0}, {2026, 12, 25, 0, 1, 0}, 120},
      {{2026, 12, 31, 12, 0, 0}, {2027, 1, 1, 12, 0, 0}, 86400},
      {{2028, 2, 28, 0, 0, 0}, {2028, 3, 1, 0, 0, 0}, 2 * 86400},   // 2028 is a leap year
      {{2027, 2, 28, 0, 0, 0}, {2027, 3, 1, 0, 0, 0}, 86400},
      {{2100, 2, 28, 0, 0, 0}, {2100, 3, 1, 0, 0, 0}, 86400},       // 2100 is not
      {{2026, 12, 24, 6, 0, 0}, {2026, 12, 24, 0, 0, 0}, -6 * 3600},
      // The leap second that ended 2016: 23:59:59, 23:59:60, then 00:00:00.
      {{2016, 12, 31, 23, 59, 59}, {2017, 1, 1, 0, 0, 0}, 2},
      {{2016, 12, 31, 23, 59, 59}, {2016, 12, 31, 23, 59, 60}, 1},
      {{2016, 12, 31, 23, 59, 60.25}, {2017, 1, 1, 0, 0, 0.5}, 1.25},
      {{2017, 1, 1, 0, 0, 0}, {2016, 12, 31, 23, 59, 0}, -61},
      {{2016, 12, 31, 12, 0, 0}, {2017, 1, 1, 12, 0, 0}, 86401},
      {{2015, 6, 30, 23, 0, 0}, {2015, 7, 1, 1, 0, 0}, 7201},
      // 2000 to 2026: the five leap seconds of 2005, 2008, 2012, 2015 and 2016.
      {{2000, 1, 1, 12, 0, 0}, {2026, 12, 24, 12, 0, 0}, 9854.0 * 86400 + 5},
      // Before 1972 none is counted; across its start neither (TAI - UTC was 10 s from then on).
      {{1971, 12, 31, 0, 0, 0}, {1972, 1, 2, 0, 0, 0}, 2 * 86400},
      {{1969, 12, 31, 23, 59, 59}, {1970, 1, 1, 0, 0, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::utcTimeText(c.from) + " to " + testing::utcTimeText(c.to));
    EXPECT_EQ(secondsBetween(c.from, c.to), c.seconds);
    EXPECT_EQ(secondsBetween(c.to, c.from), -c.seconds);
    EXPECT_TRUE(testing::sameUtcTime(addSeconds(c.from, c.seconds), c.to, 1e-6));
    EXPECT_TRUE(testing::sameUtcTime(addSeconds(c.to, -c.seconds), c.from, 1e-6));
  }
}

// A sum passes through 23:59:60 on a day that ends with a leap second, and only there.
TEST(AddSeconds, StepsThroughTheLeapSecond) {
  const UtcTime start{2016, 12, 31, 23, 59, 58.5};
  const struct {
    double seconds;
    UtcTime at;
  } cases[] = {
      {1, {2016, 12, 31, 23, 59, 59.5}},
      {2, {2016, 12, 31, 23, 59, 60.5}},
      {3, {2017, 1, 1, 0, 0, 0.5}},
      {-86400, {2016, 12, 30, 23, 59, 58.5}},
      {86401, {2017, 1, 1, 23, 59, 58.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_TRUE(testing::sameUtcTime(addSeconds(start, c.seconds), c.at, 1e-9));
  }
  // A day without one goes from :59 to the next minute.
  EXPECT_TRUE(testing::sameUtcTime(addSeconds({2026, 12, 31, 23, 59, 59.5}, 1), {2027, 1, 1, 0, 0, 0.5}, 1e-9));
}

// The one ISO 8601 writer rounds the seconds to its places and carries the rounding through the
// minute, the hour, the day and the year (into 23:59:60 on a leap-second day).
TEST(IsoTimeText, RoundsToItsPlacesAndCarries) {
  const struct {
    UtcTime time;
    int decimals;
    const char* text;
  } cases[] = {
      {{2026, 12, 24, 18, 30, 5}, 3, "2026-12-24T18:30:05Z"},
      {{2026, 12, 24, 18, 30, 5.25}, 3, "2026-12-24T18:30:05.250Z"},
      {{2026, 12, 24, 18, 30, 5.1235}, 3, "2026-12-24T18:30:05.124Z"},   // rounded, not cut
      {{2026, 12, 24, 18, 30, 5.1234}, 3, "2026-12-24T18:30:05.123Z"},
      {{2026, 12, 24, 18, 30, 5.0004}, 3, "2026-12-24T18:30:05Z"},       // rounds to no fraction
      {{2026, 1, 2, 3, 4, 59.9994}, 3, "2026-01-02T03:04:59.999Z"},
      {{2026, 1, 2, 3, 4, 59.9995}, 3, "2026-01-02T03:05:00Z"},          // into the minute
      {{2026, 1, 2, 3, 59, 59.9995}, 3, "2026-01-02T04:00:00Z"},         // the hour
      {{2026, 2, 28, 23, 59, 59.9995}, 3, "2026-03-01T00:00:00Z"},       // the day and month
      {{2026, 12, 31, 23, 59, 59.9995}, 3, "2027-01-01T00:00:00Z"},      // the year
      {{2016, 12, 31, 23, 59, 59.9995}, 3, "2016-12-31T23:59:60Z"},      // the leap second
      {{2016, 12, 31, 23, 59, 60.5}, 3, "2016-12-31T23:59:60.500Z"},
      {{2016, 12, 31, 23, 59, 60.9995}, 3, "2017-01-01T00:00:00Z"},
      {{9999, 12, 31, 23, 59, 59.9995}, 3, "9999-12-31T23:59:59.999Z"},  // no year 10000
      {{2026, 12, 24, 18, 30, 5.5}, 0, "2026-12-24T18:30:06Z"},
      {{2026, 12, 24, 18, 30, 5.04}, 1, "2026-12-24T18:30:05Z"},
      {{2026, 12, 24, 18, 30, 5.05}, 1, "2026-12-24T18:30:05.1Z"},
      {{2026, 12, 24, 18, 30, 5.123456}, 6, "2026-12-24T18:30:05.123456Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isoTimeText(c.time, c.decimals), c.text);
    std::string spaced = c.text;
    spaced[10] = ' ';
    spaced.pop_back();
    EXPECT_EQ(dateTimeText(c.time, c.decimals), spaced);
    // The rounded instant is the one written: written again, to the same places, the same text.
    const UtcTime rounded = roundedTime(c.time, c.decimals);
    EXPECT_EQ(isoTimeText(rounded, c.decimals), c.text);
    EXPECT_EQ(rounded.year, std::stoi(std::string(c.text, 4)));
    EXPECT_EQ(rounded.minute, std::stoi(std::string(c.text + 14, 2)));
  }
}

// The texts of an instant to the second and to the minute: the second rounded and carried as the
// ISO writer does (so the date goes with it), the minute rounded at 30 s.
TEST(InstantTexts, RoundToTheSecondOrTheMinuteWithTheDateCarried) {
  const struct {
    UtcTime time;
    const char* date;
    const char* clock;
    const char* minute;
  } cases[] = {
      {{2026, 12, 24, 18, 30, 5}, "2026-12-24", "18:30:05", "18:30"},
      {{2026, 12, 24, 18, 30, 5.4999}, "2026-12-24", "18:30:05", "18:30"},
      {{2026, 12, 24, 18, 30, 5.5}, "2026-12-24", "18:30:06", "18:30"},        // rounded, not cut
      {{2026, 12, 24, 18, 30, 29.999}, "2026-12-24", "18:30:30", "18:30"},     // the minute's own rounding
      {{2026, 12, 24, 18, 30, 30}, "2026-12-24", "18:30:30", "18:31"},
      {{2026, 3, 20, 11, 59, 59.9995}, "2026-03-20", "12:00:00", "12:00"},     // into the hour
      {{2026, 12, 31, 23, 59, 59.9995}, "2027-01-01", "00:00:00", "00:00"},    // the date goes with it
      {{2026, 12, 31, 23, 59, 45}, "2026-12-31", "23:59:45", "00:00"},
      {{2016, 12, 31, 23, 59, 59.5}, "2016-12-31", "23:59:60", "00:00"},       // the leap second
      {{2016, 12, 31, 23, 59, 60.4}, "2016-12-31", "23:59:60", "00:00"},
      {{2016, 12, 31, 23, 59, 60.5}, "2017-01-01", "00:00:00", "00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.clock);
    EXPECT_EQ(dateText(c.time), c.date);
    EXPECT_EQ(clockText(c.time), c.clock);
    EXPECT_EQ(hourMinuteText(c.time), c.minute);
  }
  const UtcTime nextDay = roundedToMinute({2016, 12, 31, 23, 59, 60.2});
  EXPECT_EQ(isoTimeText(nextDay), "2017-01-01T00:00:00Z");
}

// What the writer writes, the reader reads back to the same instant (to the written places).
TEST(IsoTimeText, ReadsBackThroughTheReader) {
  for (const UtcTime& t : {UtcTime{2026, 12, 24, 18, 30, 5.125}, UtcTime{1999, 1, 1, 0, 0, 0},
                           UtcTime{2016, 12, 31, 23, 59, 60.25}, UtcTime{9999, 12, 31, 23, 59, 59.5}}) {
    const std::string text = isoTimeText(t);
    SCOPED_TRACE(text);
    const auto read = parseUtcTime(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(testing::sameUtcTime(*read, t, 5e-4));
  }
}

// The date reader is the date part of the time reader: the same digits, the same days that exist.
TEST(ParseCalendarDate, TakesTheIsoDateOfADayThatExistsAndNothingElse) {
  constexpr std::size_t taken = std::string_view::npos;
  const struct {
    const char* text;
    std::size_t faultAt;  // taken, or the byte of the fault in a refusal
    const char* why;      // the refusal's reason, after the quoted text
  } cases[] = {
      {"2026-12-24", taken, ""},
      {"2024-02-29", taken, ""},
      {"2000-02-29", taken, ""},
      {"1900-02-28", taken, ""},
      {"0001-01-01", taken, ""},
      {"9999-12-31", taken, ""},
      {"2026-02-29", 8, "day 29 of a month of 28 days"},
      {"1900-02-29", 8, "day 29 of a month of 28 days"},
      {"2026-04-31", 8, "day 31 of a month of 30 days"},
      {"2026-13-01", 5, "month 13"},
      {"2026-00-10", 5, "month 0"},
      {"2026-12-00", 8, "day 0 of a month of 31 days"},
      {"2026-1-01", 6, "expected the month's two digits at character 7"},
      {"26-12-24", 2, "expected the year's four digits at character 3"},
      {"0000-01-01", 0, "year 0"},
      {"2026-12-24T00:00Z", 10, "expected the end of the date at character 11"},
      {"2026/12/24", 4, "expected '-' after the year at character 5"},
      {" 2026-12-24", 0, "expected the year's four digits at character 1"},
      {"2026-12-24 ", 10, "expected the end of the date at character 11"},
      {"", 0, "empty; expected e.g. 2026-12-24"},
      {"2026-12-2x", 9, "expected the day's two digits at character 10"},
      {"+026-12-24", 0, "expected the year's four digits at character 1"},
      {"20261224", 4, "expected '-' after the year at character 5"},
      {"2026-12-245", 10, "expected the end of the date at character 11"},
      {"2026-12", 7, "expected '-' after the month at the end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Result<CalendarDate> date = parseCalendarDate(c.text);
    EXPECT_EQ(date.ok(), c.faultAt == taken);
    if (!date) {
      EXPECT_EQ(date.why().message, "not a date (YYYY-MM-DD): '" + std::string(c.text) + "' (" + c.why + ")");
      EXPECT_EQ(date.why().offset, c.faultAt);
    }
    // Whatever the date reader takes, the time reader takes with a time after it.
    const auto time = parseUtcTime(std::string(c.text) + "T00:00Z");
    if (date) {
      ASSERT_TRUE(time);
      EXPECT_EQ(time->year, date->year);
      EXPECT_EQ(time->month, date->month);
      EXPECT_EQ(time->day, date->day);
    }
  }
  const auto date = parseCalendarDate("1987-07-05");
  ASSERT_TRUE(date);
  EXPECT_EQ(date->year, 1987);
  EXPECT_EQ(date->month, 7);
  EXPECT_EQ(date->day, 5);
  // A refusal quotes the text whole, its control bytes made visible.
  EXPECT_EQ(parseCalendarDate("2026-12-2\x1b").why().message,
            "not a date (YYYY-MM-DD): '2026-12-2?' (expected the day's two digits at character 10)");
}

}  // namespace
}  // namespace tarnwell

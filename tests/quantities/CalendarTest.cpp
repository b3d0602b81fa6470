// The calendar's dates: their weekday and the day after (the date reader is tested with the
// time reader, UtcTimeTest.cpp).
#include <gtest/gtest.h>

#include "quantities/Calendar.h"
#include "quantities/UtcTime.h"

namespace tarnwell {
namespace {

TEST(CalendarDate, WeekdaysOfKnownDates) {
  const struct {
    CalendarDate date;
    const char* name;
  } cases[] = {
      {{1970, 1, 1}, "Thursday"},  {{2000, 1, 1}, "Saturday"}, {{2026, 12, 24}, "Thursday"},
      {{1900, 1, 1}, "Monday"},    {{1969, 12, 31}, "Wednesday"}, {{2100, 3, 1}, "Monday"},
      {{1600, 3, 1}, "Wednesday"}, {{2024, 2, 29}, "Thursday"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(weekdayName(weekday(c.date)), c.name);
  }
}

TEST(CalendarDate, TheDayAfterCrossesMonthsYearsAndLeapDays) {
  const struct {
    CalendarDate date, next;
  } cases[] = {
      {{2026, 12, 24}, {2026, 12, 25}}, {{2026, 12, 31}, {2027, 1, 1}}, {{2024, 2, 28}, {2024, 2, 29}},
      {{2024, 2, 29}, {2024, 3, 1}},    {{2100, 2, 28}, {2100, 3, 1}},  {{2026, 4, 30}, {2026, 5, 1}},
  };
  for (const auto& c : cases) {
    const CalendarDate next = nextDay(c.date);
    SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
    EXPECT_EQ(next.year, c.next.year);
    EXPECT_EQ(next.month, c.next.month);
    EXPECT_EQ(next.day, c.next.day);
    EXPECT_EQ(daysSinceEpoch(next), daysSinceEpoch(c.date) + 1);
  }
}

// The date of a day written as the date reader reads it: four figures of year, two of month and
// day, and read back to the same day.
TEST(CalendarDate, IsoDateTextIsWhatTheDateReaderReadsBack) {
  const struct {
    CalendarDate date;
    const char* text;
  } cases[] = {
      {{2026, 12, 24}, "2026-12-24"}, {{1, 1, 1}, "0001-01-01"}, {{2024, 2, 29}, "2024-02-29"}, {{9999, 12, 31}, "9999-12-31"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isoDateText(c.date), c.text);
    const auto read = parseCalendarDate(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(daysSinceEpoch(*read), daysSinceEpoch(c.date)) << c.text;
  }
}

}  // namespace
}  // namespace tarnwell

// The time scales at their edges: a leap second, the start of UTC in 1960, the years past the
// leap-second table, the supported range, DUT1, and a time given with a zone offset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "almanac/Almanac.h"
#include "almanac/DeltaT.h"
#include "almanac/TimeScales.h"
#include "quantities/UtcTime.h"

namespace tarnwell {
namespace {
constexpr double arcsecondsPerDegree = 3600.0;
// GHA Aries gains 15.041" in a second of UT1 (360 deg in a sidereal day).
constexpr double ariesArcsecondsPerSecond = 15.04107;

// With DUT1 = 0, UT1 is UTC and Delta T is TT - UTC.
double ttMinusUtcSeconds(const UtcTime& t) { return timeScalesOf(t, 0)->deltaT; }

TEST(TimeScales, TtRunsFromTheLeapSecondTable) {
  struct Case {
    UtcTime time;
    double ttMinusUtc;  // 32.184 s + TAI - UTC
  } cases[] = {
      {{1972, 1, 1, 0, 0, 30}, 42.184},   // the first whole-second TAI - UTC, 10 s
      {{2016, 12, 31, 12, 0, 0}, 68.184},  // 36 s, before the last leap second
      {{2017, 1, 1, 12, 0, 0}, 69.184},    // 37 s after it
      {{2030, 6, 1, 12, 0, 0}, 69.184},    // past the table's end: kept, no error, not flagged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time.year);
    EXPECT_NEAR(ttMinusUtcSeconds(c.time), c.ttMinusUtc, 1e-4);
    EXPECT_FALSE(timeScalesOf(c.time)->extrapolated());
  }
}

TEST(TimeScales, ALeapSecondIsARealSecond) {
  // 2016 December 31 ended with 23:59:60: that second is one second of UT1, so GHA Aries moves
  // on by 15" between 23:59:59 and :60, and again between :60 and the next day's 00:00:00 -- where
  // DUT1 is one second more (IERS: -0.41 s on December 31, +0.59 s on January 1).
  const AlmanacInstant before(UtcTime{2016, 12, 31, 23, 59, 59}, -0.41);
  const AlmanacInstant leap(UtcTime{2016, 12, 31, 23, 59, 60}, -0.41);
  const AlmanacInstant after(UtcTime{2017, 1, 1, 0, 0, 0}, 0.59);
  const auto step = [](const AlmanacInstant& a, const AlmanacInstant& b) {
    return std::remainder(b.ghaAries() - a.ghaAries(), 360.0) * arcsecondsPerDegree;
  };
  EXPECT_NEAR(step(before, leap), ariesArcsecondsPerSecond, 0.01);
  EXPECT_NEAR(step(leap, after), ariesArcsecondsPerSecond, 0.01);
  // TT runs on without a jump: one second between each.
  const auto ttSeconds = [](const AlmanacInstant& a, const AlmanacInstant& b) {
    const TimeScales& x = a.timeScales();
    const TimeScales& y = b.timeScales();
    return ((y.tt1 - x.tt1) + (y.tt2 - x.tt2)) * secondsPerDay;
  };
  EXPECT_NEAR(ttSeconds(before, leap), 1.0, 1e-5);
  EXPECT_NEAR(ttSeconds(leap, after), 1.0, 1e-5);
}

TEST(TimeScales, SecondSixtyOnlyOnALeapSecondDay) {
  struct Case {
    UtcTime time;
    bool accepted;
  } cases[] = {
      {{2015, 6, 30, 23, 59, 60.5}, true},    // a leap second
      {{2016, 12, 31, 23, 59, 60}, true},     // a leap second
      {{2015, 12, 31, 23, 59, 60}, false},    // no leap second that day
      {{2016, 12, 31, 23, 58, 60}, false},    // not the day's last minute
      {{1950, 6, 30, 23, 59, 60}, false},     // no UTC, no leap seconds
      {{2040, 12, 31, 23, 59, 60}, false},    // none known in the future
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.time.year) + "-" + std::to_string(c.time.month));
    if (c.accepted) {
      EXPECT_TRUE(timeScalesOf(c.time).ok());
    } else {
      const Result<TimeScales> scales = timeScalesOf(c.time);
      ASSERT_FALSE(scales.ok());
      EXPECT_EQ(scales.why().message.rfind("no leap second at the end of that day: ", 0), 0u) << scales.why().message;
    }
  }
}

// A refused time is quoted with its fields as given, the seconds cut to the millisecond: never
// carried into a second, a minute or a year it was not.
TEST(TimeScales, ARefusedTimeIsQuotedAsGiven) {
  const struct {
    UtcTime time;
    const char* message;
  } cases[] = {
      {{1799, 12, 31, 23, 59, 59.9996}, "outside the almanac's years 1800 to 2200: 1799-12-31 23:59:59.999"},
      {{1700, 1, 1, 0, 0, 0}, "outside the almanac's years 1800 to 2200: 1700-01-01 00:00:00.000"},
      {{2015, 12, 31, 23, 59, 60.9996}, "no leap second at the end of that day: 2015-12-31 23:59:60.999"},
  };
  for (const auto& c : cases) {
    const Result<TimeScales> scales = timeScalesOf(c.time);
    ASSERT_FALSE(scales.ok()) << c.message;
    EXPECT_EQ(scales.why().message, c.message);
  }
}

TEST(TimeScales, Delta1959To1960IsContinuousAndOnlyTheTableIsTabulated) {
  const TimeScales last1959 = *timeScalesOf(UtcTime{1959, 12, 31, 23, 59, 59});
  const TimeScales first1960 = *timeScalesOf(UtcTime{1960, 1, 1, 0, 0, 0});
  EXPECT_TRUE(last1959.extrapolated());
  EXPECT_FALSE(first1960.extrapolated());
  EXPECT_EQ(last1959.deltaTSource, DeltaTSource::historicalModel);
  EXPECT_EQ(first1960.deltaTSource, DeltaTSource::table);
  EXPECT_EQ(timeScalesOf(UtcTime{1800, 1, 1, 0, 0, 0})->deltaTSource, DeltaTSource::historicalModel);
  // The model meets the table within a tenth of a second: on 1960 January 1 (MJD 36934) the
  // table's TAI - UTC is 1.4178180 s + (MJD - 37300) x 0.001296 s.
  EXPECT_NEAR(first1960.deltaT, 32.184 + 1.4178180 + (36934 - 37300) * 0.001296, 1e-6);
  EXPECT_NEAR(last1959.deltaT, first1960.deltaT, 0.1);
}

TEST(TimeScales, PredictedDeltaTMeetsTheTableAndGrows) {
  const TimeScales lastTabulated = *timeScalesOf(UtcTime{2036, 12, 31, 23, 59, 59});
  const TimeScales firstPredicted = *timeScalesOf(UtcTime{2037, 1, 1, 0, 0, 0});
  EXPECT_FALSE(lastTabulated.extrapolated());
  EXPECT_TRUE(firstPredicted.extrapolated());
  EXPECT_EQ(lastTabulated.deltaTSource, DeltaTSource::table);
  EXPECT_EQ(firstPredicted.deltaTSource, DeltaTSource::predicted);
  EXPECT_EQ(AlmanacInstant(UtcTime{2100, 1, 1, 0, 0, 0}).deltaTSource(), DeltaTSource::predicted);
  EXPECT_NEAR(lastTabulated.deltaT, firstPredicted.deltaT, 0.01);
  const TimeScales later = *timeScalesOf(UtcTime{2100, 1, 1, 0, 0, 0});
  EXPECT_GT(later.deltaT, firstPredicted.deltaT + 60);  // the model's rise, offset
  EXPECT_TRUE(AlmanacInstant(UtcTime{2100, 1, 1, 0, 0, 0}).timeScaleExtrapolated());
  EXPECT_FALSE(AlmanacInstant(UtcTime{2026, 12, 24, 18, 30, 5}).timeScaleExtrapolated());
}

TEST(TimeScales, EspenakMeeusPolynomialsJoinAtTheirBoundaries) {
  // A wrong coefficient shows as a jump where one polynomial hands over to the next.
  for (double boundary : {1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0}) {
    SCOPED_TRACE(boundary);
    EXPECT_NEAR(deltaTEspenakMeeus(boundary - 1e-9), deltaTEspenakMeeus(boundary), 1.0);
  }
  // Published values of the NASA polynomials (neoprogrammics.com Delta T estimator, mid-month
  // 2017): January +70.03 s, June +70.25 s.
  EXPECT_NEAR(deltaTEspenakMeeus(2017 + 0.5 / 12), 70.03, 0.005);
  EXPECT_NEAR(deltaTEspenakMeeus(2017 + 5.5 / 12), 70.25, 0.005);
}

TEST(TimeScales, OutsideTheSupportedRangeOrNotADateIsRefusedByName) {
  struct Case {
    UtcTime time;
    double dut1;
    const char* wanted;  // a part of the message
  } cases[] = {
      {{1799, 12, 31, 23, 59, 59}, 0, "1800 to 2200"},
      {{2201, 1, 1, 0, 0, 0}, 0, "1800 to 2200"},
      {{2021, 2, 29, 0, 0, 0}, 0, "not a date"},
      {{2021, 1, 1, 24, 0, 0}, 0, "not a date"},
      {{2021, 1, 1, 0, 0, 0}, 0.9, "DUT1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    const Result<AlmanacInstant> instant = AlmanacInstant::at(c.time, c.dut1);
    ASSERT_FALSE(instant);
    const std::string& message = instant.why().message;
    EXPECT_NE(message.find(c.wanted), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    const Result<TimeScales> scales = timeScalesOf(c.time, c.dut1);  // the instant's refusal is the time scales'
    ASSERT_FALSE(scales.ok());
    EXPECT_EQ(scales.why().message, message);
    // Built without asking, such a time is the caller's fault: thrown, with the same line.
    try {
      AlmanacInstant unchecked(c.time, c.dut1);
      ADD_FAILURE() << "built";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
  EXPECT_NO_THROW(AlmanacInstant(UtcTime{1800, 1, 1, 0, 0, 0}));
  EXPECT_NO_THROW(AlmanacInstant(UtcTime{2200, 12, 31, 23, 59, 59}));
}

TEST(TimeScales, Dut1MovesOnlyTheEarthsRotation) {
  const UtcTime time{2021, 1, 1, 0, 0, 0};
  const AlmanacInstant plain(time), ahead(time, 0.5);
  EXPECT_NEAR(std::remainder(ahead.ghaAries() - plain.ghaAries(), 360.0) * arcsecondsPerDegree,
              0.5 * ariesArcsecondsPerSecond, 0.01);
  const TimeScales& a = plain.timeScales();
  const TimeScales& b = ahead.timeScales();
  EXPECT_DOUBLE_EQ(a.tt1 + a.tt2, b.tt1 + b.tt2);
}

TEST(TimeScales, AnOffsetTimeIsTheSameInstantAsItsUtc) {
  struct Case {
    const char* text;
    UtcTime utc;
  } cases[] = {
      {"2021-01-01T01:00:00+01:00", {2021, 1, 1, 0, 0, 0}},
      {"2020-12-31 19:30-0430", {2021, 1, 1, 0, 0, 0}},
      {"2017-01-01T05:29:60+05:30", {2016, 12, 31, 23, 59, 60}},  // the leap second, in India
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseUtcTime(c.text);
    ASSERT_TRUE(parsed);
    const AlmanacInstant fromText(*parsed), fromUtc(c.utc);
    EXPECT_DOUBLE_EQ(fromText.ghaAries(), fromUtc.ghaAries());
  }
}

}  // namespace
}  // namespace tarnwell

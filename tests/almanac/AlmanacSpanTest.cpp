// The almanac over a span (its series fitted at Chebyshev nodes) against the almanac computed at
// each instant: the same places within far less than the almanac's last figure.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "almanac/Almanac.h"

namespace tarnwell {
namespace {

constexpr double arcminutesPerDegree = 60.0;

double angleDifference(double a, double b) { return std::fmod(a - b + 540.0, 360.0) - 180.0; }

// Days across the almanac's years (its first and last among them), each hour 0 h to 24 h and a
// few instants between the hours: every body from the span within 1e-6' of the same instant
// computed alone, SD and HP too, the distances within 1e-9 of themselves.
TEST(AlmanacSpan, GivesTheInstantsOwnPlacesForEveryBodyThroughTheDay) {
  struct Day {
    int year, month, day;
  };
  const Day days[] = {{1800, 1, 1}, {1859, 7, 14}, {1950, 2, 28}, {2000, 1, 1},
                      {2016, 12, 31}, {2026, 12, 24}, {2112, 6, 5}, {2200, 12, 30}};
  for (const Day& d : days) {
    const UtcTime first{d.year, d.month, d.day, 0, 0, 0};
    const UtcTime last = d.year == 2200 && d.month == 12 && d.day == 30
                             ? UtcTime{2200, 12, 31, 0, 0, 0}
                             : UtcTime{d.year, d.month, d.day, 23, 59, 59};
    const AlmanacSpan span(first, last);
    double worstAngle = 0, worstSdHp = 0, worstDistance = 0;
    for (int step = 0; step <= 24 * 4; ++step) {
      const UtcTime time{d.year, d.month, d.day, step / 4 == 24 ? 23 : step / 4,
                         step / 4 == 24 ? 59 : (step % 4) * 15 + 7, step / 4 == 24 ? 59.0 : 31.5};
      const AlmanacInstant alone(time);
      const AlmanacInstant fitted = span.at(time);
      EXPECT_EQ(fitted.ghaAries(), alone.ghaAries());
      for (const Body& body : allBodies()) {
        const BodyPlace a = alone.place(body), b = fitted.place(body);
        worstAngle = std::max({worstAngle, std::fabs(angleDifference(a.gha, b.gha)),
                               std::fabs(a.dec - b.dec), std::fabs(angleDifference(a.sha, b.sha))});
        worstSdHp = std::max({worstSdHp, std::fabs(a.sd - b.sd), std::fabs(a.hp - b.hp)});
        if (a.distanceAu > 0)
          worstDistance = std::max(worstDistance, std::fabs(a.distanceAu - b.distanceAu) / a.distanceAu);
      }
    }
    EXPECT_LT(worstAngle * arcminutesPerDegree, 1e-6) << d.year << "-" << d.month << "-" << d.day;
    EXPECT_LT(worstSdHp * arcminutesPerDegree, 1e-7) << d.year;
    EXPECT_LT(worstDistance, 1e-9) << d.year;
    EXPECT_GT(worstAngle, 0.0) << d.year << ": the fitted series should be a fit, not the series";
  }
}

// Outside the span an instant is computed alone: the same places bit for bit.
TEST(AlmanacSpan, AnInstantOutsideItIsTheAlmanacsOwn) {
  const AlmanacSpan span(UtcTime{2026, 12, 24, 0, 0, 0}, UtcTime{2026, 12, 25, 0, 0, 0});
  const UtcTime outside{2026, 12, 25, 6, 30, 0};
  const AlmanacInstant alone(outside), fromSpan = span.at(outside);
  for (const Body& body : allBodies()) {
    EXPECT_EQ(fromSpan.place(body).gha, alone.place(body).gha) << body.name;
    EXPECT_EQ(fromSpan.place(body).dec, alone.place(body).dec) << body.name;
  }
}

TEST(AlmanacSpan, RefusesASpanThatIsEmptyReversedTooLongOrOutOfRange) {
  const UtcTime noon{2026, 12, 24, 12, 0, 0};
  EXPECT_THROW(AlmanacSpan(noon, noon), std::invalid_argument);
  EXPECT_THROW(AlmanacSpan(noon, UtcTime{2026, 12, 24, 11, 0, 0}), std::invalid_argument);
  EXPECT_THROW(AlmanacSpan(noon, UtcTime{2026, 12, 25, 14, 0, 1}), std::invalid_argument);
  EXPECT_NO_THROW(AlmanacSpan(noon, UtcTime{2026, 12, 25, 14, 0, 0}));
  EXPECT_THROW(AlmanacSpan(UtcTime{2200, 12, 31, 0, 0, 0}, UtcTime{2201, 1, 1, 0, 0, 0}), std::invalid_argument);
  // over() refuses either end as the almanac's instant does, and takes a span within the years.
  const Result<AlmanacSpan> late = AlmanacSpan::over(UtcTime{2200, 12, 31, 0, 0, 0}, UtcTime{2201, 1, 1, 0, 0, 0});
  ASSERT_FALSE(late);
  EXPECT_EQ(late.why().message, "outside the almanac's years 1800 to 2200: 2201-01-01 00:00:00.000");
  const Result<AlmanacSpan> early = AlmanacSpan::over(UtcTime{1799, 12, 31, 12, 0, 0}, UtcTime{1800, 1, 1, 6, 0, 0});
  ASSERT_FALSE(early);
  EXPECT_EQ(early.why().message, "outside the almanac's years 1800 to 2200: 1799-12-31 12:00:00.000");
  EXPECT_TRUE(AlmanacSpan::over(UtcTime{2200, 12, 31, 0, 0, 0}, UtcTime{2200, 12, 31, 23, 0, 0}));
}

}  // namespace
}  // namespace tarnwell

// The places served between nodes six hours apart against the almanac asked at the time itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "almanac/PlaceSeries.h"
#include "quantities/Calendar.h"
#include "quantities/UtcTime.h"

namespace tarnwell::testing {

namespace {

double angleApartMinutes(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d) * 60;
}

}  // namespace

TEST(PlaceSeries, ServesTheAlmanacsPlacesBetweenItsNodes) {
  std::vector<Body> bodies;
  for (const Body& body : allBodies())
    if (body.kind != BodyKind::star) bodies.push_back(body);
  std::mt19937 random(24);
  std::uniform_int_distribution<long> days(daysFromCivil(1900, 1, 1), daysFromCivil(2100, 12, 31));
  double largestMoon = 0, largestOther = 0;
  // Spans of a day and its margins (the day's events), three days and five (a page's right-hand
  // side and the days either side of it).
  const double spans[] = {26 * 3600.0, 3 * 86400.0, 5 * 86400.0};
  for (int i = 0; i < 30; ++i) {
    UtcTime day;
    civilFromDays(days(random), day.year, day.month, day.day);
    const double span = spans[i % 3];
    std::uniform_real_distribution<double> within(0, span);
    const PlaceSeries series(day, 0, span, bodies);
    for (int j = 0; j < 10; ++j) {
      const double t = within(random);
      const AlmanacInstant instant(addSeconds(day, t));
      EXPECT_LT(angleApartMinutes(series.ghaAries(t), instant.ghaAries()), 1e-3);
      for (std::size_t b = 0; b < bodies.size(); ++b) {
        const BodyPlace direct = instant.place(bodies[b]), served = series.place(b, t);
        const double apart = std::max(angleApartMinutes(served.gha, direct.gha), std::fabs(served.dec - direct.dec) * 60);
        (bodies[b].kind == BodyKind::moon ? largestMoon : largestOther) =
            std::max(bodies[b].kind == BodyKind::moon ? largestMoon : largestOther, apart);
        EXPECT_NEAR(served.sd * 60, direct.sd * 60, 1e-4) << bodies[b].name;
        EXPECT_NEAR(served.hp * 60, direct.hp * 60, 1e-4) << bodies[b].name;
      }
    }
  }
  std::printf("[ place series ] largest apart: the Moon %.5f', the others %.5f'\n", largestMoon, largestOther);
  EXPECT_LT(largestMoon, 0.005);
  EXPECT_LT(largestOther, 0.002);
}

// The horizon places (what an altitude search reads) are the whole places' gha, dec, sd and hp to
// the last bit, over a day and over five, for every body that is fitted.
TEST(PlaceSeries, HorizonPlacesAreTheWholePlacesToTheBit) {
  std::vector<Body> bodies;
  for (const Body& body : allBodies())
    if (body.kind != BodyKind::star) bodies.push_back(body);
  const UtcTime day{2026, 12, 24, 0, 0, 0};
  std::mt19937 random(7);
  for (const double span : {26 * 3600.0, 5 * 86400.0}) {
    const PlaceSeries series(day, -3600, span, bodies);
    std::uniform_real_distribution<double> within(-3600, span);
    for (int j = 0; j < 200; ++j) {
      const double t = j == 0 ? -3600 : j == 1 ? span : within(random);
      for (std::size_t b = 0; b < bodies.size(); ++b) {
        const BodyPlace whole = series.place(b, t), horizon = series.horizonPlace(b, t);
        const double a[] = {whole.gha, whole.dec, whole.sd, whole.hp};
        const double h[] = {horizon.gha, horizon.dec, horizon.sd, horizon.hp};
        ASSERT_EQ(std::memcmp(a, h, sizeof a), 0) << bodies[b].name << " at " << t << " s";
      }
    }
  }
}

// At the almanac's first and last days the nodes beyond its years are left out and the edge is
// served from the nodes within; a span wholly outside them is refused.
TEST(PlaceSeries, ServesTheEdgesOfTheAlmanacsYearsFromTheNodesWithin) {
  const std::vector<Body> sunOnly{*findBody("Sun")};
  for (const UtcTime& day : {UtcTime{1800, 1, 1, 0, 0, 0}, UtcTime{2200, 12, 31, 0, 0, 0}}) {
    const PlaceSeries series(day, -3600, 86400 + 3600, sunOnly);
    for (const double t : {0.0, 600.0, 86399.0}) {
      const BodyPlace direct = AlmanacInstant(addSeconds(day, t)).place(sunOnly[0]);
      EXPECT_LT(angleApartMinutes(series.place(0, t).gha, direct.gha), 0.01) << day.year << " " << t;
      EXPECT_NEAR(series.place(0, t).dec, direct.dec, 0.01 / 60) << day.year << " " << t;
    }
  }
  EXPECT_THROW(PlaceSeries(UtcTime{1799, 6, 1, 0, 0, 0}, 0, 86400, sunOnly), std::invalid_argument);
}

}  // namespace tarnwell::testing

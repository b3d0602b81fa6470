// The rhumb line on the navigator's sphere against Mercator sailing worked independently, and
// GeographicLib's own Rhumb on a sphere built from the nautical mile here; the closed form
// within 1e-9 nm of GeographicLib over runs of every kind.
#include <gtest/gtest.h>

#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "quantities/Angles.h"
#include "quantities/Rhumb.h"
#include "tests/support/SphereSailing.h"

namespace tarnwell {
namespace {

using testing::distanceNm;
using testing::mercatorSailing;

TEST(RhumbLine, OneMinuteOfArcIsOneNauticalMile) {
  struct Case {
    Position from;
    double course, distance;
    Position to;
  };
  const Case cases[] = {
      {{0, 0}, 0, 60, {1, 0}},
      {{0, 0}, 90, 60, {0, 1}},
      {{60, 10}, 90, 60, {60, 12}},    // a degree of longitude is cos(lat) degrees of arc
      {{-45, 179.5}, 270, -60 * std::sqrt(0.5), {-45, -179.5}},  // backward, across the date line
      {{10, -20}, 180, 600, {0, -20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.course));
    const std::optional<Position> got = rhumbDirect(c.from, c.course, c.distance);
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->lat, c.to.lat, 1e-11);
    EXPECT_NEAR(got->lon, c.to.lon, 1e-11);
  }
}

TEST(RhumbLine, AgreesWithMercatorSailingBothWays) {
  const Position starts[] = {{32.75, -15.5}, {-50, 120}, {0, 0}, {70, -179}};
  const double courses[] = {0, 45, 89.9, 135, 225, 318, 359};
  for (const Position& start : starts) {
    for (double course : courses) {
      for (double distance : {1.0, 72.0, 500.0}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<double>{start.lat, course, distance}));
        const std::optional<Position> got = rhumbDirect(start, course, distance);
        ASSERT_TRUE(got);
        const Position want = mercatorSailing(start, course, distance);
        EXPECT_NEAR(distanceNm(*got, want), 0, 1e-7);
        const CourseDistance back = rhumbInverse(start, *got);
        EXPECT_NEAR(back.distanceNm, distance, 1e-7);
        EXPECT_NEAR(back.course, course, 1e-7);
      }
    }
  }
}

TEST(RhumbLine, ThroughAPoleThereIsNone) {
  const struct {
    Position from;
    double course, distance;
  } cases[] = {
      {{89, 0}, 0, 120},       // north through the pole
      {{-89.5, 0}, 170, 60},   // south
      {{0, 0}, 0, 5400},       // exactly to the pole
      {{10, 20}, 180, -4800},  // backward, north
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_FALSE(rhumbDirect(c.from, c.course, c.distance));
  }
  EXPECT_FALSE(rhumbDirect({0, 0}, std::nan(""), 10));
  // Up to the pole but short of it there is one.
  EXPECT_TRUE(rhumbDirect({0, 0}, 0, 5399));
}

TEST(RhumbLine, InverseCourseIsInOneTurnAndZeroForOnePlace) {
  EXPECT_EQ(rhumbInverse({10, 20}, {10, 20}).distanceNm, 0);
  EXPECT_EQ(rhumbInverse({10, 20}, {10, 20}).course, 0);
  EXPECT_NEAR(rhumbInverse({0, 0}, {0, -1}).course, 270, 1e-12);
  EXPECT_NEAR(rhumbInverse({0, 0}, {-1, 0}).course, 180, 1e-12);
  EXPECT_NEAR(rhumbInverse({0, 179.5}, {0, -179.5}).distanceNm, 60, 1e-9);  // across the date line
  EXPECT_NEAR(rhumbInverse({0, 179.5}, {0, -179.5}).course, 90, 1e-12);
}

TEST(RhumbLine, IsGeographicLibsOnTheSphereOfTheNauticalMile) {
  // The sphere built here from its definition: a minute of arc of 1852 m.
  const GeographicLib::Rhumb sphere(1852.0 * 60 * 180 / M_PI, 0);
  const struct {
    Position from;
    double course, distance;
  } cases[] = {{{32.75, -15.5}, 318, 72}, {{-50, 120}, 89.9, 500}, {{0, 179.9}, 90, 30}, {{72, -150}, 135, 200}};
  for (const auto& c : cases) {
    double lat = 0, lon = 0;
    sphere.Direct(c.from.lat, c.from.lon, c.course, c.distance * 1852, lat, lon);
    const std::optional<Position> got = rhumbDirect(c.from, c.course, c.distance);
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->lat, lat, 1e-12);
    EXPECT_NEAR(std::remainder(got->lon - lon, 360.0), 0, 1e-12);
  }
}

// The closed form against GeographicLib over the courses and latitudes a ship meets and the edges
// of the formulas.

// GeographicLib's Rhumb on the navigator's sphere as the library itself builds it.
const GeographicLib::Rhumb& reference() {
  static const GeographicLib::Rhumb sphere(navigatorsSphereMetres, 0, false);
  return sphere;
}

struct RhumbRun {
  double lat, lon, course, distanceNm;
};

// Runs of every kind: the cardinal courses (a parallel, a meridian), a course a hair off east
// (the stretch from a tiny change of latitude), high latitudes, the antimeridian crossed either
// way, a run of a few metres and one of thousands of miles, a backward run.
const RhumbRun runs[] = {
    {32.39, -55.73, 318, 120.5},      {0, 0, 45, 60},        {0, 179.9, 90, 30},
    {-12.5, -179.95, 270, 10},        {49.99, 3.2, 90, 250}, {-60, 20, 180, 600},
    {10, 20, 0, 900},                 {45, 45, 90.0000001, 200}, {45, 45, 89.99999, 5000},
    {80, -170, 60, 300},              {-85, 10, 200, 100},   {20, 30, 135, 0.001},
    {35, -140, 250, 4000},            {5, 5, 359.9, 1e-6},   {50, -5, 225, -300},
    {-33.9, 18.4, 300.25, 5400},      {0, -90, 270, 10000},  {70, 0, 89.5, 2000},
};

TEST(Rhumb, DirectMeetsGeographicLibOnEveryRun) {
  for (const RhumbRun& run : runs) {
    SCOPED_TRACE(::testing::Message() << run.lat << " " << run.lon << " " << run.course << " " << run.distanceNm);
    double lat2 = 0, lon2 = 0;
    reference().Direct(run.lat, run.lon, run.course, run.distanceNm * metresPerNm, lat2, lon2);
    const std::optional<Position> to = rhumbDirect({run.lat, run.lon}, run.course, run.distanceNm);
    ASSERT_TRUE(to.has_value());
    // 1e-9 nm is 1.7e-11 degree of latitude; of longitude, that over the cosine of the latitude.
    EXPECT_NEAR(to->lat, lat2, 2e-11);
    EXPECT_NEAR(angleDifference(to->lon, lon2), 0.0, 2e-11 / std::cos(to->lat / degPerRad));
    EXPECT_GE(to->lon, -180.0);
    EXPECT_LE(to->lon, 180.0);
  }
}

// A course's heading taken once gives every run on it the place of the course itself, to the bit,
// and nothing where the course gives nothing (a pole passed, a course or a place not finite).
TEST(Rhumb, AHeadingTakenOnceRunsAsItsCourse) {
  const double huge = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<RhumbRun> all(std::begin(runs), std::end(runs));
  all.push_back({80, 0, 10, 900});  // through the pole
  all.push_back({10, 0, huge, 10});
  all.push_back({10, 0, nan, 10});
  all.push_back({nan, 0, 45, 10});
  all.push_back({10, 0, -630, 10});  // a course of many turns, west
  for (const RhumbRun& run : all) {
    SCOPED_TRACE(::testing::Message() << run.lat << " " << run.lon << " " << run.course << " " << run.distanceNm);
    const std::optional<Position> byCourse = rhumbDirect({run.lat, run.lon}, run.course, run.distanceNm);
    const std::optional<Position> byHeading = rhumbDirect({run.lat, run.lon}, rhumbHeading(run.course), run.distanceNm);
    ASSERT_EQ(byHeading.has_value(), byCourse.has_value());
    if (!byCourse) continue;
    EXPECT_EQ(byHeading->lat, byCourse->lat);
    EXPECT_EQ(byHeading->lon, byCourse->lon);
  }
}

TEST(Rhumb, InverseMeetsGeographicLibAndGoesBackWhereDirectCame) {
  for (const RhumbRun& run : runs) {
    SCOPED_TRACE(::testing::Message() << run.lat << " " << run.lon << " " << run.course << " " << run.distanceNm);
    double lat2 = 0, lon2 = 0;
    reference().Direct(run.lat, run.lon, run.course, run.distanceNm * metresPerNm, lat2, lon2);
    double metres = 0, azimuth = 0;
    reference().Inverse(run.lat, run.lon, lat2, lon2, metres, azimuth);
    const CourseDistance ours = rhumbInverse({run.lat, run.lon}, {lat2, lon2});
    EXPECT_NEAR(ours.distanceNm, metres / metresPerNm, 1e-9 + 1e-13 * ours.distanceNm);
    if (ours.distanceNm > 1e-3) {
      EXPECT_NEAR(angleDifference(ours.course, azimuth), 0.0, 1e-9);
    }
    EXPECT_GE(ours.course, 0.0);
    EXPECT_LT(ours.course, 360.0);
  }
}

TEST(Rhumb, TheCardinalCoursesKeepTheirLatitudeOrLongitudeExactly) {
  const std::optional<Position> east = rhumbDirect({49.99, 3.2}, 90, 250);
  ASSERT_TRUE(east.has_value());
  EXPECT_EQ(east->lat, 49.99);
  const std::optional<Position> south = rhumbDirect({-60, 20}, 180, 600);
  ASSERT_TRUE(south.has_value());
  EXPECT_EQ(south->lon, 20.0);
  EXPECT_DOUBLE_EQ(south->lat, -70.0);
  EXPECT_EQ(rhumbInverse({10, 20}, {10, 20}).distanceNm, 0.0);
  EXPECT_EQ(rhumbInverse({10, 20}, {10, 20}).course, 0.0);
  EXPECT_DOUBLE_EQ(rhumbInverse({10, 20}, {10, 21}).course, 90.0);
  EXPECT_DOUBLE_EQ(rhumbInverse({10, 20}, {10, 21}).distanceNm, 60 * std::cos(10 / degPerRad));
}

TEST(Rhumb, ALineToAPoleIsItsMeridianAndAPolePassedIsNoPlace) {
  const CourseDistance toPole = rhumbInverse({80, 10}, {90, 10});
  EXPECT_NEAR(toPole.distanceNm, 600, 1e-9);
  EXPECT_NEAR(toPole.course, 0, 1e-12);
  EXPECT_NEAR(rhumbInverse({-80, 10}, {-90, 10}).course, 180, 1e-12);
  EXPECT_FALSE(rhumbDirect({80, 10}, 0, 600).has_value());   // reaches the pole
  EXPECT_FALSE(rhumbDirect({80, 10}, 30, 900).has_value());  // passes it
  EXPECT_TRUE(rhumbDirect({80, 10}, 0, 599.999).has_value());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(rhumbDirect({nan, 0}, 0, 1).has_value());
  EXPECT_FALSE(rhumbDirect({0, inf}, 0, 1).has_value());
  EXPECT_FALSE(rhumbDirect({0, 0}, nan, 1).has_value());
  EXPECT_FALSE(rhumbDirect({0, 0}, 45, inf).has_value());
}

}  // namespace
}  // namespace tarnwell

// The altitude and azimuth against an independent formulation: the body's direction as a
// vector of the Earth's frame, turned into the place's east, north and up in long double. At
// every altitude (the zenith, where the result screen's clamped solver stops at 89 59.95', the
// horizon, below it), at the poles, and for hour angles and longitudes of several turns.
#include <gtest/gtest.h>

#include <GeographicLib/Math.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "quantities/AltitudeAzimuth.h"

namespace tarnwell {
namespace {

constexpr long double piL = 3.141592653589793238462643383279502884L;
constexpr long double radL = piL / 180;

struct Reference {
  long double hc, zn;  // degrees
};

// The body's unit vector (GHA measured west, so its longitude is -GHA) dotted with the place's
// east, north and up.
Reference reference(long double lat, long double lon, long double gha, long double dec) {
  const long double p = lat * radL, l = lon * radL, g = -gha * radL, d = dec * radL;
  const long double vx = std::cos(d) * std::cos(g), vy = std::cos(d) * std::sin(g), vz = std::sin(d);
  const long double east = -std::sin(l) * vx + std::cos(l) * vy;
  const long double north = -std::sin(p) * std::cos(l) * vx - std::sin(p) * std::sin(l) * vy + std::cos(p) * vz;
  const long double up = std::cos(p) * std::cos(l) * vx + std::cos(p) * std::sin(l) * vy + std::sin(p) * vz;
  long double zn = std::atan2(east, north) / radL;
  if (zn < 0) zn += 360;
  return {std::atan2(up, std::hypot(east, north)) / radL, zn};
}

// The smaller angle between two azimuths, degrees.
long double azimuthApart(long double a, long double b) { return std::fabs(std::remainder(a - b, 360.0L)); }

// The body that stands `distance` degrees from the zenith of place, bearing zn: its ground point
// the place moved `distance` along the great circle of bearing zn, in long double.
struct Body {
  double gha, dec;
};
Body bodyFrom(const Position& place, long double zn, long double distance) {
  const long double p = place.lat * radL, s = distance * radL, c = zn * radL;
  const long double dec = std::asin(std::sin(p) * std::cos(s) + std::cos(p) * std::sin(s) * std::cos(c));
  const long double dLon = std::atan2(std::sin(c) * std::sin(s) * std::cos(p), std::cos(s) - std::sin(p) * std::sin(dec));
  return {static_cast<double>(-(place.lon + dLon / radL)), static_cast<double>(dec / radL)};
}

TEST(AltitudeAzimuth, AgreesWithTheHorizonRotationAtEveryAltitude) {
  std::mt19937_64 random(20270101);
  std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-180, 180), gha(0, 360), sine(-1, 1);
  long double worstHc = 0, worstZn = 0;
  for (int i = 0; i < 20000; ++i) {
    const Position place{lat(random), lon(random)};
    const double g = gha(random), d = std::asin(sine(random)) / radL;
    const AltitudeAzimuth a = altitudeAzimuth(place, g, d);
    const Reference r = reference(place.lat, place.lon, g, d);
    worstHc = std::max(worstHc, std::fabs(a.hc - r.hc));
    // The azimuth of a body near the zenith (or the nadir) is defined only as finely as its
    // distance from it allows: the error across the horizon's circle is what counts.
    worstZn = std::max(worstZn, azimuthApart(a.zn, r.zn) * std::cos(r.hc * radL));
    ASSERT_GE(a.zn, 0);
    ASSERT_LT(a.zn, 360);
  }
  EXPECT_LT(worstHc, 6e-14L);
  EXPECT_LT(worstZn, 2e-13L);
}

// Within a minute of the zenith every altitude is found, to 1e-13 degrees: the result screen's
// solver would stop at 89 59.95' (its clamp of sin Hc), and its azimuth would be lost with it.
TEST(AltitudeAzimuth, KeepsItsAccuracyAtTheZenith) {
  struct Case {
    Position place;
    long double zn, distanceDegrees;
  } cases[] = {
      {{32.25, -120.5}, 0, 0},                   // at the zenith
      {{32.25, -120.5}, 45, 1e-9L},              // 3.6e-6 arc seconds off
      {{-12.5, 59.875}, 200, 1e-6L},
      {{60, -10}, 90, 0.01L / 60},               // 0.01': beyond the old cap
      {{-45, 160}, 135, 0.05L / 60},             // 0.05': at the old cap
      {{5, -45}, 270, 0.1L / 60},
      {{0.01, 0.01}, 315, 1.0L / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.distanceDegrees));
    const Body body = bodyFrom(c.place, c.zn, c.distanceDegrees);
    const AltitudeAzimuth a = altitudeAzimuth(c.place, body.gha, body.dec);
    const Reference r = reference(c.place.lat, c.place.lon, body.gha, body.dec);
    EXPECT_NEAR(a.hc, static_cast<double>(r.hc), 1e-13);
    EXPECT_NEAR(a.hc, static_cast<double>(90 - c.distanceDegrees), 1e-13);
    if (c.distanceDegrees == 0) {
      EXPECT_EQ(a.hc, 90);  // exactly, with the azimuth 0 by definition
      EXPECT_EQ(a.zn, 0);
    } else {
      // The GHA and Dec rounded to doubles move the body by some 1e-14 degrees: across the small
      // circle the place stands on, that many degrees divided by its radius.
      const long double across = 1e-13L / (c.distanceDegrees * radL) + 1e-12L;
      EXPECT_LT(azimuthApart(a.zn, r.zn), across);
      EXPECT_LT(azimuthApart(a.zn, c.zn), across);
    }
  }
}

// At a pole Hc is +-Dec exactly as the navigator knows it, and the azimuth is the meridian's:
// at the north pole a body on the place's meridian bears 180 and one 90 degrees west of it 270
// (every way is south there); at the south pole the same bodies bear 0 and 270.
TEST(AltitudeAzimuth, AtAPoleTheAltitudeIsTheDeclination) {
  struct Case {
    double lat, lon, gha, dec;
    double hc, zn;
  } cases[] = {
      {90, 0, 0, 23.5, 23.5, 180},
      {90, -30, 30, -10, -10, 180},
      {90, 15, 75, 60, 60, 270},   // LHA 90: west of the meridian
      {90, 0, 270, 5, 5, 90},      // LHA 270: east
      {-90, 0, 0, -40, 40, 0},
      {-90, 100, 350, 20, -20, 270},  // LHA 90
      {90, 0, 0, 90, 90, 0},       // the body at the pole too: the zenith
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon << " " << c.gha << " " << c.dec);
    const AltitudeAzimuth a = altitudeAzimuth(Position{c.lat, c.lon}, c.gha, c.dec);
    EXPECT_NEAR(a.hc, c.hc, 1e-13);
    EXPECT_NEAR(static_cast<double>(azimuthApart(a.zn, c.zn)), 0, 1e-12);
    if (c.dec != 90) {
      const Reference r = reference(c.lat, c.lon, c.gha, c.dec);
      EXPECT_NEAR(static_cast<double>(azimuthApart(a.zn, r.zn)), 0, 1e-9);
    }
  }
}

// Only GHA + Lon matters, of any number of turns, and the horizon is where it should be: a body
// 90 degrees from the place is at altitude 0, one beyond it below.
TEST(AltitudeAzimuth, TakesHourAnglesOfAnyTurnAndBodiesBelowTheHorizon) {
  const Position place{40.5, -70.25};
  const AltitudeAzimuth once = altitudeAzimuth(place, 100.75, 12.5);
  for (const double turns : {-3.0, -1.0, 1.0, 10.0}) {
    const AltitudeAzimuth again = altitudeAzimuth(Position{place.lat, place.lon + 360 * turns}, 100.75, 12.5);
    EXPECT_NEAR(again.hc, once.hc, 1e-12) << turns;
    EXPECT_NEAR(again.zn, once.zn, 1e-12) << turns;
  }
  // The ground point on the equator 90 degrees of longitude away from a place on the equator.
  EXPECT_NEAR(altitudeAzimuth(Position{0, 0}, 270, 0).hc, 0, 1e-14);
  EXPECT_NEAR(altitudeAzimuth(Position{0, 0}, 270, 0).zn, 90, 1e-12);
  // The antipode of the ground point: the nadir.
  EXPECT_NEAR(altitudeAzimuth(Position{-20, -170}, 350, 20).hc, -90, 1e-12);
  EXPECT_NEAR(altitudeAzimuth(Position{35, 0}, 150, 10).hc, static_cast<double>(reference(35, 0, 150, 10).hc), 1e-13);
  EXPECT_LT(altitudeAzimuth(Position{35, 0}, 150, 10).hc, 0);
}

// The altitude alone is the altitude of the whole transformation to the last bit, at every
// altitude, at the poles and the equator, for any turn of the hour angle: the event search finds
// its risings by it and its azimuths by the other, and the times must agree. So is the altitude
// from a meridian view taken once for many latitudes (the daily page's samples).
TEST(AltitudeAzimuth, TheAltitudeAloneIsTheSameToTheBit) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> lat(-90, 90), dec(-90, 90), hourAngle(-720, 720);
  std::vector<std::array<double, 4>> cases{{90, 0, 0, 23.4}, {-90, 10, 123.4, -5}, {0, 0, 90, 0},
                                           {52.5, -4.25, 180, -52.5}, {-33.9, 18.4, 359.999999, 89.9}};
  for (int i = 0; i < 20000; ++i) cases.push_back({lat(random), hourAngle(random), hourAngle(random), dec(random)});
  for (const auto& [placeLat, lon, gha, bodyDec] : cases) {
    const double whole = altitudeAzimuth(Position{placeLat, lon}, gha, bodyDec).hc;
    const double alone = altitudeOnly(sinCosDegrees(placeLat), lon, gha, sinCosDegrees(bodyDec));
    ASSERT_EQ(std::memcmp(&whole, &alone, sizeof whole), 0)
        << placeLat << " " << lon << " " << gha << " " << bodyDec << ": " << whole << " against " << alone;
    const double viewed = altitudeOnly(sinCosDegrees(placeLat), meridianView(lon, gha, sinCosDegrees(bodyDec)));
    ASSERT_EQ(std::memcmp(&whole, &viewed, sizeof whole), 0)
        << placeLat << " " << lon << " " << gha << " " << bodyDec << ": " << whole << " against " << viewed;
  }
}

// The degree functions worked in line are GeographicLib's to the bit: every quarter degree over
// three turns either way with its neighbours a few units in the last place off (the halves of a
// right angle, where the reduction's quotient is rounded, among them), zeros of both signs, the
// values not finite, angles past the quick reduction, and random angles and directions.
TEST(AltitudeAzimuth, TheSinesCosinesAndArctangentsOfDegreesAreGeographicLibsToTheBit) {
  const auto bits = [](double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return std::isnan(v) ? std::uint64_t{1} : b;  // any NaN as any other
  };
  const auto expectSinCos = [&](double x) {
    double s = 0, c = 0;
    GeographicLib::Math::sincosd(x, s, c);
    const SinCosDegrees t = sinCosDegrees(x);
    ASSERT_EQ(bits(t.sin), bits(s)) << x;
    ASSERT_EQ(bits(t.cos), bits(c)) << x;
  };
  const double inf = std::numeric_limits<double>::infinity();
  for (const double x : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1048575.75, -1048576.0,
                         1048576.25, 3e15, -1e300, std::numeric_limits<double>::denorm_min()})
    expectSinCos(x);
  for (int k = -4320; k <= 4320; ++k) {
    double x = k * 0.25, up = x, down = x;
    expectSinCos(x);
    for (int j = 0; j < 4; ++j) {
      up = std::nextafter(up, inf);
      down = std::nextafter(down, -inf);
      expectSinCos(up);
      expectSinCos(down);
    }
  }
  std::mt19937_64 random(2027);
  std::uniform_real_distribution<double> turns(-1080, 1080), far(-4e6, 4e6), unit(-1, 1);
  for (int k = 0; k < 300000; ++k) {
    expectSinCos(turns(random));
    if (k % 10 == 0) expectSinCos(far(random));
    const double y = unit(random), x = unit(random);
    ASSERT_EQ(bits(atan2Degrees(y, x)), bits(GeographicLib::Math::atan2d(y, x))) << y << " " << x;
  }
  const double special[] = {0.0, -0.0, 1, -1, 0.5, -0.5, inf, -inf, 1e-300, -1e-300};
  for (const double y : special)
    for (const double x : special) EXPECT_EQ(bits(atan2Degrees(y, x)), bits(GeographicLib::Math::atan2d(y, x))) << y << " " << x;
}

}  // namespace
}  // namespace tarnwell

// The sky table: Hc and Zn as the fix has them, the preset Hs through the corrections, the rate,
// the magnitudes against the Swiss Ephemeris, and what is listed.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <random>
#include <string>

#include "corrections/AltitudeCorrection.h"
#include "quantities/AltitudeAzimuth.h"
#include "fix/LoggedSights.h"
#include "planner/Magnitude.h"
#include "planner/SkyTable.h"
#include "tests/almanac/SwissReference.h"

namespace tarnwell {
namespace {

constexpr double degreesPerRadian = 57.29577951308232;
constexpr double siderealMinutesPerMinute = 15.041068640;  // arc minutes of hour angle a minute of UT

const SkyBody* find(const SkyTable& table, std::string_view name) {
  for (const SkyBody& b : table.bodies)
    if (b.body.name == name) return &b;
  return nullptr;
}

struct SkyCase {
  const char* what;
  Position dr;
  UtcTime time;
  double course, speed, height;
};

const SkyCase skies[] = {
    {"tropics, evening", {12.5, -61.2}, {2026, 3, 14, 22, 40, 0}, 0, 0, 3},
    {"50N, summer twilight, under way", {50.1, -5.3}, {2026, 6, 21, 21, 45, 0}, 250, 12, 4},
    {"60S, morning", {-60.0, 150.0}, {2027, 9, 2, 18, 10, 0}, 90, 20, 10},
};

// The fix's own Hc and Zn: a log of one sight of each listed body at the table's time, worked
// from the same DR by the fix's pipeline.
TEST(SkyTable, hcAndZnAreTheFixsOwn) {
  for (const SkyCase& c : skies) {
    SCOPED_TRACE(c.what);
    const Track track(c.dr, c.time, c.course, c.speed);
    SkySettings settings;
    settings.heightOfEyeMetres = c.height;
    const SkyTable table = skyTable(track, c.time, settings).value();
    ASSERT_GT(table.bodies.size(), 10u);
    std::vector<LoggedSight> sights;
    for (const SkyBody& b : table.bodies) {
      LoggedSight s;
      s.time = c.time;
      s.body = b.body;
      s.limb = b.limb;
      s.hs = b.hs;
      s.conditions.heightOfEyeMetres = c.height;
      sights.push_back(s);
    }
    LoggedFixOptions options;
    options.track = track;
    const WorkedSights worked = workSights(sights, options).value();
    ASSERT_TRUE(worked.errors.empty());
    const FixReport& report = worked.report;
    const FixResult result = *computeFix(report.input);
    ASSERT_EQ(result.lines.size(), table.bodies.size());
    for (std::size_t i = 0; i < table.bodies.size(); ++i) {
      SCOPED_TRACE(std::string(table.bodies[i].body.name));
      const Intercept& fromDr = result.lines[i].fromDr;
      EXPECT_NEAR(table.bodies[i].hc, fromDr.hc, 1e-12);
      EXPECT_NEAR(std::fmod(table.bodies[i].zn - fromDr.zn + 720.0 + 180.0, 360.0) - 180.0, 0.0, 1e-9);
      // The preset Hs, corrected as the fix corrects it, is Hc again: the intercept is nil.
      EXPECT_NEAR(report.input.sights[i].ho, table.bodies[i].hc, 0.1 / 60 / 100);
    }
  }
}

TEST(SkyTable, listsEveryBodyAboveTheHorizonByAzimuthMarkingTheLimits) {
  for (const SkyCase& c : skies) {
    SCOPED_TRACE(c.what);
    SkySettings settings;
    settings.limits = AltitudeLimits{20, 60};
    const SkyTable table = skyTable(Track(c.dr, c.time, c.course, c.speed), c.time, settings).value();
    int outside = 0;
    for (std::size_t i = 0; i < table.bodies.size(); ++i) {
      const SkyBody& b = table.bodies[i];
      EXPECT_GE(b.hs, 0) << b.body.name;
      EXPECT_NE(b.body.kind, BodyKind::aries);
      if (i > 0) {
        EXPECT_LE(table.bodies[i - 1].zn, b.zn);
      }
      EXPECT_EQ(b.withinLimits, b.hc >= 20 && b.hc <= 60) << b.body.name;
      outside += !b.withinLimits;
    }
    EXPECT_GT(outside, 0);
    // Nothing above the horizon left out: every body of the almanac with Hc above 1 degree is listed.
    const AlmanacInstant instant(c.time);
    for (const Body& body : allBodies()) {
      if (body.kind == BodyKind::aries) continue;
      const BodyPlace p = instant.place(body);
      const AltitudeAzimuth b = altitudeAzimuth(table.position, p.gha, p.dec);
      if (b.hc > 1) {
        EXPECT_NE(find(table, body.name), nullptr) << body.name;
      } else if (b.hc < -2) {
        EXPECT_EQ(find(table, body.name), nullptr) << body.name;
      }
    }
  }
}

// For a star, with the ship stopped, dHc/dt = cos Lat sin Zn x the Earth's rate of turning.
TEST(SkyTable, rateOfAStarIsTheEarthsTurningSeenAtItsAzimuth) {
  const SkyCase& c = skies[0];
  const SkyTable table = skyTable(Track(c.dr, c.time, 0, 0), c.time, SkySettings{}).value();
  for (const SkyBody& b : table.bodies) {
    if (b.body.kind != BodyKind::star) continue;
    const double expected = std::cos(c.dr.lat / degreesPerRadian) * std::sin(b.zn / degreesPerRadian) * siderealMinutesPerMinute;
    EXPECT_NEAR(b.rate, expected, 1e-4) << b.body.name;
  }
  // Under way toward a body its altitude climbs faster by the speed: 60 knots is a minute of arc a minute.
  const SkyTable moving = skyTable(Track(c.dr, c.time, 0, 60), c.time, SkySettings{}).value();
  const SkyBody* polaris = find(moving, "Polaris");
  const SkyBody* still = find(table, "Polaris");
  ASSERT_TRUE(polaris && still);
  EXPECT_NEAR(polaris->rate - still->rate, 1.0, 0.01);
}

// The magnitudes of the planets and the Moon against the Swiss Ephemeris's (swe_pheno_ut, which
// follows the same Astronomical Almanac formulae from its own places) over random instants; the
// Moon's only beyond a thin crescent (phase angle under 150 degrees), where it is a body to shoot.
TEST(SkyTable, magnitudesAgreeWithTheSwissEphemeris) {
  std::string reason;
  if (!testing::openSwissEphemeris(reason)) GTEST_SKIP() << reason;
  std::mt19937 random(25);
  std::uniform_real_distribution<double> day(0, 365.25 * 30);
  const int ids[] = {SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_MOON};
  const char* names[] = {"Venus", "Mars", "Jupiter", "Saturn", "Moon"};
  double worst[5] = {};
  for (int n = 0; n < 200; ++n) {
    const double jdUt = 2451545.0 + day(random);
    int year, month, dayOfMonth;
    double hours;
    swe_revjul(jdUt, SE_GREG_CAL, &year, &month, &dayOfMonth, &hours);
    const int hour = static_cast<int>(hours);
    const int minute = static_cast<int>((hours - hour) * 60);
    const UtcTime time{year, month, dayOfMonth, hour, minute, 0};
    const AlmanacInstant instant(time);
    const BodyPlace sun = instant.place(*findBody("Sun"));
    for (int k = 0; k < 5; ++k) {
      double attributes[20];
      char error[256];
      const double jd = swe_julday(year, month, dayOfMonth, hour + minute / 60.0, SE_GREG_CAL);
      ASSERT_GE(swe_pheno_ut(jd, ids[k], SEFLG_SWIEPH, attributes, error), 0) << error;
      const Body body = *findBody(names[k]);
      if (ids[k] == SE_MOON && attributes[0] > 150) continue;
      const double ours = apparentMagnitude(body, instant.place(body), sun);
      worst[k] = std::max(worst[k], std::fabs(ours - attributes[4]));
    }
  }
  EXPECT_LT(worst[0], 0.1) << "Venus";
  EXPECT_LT(worst[1], 0.15) << "Mars";
  EXPECT_LT(worst[2], 0.1) << "Jupiter";
  EXPECT_LT(worst[3], 0.15) << "Saturn";
  EXPECT_LT(worst[4], 0.25) << "Moon";
}

TEST(SkyTable, starMagnitudesAreTheCataloguesAndTheSunsIsFixed) {
  const AlmanacInstant instant(UtcTime{2026, 12, 24, 18, 0, 0});
  const BodyPlace sun = instant.place(*findBody("Sun"));
  const struct {
    const char* name;
    double magnitude;
  } stars[] = {{"Sirius", -1.46}, {"Canopus", -0.74}, {"Vega", 0.03}, {"Polaris", 2.02}, {"Zubenelgenubi", 2.75}};
  for (const auto& s : stars) {
    const Body body = *findBody(s.name);
    EXPECT_DOUBLE_EQ(apparentMagnitude(body, instant.place(body), sun), s.magnitude) << s.name;
  }
  EXPECT_DOUBLE_EQ(apparentMagnitude(*findBody("Sun"), sun, sun), sunMagnitude);
}

TEST(SkyTable, aTimeOutsideTheAlmanacIsRefused) {
  const Result<SkyTable, PlanRefusal> table =
      skyTable(Track(Position{10, 0}, UtcTime{2300, 1, 1, 0, 0, 0}, 0, 0), UtcTime{2300, 1, 1, 0, 0, 0}, SkySettings{});
  ASSERT_FALSE(table);
  EXPECT_EQ(table.why().part, PlanRefusal::Part::time);
  EXPECT_EQ(table.why().message, "outside the almanac's years 1800 to 2200: 2300-01-01 00:00:00.000");
}

}  // namespace
}  // namespace tarnwell

// From the sextant to the fix with the almanac and the corrections: sights made from a known
// position and time (the almanac's altitude there, made into Hs by the corrections in reverse)
// give the position back within 0.01 nm, for two to ten stars, the Sun, the Moon and the planets,
// and a running fix of the Sun over six hours at 12 knots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "SyntheticSights.h"
#include "fix/LoggedSights.h"
#include "reduction/Sight.h"
#include "reduction/SightReduction.h"

namespace tarnwell {
namespace {

using testing::distanceNm;
using testing::mercatorSailing;

struct Planned {
  UtcTime time;
  Body body;
  Limb limb;
};

struct Scenario {
  std::string name;
  Position truth;          // at the fix time, the latest sight
  double course, speed;  // degrees, knots
  std::vector<Planned> sights;
};

ObservingConditions conditions() {
  ObservingConditions c;
  c.ieMinutes = 1.5;
  c.heightOfEyeMetres = 4;
  c.temperatureC = 22;
  c.pressureHpa = 1021;
  return c;
}

double secondsApart(const UtcTime& from, const UtcTime& to) { return secondsBetween(from, to); }

Position shipAt(const Scenario& s, const UtcTime& fixTime, const UtcTime& t) {
  return mercatorSailing(s.truth, s.course, -s.speed * secondsApart(t, fixTime) / secondsPerHour);
}

// The sights as the navigator would have written them down, and the DR 15 miles off at the
// first sight's time.
std::pair<std::vector<LoggedSight>, LoggedFixOptions> logOf(const Scenario& s) {
  UtcTime fixTime = s.sights.front().time;
  for (const Planned& p : s.sights)
    if (secondsApart(fixTime, p.time) > 0) fixTime = p.time;
  std::vector<LoggedSight> log;
  for (const Planned& p : s.sights) {
    const Position ship = shipAt(s, fixTime, p.time);
    const BodyPlace place = AlmanacInstant(p.time).place(p.body);
    const double altitude = static_cast<double>(testing::altitudeFrom(ship, place.gha, place.dec));
    Reduction r;
    reduceSight(Sight{ship.lat, place.dec, altitude, place.gha, ship.lon}, r);
    const BodyAppearance appearance{p.body.kind, place.sd, place.hp};
    const Result<double> hs = hsFromHo(altitude, p.limb, appearance, conditions(), ObserverPlace{ship.lat, r.zn});
    EXPECT_TRUE(hs) << hs.why().message;
    log.push_back(LoggedSight{p.time, p.body, p.limb, hs.valueOr(0), conditions()});
  }
  LoggedFixOptions options;
  const UtcTime drTime = s.sights.front().time;
  const Position drAtFix = mercatorSailing(s.truth, 230, 15);
  options.track = Track(mercatorSailing(drAtFix, s.course, -s.speed * secondsApart(drTime, fixTime) / secondsPerHour),
                        drTime, s.course, s.speed);
  return {log, options};
}

// The sights worked and the fix from them, every sight taken.
FixReport fixOf(const std::vector<LoggedSight>& log, const LoggedFixOptions& options) {
  WorkedSights worked = workSights(log, options).value();
  EXPECT_TRUE(worked.errors.empty()) << worked.errors.front().message;
  worked.report.result = *computeFix(worked.report.input);
  return std::move(worked.report);
}

Body named(const char* name) {
  const Result<Body> b = findBody(name);
  EXPECT_TRUE(b.ok()) << name;
  return *b;
}

// The stars between 15 and 75 degrees up at the place and time, spread round the horizon: each
// next one the farthest in azimuth from those taken.
std::vector<Planned> starsUp(const Position& place, const UtcTime& t, std::size_t count) {
  const AlmanacInstant instant(t);
  struct Up {
    Body body;
    double zn;
  };
  std::vector<Up> up;
  for (const Body& b : allBodies()) {
    if (b.kind != BodyKind::star) continue;
    const BodyPlace p = instant.place(b);
    const double h = static_cast<double>(testing::altitudeFrom(place, p.gha, p.dec));
    if (h < 15 || h > 75) continue;
    Reduction r;
    reduceSight(Sight{place.lat, p.dec, h, p.gha, place.lon}, r);
    up.push_back({b, r.zn});
  }
  std::vector<Up> taken{up.front()};
  while (taken.size() < count && taken.size() < up.size()) {
    const Up* best = nullptr;
    double bestGap = -1;
    for (const Up& u : up) {
      double gap = 360;
      for (const Up& t2 : taken) gap = std::min(gap, std::fabs(std::remainder(u.zn - t2.zn, 360)));
      if (gap > bestGap) {
        bestGap = gap;
        best = &u;
      }
    }
    taken.push_back(*best);
  }
  std::vector<Planned> plan;
  for (std::size_t i = 0; i < taken.size(); ++i) plan.push_back({addSeconds(t, 90.0 * i), taken[i].body, Limb::centre});
  return plan;
}

std::vector<Scenario> scenarios() {
  std::vector<Scenario> all;
  const UtcTime dusk{2026, 3, 14, 19, 30, 0};
  for (std::size_t n : {2u, 3u, 5u, 8u, 10u}) {
    const Position place{35.5, -40.25};
    all.push_back({std::to_string(n) + " stars", place, 250, 14, starsUp(place, dusk, n)});
  }
  all.push_back({"6 stars, south", {-33.9, 151.3}, 0, 0, starsUp({-33.9, 151.3}, {2026, 7, 1, 9, 0, 0}, 6)});
  // 2026-06-21 near first quarter: the Moon some 90 degrees east of the Sun, both up in the
  // afternoon in 30 N 60 W, with Venus and Jupiter.
  const UtcTime afternoon{2026, 6, 21, 20, 30, 0};
  all.push_back({"the Sun, the Moon and planets", {30, -60}, 90, 10,
                 {{afternoon, named("Sun"), Limb::lower},
                  {addSeconds(afternoon, 120), named("Moon"), Limb::upper},
                  {addSeconds(afternoon, 240), named("Venus"), Limb::centre},
                  {addSeconds(afternoon, 360), named("Moon"), Limb::lower},
                  {addSeconds(afternoon, 480), named("Sun"), Limb::upper}}});
  // The Sun at 09, 12 and 15 local time in 20 N 45 W: a running fix over six hours at 12 knots.
  all.push_back({"the Sun run over six hours", {20, -45}, 318, 12,
                 {{{2026, 5, 2, 12, 0, 0}, named("Sun"), Limb::lower},
                  {{2026, 5, 2, 15, 0, 0}, named("Sun"), Limb::lower},
                  {{2026, 5, 2, 18, 0, 0}, named("Sun"), Limb::lower}}});
  // The Moon 60 degrees up, with whichever planets are up with it.
  for (const UtcTime t : {UtcTime{2026, 9, 20, 12, 0, 0}, UtcTime{2027, 2, 3, 3, 0, 0}}) {
    const BodyPlace moon = AlmanacInstant(t).place(named("Moon"));
    const Position place{moon.dec - 30, std::remainder(-moon.gha, 360)};
    std::vector<Planned> plan{{t, named("Moon"), Limb::lower}};
    for (const Body& b : allBodies()) {
      if (b.kind != BodyKind::planet) continue;
      const UtcTime at = addSeconds(t, 120.0 * static_cast<double>(plan.size()));
      const BodyPlace p = AlmanacInstant(at).place(b);
      const double h = static_cast<double>(testing::altitudeFrom(place, p.gha, p.dec));
      if (h > 15 && h < 75) plan.push_back({at, b, Limb::centre});
    }
    all.push_back({"the Moon and planets " + std::to_string(plan.size() - 1), place, 45, 8, plan});
  }
  return all;
}

TEST(LoggedSights, GiveTheTruePositionBackFromExactSextantAltitudes) {
  for (const Scenario& s : scenarios()) {
    SCOPED_TRACE(s.name);
    std::vector<LoggedSight> log;
    LoggedFixOptions options;
    std::tie(log, options) = logOf(s);
    // Every sight is of a body well up at the ship.
    for (const LoggedSight& l : log) ASSERT_GT(l.hs, 5) << l.body.name;
    const FixReport report = fixOf(log, options);
    ASSERT_EQ(report.result.status, FixStatus::fixed);
    EXPECT_LT(distanceNm(report.result.fix->position, s.truth), 0.01);
    EXPECT_TRUE(report.warnings.empty());
    ASSERT_EQ(report.shown.size(), log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(report.shown[i].body, log[i].body.name);
      EXPECT_EQ(report.shown[i].hs, log[i].hs);
    }
  }
}

TEST(LoggedSights, NameTheSightWhoseCorrectionWarns) {
  const UtcTime t{2026, 3, 14, 19, 30, 0};
  LoggedFixOptions options;
  options.track = Track({35.5, -40.25}, t, 0, 0);
  std::vector<Planned> stars = starsUp({35.5, -40.25}, t, 2);
  std::vector<LoggedSight> log;
  for (const Planned& p : stars) log.push_back(LoggedSight{p.time, p.body, Limb::centre, 30, conditions()});
  log[1].hs = -0.5;  // below the horizon, apparently
  const FixReport report = fixOf(log, options);
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_EQ(report.warnings[0].code, "refractionExtrapolated");
  EXPECT_EQ(report.warnings[0].sight, std::optional<std::size_t>(1));
  const std::string line = warningLine(report, report.warnings[0]);
  EXPECT_EQ(line.rfind("sight 2 (" + std::string(log[1].body.name) + "): ", 0), 0u) << line;
}

// Every sight the almanac or the corrections cannot take is named, not only the first, and the
// others are still worked.
TEST(LoggedSights, NameEverySightThatCannotBeTaken) {
  const UtcTime t{2026, 3, 14, 19, 30, 0};
  LoggedFixOptions options;
  options.track = Track({35.5, -40.25}, t, 0, 0);
  const Body vega = named("Vega");
  ObservingConditions artificial = conditions();
  artificial.horizon = Horizon::artificial;
  const std::vector<LoggedSight> log = {
      LoggedSight{UtcTime{1700, 1, 1, 0, 0, 0}, vega, Limb::centre, 30, conditions()},
      LoggedSight{t, vega, Limb::centre, 30, conditions()},
      LoggedSight{t, vega, Limb::centre, 95, conditions()},
      LoggedSight{UtcTime{2026, 3, 14, 23, 59, 60}, vega, Limb::centre, 30, conditions()},
      LoggedSight{t, vega, Limb::centre, -5, artificial},
      LoggedSight{UtcTime{2300, 1, 1, 0, 0, 0}, vega, Limb::centre, 30, conditions()},
  };
  const WorkedSights worked = workSights(log, options).value();
  struct Expected {
    std::size_t index;
    SightPart part;
    std::string message;
  } expected[] = {
      {0, SightPart::time, "time: outside the almanac's years 1800 to 2200: 1700-01-01 00:00:00.000"},
      {2, SightPart::hs, "hs: sextant altitude 95 deg: outside -10 to 90"},
      {3, SightPart::time, "time: no leap second at the end of that day: 2026-03-14 23:59:60.000"},
      {4, SightPart::hs, "hs: sextant altitude -5 deg: outside 0 to 180"},
      {5, SightPart::time, "time: outside the almanac's years 1800 to 2200: 2300-01-01 00:00:00.000"},
  };
  ASSERT_EQ(worked.errors.size(), std::size(expected));
  for (std::size_t i = 0; i < worked.errors.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(worked.errors[i].index, expected[i].index);
    EXPECT_EQ(worked.errors[i].part, expected[i].part);
    EXPECT_EQ(worked.errors[i].message, expected[i].message);
  }
  EXPECT_EQ(worked.report.input.sights.size(), 1u);
}

}  // namespace
}  // namespace tarnwell

// The fix from several sights against sights made from a known position by the tests' own
// formulas: exact round trips over a table of geometries, the least-squares point of a noisy
// running fix, the coverage of the 95% ellipse, and the rules for one line, parallel lines,
// cocked hats and wild sights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "SyntheticSights.h"
#include "fix/CelestialFix.h"
#include "quantities/Angles.h"

namespace tarnwell {
namespace {

using testing::at;
using testing::distanceNm;
using testing::mercatorSailing;

struct SightPlan {
  UtcTime time;
  double zn, altitude;  // from the ship's place at that time, degrees
};

struct Geometry {
  std::string name;
  Position truth;          // at the fix time (the latest sight)
  double course, speed;    // degrees true, knots
  double drOffsetCourse, drOffsetNm;  // where the DR stands from the truth at the fix time
  std::vector<SightPlan> plan;
};

UtcTime latest(const std::vector<SightPlan>& plan) {
  UtcTime t = plan.front().time;
  for (const SightPlan& p : plan)
    if (secondsBetween(t, p.time) > 0) t = p.time;
  return t;
}

FixInput inputFor(const Geometry& g, const std::vector<double>& errors = {}, double sigma = 1) {
  const UtcTime fixTime = latest(g.plan);
  FixInput in;
  for (std::size_t i = 0; i < g.plan.size(); ++i) {
    const SightPlan& p = g.plan[i];
    in.sights.push_back(testing::sightFromShip(g.truth, fixTime, g.course, g.speed, p.time, p.zn, p.altitude,
                                                 errors.empty() ? 0 : errors[i]));
  }
  // The DR is given at the first sight's time, carried back from its place at the fix time.
  const Position drAtFix = mercatorSailing(g.truth, g.drOffsetCourse, g.drOffsetNm);
  const UtcTime drTime = g.plan.front().time;
  const double back = g.speed * (secondsBetween(drTime, fixTime) / secondsPerHour);
  in.track = Track(mercatorSailing(drAtFix, g.course, -back), drTime, g.course, g.speed);
  in.sigmaMinutes = sigma;
  return in;
}

std::vector<SightPlan> evenlyAround(int count, UtcTime start, double spacingMinutes, double firstZn) {
  std::vector<SightPlan> plan;
  for (int i = 0; i < count; ++i) {
    const UtcTime t = addSeconds(start, i * spacingMinutes * 60);
    plan.push_back({t, std::fmod(firstZn + i * 360.0 / count + 7 * (i % 3), 360), 20.0 + (i * 37) % 60});
  }
  return plan;
}

std::vector<Geometry> geometries() {
  std::vector<Geometry> g;
  g.push_back({"two stars at once", {40, -30}, 0, 0, 45, 15, {{at(18, 0), 60, 35}, {at(18, 0), 150, 50}}});
  g.push_back({"three stars over twenty minutes, south", {-33.9, 18.4}, 200, 15, 300, 25,
               {{at(5, 0), 20, 40}, {at(5, 10), 140, 30}, {at(5, 20), 260, 55}}});
  for (int n = 4; n <= 10; ++n)
    g.push_back({std::to_string(n) + " sights all round", {12.5 + n, -150.0 + 10 * n}, 75, 18, 10.0 * n, 30,
                 evenlyAround(n, at(17, 30), 4, 15)});
  g.push_back({"running fix over six hours at 12 knots", {36, -45}, 318, 12, 200, 20,
               {{at(9, 0), 110, 25}, {at(12, 0), 180, 60}, {at(15, 0), 250, 30}}});
  g.push_back({"sun lines six hours apart due east", {-10, 100}, 90, 12, 0, 10,
               {{at(3, 0), 70, 30}, {at(9, 0), 290, 35}}});
  g.push_back({"across the date line", {5, 179.95}, 270, 20, 135, 12,
               {{at(6, 0), 30, 45}, {at(6, 30), 190, 60}, {at(7, 0), 300, 25}}});
  g.push_back({"high latitude", {68, 20}, 10, 10, 90, 20, {{at(1, 0), 160, 10}, {at(1, 40), 250, 15}, {at(2, 0), 20, 12}}});
  g.push_back({"a body near the zenith", {20, -60}, 0, 0, 0, 5, {{at(12, 0), 10, 87.5}, {at(12, 0), 100, 40}}});
  return g;
}

TEST(CelestialFix, GivesTheTruePositionBackFromExactSights) {
  for (const Geometry& g : geometries()) {
    SCOPED_TRACE(g.name);
    const FixResult r = *computeFix(inputFor(g));
    ASSERT_EQ(r.status, FixStatus::fixed);
    ASSERT_TRUE(r.fix.has_value());
    EXPECT_LT(distanceNm(r.fix->position, g.truth), 0.01);
    EXPECT_NEAR(r.fix->fromDr.distanceNm, g.drOffsetNm, 0.01);
    EXPECT_NEAR(std::remainder(r.fix->fromDr.course + 180 - g.drOffsetCourse, 360), 0, 0.1);
    for (double residual : r.fix->residuals) EXPECT_LT(std::fabs(residual), 0.001);
    EXPECT_FALSE(r.wildSight.has_value());
    EXPECT_FALSE(r.fix->sigmaFromResiduals);
  }
}

TEST(CelestialFix, CarriesEachSightByItsOwnRun) {
  const Geometry g = geometries()[9];  // the running fix
  const FixResult r = *computeFix(inputFor(g));
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_DOUBLE_EQ(r.lines[0].runNm, 72);
  EXPECT_DOUBLE_EQ(r.lines[1].runNm, 36);
  EXPECT_DOUBLE_EQ(r.lines[2].runNm, 0);
  // The table's Hc is worked from the DR at each sight's time.
  for (std::size_t i = 0; i < 3; ++i) {
    const FixInput in = inputFor(g);
    const Position dr = in.track.at(in.sights[i].time).value();
    EXPECT_NEAR(distanceNm(r.lines[i].dr, dr), 0, 1e-9);
    EXPECT_NEAR(r.lines[i].fromDr.hc, static_cast<double>(testing::altitudeFrom(dr, in.sights[i].gha, in.sights[i].dec)),
                1e-9);
  }
}

// The sum of the squared altitude differences at P, each from P moved back by its run.
long double sumOfSquares(const FixInput& in, const UtcTime& fixTime, const Position& p) {
  long double sum = 0;
  for (const FixSight& s : in.sights) {
    const double run = in.track.speedKnots() * secondsBetween(s.time, fixTime) / secondsPerHour;
    const Position back = mercatorSailing(p, in.track.course(), -run);
    const long double d = (s.ho - testing::altitudeFrom(back, s.gha, s.dec)) * 60;
    sum += d * d;
  }
  return sum;
}

TEST(CelestialFix, IsTheLeastSquaresPointOnTheTrueCirclesOfARunningFix) {
  Geometry g{"running fix, five noisy lines", {44, -20}, 45, 12, 250, 40,
             {{at(6, 0), 100, 20}, {at(8, 0), 130, 35}, {at(10, 0), 160, 45}, {at(11, 0), 200, 48}, {at(12, 0), 240, 30}}};
  const FixInput in = inputFor(g, {1.3, -0.7, 2.1, -1.8, 0.4});
  const FixResult r = *computeFix(in);
  ASSERT_EQ(r.status, FixStatus::fixed);
  const Position fix = r.fix->position;
  const long double best = sumOfSquares(in, at(12, 0), fix);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const Position moved = mercatorSailing(fix, 45.0 * k, 0.01);
    EXPECT_GT(sumOfSquares(in, at(12, 0), moved), best);
  }
  // The residuals are those of the fix, and sum to the same.
  long double fromResiduals = 0;
  for (double v : r.fix->residuals) fromResiduals += static_cast<long double>(v) * v;
  EXPECT_NEAR(static_cast<double>(fromResiduals), static_cast<double>(best), 1e-6);
}

// Whether the truth lies inside the fix's ellipse.
bool inside(const FixPosition& f, const Position& truth) {
  const double north = (truth.lat - f.position.lat) * 60;
  const double east = (truth.lon - f.position.lon) * 60 * std::cos(f.position.lat / degPerRad);
  const double t = f.ellipse.majorAxisBearing / degPerRad;
  const double u = north * std::cos(t) + east * std::sin(t);
  const double v = -north * std::sin(t) + east * std::cos(t);
  return (u * u) / (f.ellipse.semiMajorNm * f.ellipse.semiMajorNm) +
             (v * v) / (f.ellipse.semiMinorNm * f.ellipse.semiMinorNm) <= 1;
}

TEST(CelestialFix, NinetyFivePercentEllipseHoldsTheTruePositionNinetyFivePercentOfTheTime) {
  const std::vector<Geometry> all = geometries();
  constexpr double sigma = 0.7;  // arc minutes, added to every Ho and stated as --sigma
  std::mt19937_64 random(20261224);
  std::normal_distribution<double> error(0, sigma);
  constexpr int trials = 4000;
  int held = 0;
  for (int t = 0; t < trials; ++t) {
    const Geometry& g = all[static_cast<std::size_t>(t) % all.size()];
    std::vector<double> errors;
    for (std::size_t i = 0; i < g.plan.size(); ++i) errors.push_back(error(random));
    const FixResult r = *computeFix(inputFor(g, errors, sigma));
    ASSERT_EQ(r.status, FixStatus::fixed);
    if (inside(*r.fix, g.truth)) ++held;
  }
  const double coverage = 100.0 * held / trials;
  EXPECT_GE(coverage, 93);
  EXPECT_LE(coverage, 97);
}

TEST(CelestialFix, ACockedHatThatClosesStillGetsTheStatedError) {
  const Geometry g{"three stars", {30, -40}, 0, 0, 90, 10, {{at(6, 0), 0, 40}, {at(6, 0), 120, 40}, {at(6, 0), 240, 40}}};
  // Three lines at 120 degrees that meet exactly: no scatter, so the stated sigma decides.
  const FixResult exact = *computeFix(inputFor(g, {}, 1));
  ASSERT_EQ(exact.status, FixStatus::fixed);
  EXPECT_FALSE(exact.fix->sigmaFromResiduals);
  EXPECT_EQ(exact.fix->sigmaMinutes, 1);
  // Symmetric lines: the ellipse is a circle of 2.4477 sqrt(2/3) nm.
  EXPECT_NEAR(exact.fix->ellipse.semiMajorNm, ellipse95Scale * std::sqrt(2.0 / 3), 1e-3);
  EXPECT_NEAR(exact.fix->ellipse.semiMinorNm, ellipse95Scale * std::sqrt(2.0 / 3), 1e-3);
  // Every line 3' toward: a cocked hat 6' across whose centre is still the truth, but whose
  // scatter (residuals of 3') is what the ellipse is drawn with.
  const FixResult wide = *computeFix(inputFor(g, {3, 3, 3}, 1));
  ASSERT_EQ(wide.status, FixStatus::fixed);
  EXPECT_LT(distanceNm(wide.fix->position, g.truth), 0.01);
  EXPECT_TRUE(wide.fix->sigmaFromResiduals);
  EXPECT_NEAR(wide.fix->sigmaMinutes, std::sqrt(27.0), 1e-3);  // sqrt(3 * 9 / (3 - 2))
  EXPECT_NEAR(wide.fix->ellipse.semiMajorNm, ellipse95Scale * std::sqrt(27.0) * std::sqrt(2.0 / 3), 2e-3);
  // The same hat with a larger stated error: the stated error wins.
  const FixResult stated = *computeFix(inputFor(g, {3, 3, 3}, 6));
  EXPECT_FALSE(stated.fix->sigmaFromResiduals);
  EXPECT_EQ(stated.fix->sigmaMinutes, 6);
}

TEST(CelestialFix, TwoSightsUseTheStatedErrorOnly) {
  const Geometry g = geometries()[0];
  const FixResult r = *computeFix(inputFor(g, {0.5, -0.5}, 2));
  ASSERT_EQ(r.status, FixStatus::fixed);
  EXPECT_EQ(r.fix->sigmaMinutes, 2);
  EXPECT_FALSE(r.fix->sigmaFromResiduals);
}

// The least great-circle distance from a place to a circle of equal altitude, by brute force:
// the circle walked around its ground point in steps of a hundredth of a degree of azimuth (the
// tests' own spherical formula, bodyAt's the other way round).
double nearestByWalking(const FixSight& sight, const Position& from) {
  constexpr long double rad = 3.14159265358979323846L / 180;
  const long double lat1 = sight.dec * rad, lon1 = -sight.gha * rad;
  const long double dist = (90 - static_cast<long double>(sight.ho)) * rad;
  double least = 1e9;
  for (int k = 0; k < 36000; ++k) {
    const long double t = k / 100.0L * rad;
    const long double lat2 = std::asin(std::sin(lat1) * std::cos(dist) + std::cos(lat1) * std::sin(dist) * std::cos(t));
    const long double lon2 =
        lon1 + std::atan2(std::sin(t) * std::sin(dist) * std::cos(lat1), std::cos(dist) - std::sin(lat1) * std::sin(lat2));
    least = std::min(least, distanceNm(from, {static_cast<double>(lat2 / rad), static_cast<double>(lon2 / rad)}));
  }
  return least;
}

// One sight gives the point of its circle nearest the DR (at the sight's time, carried to the fix
// time along the track), exactly, whatever the intercept and wherever the DR: on the circle, its
// distance from the DR the intercept, and no point of the circle nearer.
TEST(CelestialFix, OneSightGivesItsLineNearestTheDr) {
  struct Case {
    std::string name;
    double speed;
    UtcTime sightTime;
    Position truth;
    double drOffsetCourse, drOffsetNm;
    double zn, altitude;
  };
  const Case cases[] = {
      {"at the fix time", 0, at(12, 0), {25, -70}, 160, 12, 200, 50},
      {"run on three hours", 12, at(9, 0), {25, -70}, 160, 12, 200, 50},
      {"an intercept of 600 miles", 0, at(12, 0), {10, 40}, 30, 600, 120, 30},
      {"an intercept of 3000 miles (a wrong zone)", 0, at(12, 0), {-20, -150}, 250, 3000, 80, 40},
      {"the DR near the south pole", 0, at(12, 0), {-88.8, 10}, 90, 72.6, 10, 30},
      {"the DR near the body's ground point", 0, at(12, 0), {0, 0}, 45, 5350, 45, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Geometry g{"one", c.truth, 300, c.speed, c.drOffsetCourse, c.drOffsetNm, {{c.sightTime, c.zn, c.altitude}}};
    FixInput in = inputFor(g);
    in.at = at(12, 0);
    const FixResult r = *computeFix(in);
    ASSERT_EQ(r.status, FixStatus::singleLine);
    EXPECT_FALSE(r.fix.has_value());
    ASSERT_TRUE(r.linePoint.has_value());
    const Position back = mercatorSailing(*r.linePoint, 300, -r.lines[0].runNm);
    EXPECT_NEAR(static_cast<double>(testing::altitudeFrom(back, in.sights[0].gha, in.sights[0].dec)), in.sights[0].ho,
                1e-9);
    const Position drThen = r.lines[0].dr;
    const double reached = distanceNm(drThen, back);
    EXPECT_NEAR(reached, r.lines[0].fromDr.interceptNm, 1e-6);
    EXPECT_LE(reached, nearestByWalking(in.sights[0], drThen) + 1e-6);
    if (c.drOffsetNm < 100 && std::fabs(c.truth.lat) < 60) {
      // A short intercept away from the poles: the point lies along the azimuth from the DR (as
      // the rhumb line runs), the line square to it.
      const CourseDistance fromDr = rhumbInverse(drThen, back);
      const double zn = r.lines[0].fromDr.zn;
      EXPECT_NEAR(std::fabs(std::remainder(fromDr.course - zn, 180)), 0, 0.2);
      EXPECT_NEAR(r.lineDirection, std::fmod(zn + 90, 180), 0.2);
    }
  }
}

// Simultaneous star sights, exact, from a random place, and a DR up to 5,000 miles off it (the
// place at that distance along a great circle, found as a ground point is): the fix is the place
// within 0.1 nm or no fix at all, never a point the sights only seem to settle on. The trials are
// seeded; TARNWELL_FIX_TRIALS sets how many (1,000 here).
struct FalseFixCount {
  int trials = 0, fixes = 0, falseFixes = 0, noFix = 0;
  std::string worst;
};

FalseFixCount farDrTrials(int trials, unsigned seed, bool withDr) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  FalseFixCount count;
  for (int t = 0; t < trials; ++t) {
    const Position truth{std::asin(2 * unit(random) - 1) * 180 / 3.141592653589793 * 0.95, 360 * unit(random) - 180};
    const int stars = 3 + static_cast<int>(unit(random) * 3);
    FixInput in;
    for (int k = 0; k < stars; ++k) {
      FixSight sight = testing::bodyAt(truth, 360 * unit(random), 15 + 60 * unit(random));
      sight.time = at(18, 0);
      in.sights.push_back(sight);
    }
    const double offsetNm = 5000 * unit(random);
    const FixSight drPoint = testing::bodyAt(truth, 360 * unit(random), 90 - offsetNm / 60);
    const Position dr{drPoint.dec, std::remainder(-drPoint.gha, 360.0)};
    in.track = Track(withDr ? dr : truth, at(18, 0), 0, 0);
    in.withoutDr = !withDr;
    const FixResult r = *computeFix(in);
    ++count.trials;
    if (r.status != FixStatus::fixed) {
      ++count.noFix;
      continue;
    }
    ++count.fixes;
    const double off = distanceNm(r.fix->position, truth);
    if (off > 0.1) {
      ++count.falseFixes;
      count.worst = "trial " + std::to_string(t) + ": " + std::to_string(off) + " nm off, DR " +
                    std::to_string(offsetNm) + " nm off, " + std::to_string(stars) + " stars";
    }
  }
  return count;
}

TEST(CelestialFix, NoFalseFixFromADrFarOffOrNone) {
  const char* asked = std::getenv("TARNWELL_FIX_TRIALS");
  const int trials = asked != nullptr ? std::atoi(asked) : 1000;
  for (const bool withDr : {true, false}) {
    SCOPED_TRACE(withDr ? "a DR up to 5,000 nm off" : "no DR");
    const FalseFixCount c = farDrTrials(trials, withDr ? 20270101 : 20270102, withDr);
    EXPECT_EQ(c.falseFixes, 0) << c.worst;
    // Refusing is no way out: nearly every trial gives the fix.
    EXPECT_GE(c.fixes, trials * 98 / 100) << c.noFix << " without a fix";
    std::printf("%s: %d trials, %d fixes within 0.1 nm, %d false fixes, %d without a fix\n",
                withDr ? "DR up to 5000 nm off" : "no DR", c.trials, c.fixes, c.falseFixes, c.noFix);
  }
}

TEST(CelestialFix, LinesCrossingFinerThanFiveDegreesGiveNoFix) {
  struct Case {
    std::vector<double> zns;
    FixStatus status;
  };
  const Case cases[] = {
      {{100, 100}, FixStatus::nearlyParallel},      {{100, 103}, FixStatus::nearlyParallel},
      {{100, 104.8}, FixStatus::nearlyParallel},    {{100, 276}, FixStatus::nearlyParallel},  // reciprocal
      {{100, 105.5}, FixStatus::fixed},             {{100, 286}, FixStatus::fixed},
      {{100, 102, 103.5}, FixStatus::nearlyParallel}, {{100, 102, 140}, FixStatus::fixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.zns));
    Geometry g{"lines", {10, 10}, 0, 0, 0, 3, {}};
    for (double zn : c.zns) g.plan.push_back({at(6, 0), zn, 45});
    const FixResult r = *computeFix(inputFor(g));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.fix.has_value(), c.status == FixStatus::fixed);
    if (r.fix) {
      EXPECT_LT(distanceNm(r.fix->position, g.truth), 0.01);
    }
  }
  // The spread is judged as it is shown, to a tenth: 4.976 degrees is shown as 5.0 and is no
  // crossing "less than 5"; 4.94 is shown as 4.9 and is one. (The DR on the truth, so that the
  // spread at the DR is the planned one.)
  const std::pair<double, FixStatus> shown[] = {{4.976, FixStatus::fixed}, {4.94, FixStatus::nearlyParallel}};
  for (const auto& [crossing, status] : shown) {
    SCOPED_TRACE(crossing);
    Geometry g{"lines", {10, 10}, 0, 0, 0, 0, {{at(6, 0), 100, 45}, {at(6, 0), 100 + crossing, 45}}};
    const FixResult r = *computeFix(inputFor(g));
    EXPECT_NEAR(r.spreadDegrees, crossing, 1e-6);
    EXPECT_EQ(r.status, status);
  }
}

// Two sights whose lines cross at 75.7 degrees at the DR but whose circles never meet (128.5
// degrees between the ground points, 121.4 of zenith distances): the least squares from the DR
// meets a singular system on its way to the point between them. That is no pair of "nearly
// parallel" lines, but sights that do not settle on a position.
TEST(CelestialFix, ASingularStepIsNotCalledNearlyParallel) {
  FixInput in;
  const std::pair<double, double> bodies[] = {{312.404949, 78.498355}, {318.947393, -50.017340}};
  const double hos[] = {14.803427, 43.817216};
  for (std::size_t k = 0; k < 2; ++k) in.sights.push_back(FixSight{at(3, 0), bodies[k].first, bodies[k].second, hos[k]});
  in.track = Track(Position{-46.295351, -19.921269}, at(3, 0), 0, 0);
  const FixResult r = *computeFix(in);
  EXPECT_GE(r.spreadDegrees, nearlyParallelDegrees);
  EXPECT_EQ(r.status, FixStatus::unsettled) << r.spreadDegrees;
  EXPECT_FALSE(r.fix.has_value());
}

TEST(CelestialFix, FlagsAWildSightAndGivesTheFixWithoutItFirst) {
  struct Case {
    std::string name;
    int sights;
    std::vector<double> errors;
    int wild;  // -1 for none
  };
  const Case cases[] = {
      {"four, one 6' out", 4, {0, 0, 6, 0}, 2},
      {"six, one 8' out", 6, {0.3, -0.2, 0.1, 0.2, -0.4, 8}, 5},
      {"six, one 5' out among 1' scatter", 6, {0.9, -1.0, 5.0, 0.6, -0.8, 1.1}, 2},
      {"six, all within the stated error", 6, {0.9, -1.0, 1.2, 0.6, -0.8, 1.1}, -1},
      {"three can't tell which", 3, {0, 0, 10}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Geometry g{"wild", {-20, 60}, 0, 0, 30, 8, evenlyAround(c.sights, at(18, 0), 0, 10)};
    const FixResult r = *computeFix(inputFor(g, c.errors, 1));
    ASSERT_EQ(r.status, FixStatus::fixed);
    if (c.wild < 0) {
      EXPECT_FALSE(r.wildSight.has_value());
      EXPECT_FALSE(r.withAll.has_value());
      for (const FixLine& l : r.lines) EXPECT_FALSE(l.wild);
      continue;
    }
    ASSERT_TRUE(r.wildSight.has_value());
    EXPECT_EQ(*r.wildSight, static_cast<std::size_t>(c.wild));
    EXPECT_TRUE(r.lines[static_cast<std::size_t>(c.wild)].wild);
    ASSERT_TRUE(r.withAll.has_value());
    // The fix is the others'; the one with every sight is kept beside it.
    EXPECT_EQ(r.fix->used.size(), static_cast<std::size_t>(c.sights - 1));
    EXPECT_EQ(r.withAll->used.size(), static_cast<std::size_t>(c.sights));
    // Without it the others' own errors are all that is left.
    const double othersError = c.errors[0] == 0 ? 0.01 : 1.0;
    EXPECT_LT(distanceNm(r.fix->position, g.truth), othersError);
    EXPECT_GT(distanceNm(r.withAll->position, g.truth), distanceNm(r.fix->position, g.truth));
    // The residuals are from the fix: the wild sight's is the one it was judged by.
    EXPECT_NEAR(r.lines[static_cast<std::size_t>(c.wild)].residual, r.wildResidual, 1e-9);
  }
}

TEST(CelestialFix, HostileSightsGiveAStatusNeverANonFiniteFix) {
  struct Case {
    std::string name;
    Geometry g;
    std::vector<double> errors;
    FixStatus status;
  };
  const Case cases[] = {
      {"the same star twice at once", {"", {10, 10}, 0, 0, 0, 3, {{at(6, 0), 100, 45}, {at(6, 0), 100, 45}}}, {}, FixStatus::nearlyParallel},
      {"a DR 3000 miles out", {"", {10, 10}, 0, 0, 90, 3000, {{at(6, 0), 20, 45}, {at(6, 0), 140, 45}, {at(6, 0), 260, 45}}}, {}, FixStatus::fixed},
      {"altitudes that no place gives together",
       {"", {10, 10}, 0, 0, 0, 3, {{at(6, 0), 0, 80}, {at(6, 0), 180, 80}, {at(6, 0), 90, 30}}},
       {600, 600, -900},
       FixStatus::unsettled},
      {"bodies near the zenith", {"", {10, 10}, 0, 0, 45, 2, {{at(6, 0), 0, 89.9}, {at(6, 0), 90, 89.9}}}, {}, FixStatus::fixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<FixResult> worked = computeFix(inputFor(c.g, c.errors));
    ASSERT_TRUE(worked) << worked.why().message;
    const FixResult& r = *worked;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.fix.has_value(), r.status == FixStatus::fixed);
    if (r.fix) {
      EXPECT_LT(distanceNm(r.fix->position, c.g.truth), 0.01);
      EXPECT_TRUE(std::isfinite(r.fix->ellipse.semiMajorNm));
    }
  }
}

TEST(CelestialFix, RefusesWhatCannotBeWorked) {
  const FixInput sound = inputFor(geometries()[0]);
  ASSERT_TRUE(computeFix(sound));
  FixInput oneSight = sound;
  oneSight.sights.resize(1);
  oneSight.withoutDr = true;
  FixInput sailing = sound;
  sailing.withoutDr = true;
  sailing.track = Track(sound.track.dr(), sound.track.drTime(), 90, 6);
  FixInput pastThePole = sound;  // a DR an hour's run from the pole, the sights an hour and more before the fix
  pastThePole.track = Track({89.9, 0}, sound.sights.front().time, 0, 12);
  pastThePole.at = addSeconds(sound.sights.front().time, 2 * secondsPerHour);
  const auto withSigma = [&](double sigma) {
    FixInput in = sound;
    in.sigmaMinutes = sigma;
    return in;
  };
  const struct {
    const char* name;
    FixInput input;
    const char* refusal;
  } cases[] = {
      {"no sights", FixInput{}, "no sights to work a fix from"},
      {"a sight error of 0", withSigma(0), "the sight error must be a positive number of minutes"},
      {"a negative sight error", withSigma(-1), "the sight error must be a positive number of minutes"},
      {"a sight error that is no number", withSigma(std::nan("")), "the sight error must be a positive number of minutes"},
      {"one sight without a DR", oneSight, "one sight gives a line of position, and without a DR no point of it"},
      {"a moving ship without a DR", sailing, "without a DR the sights must be taken from one place: no course and speed"},
      {"a track across the pole", pastThePole, "the track reaches a pole, where a rhumb line has no longitude"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<FixResult> r = computeFix(c.input);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.why().message, c.refusal);
  }
}

TEST(CelestialFix, TheFixTimeIsTheLatestSightUnlessGiven) {
  Geometry g = geometries()[9];
  std::swap(g.plan[0], g.plan[2]);  // the latest sight first in the log
  const FixResult r = *computeFix(inputFor(g));
  EXPECT_EQ(r.at.hour, 15);
  EXPECT_LT(distanceNm(r.fix->position, g.truth), 0.01);
  // Asked for an hour later, the fix is the truth carried on by 12 miles.
  FixInput later = inputFor(g);
  later.at = at(16, 0);
  const FixResult on = *computeFix(later);
  EXPECT_LT(distanceNm(on.fix->position, mercatorSailing(g.truth, g.course, 12)), 0.01);
}

}  // namespace
}  // namespace tarnwell

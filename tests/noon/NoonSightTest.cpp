// The noon sight on a moving ship: Sun sights every minute from half an hour before the meridian
// passage to half an hour after it, made from a known track with the almanac and the corrections
// in reverse (Ho the true altitude from the ship's place at each time plus an error of known size,
// Hs from Ho by hsFromHo), worked as a log's sights are (workSights) from a DR that is off, and
// reduced by noonSight. The truth's passage is found here by bisection on its LHA, apart from the
// almanac's event search the reduction uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "almanac/Almanac.h"
#include "corrections/AltitudeCorrection.h"
#include "fix/LoggedSights.h"
#include "noon/NoonSight.h"
#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"

namespace tarnwell {
namespace {

struct Voyage {
  const char* name;
  UtcTime near;        // about the noon
  Position truthThen;  // the ship's true place at `near`
  double course, speed;
};

// The true track's upper passage of the Sun: LHA through 0, by bisection to a millisecond.
UtcTime truePassage(const Track& truth, const UtcTime& near) {
  const Body sun = *findBody("Sun");
  const auto sinLha = [&](double s) {
    const UtcTime t = addSeconds(near, s);
    return sinDeg(AlmanacInstant(t).place(sun).gha + truth.at(t).value().lon);
  };
  double lo = -3 * 3600, hi = 3 * 3600;
  // Upper passage: sin LHA rises through 0 (LHA from 360 to 0).
  double step = 600;
  for (double s = lo; s < hi; s += step) {
    if (sinLha(s) < 0 && sinLha(s + step) >= 0 &&
        cosDeg(AlmanacInstant(addSeconds(near, s)).place(sun).gha + truth.at(addSeconds(near, s)).value().lon) > 0) {
      lo = s, hi = s + step;
      break;
    }
  }
  while (hi - lo > 0.001) {
    const double mid = (lo + hi) / 2;
    (sinLha(mid) < 0 ? lo : hi) = mid;
  }
  return addSeconds(near, (lo + hi) / 2);
}

struct Made {
  std::vector<FixSight> sights;
  Track dr;
  UtcTime passage;
  Position truthAtPassage;
};

// Sights every minute from 30 minutes before the true passage to 30 after, lower limb, height of
// eye 4 m, errors N(0, sigma) from the seed; the DR 5' south and 8' west of the truth, on the
// same course and speed.
Made madeNoon(const Voyage& v, double sigma, unsigned seed) {
  const Track truth(v.truthThen, v.near, v.course, v.speed);
  Made made;
  made.passage = truePassage(truth, v.near);
  made.truthAtPassage = truth.at(made.passage).value();
  const Body sun = *findBody("Sun");
  ObservingConditions conditions;
  conditions.heightOfEyeMetres = 4;
  std::mt19937_64 random(seed);
  std::normal_distribution<double> error(0, sigma);
  std::vector<LoggedSight> logged;
  for (int minute = -30; minute <= 30; ++minute) {
    const UtcTime t = addSeconds(made.passage, 60.0 * minute);
    const BodyPlace p = AlmanacInstant(t).place(sun);
    const AltitudeAzimuth seen = altitudeAzimuth(truth.at(t).value(), p.gha, p.dec);
    const double ho = seen.hc + (sigma > 0 ? error(random) : 0) / minutesPerDegree;
    const Result<double> hs = hsFromHo(ho, Limb::lower, BodyAppearance{BodyKind::sun, p.sd, p.hp}, conditions,
                                       ObserverPlace{truth.at(t).value().lat, seen.zn});
    EXPECT_TRUE(hs);
    logged.push_back(LoggedSight{t, sun, Limb::lower, *hs, conditions});
  }
  const Position drThen{v.truthThen.lat - 5 / 60.0, v.truthThen.lon - 8 / 60.0};
  made.dr = Track(drThen, v.near, v.course, v.speed);
  LoggedFixOptions options;
  options.track = made.dr;
  made.sights = workSights(logged, options).value().report.input.sights;
  return made;
}

struct Errors {
  double latMinutes, lonNm, passageSeconds;
};
Errors errorsOf(const NoonSight& n, const Made& m) {
  return {(n.position.lat - m.truthAtPassage.lat) * minutesPerDegree,
          wrap180(n.position.lon - m.truthAtPassage.lon) * minutesPerDegree * cosDeg(m.truthAtPassage.lat),
          secondsBetween(m.passage, n.meridianPassage)};
}

// The goal's voyages: running north at 15 knots, in summer at 40 N (the Sun high to the south),
// in winter at 50 N and 58 N (the Sun low, a flat curve), and south of the Sun in the southern
// summer.
const Voyage voyages[] = {
    {"summer 40N", UtcTime{2026, 6, 21, 14, 0, 0}, {40.0, -30.0}, 0, 15},
    {"winter 50N", UtcTime{2026, 12, 21, 12, 0, 0}, {50.0, 2.0}, 0, 15},
    {"southern summer 35S", UtcTime{2026, 1, 10, 2, 0, 0}, {-35.0, 150.0}, 0, 15},
    {"winter 58N", UtcTime{2026, 12, 21, 12, 0, 0}, {58.0, 2.0}, 0, 15},
};

// With 0.3' errors (fixed seed): the latitude at the passage within 0.3' of the truth, the
// longitude within the stated uncertainty, the passage within its own; the sight error stated
// 0.3'.
TEST(NoonSight, TheRunInTheModelGivesTheNoonLatitudeAndLongitude) {
  for (const Voyage& v : voyages) {
    SCOPED_TRACE(v.name);
    const Made m = madeNoon(v, 0.3, 26);
    NoonOptions options;
    options.sigmaMinutes = 0.3;
    const Result<NoonSight, NoonRefusal> n = noonSight(m.sights, m.dr, options);
    ASSERT_TRUE(n) << n.why().message;
    const Errors e = errorsOf(*n, m);
    std::printf("%-20s lat %+.3f' lon %+.3f nm (stated %.3f) passage %+.2f s (stated %.2f)\n", v.name, e.latMinutes,
                e.lonNm, n->longitudeUncertaintyNm, e.passageSeconds, n->passageUncertaintySeconds);
    EXPECT_LE(std::fabs(e.latMinutes), 0.3);
    EXPECT_LE(std::fabs(e.lonNm), n->longitudeUncertaintyNm);
    EXPECT_LE(std::fabs(e.passageSeconds), n->passageUncertaintySeconds);
    EXPECT_LE(n->latitudeUncertaintyNm, 0.3);
    EXPECT_EQ(n->sights, 61u);
    // The meridian altitude is the Sun's on the meridian from the noon latitude.
    EXPECT_NEAR(n->meridianAltitude, 90 - std::fabs(n->position.lat - n->dec), 1e-12);
  }
}

// Over many seeds: the latitude within 0.3' every time, and the truth within the stated 95%
// half-widths about as often as they say (a half-width of one standard deviation would hold in
// 68% of the trials only).
TEST(NoonSight, TheStatedUncertaintiesHoldAsOftenAsTheySay) {
  constexpr int trialsEach = 100;
  int trials = 0, latWithin03 = 0, lonWithin = 0, latWithin = 0;
  double worstLat = 0;
  for (const Voyage& v : voyages) {
    for (int seed = 1; seed <= trialsEach; ++seed) {
      const Made m = madeNoon(v, 0.3, 1000 + static_cast<unsigned>(seed));
      NoonOptions options;
      options.sigmaMinutes = 0.3;
      const Result<NoonSight, NoonRefusal> n = noonSight(m.sights, m.dr, options);
      ASSERT_TRUE(n) << n.why().message;
      const Errors e = errorsOf(*n, m);
      ++trials;
      worstLat = std::max(worstLat, std::fabs(e.latMinutes));
      if (std::fabs(e.latMinutes) <= 0.3) ++latWithin03;
      if (std::fabs(e.latMinutes) <= n->latitudeUncertaintyNm) ++latWithin;
      if (std::fabs(e.lonNm) <= n->longitudeUncertaintyNm) ++lonWithin;
    }
  }
  const double lonShare = static_cast<double>(lonWithin) / trials, latShare = static_cast<double>(latWithin) / trials;
  std::printf("%d trials: latitude within 0.3' %d, worst %.3f'; within the stated half-width: latitude %.3f, "
              "longitude %.3f\n", trials, latWithin03, worstLat, latShare, lonShare);
  EXPECT_EQ(latWithin03, trials);
  EXPECT_GE(lonShare, 0.9);
  EXPECT_GE(latShare, 0.9);
  EXPECT_LE(lonShare, 0.99);
}

// Exact sights: the fit is the truth (to the almanac's event search and its interpolated places).
TEST(NoonSight, ExactSightsGiveTheTruth) {
  for (const Voyage& v : voyages) {
    SCOPED_TRACE(v.name);
    const Made m = madeNoon(v, 0, 0);
    const Result<NoonSight, NoonRefusal> n = noonSight(m.sights, m.dr);
    ASSERT_TRUE(n) << n.why().message;
    const Errors e = errorsOf(*n, m);
    EXPECT_LE(std::fabs(e.latMinutes), 0.01);
    EXPECT_LE(std::fabs(e.lonNm), 0.02);
    EXPECT_LE(std::fabs(e.passageSeconds), 0.2);
    EXPECT_LT(n->rmsResidualMinutes, 0.01);
    EXPECT_FALSE(n->sigmaFromResiduals);
  }
}

// The run matters: the same sights taken as if from one place put the noon 1' or more out, and
// the top of the curve, which is not the meridian altitude, comes before the passage (the ship
// runs away from a Sun to the south) or after it (toward a Sun to the north).
TEST(NoonSight, WithoutTheRunTheNoonIsOut) {
  for (const Voyage& v : voyages) {
    SCOPED_TRACE(v.name);
    const Made m = madeNoon(v, 0.3, 26);
    NoonOptions options;
    options.sigmaMinutes = 0.3;
    const Result<NoonSight, NoonRefusal> with = noonSight(m.sights, m.dr, options);
    options.withRun = false;
    const Result<NoonSight, NoonRefusal> without = noonSight(m.sights, m.dr, options);
    ASSERT_TRUE(with);
    ASSERT_TRUE(without);
    const Errors e = errorsOf(*without, m);
    const double topFromPassage = secondsBetween(with->meridianPassage, with->highestTime);
    std::printf("%-20s without the run: lat %+.3f' lon %+.3f nm passage %+.1f s; top %+.1f s, %+.2f' above\n",
                v.name, e.latMinutes, e.lonNm, e.passageSeconds, topFromPassage,
                (with->highestAltitude - with->meridianAltitude) * minutesPerDegree);
    EXPECT_GE(std::hypot(e.latMinutes, e.lonNm), 1.0);
    EXPECT_GE(std::fabs(e.lonNm), 1.0);
    const bool sunSouth = m.truthAtPassage.lat > with->dec;
    EXPECT_EQ(topFromPassage < 0, sunSouth);
    EXPECT_GT(std::fabs(topFromPassage), 30);
    EXPECT_GT(with->highestAltitude, with->meridianAltitude);
    // Without the run the top of the curve is taken for the meridian altitude: the latitude is
    // out by the top's height above it (toward the Sun), some b^2 / 4a.
    const double excess = (with->highestAltitude - with->meridianAltitude) * minutesPerDegree;
    EXPECT_NEAR(e.latMinutes, sunSouth ? -excess : excess, 0.1);
  }
  // Where the curve is flattest (58 N in winter, the Sun 8 degrees high) that is itself a minute.
  const Made far = madeNoon(voyages[3], 0.3, 26);
  NoonOptions still;
  still.sigmaMinutes = 0.3;
  still.withRun = false;
  const Result<NoonSight, NoonRefusal> farNoon = noonSight(far.sights, far.dr, still);
  ASSERT_TRUE(farNoon);
  EXPECT_GE(std::fabs(errorsOf(*farNoon, far).latMinutes), 1.0);
}

// Refused, saying why: too few sights; sights that do not span the passage (the first half hour
// only, then the last twenty minutes only).
TEST(NoonSight, SightsThatCannotGiveANoonAreRefused) {
  const Made m = madeNoon(voyages[0], 0, 0);
  const std::vector<FixSight> two(m.sights.begin(), m.sights.begin() + 2);
  const std::vector<FixSight> before(m.sights.begin(), m.sights.begin() + 25);
  const std::vector<FixSight> after(m.sights.end() - 20, m.sights.end());
  const struct {
    const char* name;
    std::vector<FixSight> sights;
    const char* says;
  } cases[] = {
      {"two", two, "2 Sun sights: the noon curve needs at least 3"},
      {"none", {}, "0 Sun sights: the noon curve needs at least 3"},
      {"before", before, "do not span the meridian passage"},
      {"after", after, "do not span the meridian passage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<NoonSight, NoonRefusal> n = noonSight(c.sights, m.dr);
    ASSERT_FALSE(n);
    EXPECT_NE(n.why().message.find(c.says), std::string::npos) << n.why().message;
  }
}

}  // namespace
}  // namespace tarnwell

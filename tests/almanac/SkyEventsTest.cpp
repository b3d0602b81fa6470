// The event search: its root finding against known roots, against a scan at one-second steps for
// awkward days (grazing, two moonrises, the midnight Sun, the polar night), against the Swiss
// Ephemeris with the same conventions for random days of 1900-2100, and along a moving track.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "SwissReference.h"
#include "almanac/Crossings.h"
#include "quantities/Rhumb.h"
#include "almanac/DayPage.h"
#include "almanac/SkyEvents.h"
#include "almanac/TimeScales.h"
#include "quantities/Angles.h"
#include "quantities/Calendar.h"
#include "quantities/UtcTime.h"

namespace tarnwell::testing {

namespace {

constexpr double degPerRadian = 57.29577951308232;

// Seconds of a time after 0 h of a day.
double seconds(const UtcTime& t, const UtcTime& day) { return secondsBetween(day, t); }

UtcTime dayOf(int year, int month, int day) { return UtcTime{year, month, day, 0, 0, 0}; }

UtcTime nextDay(const UtcTime& day) { return startOfDay(day, 1); }

const Body& body(BodyKind kind) {
  for (const Body& b : allBodies())
    if (b.kind == kind) return b;
  throw std::logic_error("no such body");
}

}  // namespace

TEST(Crossings, FindsEveryZeroOfATableOfFunctionsToTheTolerance) {
  struct Case {
    const char* name;
    std::function<double(double)> f;
    double from, to, step;
    std::vector<double> roots;  // in order; the first rising when firstRising
    bool firstRising;
  };
  const double tolerance = 1e-3;
  const std::vector<Case> cases = {
      {"a sine shifted off zero", [](double t) { return std::sin(t / 1000) - 0.3; }, 0, 10000, 500,
       {1000 * std::asin(0.3), 1000 * (M_PI - std::asin(0.3)), 1000 * (2 * M_PI + std::asin(0.3)),
        1000 * (3 * M_PI - std::asin(0.3))},
       true},
      // Two zeros 20 apart between two samples 500 apart: found through the extremum.
      {"a grazing pair within one step", [](double t) { return 1e-4 - (t - 5210) * (t - 5210) / 1e6; }, 0, 10000,
       500, {5200, 5220}, true},
      {"the same pair below zero", [](double t) { return (t - 5210) * (t - 5210) / 1e6 - 1e-4; }, 0, 10000, 500,
       {5200, 5220}, false},
      // Its maximum between two samples falls just short of zero: no pair may be made up.
      {"a maximum just short of zero", [](double t) { return -1e-9 - (t - 5210) * (t - 5210) / 1e6; }, 0, 10000, 500,
       {}, false},
      {"a zero at the last sample's end", [](double t) { return t - 9999.5; }, 0, 10000, 500, {9999.5}, true},
  };
  for (const Case& c : cases) {
    const auto found = findCrossings(c.f, c.from, c.to, c.step, tolerance);
    ASSERT_EQ(found.size(), c.roots.size()) << c.name;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].t, c.roots[i], tolerance) << c.name << " zero " << i;
      EXPECT_EQ(found[i].rising, (i % 2 == 0) == c.firstRising) << c.name << " zero " << i;
    }
  }
}

// The search on awkward days against a scan of the same altitudes at every second of the day.
TEST(SkySearch, AgreesWithAScanAtOneSecondStepsOnAwkwardDays) {
  struct Case {
    const char* name;
    int year, month, day;
    double lat, lon;
    HorizonRule rule;
    int events;         // crossings in the day, as the scan finds them
    bool aboveAtStart;  // the body above the rule's altitude at 0 h
  };
  const std::vector<Case> cases = {
      {"sunrise and sunset 3 minutes apart (68 N, a grazing day)", 2028, 1, 3, 68, 0, HorizonRule::sunUpperLimb, 2,
       false},
      {"the first night of the midnight Sun: a set and a rise 6 minutes apart", 2026, 5, 16, 70, 180,
       HorizonRule::sunUpperLimb, 2, true},
      {"two moonrises in one day", 2026, 6, 9, 72, 0, HorizonRule::moonUpperLimb, 3, false},
      {"midsummer at 70 N: the Sun never sets", 2026, 6, 21, 70, 0, HorizonRule::sunUpperLimb, 0, true},
      {"midwinter at 75 N: the polar night", 2026, 12, 21, 75, 0, HorizonRule::sunUpperLimb, 0, false},
      {"midwinter at 75 N: nautical twilight at noon", 2026, 12, 21, 75, 0, HorizonRule::nauticalTwilight, 2, false},
      {"midsummer at 62 N: civil twilight all night", 2026, 6, 21, 62, 0, HorizonRule::civilTwilight, 0, true},
      {"the equator at the equinox", 2026, 3, 20, 0, -90, HorizonRule::sunUpperLimb, 2, true},
  };
  for (const Case& c : cases) {
    const UtcTime day = dayOf(c.year, c.month, c.day);
    const SkySearch search(day, nextDay(day));
    const ObserverPath observer(Position{c.lat, c.lon});
    std::vector<double> scanned;
    bool was = search.above(c.rule, observer, day);
    EXPECT_EQ(was, c.aboveAtStart) << c.name;
    for (int s = 1; s < 86400; ++s) {
      const bool is = search.above(c.rule, observer, addSeconds(day, s));
      if (is != was) scanned.push_back(s - 0.5);
      was = is;
    }
    const auto found = search.horizonEvents(c.rule, observer);
    EXPECT_EQ(static_cast<int>(scanned.size()), c.events) << c.name;
    ASSERT_EQ(found.size(), scanned.size()) << c.name;
    for (std::size_t i = 0; i < found.size(); ++i)
      EXPECT_NEAR(seconds(found[i].time, day), scanned[i], 0.5 + skySearchToleranceSeconds) << c.name << " event " << i;
  }
}

// A reference built on the Swiss Ephemeris alone: its places, its own transformation to the
// horizon (swe_azalt, true altitude), the same conventions (34' refraction, the SD and HP from its
// distance), scanned every five minutes and bisected to 0.1 s.
namespace {

struct ReferenceEvent {
  double t;  // seconds after 0 h of the day
  bool rising;
};

double referenceAltitudeAbove(HorizonRule rule, const UtcTime& day, double t, double lat, double lon) {
  const UtcTime time = addSeconds(day, t);
  const TimeScales scales = *timeScalesOf(time);
  const bool moon = rule == HorizonRule::moonUpperLimb;
  const ReferencePlace p = swissPlace(body(moon ? BodyKind::moon : BodyKind::sun), scales);
  double geopos[3] = {lon, lat, 0};
  double xin[3] = {360.0 - p.sha, p.dec, 1};
  double xaz[3] = {0, 0, 0};
  swe_azalt(scales.ut11 + scales.ut12, SE_EQU2HOR, geopos, 1013.25, 10, xin, xaz);
  const double distanceKm = p.distanceAu * 149597870.7;
  BodyPlace place;
  if (moon) {
    place.hp = std::asin(6378.1366 / distanceKm) * degPerRadian;
    place.sd = std::asin(0.2725076 * std::sin(place.hp / degPerRadian)) * degPerRadian;
  } else {
    place.sd = 959.63 / p.distanceAu / 3600;
  }
  return xaz[1] - eventAltitude(rule, place);
}

std::vector<ReferenceEvent> referenceEvents(HorizonRule rule, const UtcTime& day, double lat, double lon) {
  constexpr double step = 300;
  std::vector<ReferenceEvent> events;
  double a = 0, fa = referenceAltitudeAbove(rule, day, 0, lat, lon);
  for (double b = step; b <= 86400; b += step) {
    const double fb = referenceAltitudeAbove(rule, day, b, lat, lon);
    if ((fa < 0) != (fb < 0)) {
      double lo = a, hi = b, flo = fa;
      while (hi - lo > 0.1) {
        const double mid = 0.5 * (lo + hi), fm = referenceAltitudeAbove(rule, day, mid, lat, lon);
        if ((fm < 0) == (flo < 0)) {
          lo = mid;
          flo = fm;
        } else {
          hi = mid;
        }
      }
      events.push_back({0.5 * (lo + hi), fa < 0});
    }
    a = b;
    fa = fb;
  }
  return events;
}

}  // namespace

TEST(SkySearch, AgreesWithTheSwissEphemerisForRandomDaysAndLatitudes) {
  std::string reason;
  if (!openSwissEphemeris(reason)) GTEST_SKIP() << reason;
  std::mt19937 random(20270101);
  const long first = daysFromCivil(1900, 1, 1), last = daysFromCivil(2100, 12, 31);
  std::uniform_int_distribution<long> days(first, last);
  std::uniform_real_distribution<double> lats(-60, 72), lons(-180, 180);
  const HorizonRule rules[] = {HorizonRule::sunUpperLimb, HorizonRule::civilTwilight, HorizonRule::nauticalTwilight,
                               HorizonRule::astronomicalTwilight, HorizonRule::moonUpperLimb};
  double largest = 0;
  int compared = 0;
  constexpr int cases = 300;
  for (int i = 0; i < cases; ++i) {
    UtcTime day;
    civilFromDays(days(random), day.year, day.month, day.day);
    const double lat = lats(random), lon = lons(random);
    const SkySearch search(day, nextDay(day));
    const ObserverPath observer(Position{lat, lon});
    for (const HorizonRule rule : rules) {
      const auto reference = referenceEvents(rule, day, lat, lon);
      const auto found = search.horizonEvents(rule, observer);
      const UtcTime& date = day;
      const std::string where = std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
                                std::to_string(date.day) + " lat " + std::to_string(lat) + " lon " +
                                std::to_string(lon) + " rule " + std::to_string(static_cast<int>(rule));
      ASSERT_EQ(found.size(), reference.size()) << where;
      for (std::size_t e = 0; e < found.size(); ++e) {
        const double difference = std::fabs(seconds(found[e].time, day) - reference[e].t);
        EXPECT_LT(difference, 30.0) << where << " event " << e;
        const bool rising = found[e].kind == SkyEventKind::sunrise || found[e].kind == SkyEventKind::civilDawn ||
                            found[e].kind == SkyEventKind::nauticalDawn ||
                            found[e].kind == SkyEventKind::astronomicalDawn || found[e].kind == SkyEventKind::moonrise;
        EXPECT_EQ(rising, reference[e].rising) << where << " event " << e;
        largest = std::max(largest, difference);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, cases);  // most days have several events: the comparison was made
  std::printf("[ sky events ] %d events of %d days, largest difference from the reference %.2f s\n", compared, cases,
              largest);
}

// Meridian passages of any body: at each one found, the body's LHA by the Swiss Ephemeris is 0
// (upper) or 180 (lower) within what the tolerance allows, and they alternate.
TEST(SkySearch, FindsUpperAndLowerMeridianPassagesOfAnyBody) {
  std::string reason;
  if (!openSwissEphemeris(reason)) GTEST_SKIP() << reason;
  const UtcTime day = dayOf(2026, 12, 24);
  const double lon = -75.5;
  std::vector<Body> bodies;
  for (const char* name : {"Sun", "Moon", "Venus", "Aries", "Sirius", "Polaris"}) bodies.push_back(*findBody(name));
  const SkySearch search(day, nextDay(day), 0, bodies);
  for (const Body& b : bodies) {
    const auto found = search.passages(b, ObserverPath(Position{40, lon}));
    // Every hour angle turns once a day, the Moon's in 24 h 50 min: two or, near a lower or upper
    // passage at midnight, one or three of them in a day.
    ASSERT_GE(found.size(), 1u) << b.name;
    ASSERT_LE(found.size(), 3u) << b.name;
    for (std::size_t i = 0; i < found.size(); ++i) {
      const bool upper = found[i].kind == SkyEventKind::upperPassage;
      if (i > 0) {
        EXPECT_NE(upper, found[i - 1].kind == SkyEventKind::upperPassage) << b.name;
      }
      const ReferencePlace p = swissPlace(b, *timeScalesOf(found[i].time));
      double lha = std::fmod(p.gha + lon + 360.0 + (upper ? 180.0 : 0.0), 360.0) - 180.0;
      // 0.1 s of the hour angle's 15' a minute is 0.025'; the almanac's own 0.02' besides.
      EXPECT_LT(std::fabs(lha) * 60, 0.05) << b.name << " passage " << i;
      // On the meridian: south of a latitude of 40 N for an upper passage of a body south of 40 N,
      // north otherwise.
      const double meridian = upper && p.dec < 40 ? 180 : 0;
      EXPECT_LT(std::fabs(wrap180(found[i].azimuth - meridian)), 0.1) << b.name << " passage " << i;
    }
  }
}

// Along a track the event is found where the ship is when it happens: a ship running east on the
// equinox meets sunset earlier in UT than at its DR (4 minutes for each degree it has made east),
// one running west later; and the sunset found is the sunset of that very place.
TEST(SkySearch, FindsAnEventWhereAMovingShipIsWhenItHappens) {
  const UtcTime day = dayOf(2026, 3, 20);
  const Position dr{45, 0};
  const double drSeconds = 12 * 3600.0;
  constexpr double minutesOfTimePerDegree = 4;
  const SkySearch search(day, nextDay(day));
  const auto atDr = search.horizonEvents(HorizonRule::sunUpperLimb, ObserverPath(dr));
  ASSERT_EQ(atDr.size(), 2u);
  ASSERT_EQ(atDr[1].kind, SkyEventKind::sunset);
  const double drSunset = seconds(atDr[1].time, day);
  for (const double knotsEast : {20.0, -20.0}) {
    // Course 090 (or 270): the rhumb line along the parallel, 20 nm an hour.
    const ObserverPath ship =
        ObserverPath::alongRhumb(dr, addSeconds(day, drSeconds), knotsEast > 0 ? 90 : 270, std::fabs(knotsEast));
    const auto underWay = search.horizonEvents(HorizonRule::sunUpperLimb, ship);
    ASSERT_EQ(underWay.size(), 2u) << knotsEast;
    ASSERT_EQ(underWay[1].kind, SkyEventKind::sunset) << knotsEast;
    const double shipSunset = seconds(underWay[1].time, day);
    const double madeEast = underWay[1].position.lon - dr.lon;
    EXPECT_NEAR(madeEast, knotsEast / 60 / std::cos(dr.lat / degPerRadian) * (shipSunset - drSeconds) / 3600, 1e-9);
    EXPECT_GT(std::fabs(madeEast), 2.5) << knotsEast;  // some six hours at 20 knots
    EXPECT_NEAR(drSunset - shipSunset, madeEast * minutesOfTimePerDegree * 60, 20) << knotsEast;
    // The sunset at the place where the ship is at that moment, as a fixed place, is the same.
    const auto there = search.horizonEvents(HorizonRule::sunUpperLimb, ObserverPath(underWay[1].position));
    ASSERT_EQ(there.size(), 2u) << knotsEast;
    EXPECT_NEAR(seconds(there[1].time, day), shipSunset, 2 * skySearchToleranceSeconds) << knotsEast;
    EXPECT_NEAR(underWay[1].azimuth, 270, 5) << knotsEast;  // the Sun sets in the west
  }
}

// The samples of a window are shared by every fixed observer on one meridian and every rule of
// one body: the events found through them are, to the bit, those of an observer that the search
// must ask for its place at every sample (a path that stands still), whichever latitude asked
// first; and a moving observer's are as before.
TEST(SkySearch, SharedSamplesGiveTheSameEventsToTheBit) {
  const UtcTime first = dayOf(2026, 6, 20);
  const SkySearch search(first, startOfDay(first, 4));
  const std::vector<double> lats{72, 66, 60, 45, 0, -35, -60, 89.9, -77.8};
  const HorizonRule rules[] = {HorizonRule::sunUpperLimb, HorizonRule::civilTwilight, HorizonRule::nauticalTwilight,
                               HorizonRule::astronomicalTwilight, HorizonRule::moonUpperLimb};
  for (const double lon : {0.0, -15.5}) {
    for (const bool backwards : {false, true}) {
      for (std::size_t n = 0; n < lats.size(); ++n) {
        const double lat = lats[backwards ? lats.size() - 1 - n : n];
        const Position where{lat, lon};
        const ObserverPath still([where](const UtcTime&) { return where; });
        for (const HorizonRule rule : rules) {
          for (const bool window : {false, true}) {
            const UtcTime from = startOfDay(first, 1), to = startOfDay(first, 2);
            const auto shared = window ? search.horizonEvents(rule, ObserverPath(where), from, to)
                                       : search.horizonEvents(rule, ObserverPath(where));
            const auto alone = window ? search.horizonEvents(rule, still, from, to) : search.horizonEvents(rule, still);
            ASSERT_EQ(shared.size(), alone.size()) << lat << " " << lon << " " << static_cast<int>(rule);
            for (std::size_t i = 0; i < shared.size(); ++i) {
              const double a = secondsBetween(first, shared[i].time), b = secondsBetween(first, alone[i].time);
              EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << lat << " " << lon << " " << static_cast<int>(rule) << " " << i;
              EXPECT_EQ(shared[i].kind, alone[i].kind);
              EXPECT_EQ(shared[i].azimuth, alone[i].azimuth);
            }
          }
        }
      }
    }
  }
}

// A search of passages alone (the daily page's planets and Aries) finds each body's passages to
// the bit as the search with the Sun and the Moon does, and refuses what needs the Sun or the Moon.
TEST(SkySearch, ASearchOfPassagesAloneFindsTheSamePassages) {
  const UtcTime day = dayOf(2027, 2, 14);  // Jupiter passes twice: 00:01 and 23:57
  std::vector<Body> bodies;
  for (const char* name : {"Aries", "Venus", "Mars", "Jupiter", "Saturn", "Sirius"}) bodies.push_back(*findBody(name));
  const SkySearch full(day, nextDay(day), 0.3, bodies);
  const SkySearch alone = SkySearch::passagesOf(day, nextDay(day), 0.3, bodies);
  const ObserverPath greenwich(Position{0, 0}), east(Position{-40, 120});
  std::size_t found = 0;
  for (const ObserverPath* at : {&greenwich, &east}) {
    for (const Body& b : bodies) {
      const auto a = full.passages(b, *at), p = alone.passages(b, *at);
      ASSERT_EQ(a.size(), p.size()) << b.name;
      for (std::size_t i = 0; i < a.size(); ++i) {
        const double ta = secondsBetween(day, a[i].time), tp = secondsBetween(day, p[i].time);
        EXPECT_EQ(std::memcmp(&ta, &tp, sizeof ta), 0) << b.name << " " << i;
        EXPECT_EQ(a[i].kind, p[i].kind) << b.name;
        EXPECT_EQ(a[i].azimuth, p[i].azimuth) << b.name;
        const BodyPlace pa = full.place(b, a[i].time), pp = alone.place(b, p[i].time);
        EXPECT_EQ(pa.gha, pp.gha) << b.name;
        EXPECT_EQ(pa.dec, pp.dec) << b.name;
      }
      found += a.size();
    }
    // Every event of the search of passages is a passage, and there are as many as above.
    const auto events = alone.events(*at);
    for (const SkyEvent& e : events)
      EXPECT_TRUE(e.kind == SkyEventKind::upperPassage || e.kind == SkyEventKind::lowerPassage);
    std::size_t passages = 0;
    for (const Body& b : bodies) passages += alone.passages(b, *at).size();
    EXPECT_EQ(events.size(), passages);
  }
  EXPECT_GE(found, 2 * bodies.size() * 2);
  EXPECT_THROW(alone.horizonEvents(HorizonRule::sunUpperLimb, greenwich), std::logic_error);
  EXPECT_THROW(alone.above(HorizonRule::moonUpperLimb, greenwich, day), std::logic_error);
  EXPECT_THROW(alone.passages(*findBody("Sun"), greenwich), std::invalid_argument);
}

// A path along a rhumb line is had for a span only when the line reaches every instant of it:
// refused when either end runs over a pole, forward or back from the DR.
TEST(ObserverPath, AlongARhumbLineOverASpanShortOfThePole) {
  const UtcTime noon{2026, 12, 24, 12, 0, 0};
  const UtcTime from = addSeconds(noon, -3 * 3600.0), to = addSeconds(noon, 3 * 3600.0);
  const struct Case {
    const char* name;
    Position dr;
    double course, knots;
    bool had;
  } cases[] = {
      {"north over the pole after the DR", {89.5, 0}, 0, 20, false},   // 30' in 1.5 h
      {"north, back over the south pole", {-89.5, 0}, 0, 20, false},
      {"short of it both ways", {89.5, 0}, 90, 20, true},
      {"slow enough", {89.5, 0}, 0, 9, true},                          // 27' in 3 h
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<ObserverPath> path = ObserverPath::alongRhumbOver(c.dr, noon, c.course, c.knots, from, to);
    ASSERT_EQ(path.ok(), c.had);
    if (!path) {
      EXPECT_EQ(path.why().message, "the track reaches a pole");
      continue;
    }
    const std::optional<Position> want = rhumbDirect(c.dr, c.course, c.knots * 3);
    ASSERT_TRUE(want);
    EXPECT_EQ(path->at(to).lat, want->lat);
    EXPECT_EQ(path->at(to).lon, want->lon);
  }
}

}  // namespace tarnwell::testing

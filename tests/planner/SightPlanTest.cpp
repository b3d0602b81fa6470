// The twilight window against the Swiss Ephemeris's risings and settings (swe_rise_trans, with
// its twilight flags) where the ship is at each time, and the plan's tables at the window's ends.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>

#include "planner/SightPlan.h"
#include "tests/almanac/SwissReference.h"

namespace tarnwell {
namespace {

double julianDay(const UtcTime& t) {
  return swe_julday(t.year, t.month, t.day, t.hour + t.minute / 60.0 + t.second / 3600.0, SE_GREG_CAL);
}

// The Swiss Ephemeris's time of the Sun's event seen from where (at sea level, no atmosphere
// other than the horizon's standard refraction), the first after from; minutes after from.
double swissMinutesAfter(const UtcTime& from, const Position& where, int flags) {
  double geo[3] = {where.lon, where.lat, 0};
  double t = 0;
  char error[256];
  EXPECT_GE(swe_rise_trans(julianDay(from), SE_SUN, nullptr, SEFLG_SWIEPH, flags, geo, 1013.25, 10, &t, error), 0) << error;
  return (t - julianDay(from)) * 24 * 60;
}

double minutesAfter(const UtcTime& from, const UtcTime& t) { return secondsBetween(from, t) / 60; }

struct WindowCase {
  const char* what;
  Position dr;
  UtcTime from;
  Twilight twilight;
  double course, speed;
};

const WindowCase windows[] = {
    {"tropics, evening", {10.0, -150.0}, {2026, 11, 3, 0, 0, 0}, Twilight::evening, 0, 0},
    {"50N, summer evening", {50.0, -4.0}, {2026, 6, 21, 12, 0, 0}, Twilight::evening, 0, 0},
    {"60S, morning", {-60.0, 20.0}, {2026, 3, 9, 12, 0, 0}, Twilight::morning, 0, 0},
    {"under way west at 20 knots, evening", {32.75, -15.5}, {2026, 12, 24, 12, 0, 0}, Twilight::evening, 270, 20},
    {"under way north at 30 knots, morning", {-20.0, 60.0}, {2027, 2, 1, 12, 0, 0}, Twilight::morning, 0, 30},
};

// Each time of the window within half a minute of the Swiss Ephemeris's at the ship's place then.
TEST(SightPlan, theWindowIsTheSunsAsAnIndependentEphemerisGivesIt) {
  std::string reason;
  if (!testing::openSwissEphemeris(reason)) GTEST_SKIP() << reason;
  for (const WindowCase& c : windows) {
    SCOPED_TRACE(c.what);
    const Track track(c.dr, c.from, c.course, c.speed);
    const TwilightWindow w = twilightWindow(track, c.from, c.twilight).value();
    ASSERT_TRUE(w.sunEvent && w.nautical);
    const bool evening = c.twilight == Twilight::evening;
    const int sun = evening ? SE_CALC_SET : SE_CALC_RISE;
    const struct {
      const char* name;
      UtcTime ours;
      int flags;
    } events[] = {{"sun", *w.sunEvent, sun},
                  {"civil", w.civil, sun | SE_BIT_CIVIL_TWILIGHT},
                  {"nautical", *w.nautical, sun | SE_BIT_NAUTIC_TWILIGHT}};
    for (const auto& e : events) {
      SCOPED_TRACE(e.name);
      // The ship's place at our time: a moving observer is where it is when the event happens.
      const Position there = track.at(e.ours).value();
      const UtcTime searchFrom = addSeconds(e.ours, -3 * 3600);
      EXPECT_NEAR(minutesAfter(searchFrom, e.ours), swissMinutesAfter(searchFrom, there, e.flags), 0.5);
    }
    EXPECT_EQ(minutesAfter(w.start, evening ? w.civil : *w.nautical), 0);
    EXPECT_EQ(minutesAfter(w.end, evening ? *w.nautical : w.civil), 0);
    EXPECT_NEAR(minutesAfter(w.start, w.planned), minutesAfter(w.start, w.end) / 2, 1e-6);
  }
}

TEST(SightPlan, theTablesStandAtThePlannedTimeAndTheWindowsEnds) {
  PlanRequest request;
  request.track = Track(Position{50.0, -4.0}, UtcTime{2026, 6, 21, 12, 0, 0}, 250, 12);
  request.from = UtcTime{2026, 6, 21, 12, 0, 0};
  request.twilight = Twilight::evening;
  const SightPlan plan = planSights(request).value();
  EXPECT_EQ(minutesAfter(plan.planned.time, plan.window.planned), 0);
  EXPECT_EQ(minutesAfter(plan.atStart.time, plan.window.start), 0);
  EXPECT_EQ(minutesAfter(plan.atEnd.time, plan.window.end), 0);
  // Each table from where the ship is then.
  for (const SkyTable* t : {&plan.planned, &plan.atStart, &plan.atEnd}) {
    const Position there = request.track.at(t->time).value();
    EXPECT_DOUBLE_EQ(t->position.lat, there.lat);
    EXPECT_DOUBLE_EQ(t->position.lon, there.lon);
  }
  EXPECT_EQ(plan.threes.size(), 1 + setAlternatives);
  EXPECT_EQ(plan.fours.size(), 1 + setAlternatives);
  EXPECT_EQ(plan.selected.size(), 7u);
  // A planned time asked for is kept, and the window is still the evening's.
  request.at = addSeconds(plan.window.start, 600);
  const SightPlan asked = planSights(request).value();
  EXPECT_EQ(minutesAfter(asked.planned.time, *request.at), 0);
  EXPECT_EQ(minutesAfter(asked.window.start, plan.window.start), 0);
}

TEST(SightPlan, brightAndPolarNights) {
  // 58 N at midsummer: civil twilight ends, nautical never comes (the Sun at most 8.6 degrees
  // down); the window runs to the Sun's lowest.
  const UtcTime june{2026, 6, 21, 12, 0, 0};
  const TwilightWindow bright = twilightWindow(Track(Position{58, 6}, june, 0, 0), june, Twilight::evening).value();
  EXPECT_FALSE(bright.nautical);
  EXPECT_GT(minutesAfter(bright.start, bright.end), 30);
  // Without a choice, the twilight that comes first.
  const TwilightWindow next =
      twilightWindow(Track(Position{0, 0}, UtcTime{2026, 3, 1, 12, 0, 0}, 0, 0), UtcTime{2026, 3, 1, 12, 0, 0}, {})
          .value();
  EXPECT_EQ(next.twilight, Twilight::evening);
  const TwilightWindow morning =
      twilightWindow(Track(Position{0, 0}, UtcTime{2026, 3, 1, 2, 0, 0}, 0, 0), UtcTime{2026, 3, 1, 2, 0, 0}, {})
          .value();
  EXPECT_EQ(morning.twilight, Twilight::morning);
}

// No window: at 78 N at midsummer the Sun never sets (the twilight's refusal); a track that runs
// into the pole within the search (the track's), also when the plan is asked of it.
TEST(SightPlan, RefusedWithTheInputAtFault) {
  const UtcTime june{2026, 6, 21, 12, 0, 0};
  const struct Case {
    const char* name;
    Track track;
    PlanRefusal::Part part;
    const char* message;
  } cases[] = {
      {"polar day", Track(Position{78, 15}, june, 0, 0), PlanRefusal::Part::twilight,
       "no civil twilight at 78 00.0'N 015 00.0'E in the evenings of the two days from 2026-06-21: the Sun does not "
       "cross 6 degrees below the horizon"},
      {"north into the pole", Track(Position{89.5, 15}, june, 0, 20), PlanRefusal::Part::track,
       "the track reaches a pole, where a rhumb line has no longitude"},
      {"south from it, backward", Track(Position{-89.5, 15}, june, 180, 20), PlanRefusal::Part::track,
       "the track reaches a pole, where a rhumb line has no longitude"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<TwilightWindow, PlanRefusal> window = twilightWindow(c.track, june, Twilight::evening);
    ASSERT_FALSE(window);
    EXPECT_EQ(window.why().part, c.part);
    EXPECT_EQ(window.why().message, c.message);
    PlanRequest request;
    request.track = c.track;
    request.from = june;
    request.twilight = Twilight::evening;
    const Result<SightPlan, PlanRefusal> plan = planSights(request);
    ASSERT_FALSE(plan);
    EXPECT_EQ(plan.why().message, c.message);
  }
}

}  // namespace
}  // namespace tarnwell

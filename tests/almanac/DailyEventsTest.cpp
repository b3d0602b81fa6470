// The right-hand side of the daily page against printed Nautical Almanac pages, and its signs for
// the days without an event.
//
// Sources (the printed times are to the minute; a computed time agrees when it rounds to it):
// [A] Paracay Nautical Almanac 2021 (the official Nautical Almanac reprinted), page January 1-3,
//     the middle day's Sun, Moon, planets and Aries, as transcribed in
//     github.com/quantenschaum/nautical_almanac, daily-pages-2021-01-01-NA.txt.
// [B] The Nautical Almanac 2002, page May 10-12, same repository, daily-pages-2002-05-10-NA.txt.
// [C] Paracay Nautical Almanac 2021, page September 16-18, same repository,
//     daily-pages-2021-09-16-NA.txt.
// [D] The Nautical Almanac 2006, May 8 (the middle day of May 7-9), sunset at 30 N and 20 N, as
//     quoted by Capt. S. Miller, Starpath forum, 2009 May 08, "Interpolating sunrise and twilight
//     times".
// [E] The Nautical Almanac 2019, January 17 (the middle day of January 16-18), civil twilight and
//     sunrise at 30 N and 20 N, as tabulated in "Sunrise, Sunset and Twilight Calculation"
//     (scribd.com document 498183338).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "almanac/DailyEvents.h"
#include "almanac/DayPage.h"
#include "quantities/Calendar.h"

namespace tarnwell::testing {

namespace {

int minutesOfDay(const UtcTime& t) {
  return static_cast<int>(std::lround((t.hour * 3600 + t.minute * 60 + t.second) / 60.0));
}

int printed(int hour, int minute) { return hour * 60 + minute; }

const LatitudeEvents& row(const DailyEvents& events, int lat) {
  for (const LatitudeEvents& r : events.latitudes)
    if (r.lat == lat) return r;
  throw std::logic_error("no such latitude");
}

}  // namespace

TEST(DailyEvents, ReproducesThePrintedSunMoonPlanetsAndAriesOfTheMiddleDay) {
  struct Page {
    const char* source;
    UtcTime middle;
    int eqt00, eqt12;  // seconds, signed as the transcription signs them (+: Sun before 12h)
    int sunPassage, moonUpper, moonLower;
    int age, phasePercent;
    int aries, venus, mars, jupiter, saturn;
    double magnitudes[4];
  };
  const Page pages[] = {
      {"[A]", {2021, 1, 2, 0, 0, 0}, -(3 * 60 + 54), -(4 * 60 + 8), printed(12, 4), printed(2, 37), printed(15, 3), 19,
       88, printed(17, 10), printed(10, 37), printed(18, 53), printed(13, 33), printed(13, 27), {-3.9, -0.2, -2.0, 0.6}},
      {"[B]", {2002, 5, 11, 0, 0, 0}, 3 * 60 + 39, 3 * 60 + 40, printed(11, 56), printed(11, 16), printed(23, 38), 29, 1,
       printed(8, 44), printed(13, 56), printed(13, 54), printed(15, 38), printed(13, 38), {-3.9, 1.7, -2.0, 0.1}},
      {"[C]", {2021, 9, 17, 0, 0, 0}, 5 * 60 + 25, 5 * 60 + 35, printed(11, 54), printed(21, 37), printed(9, 10), 10, 86,
       printed(0, 15), printed(14, 33), printed(12, 21), printed(21, 58), printed(20, 52), {-4.1, 1.7, -2.8, 0.3}},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.source);
    const DailyEvents events = computeDailyEvents(p.middle);
    const SunDay& sun = events.sun[1];
    const MoonDay& moon = events.moon[1];
    // The equation of time is printed to the second.
    EXPECT_NEAR(sun.eqtOfTime00, p.eqt00, 0.5);
    EXPECT_NEAR(sun.eqtOfTime12, p.eqt12, 0.5);
    EXPECT_EQ(minutesOfDay(sun.meridianPassage), p.sunPassage);
    ASSERT_TRUE(moon.upperPassage && moon.lowerPassage);
    EXPECT_EQ(minutesOfDay(*moon.upperPassage), p.moonUpper);
    EXPECT_EQ(minutesOfDay(*moon.lowerPassage), p.moonLower);
    EXPECT_EQ(std::lround(moon.ageDays), p.age);
    // [C] prints 86 where the fraction here is 0.865: the printed phase may be truncated.
    EXPECT_NEAR(moon.illuminated * 100, p.phasePercent, 1.0);
    EXPECT_EQ(minutesOfDay(events.ariesPassage), p.aries);
    const int planetPassages[] = {p.venus, p.mars, p.jupiter, p.saturn};
    ASSERT_EQ(events.planets.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(minutesOfDay(events.planets[i].meridianPassage), planetPassages[i]) << events.planets[i].body.name;
      // Printed to 0.1; the formulas differ from the almanac's by up to 0.1 (Saturn's rings).
      EXPECT_NEAR(events.planets[i].magnitude, p.magnitudes[i], 0.11) << events.planets[i].body.name;
    }
  }
}

TEST(DailyEvents, ReproducesThePrintedTwilightSunriseAndSunset) {
  struct Case {
    const char* source;
    UtcTime middle;
    int lat;
    EventCell LatitudeEvents::*cell;
    int time;
  };
  const Case cases[] = {
      {"[D]", {2006, 5, 8, 0, 0, 0}, 30, &LatitudeEvents::sunset, printed(18, 42)},
      {"[D]", {2006, 5, 8, 0, 0, 0}, 20, &LatitudeEvents::sunset, printed(18, 26)},
      {"[E]", {2019, 1, 17, 0, 0, 0}, 30, &LatitudeEvents::civilDawn, printed(6, 31)},
      {"[E]", {2019, 1, 17, 0, 0, 0}, 30, &LatitudeEvents::sunrise, printed(6, 56)},
      {"[E]", {2019, 1, 17, 0, 0, 0}, 20, &LatitudeEvents::civilDawn, printed(6, 14)},
      {"[E]", {2019, 1, 17, 0, 0, 0}, 20, &LatitudeEvents::sunrise, printed(6, 38)},
  };
  for (const Case& c : cases) {
    const DailyEvents events = computeDailyEvents(c.middle);
    const EventCell& cell = row(events, c.lat).*(c.cell);
    ASSERT_EQ(cell.kind, EventCell::Kind::time) << c.source << " " << c.lat;
    EXPECT_EQ(minutesOfDay(cell.time), c.time) << c.source << " " << c.lat;
  }
}

// The almanac's signs: the Sun below all day in the polar night, above all day in the midnight
// Sun with twilight all night, and a Moon that does not rise on a day shows the next rise.
TEST(DailyEvents, GivesTheAlmanacsSignsForDaysWithoutTheEvent) {
  using Kind = EventCell::Kind;
  const DailyEvents winter = computeDailyEvents({2026, 12, 21, 0, 0, 0});
  const LatitudeEvents& north = row(winter, 72);
  EXPECT_EQ(north.sunrise.kind, Kind::allDayBelow);
  EXPECT_EQ(north.sunset.kind, Kind::allDayBelow);
  // At noon the Sun stands at 90 - 72 - 23.4 = -5.4 degrees: a civil twilight about noon.
  EXPECT_EQ(north.civilDawn.kind, Kind::time);
  EXPECT_EQ(north.civilDusk.kind, Kind::time);
  EXPECT_LT(minutesOfDay(north.civilDawn.time), printed(12, 0));
  EXPECT_GT(minutesOfDay(north.civilDusk.time), printed(12, 0));
  const LatitudeEvents& south = row(winter, -60);
  EXPECT_EQ(south.sunrise.kind, Kind::time);
  EXPECT_EQ(south.nauticalDawn.kind, Kind::allDayAbove);  // the southern summer: twilight all night

  const DailyEvents summer = computeDailyEvents({2026, 6, 21, 0, 0, 0});
  EXPECT_EQ(row(summer, 72).sunrise.kind, Kind::allDayAbove);
  EXPECT_EQ(row(summer, 72).sunset.kind, Kind::allDayAbove);
  EXPECT_EQ(row(summer, 72).civilDusk.kind, Kind::allDayAbove);
  EXPECT_EQ(row(summer, 60).civilDusk.kind, Kind::time);
  EXPECT_EQ(row(summer, 60).nauticalDusk.kind, Kind::allDayAbove);
  EXPECT_EQ(row(summer, -60).sunrise.kind, Kind::time);

  // At the equator the Moon rises some 50 minutes later each day, so that within a month one day
  // has no moonrise: its cell holds the next day's rise, and that rise is the next day's cell.
  int daysWithout = 0;
  for (int day = 1; day <= 30; day += 3) {
    const DailyEvents page = computeDailyEvents({2026, 3, day + 1, 0, 0, 0});
    const LatitudeEvents& equator = row(page, 0);
    for (std::size_t d = 0; d < pageDays; ++d) {
      if (equator.moonrise[d].kind != Kind::nextDay) {
        EXPECT_EQ(equator.moonrise[d].kind, Kind::time);
        continue;
      }
      ++daysWithout;
      if (d + 1 < pageDays) {
        ASSERT_EQ(equator.moonrise[d + 1].kind, Kind::time);
        EXPECT_EQ(minutesOfDay(equator.moonrise[d].time), minutesOfDay(equator.moonrise[d + 1].time));
      }
    }
  }
  EXPECT_EQ(daysWithout, 1);
}

// The Moon's age: the middle day's is that of its own Newton steps to the bit; the first and last
// days', taken from the middle day's new Moon where they share it, round to the day as their own
// steps' do and lie within 0.002 day of them: on days either side of a new Moon (which they do
// not share), in the almanac's first month (whose steps stop short) and through two years.
TEST(DailyEvents, TheMoonsAgeOfEachDayAsItsOwnNewtonStepsGiveIt) {
  std::vector<UtcTime> middles{{1800, 1, 3, 0, 0, 0}, {1800, 1, 30, 0, 0, 0}, {2200, 12, 29, 0, 0, 0}};
  for (int n = 0; n < 120; ++n) {  // every 6 days from 2026-01-01: each age, and each day from a new Moon
    int year = 0, month = 0, day = 0;
    civilFromDays(daysFromCivil(2026, 1, 1) + 6 * n, year, month, day);
    middles.push_back(UtcTime{year, month, day, 0, 0, 0});
  }
  int sharedDays = 0;
  for (const UtcTime& middle : middles) {
    const DailyEvents events = computeDailyEvents(middle);
    for (std::size_t d = 0; d < pageDays; ++d) {
      const UtcTime noon = addSeconds(events.days[d], secondsPerDay / 2);
      const double own = moonAgeDays(noon), page = events.moon[d].ageDays;
      const std::string where = std::to_string(middle.year) + "-" + std::to_string(middle.month) + "-" +
                                std::to_string(middle.day) + " day " + std::to_string(d);
      if (d == 1) {
        EXPECT_EQ(std::memcmp(&own, &page, sizeof own), 0) << where;
        continue;
      }
      EXPECT_EQ(std::lround(page), std::lround(own)) << where << ": " << page << " against " << own;
      EXPECT_NEAR(page, own, 0.002) << where;
      if (page != own) ++sharedDays;
    }
  }
  // Most first and last days share the middle day's new Moon (the saving the page is made for).
  EXPECT_GT(sharedDays, 200);
}

}  // namespace tarnwell::testing

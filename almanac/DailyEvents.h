// The right-hand side of the almanac's daily page: for the latitudes it tabulates, at the
// Greenwich meridian, the times of twilight, sunrise and sunset for the middle day of the page's
// three and of moonrise and moonset for each of the three; the Sun's equation of time and
// meridian passage, the Moon's passages, age and phase; the planets' and Aries's meridian passage
// and the planets' magnitudes. The times are UT at the Greenwich meridian, which is the local
// mean time of the event at any longitude to within a minute or two (the almanac's own use of
// them), the Moon's to within its daily retardation times the longitude over 360.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "almanac/Almanac.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

// 72 N to 60 S, as the almanac tabulates them (north positive).
inline constexpr std::array<int, 31> tabulatedLatitudes = {72,  70,  68,  66,  64,  62,  60,  58,  56,  54, 52,
                                                           50,  45,  40,  35,  30,  20,  10,  0,   -10, -20, -30,
                                                           -35, -40, -45, -50, -52, -54, -56, -58, -60};
inline constexpr int pageDays = 3;

// One cell of the table: the time of the event, or why the day has none.
struct EventCell {
  enum class Kind {
    time,         // the event, at `time`
    nextDay,      // none on the day; `time` is the next one, within the day after (moonrise, moonset)
    allDayAbove,  // none: the body stays above the event's altitude the whole day (for a
                  // twilight: twilight lasts all night; for the Sun or the Moon: above the horizon)
    allDayBelow,  // none: it stays below the whole day
  };
  Kind kind = Kind::time;
  UtcTime time;  // for time and nextDay
};

struct LatitudeEvents {
  int lat = 0;  // degrees, north positive
  // The middle day.
  EventCell nauticalDawn, civilDawn, sunrise, sunset, civilDusk, nauticalDusk;
  // Each of the three days.
  std::array<EventCell, pageDays> moonrise, moonset;
};

struct SunDay {
  double eqtOfTime00 = 0;  // the equation of time at 00h and 12h UT, seconds: apparent minus mean
  double eqtOfTime12 = 0;  // solar time, positive when the Sun crosses the meridian before 12h
  UtcTime meridianPassage;  // at Greenwich
};

struct MoonDay {
  std::optional<UtcTime> upperPassage, lowerPassage;  // at Greenwich; none on some days
  double ageDays = 0;      // at 12h UT: days since the last new Moon
  double illuminated = 0;  // at 12h UT: the illuminated fraction of the disk, [0, 1]
};

struct PlanetDay {
  Body body;
  UtcTime meridianPassage;  // the upper passage at Greenwich on the middle day
  double magnitude = 0;     // at 12h UT of the middle day
};

struct DailyEvents {
  std::array<UtcTime, pageDays> days;  // 0 h of each day; the middle one is days[1]
  std::vector<LatitudeEvents> latitudes;  // in the order of tabulatedLatitudes
  std::array<SunDay, pageDays> sun;
  std::array<MoonDay, pageDays> moon;
  std::vector<PlanetDay> planets;     // Venus, Mars, Jupiter, Saturn
  UtcTime ariesPassage;               // the middle day
};

// The right-hand side for the three days centred on `middleDay` (its hour is not used), UT1 =
// UTC + dut1Seconds. The events are from SkySearch (almanac/SkyEvents.h) with its conventions.
// The Moon's age is found from the new Moon before 12h of each day (the ecliptic longitudes of
// the Moon and the Sun equal, refined by Newton's method on the almanac's places to about a
// second); the illuminated fraction from the geocentric elongation and distances, k = (1 + cos i)
// / 2 with i the phase angle (J. Meeus, Astronomical Algorithms, 2nd ed., ch. 48). The planets'
// magnitudes are libnova's (Meeus ch. 41: the formulas of the Astronomical Almanac 1984, Saturn
// with its rings), to about 0.1. For a day within 1800-2200 (the almanac's first and
// last days included, served from the nodes within; see PlaceSeries); a day outside, which the
// commands do not ask for, throws std::invalid_argument as SkySearch's constructor does.
// The first and last days' ages are taken from the middle day's new Moon where the three share
// it: they differ from those of their own Newton steps by the steps' residual (at most 1.6e-4 day,
// 14 s, over the 123 pages of tests/almanac/DailyEventsTest.cpp, which holds it under 0.002), and
// only where they lie more than 15 minutes from a half day, so that each rounds to the day as its
// own would.
DailyEvents computeDailyEvents(const UtcTime& middleDay, double dut1Seconds = 0);

// The Moon's age at `time` (UTC) by the page's Newton steps, days since the last new Moon: the
// middle day's of computeDailyEvents at its 12h, to the bit.
double moonAgeDays(const UtcTime& time, double dut1Seconds = 0);

}  // namespace tarnwell

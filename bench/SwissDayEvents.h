// The right-hand side of the daily page by the Swiss Ephemeris's own functions, the peer of
// computeDailyEvents (almanac/DailyEvents.h) doing the same work: for the page's 31 latitudes at
// the Greenwich meridian the middle day's nautical and civil twilight, sunrise and sunset, and each
// of the three days' moonrise and moonset (swe_rise_trans, swe_rise_trans_true_hor); the meridian
// passages of the Sun and the Moon (upper and lower) on each day and of the planets and Aries on
// the middle day (swe_rise_trans's transits; Aries by swe_sidtime); the equation of time at 00h and
// 12h (swe_time_equ); the Moon's age at 12h by the page's own Newton steps on the Sun's and the
// Moon's ecliptic longitudes of date (swe_calc_ut), its illuminated fraction and the planets'
// magnitudes (swe_pheno_ut).
//
// The conventions are the page's: the upper limb of the Sun and the Moon on the horizon with 34' of
// refraction (the pressure at which the Swiss Ephemeris's refraction at the horizon is 34', see
// swissHorizonPressure), the Moon seen from the Earth's surface (its parallax), twilight the Sun's
// centre 6 and 12 degrees below the horizon without refraction.
#pragma once

#include <array>
#include <vector>

namespace tarnwell::bench {

inline constexpr int swissPageDays = 3;

struct SwissCell {
  enum class Kind { time, nextDay, allDayAbove, allDayBelow };
  Kind kind = Kind::time;
  double jdUt = 0;  // for time and nextDay
};

struct SwissLatitudeEvents {
  int lat = 0;
  SwissCell nauticalDawn, civilDawn, sunrise, sunset, civilDusk, nauticalDusk;
  std::array<SwissCell, swissPageDays> moonrise, moonset;
};

struct SwissSunDay {
  double eqtOfTime00 = 0, eqtOfTime12 = 0;  // seconds, apparent minus mean solar time
  double meridianPassage = 0;              // JD UT
};

struct SwissMoonDay {
  double upperPassage = 0, lowerPassage = 0;  // JD UT; 0 when the day has none
  double ageDays = 0, illuminated = 0;        // at 12h UT
};

struct SwissPlanetDay {
  double meridianPassage = 0;  // JD UT, the middle day
  double magnitude = 0;        // at 12h UT of the middle day
};

struct SwissDayEvents {
  std::array<double, swissPageDays> days{};  // JD UT of 0h of each day
  std::vector<SwissLatitudeEvents> latitudes;
  std::array<SwissSunDay, swissPageDays> sun;
  std::array<SwissMoonDay, swissPageDays> moon;
  std::array<SwissPlanetDay, 4> planets;  // Venus, Mars, Jupiter, Saturn
  double ariesPassage = 0;               // JD UT, the middle day
};

// The pressure (hPa, at 10 C) at which the Swiss Ephemeris refracts a body on the horizon by 34'.
double swissHorizonPressure();

// The next event after jdUt at the latitude on the Greenwich meridian by the page's conventions:
// body SE_SUN or SE_MOON, rsmi as swe_rise_trans takes it (SE_CALC_RISE, SE_CALC_SET, with
// SE_BIT_CIVIL_TWILIGHT or SE_BIT_NAUTIC_TWILIGHT); 0 when the ephemeris finds none.
double swissNextEvent(double jdUt, int body, int rsmi, double lat);

// The right-hand side for the three days centred on the date (UTC, UT1 = UTC as the page has it
// by default). The ephemeris must be open (tests/support/SwissEphemeris.h).
SwissDayEvents swissDailyEvents(int year, int month, int day);

}  // namespace tarnwell::bench

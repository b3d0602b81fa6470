#include "SwissDayEvents.h"

#include <swephexp.h>

#include <cmath>

#include "SwissPeer.h"
#include "almanac/DailyEvents.h"
#include "quantities/Angles.h"
#include "quantities/Calendar.h"

namespace tarnwell::bench {

namespace {

constexpr double horizonRefractionDeg = 34.0 / 60.0;  // the page's 34'
constexpr double temperatureC = 10;
constexpr double lapseRate = 0.0065;  // K/m, the ephemeris's own default
constexpr double siderealPerSolar = 1.00273790935;  // sidereal days a solar day
constexpr double synodicMonthDays = 29.530588853;   // the page's mean rate for its Newton steps
constexpr int newMoonIterations = 4;
constexpr double sunRadiusDeg = 0.267;   // enough to tell a body above all day from below
constexpr double moonRadiusDeg = 0.259;
constexpr int32 ephemeris = SEFLG_SWIEPH;
constexpr int planetIds[] = {SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN};

double refractionAtHorizon(double pressure) {
  double dret[20] = {};
  swe_refrac_extended(0.000001, 0, pressure, temperatureC, lapseRate, SE_APP_TO_TRUE, dret);
  return dret[1] - dret[0];
}

double dayStart(int year, int month, int day, int daysLater) {
  int y = 0, m = 0, d = 0;
  civilFromDays(daysFromCivil(year, month, day) + daysLater, y, m, d);
  double jdTt = 0;
  return swissJulianUt(y, m, d, 0, 0, 0, jdTt);
}

// The next event of the kind after jdUt, or 0 when the ephemeris finds none (circumpolar).
double nextEvent(double jdUt, int body, int32 rsmi, double lat, double lon, double pressure) {
  double geopos[3] = {lon, lat, 0};
  double when = 0;
  char error[AS_MAXCH] = "";
  if (swe_rise_trans(jdUt, body, nullptr, ephemeris, rsmi, geopos, pressure, temperatureC, &when, error) != OK) return 0;
  return when;
}

// The true (unrefracted) altitude of the body's centre seen from the place, degrees.
double trueAltitude(double jdUt, int body, double lat, double lon, double pressure) {
  double geopos[3] = {lon, lat, 0};
  swe_set_topo(lon, lat, 0);
  double xx[6] = {}, xaz[6] = {};
  char error[AS_MAXCH] = "";
  swe_calc_ut(jdUt, body, ephemeris | SEFLG_EQUATORIAL | SEFLG_TOPOCTR, xx, error);
  swe_azalt(jdUt, SE_EQU2HOR, geopos, pressure, temperatureC, xx, xaz);
  return xaz[1];
}

// The first event of the kind in [day, day + 1), by the search from the day's start.
SwissCell sunCell(double day, int32 rsmi, double lat, double pressure, double eventAltitude) {
  const double when = nextEvent(day, SE_SUN, rsmi, lat, 0, pressure);
  if (when > 0 && when < day + 1) return {SwissCell::Kind::time, when};
  const bool above = trueAltitude(day + 0.5, SE_SUN, lat, 0, pressure) > eventAltitude;
  return {above ? SwissCell::Kind::allDayAbove : SwissCell::Kind::allDayBelow, 0};
}

// A moonrise or moonset cell of each of the three days: the first of the day; none on the day
// but one within the next: that one; none in either: the Moon above or below. `next[k]` is the
// first event after the start of day k (k = 0 .. 3), looked for only when a cell needs it.
void moonCells(const std::array<double, swissPageDays + 1>& starts, int32 rsmi, double lat, double pressure,
               std::array<SwissCell, swissPageDays>& cells) {
  std::array<double, swissPageDays + 1> next{};
  std::array<bool, swissPageDays + 1> known{};
  auto firstAfter = [&](std::size_t k) {
    if (!known[k]) {
      // The event found from an earlier day's start is this day's first when it lies past this start.
      if (k > 0 && known[k - 1] && next[k - 1] >= starts[k]) {
        next[k] = next[k - 1];
      } else {
        next[k] = nextEvent(starts[k], SE_MOON, rsmi, lat, 0, pressure);
      }
      known[k] = true;
    }
    return next[k];
  };
  for (std::size_t d = 0; d < swissPageDays; ++d) {
    const double day = starts[d], following = starts[d + 1];
    const double first = firstAfter(d);
    if (first > 0 && first < following) {
      cells[d] = {SwissCell::Kind::time, first};
      continue;
    }
    const double afterNext = following + (following - day);
    const double inNext = first >= following ? first : firstAfter(d + 1);
    if (inNext >= following && inNext < afterNext) {
      cells[d] = {SwissCell::Kind::nextDay, inNext};
      continue;
    }
    const bool above = trueAltitude(day + 0.5, SE_MOON, lat, 0, pressure) + moonRadiusDeg > -horizonRefractionDeg;
    cells[d] = {above ? SwissCell::Kind::allDayAbove : SwissCell::Kind::allDayBelow, 0};
  }
}

double elongation(double jdUt) {
  double sun[6] = {}, moon[6] = {};
  char error[AS_MAXCH] = "";
  swe_calc_ut(jdUt, SE_SUN, ephemeris, sun, error);
  swe_calc_ut(jdUt, SE_MOON, ephemeris, moon, error);
  return wrap360(moon[0] - sun[0]);
}

// Days since the last new Moon, by the page's Newton steps from the mean rate.
double moonAgeDays(double jdUt) {
  const double rate = fullTurn / synodicMonthDays;
  double age = elongation(jdUt) / rate;
  for (int i = 0; i < newMoonIterations; ++i) age += angleDifference(elongation(jdUt - age), 0) / rate;
  return age;
}

double equationOfTimeSeconds(double jdUt) {
  double days = 0;
  char error[AS_MAXCH] = "";
  swe_time_equ(jdUt, &days, error);
  return days * 86400.0;
}

// Aries on the Greenwich meridian: the first 0h of apparent sidereal time after jdUt.
double ariesPassage(double jdUt) {
  double t = jdUt + wrap360(-swe_sidtime(jdUt) * 15.0) / fullTurn / siderealPerSolar;
  for (int i = 0; i < 2; ++i) t -= angleDifference(swe_sidtime(t) * 15.0, 0) / fullTurn / siderealPerSolar;
  return t;
}

}  // namespace

double swissNextEvent(double jdUt, int body, int rsmi, double lat) {
  return nextEvent(jdUt, body, rsmi, lat, 0, swissHorizonPressure());
}

double swissHorizonPressure() {
  static const double pressure = [] {
    double p = 1013.25;
    for (int i = 0; i < 6; ++i) p *= horizonRefractionDeg / refractionAtHorizon(p);
    return p;
  }();
  return pressure;
}

SwissDayEvents swissDailyEvents(int year, int month, int day) {
  const double pressure = swissHorizonPressure();
  SwissDayEvents out;
  std::array<double, swissPageDays + 1> starts{};
  for (int d = 0; d <= swissPageDays; ++d) starts[static_cast<std::size_t>(d)] = dayStart(year, month, day, d - 1);
  for (int d = 0; d < swissPageDays; ++d) out.days[static_cast<std::size_t>(d)] = starts[static_cast<std::size_t>(d)];
  const double middle = starts[1];

  for (const int lat : tabulatedLatitudes) {
    SwissLatitudeEvents row;
    row.lat = lat;
    const double sunrise = -(horizonRefractionDeg + sunRadiusDeg);
    row.nauticalDawn = sunCell(middle, SE_CALC_RISE | SE_BIT_NAUTIC_TWILIGHT, lat, pressure, -12);
    row.nauticalDusk = sunCell(middle, SE_CALC_SET | SE_BIT_NAUTIC_TWILIGHT, lat, pressure, -12);
    row.civilDawn = sunCell(middle, SE_CALC_RISE | SE_BIT_CIVIL_TWILIGHT, lat, pressure, -6);
    row.civilDusk = sunCell(middle, SE_CALC_SET | SE_BIT_CIVIL_TWILIGHT, lat, pressure, -6);
    row.sunrise = sunCell(middle, SE_CALC_RISE, lat, pressure, sunrise);
    row.sunset = sunCell(middle, SE_CALC_SET, lat, pressure, sunrise);
    moonCells(starts, SE_CALC_RISE, lat, pressure, row.moonrise);
    moonCells(starts, SE_CALC_SET, lat, pressure, row.moonset);
    out.latitudes.push_back(row);
  }

  for (std::size_t d = 0; d < swissPageDays; ++d) {
    const double start = starts[d], end = starts[d + 1], noon = start + 0.5;
    SwissSunDay& s = out.sun[d];
    s.eqtOfTime00 = equationOfTimeSeconds(start);
    s.eqtOfTime12 = equationOfTimeSeconds(noon);
    s.meridianPassage = nextEvent(start, SE_SUN, SE_CALC_MTRANSIT, 0, 0, pressure);
    SwissMoonDay& m = out.moon[d];
    const double upper = nextEvent(start, SE_MOON, SE_CALC_MTRANSIT, 0, 0, pressure);
    const double lower = nextEvent(start, SE_MOON, SE_CALC_ITRANSIT, 0, 0, pressure);
    m.upperPassage = upper < end ? upper : 0;
    m.lowerPassage = lower < end ? lower : 0;
    m.ageDays = moonAgeDays(noon);
    double attr[20] = {};
    char error[AS_MAXCH] = "";
    swe_pheno_ut(noon, SE_MOON, ephemeris, attr, error);
    m.illuminated = attr[1];
  }

  for (std::size_t p = 0; p < out.planets.size(); ++p) {
    // The day's last upper passage, as the page gives it (a planet near 12h of sidereal time from
    // the Sun passes twice on some days: at 00:01 and 23:57).
    double passage = nextEvent(middle, planetIds[p], SE_CALC_MTRANSIT, 0, 0, pressure);
    for (double later = passage; later > 0 && later < middle + 1;
         later = nextEvent(later + 0.5, planetIds[p], SE_CALC_MTRANSIT, 0, 0, pressure))
      passage = later;
    out.planets[p].meridianPassage = passage;
    double attr[20] = {};
    char error[AS_MAXCH] = "";
    swe_pheno_ut(middle + 0.5, planetIds[p], ephemeris, attr, error);
    out.planets[p].magnitude = attr[4];
  }
  out.ariesPassage = ariesPassage(middle);
  return out;
}

}  // namespace tarnwell::bench

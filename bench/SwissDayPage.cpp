// The peer of `tarnwell almanac --day DATE` as a whole process: the same daily page by the Swiss
// Ephemeris. Its left-hand side (bench/SwissPeer.h): 25 hours (0 h to 24 h, the last for the
// hour's differences) of Aries, the Sun, the Moon and the four planets, the stars at 12 h, each
// GHA and declination printed in degrees and minutes with the hourly differences v and d. Its
// right-hand side (bench/SwissDayEvents.h): the twilights, sunrise, sunset, moonrise and moonset
// at the page's 31 latitudes, the passages, the equation of time, the Moon's age and phase and
// the planets' magnitudes, printed to the minute as the page prints them.
//
//   tarnwell_swissday YYYY-MM-DD
#include <cmath>
#include <cstdio>
#include <string>

#include "SwissDayEvents.h"
#include "SwissPeer.h"

using tarnwell::bench::SwissRow;

namespace {

void printAngle(double degrees) {
  const double minutes = degrees * 60.0;
  std::printf(" %4d %04.1f", static_cast<int>(minutes / 60.0), minutes - 60.0 * static_cast<int>(minutes / 60.0));
}

// A time as hours and minutes after the start of its day (past 24 h for the next day's).
void printTime(double jdUt, double day) {
  const long minutes = std::lround((jdUt - day) * 1440.0);
  std::printf(" %02ld:%02ld", minutes / 60, minutes % 60);
}

void printCell(const tarnwell::bench::SwissCell& cell, double day) {
  using Kind = tarnwell::bench::SwissCell::Kind;
  if (cell.kind == Kind::time || cell.kind == Kind::nextDay) {
    printTime(cell.jdUt, day);
  } else {
    std::printf(cell.kind == Kind::allDayAbove ? "    **" : "    --");
  }
}

}  // namespace

int main(int argc, char** argv) {
  int year = 0, month = 0, day = 0;
  if (argc != 2 || std::sscanf(argv[1], "%d-%d-%d", &year, &month, &day) != 3) {
    std::fprintf(stderr, "usage: tarnwell_swissday YYYY-MM-DD\n");
    return 2;
  }
  std::string reason;
  if (!tarnwell::testing::openSwissEphemeris(reason)) {
    std::fprintf(stderr, "tarnwell_swissday: %s\n", reason.c_str());
    return 1;
  }
  SwissRow hours[25][7];
  for (int hour = 0; hour <= 24; ++hour) {
    double jdTt = 0;
    const double jdUt = tarnwell::bench::swissJulianUt(year, month, day, 0, 0, 0, jdTt) + hour / 24.0;
    tarnwell::bench::swissHourly(jdUt, jdTt + hour / 24.0, hours[hour]);
  }
  for (int hour = 0; hour < 24; ++hour) {
    std::printf("%02d", hour);
    for (int body = 0; body < 7; ++body) {
      printAngle(hours[hour][body].gha);
      if (body > 0) {
        printAngle(hours[hour][body].dec);
        std::printf(" %4.1f", (hours[hour + 1][body].dec - hours[hour][body].dec) * 60.0);
      }
    }
    std::printf("\n");
  }
  double jdTt = 0;
  tarnwell::bench::swissJulianUt(year, month, day, 12, 0, 0, jdTt);
  for (int star = 0; star < tarnwell::bench::swissStarCount(); ++star) {
    const SwissRow place = tarnwell::bench::swissStar(star, jdTt);
    std::printf("%2d", star);
    printAngle(place.gha);
    printAngle(place.dec);
    std::printf("\n");
  }
  const tarnwell::bench::SwissDayEvents events = tarnwell::bench::swissDailyEvents(year, month, day);
  const double middle = events.days[1];
  for (const tarnwell::bench::SwissLatitudeEvents& row : events.latitudes) {
    std::printf("%3d", row.lat);
    for (const auto* cell : {&row.nauticalDawn, &row.civilDawn, &row.sunrise, &row.sunset, &row.civilDusk,
                             &row.nauticalDusk})
      printCell(*cell, middle);
    for (int d = 0; d < tarnwell::bench::swissPageDays; ++d) printCell(row.moonrise[d], events.days[d]);
    for (int d = 0; d < tarnwell::bench::swissPageDays; ++d) printCell(row.moonset[d], events.days[d]);
    std::printf("\n");
  }
  for (int d = 0; d < tarnwell::bench::swissPageDays; ++d) {
    const auto& sun = events.sun[d];
    const auto& moon = events.moon[d];
    std::printf("%+6.0f %+6.0f", sun.eqtOfTime00, sun.eqtOfTime12);
    printTime(sun.meridianPassage, events.days[d]);
    for (const double passage : {moon.upperPassage, moon.lowerPassage}) {
      if (passage > 0) {
        printTime(passage, events.days[d]);
      } else {
        std::printf("  ----");
      }
    }
    std::printf(" %2ldd %3ld%%\n", std::lround(moon.ageDays), std::lround(moon.illuminated * 100));
  }
  printTime(events.ariesPassage, middle);
  for (const auto& planet : events.planets) {
    printTime(planet.meridianPassage, middle);
    std::printf(" %+.1f", planet.magnitude);
  }
  std::printf("\n");
  return 0;
}

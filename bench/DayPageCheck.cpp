// The Swiss Ephemeris's daily page (bench/SwissDayEvents.h) checked against the almanac's
// (computeDailyEvents), so that the peer of `tarnwell almanac --day` is known to do the page's
// work: every cell of the 31 latitudes, the passages, the equation of time, the Moon's age and
// phase and the planets' magnitudes, for each date given (YYYY-MM-DD; without any, a fixed set of
// dates over 1850-2150, solstices and equinoxes among them).
//
// A time agrees when it is within a minute of the page's. A time further off, or a cell that is a
// time on one side and "above/below all day" on the other, is explained only
// - where the body grazes the event's altitude: where its altitude, relative to that of the
//   event, stays within 1' of it over the difference (the two take the horizon within a fraction
//   of a minute of arc of each other: the Moon's topocentric semi-diameter, the parallax on the
//   spheroid, the Sun's radius); or
// - at midnight: one side's event lies within a minute of 0h and the other side has the same
//   event within a minute of it, on the other side of 0h (the page's altitude there within 1' of
//   the event's, or the peer's search from two minutes before 0h finding it), so that it is
//   the first of one day on one side and the last of the day before on the other.
// Each disagreement is listed with its size and whether it is explained; the exit
// status is 1 when any is not, or when any other figure differs by more than its tolerance (the
// planets' magnitudes: see magnitudeTolerance).
//
//   tarnwell_daypagecheck [YYYY-MM-DD ...]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <swephexp.h>

#include "SwissDayEvents.h"
#include "SwissPeer.h"
#include "almanac/DailyEvents.h"
#include "almanac/SkyEvents.h"
#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"
#include "quantities/UtcTime.h"

namespace {

using namespace tarnwell;
using bench::SwissCell;

constexpr double agreeSeconds = 60;
constexpr double grazingArcminutes = 1.0;
constexpr double eqtToleranceSeconds = 1.0;      // the page prints it to the second
constexpr double ageToleranceDays = 0.01;         // printed to the day
constexpr double phaseTolerance = 0.002;          // printed to 1%
// Printed to 0.1. The two take different models: libnova's (J. Meeus, Astronomical Algorithms,
// ch. 41, the Astronomical Almanac's of 1984) and the Swiss Ephemeris's (A. Mallama and J. L.
// Hilton, 2018), which differ by up to 0.22 for Venus at large phase angles (1950-03-20, 2100-06-21).
constexpr double magnitudeTolerance = 0.25;

struct Tally {
  int compared = 0, agreed = 0, explained = 0, unexplained = 0;
  double worstAgreedSeconds = 0;
};

const Body& bodyOf(BodyKind kind) {
  for (const Body& body : allBodies())
    if (body.kind == kind) return body;
  return allBodies().front();
}

// The body's altitude above the event's, arcminutes, at the page's latitude, by the almanac.
double altitudeAboveEvent(HorizonRule rule, int lat, const UtcTime& time) {
  const AlmanacInstant instant(time);
  const BodyPlace place = instant.place(bodyOf(rule == HorizonRule::moonUpperLimb ? BodyKind::moon : BodyKind::sun));
  const double hc = altitudeAzimuth(Position{static_cast<double>(lat), 0}, place.gha, place.dec).hc;
  return (hc - eventAltitude(rule, place)) * minutesPerDegree;
}

// Whether the altitude relative to the event's stays within the grazing band from `from` to `to`
// seconds after `day` (sampled every 5 minutes and at both ends).
bool grazes(HorizonRule rule, int lat, const UtcTime& day, double from, double to) {
  if (to < from) std::swap(from, to);
  for (double t = from;; t = std::min(to, t + 300)) {
    if (std::fabs(altitudeAboveEvent(rule, lat, addSeconds(day, t))) > grazingArcminutes) return false;
    if (t >= to) return true;
  }
}

int32 peerKind(HorizonRule rule, const char* what) {
  const bool rising = std::string(what).find("rise") != std::string::npos || std::string(what).find("dawn") != std::string::npos;
  const int32 event = rising ? SE_CALC_RISE : SE_CALC_SET;
  switch (rule) {
    case HorizonRule::civilTwilight: return event | SE_BIT_CIVIL_TWILIGHT;
    case HorizonRule::nauticalTwilight: return event | SE_BIT_NAUTIC_TWILIGHT;
    default: return event;
  }
}

// Whether a time of one side (seconds after 0h of `day`) lies within a minute of 0h of the day or
// of one of the next two, with the other side's same event within a minute of it.
bool atMidnight(HorizonRule rule, const char* what, int lat, const UtcTime& day, double peerDay, double seconds,
                bool pageSide) {
  for (int k = 0; k <= 2; ++k) {
    const double boundary = k * 86400.0;
    if (std::fabs(seconds - boundary) > agreeSeconds) continue;
    if (!pageSide) return std::fabs(altitudeAboveEvent(rule, lat, addSeconds(day, seconds))) <= grazingArcminutes;
    const int body = rule == HorizonRule::moonUpperLimb ? SE_MOON : SE_SUN;
    const double found = bench::swissNextEvent(peerDay + (boundary - 2 * agreeSeconds) / 86400.0, body,
                                               peerKind(rule, what), lat);
    return found > 0 && std::fabs((found - peerDay) * 86400.0 - seconds) <= agreeSeconds;
  }
  return false;
}

const char* kindName(bool time, bool above) { return time ? "a time" : above ? "above all day" : "below all day"; }

void compareCell(Tally& tally, const char* what, int lat, HorizonRule rule, const EventCell& page, const SwissCell& peer,
                 const UtcTime& day, double peerDay) {
  ++tally.compared;
  const bool pageTime = page.kind == EventCell::Kind::time || page.kind == EventCell::Kind::nextDay;
  const bool peerTime = peer.kind == SwissCell::Kind::time || peer.kind == SwissCell::Kind::nextDay;
  if (pageTime && peerTime) {
    const double pageSeconds = secondsBetween(day, page.time), peerSeconds = (peer.jdUt - peerDay) * 86400.0;
    const double off = peerSeconds - pageSeconds;
    if (std::fabs(off) <= agreeSeconds && (page.kind == EventCell::Kind::nextDay) == (peer.kind == SwissCell::Kind::nextDay)) {
      ++tally.agreed;
      tally.worstAgreedSeconds = std::max(tally.worstAgreedSeconds, std::fabs(off));
      return;
    }
    const bool grazing = grazes(rule, lat, day, pageSeconds, peerSeconds);
    const bool midnight = !grazing && (atMidnight(rule, what, lat, day, peerDay, pageSeconds, true) ||
                                       atMidnight(rule, what, lat, day, peerDay, peerSeconds, false));
    const bool explained = grazing || midnight;
    ++(explained ? tally.explained : tally.unexplained);
    std::printf("  %04d-%02d-%02d %-14s %3d: the page %.0f s, the peer %.0f s after 0h (%+.0f s)%s\n", day.year, day.month,
                day.day, what, lat, pageSeconds, peerSeconds, off,
                grazing    ? ": grazing, within 1' of the event's altitude over the difference"
                : midnight ? ": at midnight, the same event within a minute on the other side of 0h"
                           : ": NOT EXPLAINED");
    return;
  }
  if (!pageTime && !peerTime && (page.kind == EventCell::Kind::allDayAbove) == (peer.kind == SwissCell::Kind::allDayAbove)) {
    ++tally.agreed;
    return;
  }
  // One side has a time where the other has none: the body must graze the altitude at that time.
  const double at = pageTime ? secondsBetween(day, page.time) : (peer.jdUt - peerDay) * 86400.0;
  const bool explained = (pageTime || peerTime) && grazes(rule, lat, day, at, at);
  ++(explained ? tally.explained : tally.unexplained);
  std::printf("  %04d-%02d-%02d %-14s %3d: the page %s, the peer %s%s\n", day.year, day.month, day.day, what, lat,
              kindName(pageTime, page.kind == EventCell::Kind::allDayAbove),
              kindName(peerTime, peer.kind == SwissCell::Kind::allDayAbove),
              explained ? ": grazing, within 1' of the event's altitude there" : ": NOT EXPLAINED");
}

struct Worst {
  double passageSeconds = 0, eqtSeconds = 0, ageDays = 0, phase = 0, magnitude = 0;
};

bool checkDate(int year, int month, int dayOfMonth, Tally& tally, Worst& worst) {
  const DailyEvents page = computeDailyEvents(UtcTime{year, month, dayOfMonth, 0, 0, 0});
  const bench::SwissDayEvents peer = bench::swissDailyEvents(year, month, dayOfMonth);
  const UtcTime& middle = page.days[1];
  for (std::size_t i = 0; i < page.latitudes.size(); ++i) {
    const LatitudeEvents& p = page.latitudes[i];
    const bench::SwissLatitudeEvents& s = peer.latitudes[i];
    compareCell(tally, "nautical dawn", p.lat, HorizonRule::nauticalTwilight, p.nauticalDawn, s.nauticalDawn, middle, peer.days[1]);
    compareCell(tally, "civil dawn", p.lat, HorizonRule::civilTwilight, p.civilDawn, s.civilDawn, middle, peer.days[1]);
    compareCell(tally, "sunrise", p.lat, HorizonRule::sunUpperLimb, p.sunrise, s.sunrise, middle, peer.days[1]);
    compareCell(tally, "sunset", p.lat, HorizonRule::sunUpperLimb, p.sunset, s.sunset, middle, peer.days[1]);
    compareCell(tally, "civil dusk", p.lat, HorizonRule::civilTwilight, p.civilDusk, s.civilDusk, middle, peer.days[1]);
    compareCell(tally, "nautical dusk", p.lat, HorizonRule::nauticalTwilight, p.nauticalDusk, s.nauticalDusk, middle,
                peer.days[1]);
    for (std::size_t d = 0; d < pageDays; ++d) {
      compareCell(tally, "moonrise", p.lat, HorizonRule::moonUpperLimb, p.moonrise[d], s.moonrise[d], page.days[d], peer.days[d]);
      compareCell(tally, "moonset", p.lat, HorizonRule::moonUpperLimb, p.moonset[d], s.moonset[d], page.days[d], peer.days[d]);
    }
  }
  bool ok = true;
  auto passage = [&](const char* what, const UtcTime& day, double peerDay, const UtcTime* pageTime, double peerJd) {
    if (!pageTime || peerJd == 0) {
      if (static_cast<bool>(pageTime) != (peerJd != 0)) {
        std::printf("  %04d-%02d-%02d %s: on one side only\n", day.year, day.month, day.day, what);
        ok = false;
      }
      return;
    }
    const double off = std::fabs((peerJd - peerDay) * 86400.0 - secondsBetween(day, *pageTime));
    worst.passageSeconds = std::max(worst.passageSeconds, off);
    if (off > agreeSeconds) {
      std::printf("  %04d-%02d-%02d %s: %.0f s apart\n", day.year, day.month, day.day, what, off);
      ok = false;
    }
  };
  auto within = [&](const char* what, double pageValue, double peerValue, double tolerance, double& largest) {
    const double off = std::fabs(pageValue - peerValue);
    largest = std::max(largest, off);
    if (off > tolerance) {
      std::printf("  %04d-%02d-%02d %s: the page %.4f, the peer %.4f\n", year, month, dayOfMonth, what, pageValue, peerValue);
      ok = false;
    }
  };
  for (std::size_t d = 0; d < pageDays; ++d) {
    const UtcTime& day = page.days[d];
    passage("the Sun's passage", day, peer.days[d], &page.sun[d].meridianPassage, peer.sun[d].meridianPassage);
    passage("the Moon's upper passage", day, peer.days[d], page.moon[d].upperPassage ? &*page.moon[d].upperPassage : nullptr,
            peer.moon[d].upperPassage);
    passage("the Moon's lower passage", day, peer.days[d], page.moon[d].lowerPassage ? &*page.moon[d].lowerPassage : nullptr,
            peer.moon[d].lowerPassage);
    within("the equation of time at 00h", page.sun[d].eqtOfTime00, peer.sun[d].eqtOfTime00, eqtToleranceSeconds, worst.eqtSeconds);
    within("the equation of time at 12h", page.sun[d].eqtOfTime12, peer.sun[d].eqtOfTime12, eqtToleranceSeconds, worst.eqtSeconds);
    within("the Moon's age", page.moon[d].ageDays, peer.moon[d].ageDays, ageToleranceDays, worst.ageDays);
    within("the Moon's phase", page.moon[d].illuminated, peer.moon[d].illuminated, phaseTolerance, worst.phase);
  }
  for (std::size_t p = 0; p < page.planets.size(); ++p) {
    passage(std::string(page.planets[p].body.name).c_str(), middle, peer.days[1], &page.planets[p].meridianPassage,
            peer.planets[p].meridianPassage);
    within((std::string(page.planets[p].body.name) + "'s magnitude").c_str(), page.planets[p].magnitude,
           peer.planets[p].magnitude, magnitudeTolerance, worst.magnitude);
  }
  passage("Aries's passage", middle, peer.days[1], &page.ariesPassage, peer.ariesPassage);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string reason;
  if (!testing::openSwissEphemeris(reason)) {
    std::fprintf(stderr, "tarnwell_daypagecheck: %s\n", reason.c_str());
    return 1;
  }
  std::vector<std::string> dates(argv + 1, argv + argc);
  if (dates.empty())
    dates = {"1850-06-21", "1899-12-31", "1950-03-20", "2000-01-01", "2024-06-20", "2026-12-24", "2027-01-15",
             "2027-02-14", "2027-03-20", "2027-04-10", "2027-05-05", "2027-06-21", "2027-07-30", "2027-08-12",
             "2027-09-23", "2027-10-31", "2027-11-15", "2027-12-22", "2060-09-22", "2100-06-21", "2150-12-21"};
  Tally tally;
  Worst worst;
  bool ok = true;
  for (const std::string& date : dates) {
    int year = 0, month = 0, day = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day) != 3) {
      std::fprintf(stderr, "tarnwell_daypagecheck: not a date (YYYY-MM-DD): '%s'\n", date.c_str());
      return 2;
    }
    ok = checkDate(year, month, day, tally, worst) && ok;
  }
  std::printf("%zu dates, %d cells: %d within a minute (the largest %.0f s), %d apart where the body grazes or "
              "at midnight, %d not explained\n",
              dates.size(), tally.compared, tally.agreed, tally.worstAgreedSeconds, tally.explained, tally.unexplained);
  std::printf("largest differences: passages %.0f s, equation of time %.2f s, Moon's age %.4f d, phase %.4f, "
              "magnitudes %.2f\n",
              worst.passageSeconds, worst.eqtSeconds, worst.ageDays, worst.phase, worst.magnitude);
  return ok && tally.unexplained == 0 ? 0 : 1;
}

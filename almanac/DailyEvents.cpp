#include "almanac/DailyEvents.h"

#include <libnova/jupiter.h>
#include <libnova/mars.h>
#include <libnova/saturn.h>
#include <libnova/venus.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "almanac/DayPage.h"
#include "almanac/SkyEvents.h"
#include "almanac/TimeScales.h"
#include "quantities/Angles.h"

namespace tarnwell {

namespace {

constexpr double secondsOfTimePerDegree = 240;    // the Earth turns a degree in 4 minutes
constexpr double synodicMonthDays = 29.530588853;  // mean, J2000 (Meeus ch. 49)
constexpr double moonElongationPerDay = fullTurn / synodicMonthDays;
constexpr int newMoonIterations = 4;  // Newton from the mean rate: 1 day, 1e-3 day, ... 1 s
// How far from a half day an age taken from another day's new Moon must lie to be printed as that
// day's own (rounded to the day), days.
constexpr double sharesNewMoonBand = 15.0 / 1440.0;

using MagnitudeFunction = double (*)(double);
constexpr MagnitudeFunction planetMagnitudes[] = {ln_get_venus_magnitude, ln_get_mars_magnitude,
                                                  ln_get_jupiter_magnitude, nullptr};
constexpr int saturn = 3;

const Body& bodyOfKind(BodyKind kind, int index = 0) {
  for (const Body& body : allBodies())
    if (body.kind == kind && (kind != BodyKind::planet || body.index == index)) return body;
  throw std::logic_error("a body the almanac lacks");
}


// The mean obliquity of the ecliptic of date (IAU 1980, its first two terms: enough for a
// Moon's age given in days and the tilt of Saturn's rings), degrees.
double meanObliquity(double centuriesFromJ2000) { return 23.4392911 - 0.0130042 * centuriesFromJ2000; }

// The ecliptic longitude of date (degrees) of a place of date.
double eclipticLongitude(const BodyPlace& place, double centuriesFromJ2000) {
  const double obliquity = meanObliquity(centuriesFromJ2000);
  const double ra = fullTurn - place.sha;
  return wrap360(std::atan2(sinDeg(ra) * cosDeg(obliquity) + std::tan(place.dec / degPerRad) * sinDeg(obliquity),
                            cosDeg(ra)) *
                 degPerRad);
}

// The ecliptic latitude of date (degrees) of a place of date.
double eclipticLatitude(const BodyPlace& place, double centuriesFromJ2000) {
  const double obliquity = meanObliquity(centuriesFromJ2000);
  const double ra = fullTurn - place.sha;
  return std::asin(sinDeg(place.dec) * cosDeg(obliquity) - cosDeg(place.dec) * sinDeg(obliquity) * sinDeg(ra)) *
         degPerRad;
}

// Saturn's magnitude with its rings: A. Mallama and J. L. Hilton, "Computing apparent planetary
// magnitudes for The Astronomical Almanac", Astronomy and Computing 25 (2018), the globe and
// rings for a phase angle under 6.5 degrees: V = 5 log(r Delta) - 8.914 - 1.825 sin B + 0.026 a
// - 0.378 sin B exp(-2.25 a), B the tilt of the rings toward the Earth (J. Meeus, Astronomical
// Algorithms, 2nd ed., eq. 45.3 and its i and Omega), a the phase angle in degrees.
double saturnMagnitude(const BodyPlace& place, double sunDistanceAu, double jdTt) {
  const double t = (jdTt - 2451545.0) / 36525.0;
  const double r = ln_get_saturn_solar_dist(jdTt), delta = place.distanceAu;
  const double lambda = eclipticLongitude(place, t), beta = eclipticLatitude(place, t);
  const double ringInclination = 28.075216 - 0.012998 * t + 0.000004 * t * t;
  const double ringNode = 169.508470 + 1.394681 * t + 0.000412 * t * t;
  const double sinB = std::fabs(sinDeg(ringInclination) * cosDeg(beta) * sinDeg(lambda - ringNode) -
                                cosDeg(ringInclination) * sinDeg(beta));
  const double cosPhase = (r * r + delta * delta - sunDistanceAu * sunDistanceAu) / (2 * r * delta);
  const double phase = std::acos(std::clamp(cosPhase, -1.0, 1.0)) * degPerRad;
  return 5 * std::log10(r * delta) - 8.914 - 1.825 * sinB + 0.026 * phase - 0.378 * sinB * std::exp(-2.25 * phase);
}

struct SunAndMoon {
  BodyPlace sun, moon;
  double centuries = 0;
};

SunAndMoon sunAndMoonOf(const AlmanacInstant& instant) {
  const TimeScales& scales = instant.timeScales();
  return {instant.place(bodyOfKind(BodyKind::sun)), instant.place(bodyOfKind(BodyKind::moon)),
          ((scales.tt1 - 2451545.0) + scales.tt2) / 36525.0};
}

SunAndMoon sunAndMoonAt(const UtcTime& time, double dut1Seconds) { return sunAndMoonOf(AlmanacInstant(time, dut1Seconds)); }

// The Moon's elongation in ecliptic longitude from the Sun, [0, 360).
double elongation(const SunAndMoon& at) {
  return wrap360(eclipticLongitude(at.moon, at.centuries) - eclipticLongitude(at.sun, at.centuries));
}

// Days since the last new Moon at `time`, the Sun and the Moon then being `atTime`; converged
// when every Newton step was taken (not cut short by the almanac's first month).
struct MoonAge {
  double days = 0;
  bool converged = true;
};

MoonAge moonAgeOf(const UtcTime& time, const SunAndMoon& atTime, double dut1Seconds) {
  MoonAge age{elongation(atTime) / moonElongationPerDay, true};
  for (int i = 0; i < newMoonIterations; ++i) {
    const UtcTime newMoon = addSeconds(time, -age.days * secondsPerDay);
    if (newMoon.year < almanacFirstYear) {  // the almanac's first month: the mean rate
      age.converged = false;
      break;
    }
    // The elongation at the estimated new Moon, as a difference from zero either way.
    const double off = angleDifference(elongation(sunAndMoonAt(newMoon, dut1Seconds)), 0);
    age.days += off / moonElongationPerDay;
  }
  return age;
}

// The age at another noon of the page from the middle day's new Moon, when it is the same new
// Moon (the rough age from the day's own elongation within half a month of it) and the age lies
// far enough from a half day that it rounds as the day's own Newton steps would round it (they
// find the same new Moon to within some seconds; sharesNewMoonBand is 15 minutes).
std::optional<double> sharedMoonAge(const MoonAge& middle, double daysFromMiddle, const SunAndMoon& atNoon) {
  if (!middle.converged) return std::nullopt;
  const double age = middle.days + daysFromMiddle;
  const double rough = elongation(atNoon) / moonElongationPerDay;
  if (age < 0 || std::fabs(age - rough) > synodicMonthDays / 2) return std::nullopt;
  if (std::fabs(age - std::floor(age) - 0.5) < sharesNewMoonBand) return std::nullopt;
  return age;
}

// The illuminated fraction of the Moon's disk (Meeus eqs. 48.2-48.4).
double illuminatedFraction(const SunAndMoon& at) {
  const double ras = fullTurn - at.sun.sha, ram = fullTurn - at.moon.sha;
  const double cosPsi = sinDeg(at.sun.dec) * sinDeg(at.moon.dec) + cosDeg(at.sun.dec) * cosDeg(at.moon.dec) * cosDeg(ras - ram);
  const double psi = std::acos(std::clamp(cosPsi, -1.0, 1.0));
  const double r = at.sun.distanceAu, delta = at.moon.distanceAu;
  const double phaseAngle = std::atan2(r * std::sin(psi), delta - r * std::cos(psi));
  return (1 + std::cos(phaseAngle)) / 2;
}

// The first event of a kind in the list, or the cell's sign from the state of the day.
EventCell cellOf(const std::vector<SkyEvent>& events, SkyEventKind kind, bool aboveAtNoon) {
  for (const SkyEvent& e : events)
    if (e.kind == kind) return {EventCell::Kind::time, e.time};
  return {aboveAtNoon ? EventCell::Kind::allDayAbove : EventCell::Kind::allDayBelow, {}};
}

// Whether the event lies in [from, to).
bool within(const SkyEvent& e, const UtcTime& from, const UtcTime& to) {
  return secondsBetween(from, e.time) >= 0 && secondsBetween(e.time, to) > 0;
}

// A moonrise or moonset cell of one day: the first of the day; none on the day but one within
// the next: that one (the almanac prints it past 24h); none in either: the Moon above or below.
EventCell moonCell(const std::vector<SkyEvent>& events, SkyEventKind kind, const UtcTime& day, bool aboveAtNoon) {
  const UtcTime next = startOfDay(day, 1), afterNext = startOfDay(day, 2);
  for (const SkyEvent& e : events)
    if (e.kind == kind && within(e, day, next)) return {EventCell::Kind::time, e.time};
  for (const SkyEvent& e : events)
    if (e.kind == kind && within(e, next, afterNext)) return {EventCell::Kind::nextDay, e.time};
  return {aboveAtNoon ? EventCell::Kind::allDayAbove : EventCell::Kind::allDayBelow, {}};
}

}  // namespace

double moonAgeDays(const UtcTime& time, double dut1Seconds) {
  return moonAgeOf(time, sunAndMoonOf(AlmanacInstant(time, dut1Seconds)), dut1Seconds).days;
}

DailyEvents computeDailyEvents(const UtcTime& middleDay, double dut1Seconds) {
  DailyEvents out;
  const UtcTime middle{middleDay.year, middleDay.month, middleDay.day, 0, 0, 0};
  for (int d = 0; d < pageDays; ++d) out.days[static_cast<std::size_t>(d)] = startOfDay(middle, d - 1);
  const UtcTime& first = out.days.front();
  const UtcTime end = startOfDay(out.days.back(), 1);
  // The Moon's cells look a day beyond the last for its next event; the search stops at the
  // almanac's last day.
  UtcTime searchEnd = startOfDay(end, 1);
  if (searchEnd.year > almanacLastYear) searchEnd = end;
  const SkySearch search(first, searchEnd, dut1Seconds);
  const Body& sun = bodyOfKind(BodyKind::sun);
  const Body& moon = bodyOfKind(BodyKind::moon);

  const UtcTime middleEnd = startOfDay(middle, 1), middleNoon = addSeconds(middle, secondsPerDay / 2);
  for (const int lat : tabulatedLatitudes) {
    const ObserverPath observer(Position{static_cast<double>(lat), 0});
    LatitudeEvents row;
    row.lat = lat;
    auto sunCells = [&](HorizonRule rule, EventCell& dawn, EventCell& dusk, SkyEventKind dawnKind, SkyEventKind duskKind) {
      const auto events = search.horizonEvents(rule, observer, middle, middleEnd);
      const bool above = search.above(rule, observer, middleNoon);
      dawn = cellOf(events, dawnKind, above);
      dusk = cellOf(events, duskKind, above);
    };
    sunCells(HorizonRule::nauticalTwilight, row.nauticalDawn, row.nauticalDusk, SkyEventKind::nauticalDawn,
             SkyEventKind::nauticalDusk);
    sunCells(HorizonRule::civilTwilight, row.civilDawn, row.civilDusk, SkyEventKind::civilDawn, SkyEventKind::civilDusk);
    sunCells(HorizonRule::sunUpperLimb, row.sunrise, row.sunset, SkyEventKind::sunrise, SkyEventKind::sunset);
    const auto moonEvents = search.horizonEvents(HorizonRule::moonUpperLimb, observer);
    for (std::size_t d = 0; d < pageDays; ++d) {
      const UtcTime& day = out.days[d];
      const bool above = search.above(HorizonRule::moonUpperLimb, observer, addSeconds(day, secondsPerDay / 2));
      row.moonrise[d] = moonCell(moonEvents, SkyEventKind::moonrise, day, above);
      row.moonset[d] = moonCell(moonEvents, SkyEventKind::moonset, day, above);
    }
    out.latitudes.push_back(row);
  }

  const ObserverPath greenwich(Position{0, 0});
  const auto sunPassages = search.passages(sun, greenwich);
  const auto moonPassages = search.passages(moon, greenwich);
  std::optional<AlmanacInstant> middleNoonInstant;
  std::array<UtcTime, pageDays> noons;
  std::array<SunAndMoon, pageDays> atNoons;
  for (std::size_t d = 0; d < pageDays; ++d) {
    const UtcTime& day = out.days[d];
    const UtcTime next = startOfDay(day, 1), noon = addSeconds(day, secondsPerDay / 2);
    noons[d] = noon;
    SunDay& s = out.sun[d];
    s.eqtOfTime00 = angleDifference(search.place(sun, day).gha, halfTurn) * secondsOfTimePerDegree;
    s.eqtOfTime12 = angleDifference(search.place(sun, noon).gha, 0) * secondsOfTimePerDegree;
    for (const SkyEvent& e : sunPassages)
      if (e.kind == SkyEventKind::upperPassage && within(e, day, next)) s.meridianPassage = e.time;
    MoonDay& m = out.moon[d];
    for (const SkyEvent& e : moonPassages) {
      if (!within(e, day, next)) continue;
      if (e.kind == SkyEventKind::upperPassage && !m.upperPassage) m.upperPassage = e.time;
      if (e.kind == SkyEventKind::lowerPassage && !m.lowerPassage) m.lowerPassage = e.time;
    }
    const AlmanacInstant noonInstant(noon, dut1Seconds);
    if (d == 1) middleNoonInstant = noonInstant;
    atNoons[d] = sunAndMoonOf(noonInstant);
    m.illuminated = illuminatedFraction(atNoons[d]);
  }
  // The Moon's age: the middle day's by its Newton steps; the other days' from the same new Moon
  // where they share it, by their own steps where not.
  const UtcTime& middleNoonTime = noons[1];
  const MoonAge middleAge = moonAgeOf(middleNoonTime, atNoons[1], dut1Seconds);
  out.moon[1].ageDays = middleAge.days;
  for (const std::size_t d : {std::size_t{0}, std::size_t{2}}) {
    const std::optional<double> shared =
        sharedMoonAge(middleAge, secondsBetween(middleNoonTime, noons[d]) / secondsPerDay, atNoons[d]);
    out.moon[d].ageDays = shared ? *shared : moonAgeOf(noons[d], atNoons[d], dut1Seconds).days;
  }

  // The planets and Aries on the middle day: their passages alone (the Sun's and the Moon's are
  // above), and their magnitudes at the middle day's noon, the instant of its Moon's age.
  std::vector<Body> others{bodyOfKind(BodyKind::aries)};
  for (int p = 0; p < planetCount; ++p) others.push_back(bodyOfKind(BodyKind::planet, p));
  const SkySearch middleSearch = SkySearch::passagesOf(middle, middleEnd, dut1Seconds, others);
  const AlmanacInstant& noonInstant = *middleNoonInstant;
  const double noonJdTt = noonInstant.timeScales().tt1 + noonInstant.timeScales().tt2;
  for (const Body& body : others) {
    UtcTime passage;
    for (const SkyEvent& e : middleSearch.passages(body, greenwich))
      if (e.kind == SkyEventKind::upperPassage) passage = e.time;
    if (body.kind == BodyKind::aries) {
      out.ariesPassage = passage;
    } else {
      const double magnitude =
          body.index == saturn
              ? saturnMagnitude(noonInstant.place(body), noonInstant.place(sun).distanceAu, noonJdTt)
              : planetMagnitudes[body.index](noonJdTt);
      out.planets.push_back({body, passage, magnitude});
    }
  }
  return out;
}

}  // namespace tarnwell

#include "almanac/DayPage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "almanac/TimeScales.h"
#include "quantities/Angles.h"
#include "quantities/Calendar.h"

namespace tarnwell {

namespace {

constexpr double moonBaseHourlyMinutes = 859;  // 14 19.0': the Moon's least hourly gain, the base of v

// A change of angle reduced to (-180, 180] degrees: angleDifference, whose range is [-180, 180),
// turned round so that a half turn is +180 as the daily page has always counted it (a zero change
// is +0).
double angleChange(double from, double to) { return -angleDifference(from, to) + 0.0; }

BodyPlace continuedPlace(const BodyPlace& before, const BodyPlace& last) {
  BodyPlace next = last;
  next.gha = last.gha + angleChange(before.gha, last.gha);
  next.dec = last.dec + (last.dec - before.dec);
  return next;
}

// The hour after last, continued from the change between before and last.
DayHour continuedHour(const DayHour& before, const DayHour& last) {
  DayHour next = last;
  next.ghaAries = last.ghaAries + angleChange(before.ghaAries, last.ghaAries);
  next.sun = continuedPlace(before.sun, last.sun);
  next.moon = continuedPlace(before.moon, last.moon);
  for (std::size_t p = 0; p < planetCount; ++p) next.planets[p] = continuedPlace(before.planets[p], last.planets[p]);
  return next;
}

}  // namespace

UtcTime startOfDay(const UtcTime& time, int daysLater) {
  int year = 0, month = 0, day = 0;
  civilFromDays(daysFromCivil(time.year, time.month, time.day) + daysLater, year, month, day);
  return UtcTime{year, month, day, 0, 0, 0};
}

double moonHourlyV(const BodyPlace& at, const BodyPlace& next) {
  const double gain = wrap360(next.gha - at.gha);
  return gain * minutesPerDegree - moonBaseHourlyMinutes;
}

double hourlyD(const BodyPlace& at, const BodyPlace& next) { return std::fabs(next.dec - at.dec) * minutesPerDegree; }

double dailyMeanV(const BodyPlace& first, const BodyPlace& last) {
  // Over a day the GHA gains 360 degrees and a little more or less: the change reduced to a
  // half circle either way is that little.
  return angleChange(first.gha, last.gha) * minutesPerDegree / hoursPerDay;
}

Result<DayPage> computeDayPage(const UtcTime& date, double dut1Seconds) {
  DayPage page;
  page.date = UtcTime{date.year, date.month, date.day, 0, 0, 0};
  page.dut1Seconds = dut1Seconds;
  std::vector<Body> planets;
  std::optional<Body> sun, moon;
  std::vector<Body> stars;
  for (const Body& body : allBodies()) {
    if (body.kind == BodyKind::planet) planets.push_back(body);
    if (body.kind == BodyKind::sun) sun = body;
    if (body.kind == BodyKind::moon) moon = body;
    if (body.kind == BodyKind::star) stars.push_back(body);
  }
  std::sort(planets.begin(), planets.end(), [](const Body& a, const Body& b) { return a.index < b.index; });
  for (std::size_t p = 0; p < planetCount && p < planets.size(); ++p) page.planetNames[p] = planets[p].name;

  // The series of the Earth, the Moon and the planets fitted once over the page's hours (0 h to
  // 24 h; to 23 h on the almanac's last day, which has no next).
  const UtcTime following = startOfDay(page.date, 1);
  const bool lastDay = following.year > almanacLastYear;
  const Result<AlmanacSpan> fitted = AlmanacSpan::over(
      page.date, lastDay ? addSeconds(page.date, (hoursPerDay - 1) * secondsPerHour) : following, dut1Seconds);
  if (!fitted) return fitted.why();
  const AlmanacSpan& span = *fitted;
  for (int hour = 0; hour <= hoursPerDay; ++hour) {
    const UtcTime time = hour < hoursPerDay ? addSeconds(page.date, hour * secondsPerHour) : following;
    DayHour& at = page.hours[static_cast<std::size_t>(hour)];
    if (hour == hoursPerDay && lastDay) {
      // The almanac's last day: the differences of its last hour are those of the hour before.
      at = continuedHour(page.hours[hoursPerDay - 2], page.hours[hoursPerDay - 1]);
      break;
    }
    const AlmanacInstant instant = span.at(time);
    at.ghaAries = instant.ghaAries();
    if (sun) at.sun = instant.place(*sun);
    if (moon) at.moon = instant.place(*moon);
    for (std::size_t p = 0; p < planetCount && p < planets.size(); ++p) at.planets[p] = instant.place(planets[p]);
    if (hour < hoursPerDay && instant.deltaTSource() != DeltaTSource::table) page.deltaTSource = instant.deltaTSource();
    if (hour == starsHour) {
      for (const Body& star : stars) page.stars.push_back({star, instant.place(star)});
    }
  }
  return page;
}

}  // namespace tarnwell

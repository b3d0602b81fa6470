#include "planner/SkyTable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "planner/Magnitude.h"
#include "quantities/Angles.h"
#include "quantities/AltitudeAzimuth.h"

namespace tarnwell {

namespace {

constexpr double rateHalfStepSeconds = 60;  // Hc taken a minute either side of the instant


// The rate of change of the altitude, arc minutes a minute of time, from the rates of the body's
// hour angle and declination and of the ship's latitude and longitude (degrees a minute): the
// derivative of sin h = sin Lat sin Dec + cos Lat cos Dec cos LHA, so exact at the instant.
double altitudeRate(const Position& at, const BodyPlace& place, double hc, double ghaRate, double decRate,
                    double latRate, double lonRate) {
  const double lat = at.lat, dec = place.dec, lha = place.gha + at.lon;
  const double dSinH = (cosDeg(lat) * sinDeg(dec) - sinDeg(lat) * cosDeg(dec) * cosDeg(lha)) * latRate +
                       (sinDeg(lat) * cosDeg(dec) - cosDeg(lat) * sinDeg(dec) * cosDeg(lha)) * decRate -
                       cosDeg(lat) * cosDeg(dec) * sinDeg(lha) * (ghaRate + lonRate);
  return dSinH / cosDeg(hc) * minutesPerDegree;
}

}  // namespace

Result<SkyTable, PlanRefusal> skyTable(const Track& track, const UtcTime& time, const SkySettings& settings) {
  SkyTable table;
  table.time = time;
  const Result<Position> dr = track.at(time);
  if (!dr) return PlanRefusal::ofTrack(dr.why().message);
  table.position = *dr;
  const Result<AlmanacInstant> almanacNow = AlmanacInstant::at(time, settings.dut1Seconds);
  if (!almanacNow) return PlanRefusal::ofTime(almanacNow.why().message);
  const AlmanacInstant& now = *almanacNow;
  const UtcTime before = addSeconds(time, -rateHalfStepSeconds), after = addSeconds(time, rateHalfStepSeconds);
  const Result<AlmanacInstant> almanacBefore = AlmanacInstant::at(before, settings.dut1Seconds),
                               almanacAfter = AlmanacInstant::at(after, settings.dut1Seconds);
  if (!almanacBefore) return PlanRefusal::ofTime(almanacBefore.why().message);
  if (!almanacAfter) return PlanRefusal::ofTime(almanacAfter.why().message);
  const AlmanacInstant &earlier = *almanacBefore, &later = *almanacAfter;
  const double stepMinutes = 2 * rateHalfStepSeconds / secondsPerMinute;
  const Result<Position> drBefore = track.at(before), drAfter = track.at(after);
  if (!drBefore) return PlanRefusal::ofTrack(drBefore.why().message);
  if (!drAfter) return PlanRefusal::ofTrack(drAfter.why().message);
  const Position from = *drBefore, to = *drAfter;
  const double latRate = (to.lat - from.lat) / stepMinutes, lonRate = wrap180(to.lon - from.lon) / stepMinutes;
  const BodyPlace sun = now.place(*findBody("Sun"));
  ObservingConditions conditions;
  conditions.heightOfEyeMetres = settings.heightOfEyeMetres;
  for (const Body& body : allBodies()) {
    if (body.kind == BodyKind::aries) continue;
    const BodyPlace place = now.place(body);
    const AltitudeAzimuth bearing = altitudeAzimuth(table.position, place.gha, place.dec);
    SkyBody sky;
    sky.body = body;
    sky.hc = bearing.hc;
    sky.zn = bearing.zn;
    sky.limb = body.kind == BodyKind::sun || body.kind == BodyKind::moon ? Limb::lower : Limb::centre;
    const Result<double> hs = hsFromHo(sky.hc, sky.limb, BodyAppearance{body.kind, place.sd, place.hp}, conditions,
                                       ObserverPlace{table.position.lat, sky.zn});
    if (!hs) continue;  // below any horizon the corrections know: well below the sea horizon
    sky.hs = *hs;
    if (sky.hs < 0) continue;
    sky.magnitude = apparentMagnitude(body, place, sun);
    const BodyPlace a = earlier.place(body), b = later.place(body);
    sky.rate = altitudeRate(table.position, place, sky.hc, wrap180(b.gha - a.gha) / stepMinutes, (b.dec - a.dec) / stepMinutes,
                            latRate, lonRate);
    sky.withinLimits = settings.limits.contain(sky.hc);
    table.bodies.push_back(sky);
  }
  std::stable_sort(table.bodies.begin(), table.bodies.end(),
                   [](const SkyBody& a, const SkyBody& b) { return a.zn < b.zn; });
  return table;
}

}  // namespace tarnwell

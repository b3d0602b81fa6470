#include "noon/NoonSight.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "almanac/SkyEvents.h"
#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"

namespace tarnwell {

namespace {

constexpr double searchMarginSeconds = 3 * secondsPerHour;  // the event search a few hours either side of the sights
constexpr double sunHourAngleDegreesPerSecond = 15.0 / 3600;
constexpr double highestToleranceSeconds = 0.01;

const Body& sun() {
  static const Body body = *findBody("Sun");
  return body;
}

// Where the ship is at t when it was at `place` at `ref`: carried along the track, or (without
// the run) the place itself; refused as Track::carry is.
Result<Position> shipAt(const Track& track, const Position& place, const UtcTime& ref, const UtcTime& t, bool withRun) {
  if (!withRun) return place;
  return track.carry(place, ref, t);
}

struct Normal {
  double latLat = 0, latLon = 0, lonLon = 0;  // J^T J, arc minutes of latitude and of longitude
  double lat = 0, lon = 0;                    // J^T r
  double sumSquares = 0;
};

Result<Normal> normalOf(const std::vector<FixSight>& sights, const Track& track, const Position& place,
                        const UtcTime& ref, bool withRun, std::vector<double>* residuals) {
  Normal n;
  if (residuals) residuals->clear();
  for (const FixSight& s : sights) {
    const Result<Position> ship = shipAt(track, place, ref, s.time, withRun);
    if (!ship) return ship.why();
    const Position& at = *ship;
    const AltitudeAzimuth seen = altitudeAzimuth(at, s.gha, s.dec);
    const double r = (s.ho - seen.hc) * minutesPerDegree;
    // A minute of latitude north raises Hc by cos Zn; a minute of longitude east by sin Zn cos lat.
    const double a = cosDeg(seen.zn), b = sinDeg(seen.zn) * cosDeg(at.lat);
    n.latLat += a * a;
    n.latLon += a * b;
    n.lonLon += b * b;
    n.lat += a * r;
    n.lon += b * r;
    n.sumSquares += r * r;
    if (residuals) residuals->push_back(r);
  }
  return n;
}

}  // namespace

Result<NoonSight, NoonRefusal> noonSight(const std::vector<FixSight>& sunSights, const Track& track,
                                         const NoonOptions& options) {
  const std::size_t n = sunSights.size();
  if (n < noonLeastSights)
    return NoonRefusal::ofSights(std::to_string(n) + " Sun sight" + (n == 1 ? "" : "s") +
                                 ": the noon curve needs at least 3, taken from before noon to after it");
  NoonSight noon;
  noon.sights = n;
  noon.first = noon.last = sunSights.front().time;
  for (const FixSight& s : sunSights) {
    if (secondsBetween(noon.first, s.time) < 0) noon.first = s.time;
    if (secondsBetween(noon.last, s.time) > 0) noon.last = s.time;
  }
  double offsets = 0;
  for (const FixSight& s : sunSights) offsets += secondsBetween(noon.first, s.time);
  const UtcTime ref = addSeconds(noon.first, offsets / static_cast<double>(n));

  const Result<Position> drAtRef = track.at(ref);
  if (!drAtRef) return NoonRefusal::ofTrack(drAtRef.why().message);
  Position place = *drAtRef;
  bool settled = false;
  Normal normal;
  for (int i = 1; i <= noonMostIterations && !settled; ++i) {
    const Result<Normal> step = normalOf(sunSights, track, place, ref, options.withRun, nullptr);
    if (!step) return NoonRefusal::ofTrack(step.why().message);
    normal = *step;
    const double det = normal.latLat * normal.lonLon - normal.latLon * normal.latLon;
    if (!(det > 1e-12 * normal.latLat * normal.lonLon) || normal.lonLon <= 0)
      return NoonRefusal::ofSights(
          "the Sun sights all stand at one azimuth: they cannot give a noon curve (take them through noon)");
    const double dLat = (normal.lonLon * normal.lat - normal.latLon * normal.lon) / det;
    const double dLon = (normal.latLat * normal.lon - normal.latLon * normal.lat) / det;
    place.lat = std::clamp(place.lat + dLat / minutesPerDegree, -quarterTurn + 1e-9, quarterTurn - 1e-9);
    place.lon = wrap180(place.lon + dLon / minutesPerDegree);
    noon.iterations = i;
    settled = std::hypot(dLat, dLon * cosDeg(place.lat)) < noonSettledMinutes;
  }
  if (!settled)
    return NoonRefusal::ofSights("the noon curve's fit did not settle in 50 steps: are these sights of one noon?");
  const Result<Normal> atFit = normalOf(sunSights, track, place, ref, options.withRun, &noon.residuals);
  if (!atFit) return NoonRefusal::ofTrack(atFit.why().message);
  normal = *atFit;
  noon.rmsResidualMinutes = std::sqrt(normal.sumSquares / static_cast<double>(n));
  const double scatter = std::sqrt(normal.sumSquares / static_cast<double>(n - 2));
  noon.sigmaFromResiduals = scatter > options.sigmaMinutes;
  noon.sigmaMinutes = std::max(scatter, options.sigmaMinutes);
  const double det = normal.latLat * normal.lonLon - normal.latLon * normal.latLon;
  const double sigma2 = noon.sigmaMinutes * noon.sigmaMinutes;
  const double latSigma = std::sqrt(sigma2 * normal.lonLon / det);  // arc minutes of latitude
  const double lonSigma = std::sqrt(sigma2 * normal.latLat / det);  // arc minutes of longitude

  // The passage along the fitted track: the upper passage nearest the sights' mean time.
  const Result<SkySearch> searched = SkySearch::over(addSeconds(noon.first, -searchMarginSeconds),
                                                     addSeconds(noon.last, searchMarginSeconds), options.dut1Seconds);
  if (!searched) return NoonRefusal::ofTime(searched.why().message);
  const SkySearch& search = *searched;
  const bool withRun = options.withRun;
  // The fitted track reaches every instant the search asks for when it reaches both ends.
  for (const UtcTime& end : {search.observedFrom(), search.observedTo()})
    if (const Result<Position> ship = shipAt(track, place, ref, end, withRun); !ship)
      return NoonRefusal::ofTrack(ship.why().message);
  const ObserverPath path(std::function<Position(const UtcTime&)>(
      [&track, place, ref, withRun](const UtcTime& t) { return shipAt(track, place, ref, t, withRun).value(); }));
  std::optional<SkyEvent> passage;
  for (const SkyEvent& e : search.passages(sun(), path)) {
    if (e.kind != SkyEventKind::upperPassage) continue;
    if (!passage || std::fabs(secondsBetween(ref, e.time)) < std::fabs(secondsBetween(ref, passage->time))) passage = e;
  }
  if (!passage)
    return NoonRefusal::ofSights(
        "the Sun sights, " + clockText(noon.first) + " to " + clockText(noon.last) +
        " UTC, are not near a noon: the fitted track meets no meridian passage within 3 hours of them");
  if (secondsBetween(noon.first, passage->time) < 0 || secondsBetween(passage->time, noon.last) < 0)
    return NoonRefusal::ofSights("the Sun sights, " + clockText(noon.first) + " to " + clockText(noon.last) +
                                 " UTC, do not span the meridian passage (" + clockText(passage->time) +
                                 " by their fit): take them from before noon to after it");
  noon.meridianPassage = passage->time;
  noon.position = passage->position;
  noon.dec = search.place(sun(), passage->time).dec;
  noon.meridianAltitude = quarterTurn - std::fabs(noon.position.lat - noon.dec);
  noon.latitudeUncertaintyNm = noonHalfWidthSigmas * latSigma;
  noon.longitudeUncertaintyNm = noonHalfWidthSigmas * lonSigma * cosDeg(noon.position.lat);
  noon.passageUncertaintySeconds = noonHalfWidthSigmas * lonSigma / minutesPerDegree / sunHourAngleDegreesPerSecond;

  // The top of the fitted curve, by golden-section search over the sights' span (one maximum there).
  const auto hcAt = [&](double t) {
    const UtcTime when = addSeconds(noon.first, t);
    const BodyPlace p = search.place(sun(), when);
    return altitudeAzimuth(path.at(when), p.gha, p.dec).hc;
  };
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double lo = 0, hi = secondsBetween(noon.first, noon.last);
  double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
  double f1 = hcAt(x1), f2 = hcAt(x2);
  while (hi - lo > highestToleranceSeconds) {
    if (f1 < f2) {
      lo = x1, x1 = x2, f1 = f2, x2 = lo + ratio * (hi - lo), f2 = hcAt(x2);
    } else {
      hi = x2, x2 = x1, f2 = f1, x1 = hi - ratio * (hi - lo), f1 = hcAt(x1);
    }
  }
  noon.highestTime = addSeconds(noon.first, (lo + hi) / 2);
  noon.highestAltitude = hcAt((lo + hi) / 2);
  return noon;
}

}  // namespace tarnwell

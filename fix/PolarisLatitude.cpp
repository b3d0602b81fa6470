#include "fix/PolarisLatitude.h"

#include <cmath>

#include "fix/FixReport.h"
#include "quantities/Angles.h"

namespace tarnwell {

std::optional<double> latitudeOnMeridian(double ho, double gha, double dec, double lon, double nearLat) {
  const double lha = wrap360(gha + lon);
  const double a = sinDeg(dec), b = cosDeg(dec) * cosDeg(lha);
  const double r = std::hypot(a, b);
  const double s = sinDeg(ho) / r;
  if (!(std::fabs(s) <= 1)) return std::nullopt;
  const double t = std::atan2(b, a) * degPerRad;
  const double arc = std::asin(s) * degPerRad;
  std::optional<double> best;
  for (const double lat : {arc - t, halfTurn - arc - t, arc - t - fullTurn, halfTurn - arc - t - fullTurn}) {
    if (lat < -quarterTurn || lat > quarterTurn) continue;
    if (!best || std::fabs(lat - nearLat) < std::fabs(*best - nearLat)) best = lat;
  }
  return best;
}

std::optional<double> polarisLatitude(const FixReport& report, std::size_t i) {
  if (report.shown[i].body != "Polaris") return std::nullopt;
  const FixSight& sight = report.input.sights[i];
  const Position drThen = drAt(report, sight.time);
  return latitudeOnMeridian(sight.ho, sight.gha, sight.dec, drThen.lon, drThen.lat);
}

}  // namespace tarnwell

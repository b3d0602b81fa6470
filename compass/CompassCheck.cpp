#include "compass/CompassCheck.h"

#include <cmath>
#include <cstdio>

#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"
#include "runtime/Ascii.h"

namespace tarnwell {

Result<CompassCheck> checkCompass(const CompassSight& sight) {
  if (const Result<TimeScales> scales = timeScalesOf(sight.time, sight.dut1Seconds); !scales) return scales.why();
  const AlmanacInstant instant(sight.time, sight.dut1Seconds);
  const BodyPlace place = instant.place(sight.body);
  const AltitudeAzimuth seen = altitudeAzimuth(sight.dr, place.gha, place.dec);
  CompassCheck check;
  check.zn = seen.zn;
  check.hc = seen.hc;
  const double horizon = amplitudeAltitude(sight.body, place);
  if (std::fabs(seen.hc - horizon) <= amplitudeWindow) {
    const std::optional<double> atHorizon = amplitudeAt(sight.dr.lat, place.dec, horizon);
    const std::optional<double> atCelestial = amplitudeAt(sight.dr.lat, place.dec, 0);
    if (atHorizon && atCelestial) {
      // East of the meridian (LHA past 180) the body is rising.
      const double lha = wrap360(place.gha + sight.dr.lon);
      check.amplitude = CompassAmplitude{*atHorizon, *atCelestial, lha > halfTurn ? HorizonSide::rising : HorizonSide::setting};
    }
  }
  check.compassError = angleDifference(check.zn, sight.compassBearing);
  if (sight.variation) check.deviation = wrap180(check.compassError - *sight.variation);
  return check;
}

std::string eastWestText(double degrees) {
  const double shown = std::round(std::fabs(degrees) * 10) / 10;
  char text[32];
  if (shown == 0) return "0.0";
  std::snprintf(text, sizeof text, "%.1f %c", shown, degrees > 0 ? 'E' : 'W');
  return text;
}

Result<double> parseVariation(std::string_view text) {
  std::string_view body = text;
  while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
  while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
  double sign = 1;
  bool named = false;
  if (!body.empty()) {
    const char last = asciiUpper(body.back());
    if (last == 'E' || last == 'W') {
      sign = last == 'W' ? -1 : 1;
      named = true;
      body.remove_suffix(1);
    }
  }
  Result<double> angle = parseAngle(body);
  if (!angle || (named && *angle < 0) || !(std::fabs(*angle) <= halfTurn)) {
    return refused("not a variation: '" + std::string(text) + "' (e.g. 4.5E, \"4 30 W\", -4.5)");
  }
  return sign * *angle;
}

}  // namespace tarnwell

#include "quantities/Rhumb.h"

#include <cmath>

#include "quantities/Angles.h"

namespace tarnwell {

namespace {

// The sine and cosine of degrees with the angle first reduced to [-45, 45] about a multiple of a
// right angle, so that a course of 90 has a cosine of exactly 0 (an east-west run keeps its
// latitude exactly) and one of 180 a sine of exactly 0.
void exactSinCos(double degrees, double& sine, double& cosine) {
  int quadrant = 0;
  const double r = std::remquo(degrees, quarterTurn, &quadrant) / degPerRad;
  const double s = std::sin(r), c = std::cos(r);
  switch (static_cast<unsigned>(quadrant) & 3u) {
    case 0: sine = s; cosine = c; break;
    case 1: sine = c; cosine = -s; break;
    case 2: sine = -s; cosine = -c; break;
    default: sine = -c; cosine = s; break;
  }
  sine += 0.0;
  cosine += 0.0;
}

// The stretch of a rhumb line between two latitudes (radians): the change of latitude over the
// change of the isometric latitude psi = atanh(sin phi), which is the cosine of the latitude on
// a parallel and the mean stretch of the Mercator scale otherwise. The difference of psi is
// formed without cancellation as 2 atanh(sin(dphi / 2) / cos(phi mean)) (from tanh(psi / 2) =
// tan(phi / 2)), so that the stretch is good to a few ulps for lines of any length, also a few
// metres. 0 when a latitude is a pole (psi infinite).
double stretch(double phi1, double phi2) {
  const double dphi = phi2 - phi1;
  if (dphi == 0) return std::cos(phi1);
  const double ratio = std::sin(dphi / 2) / std::cos((phi1 + phi2) / 2);
  if (!(std::fabs(ratio) < 1)) return 0;  // a pole: 90 degrees in radians rounds it to 1 or past
  return dphi / (2 * std::atanh(ratio));
}

// Degrees folded into [-180, 180]: a half turn keeps the sign of the unfolded value.
double foldedLongitude(double degrees) {
  const double d = std::remainder(degrees, fullTurn);
  return std::fabs(d) == halfTurn ? std::copysign(halfTurn, degrees) : d + 0.0;
}

}  // namespace

RhumbHeading rhumbHeading(double course) {
  RhumbHeading heading;
  exactSinCos(course, heading.sine, heading.cosine);
  return heading;
}

std::optional<Position> rhumbDirect(const Position& from, double course, double distanceNm) {
  if (!std::isfinite(course)) return std::nullopt;
  return rhumbDirect(from, rhumbHeading(course), distanceNm);
}

std::optional<Position> rhumbDirect(const Position& from, const RhumbHeading& heading, double distanceNm) {
  if (!std::isfinite(from.lat) || !std::isfinite(from.lon) || !std::isfinite(heading.sine) ||
      !std::isfinite(heading.cosine) || !std::isfinite(distanceNm) || std::fabs(from.lat) > quarterTurn)
    return std::nullopt;
  const double sine = heading.sine, cosine = heading.cosine;
  const double run = distanceNm / nmPerRadian;  // radians of arc
  const double phi1 = from.lat / degPerRad, phi2 = phi1 + run * cosine;
  const double lat2 = phi2 * degPerRad;
  if (!(std::fabs(lat2) < quarterTurn)) return std::nullopt;
  const double dlambda = sine == 0 ? 0.0 : run * sine / stretch(phi1, phi2);
  return Position{lat2, foldedLongitude(from.lon + dlambda * degPerRad)};
}

CourseDistance rhumbInverse(const Position& from, const Position& to) {
  const double phi1 = from.lat / degPerRad, phi2 = to.lat / degPerRad;
  const double dlambda = angleDifference(to.lon, from.lon) / degPerRad;  // the shorter way round
  const double dphi = phi2 - phi1;
  const double q = stretch(phi1, phi2);
  const double east = q * dlambda;  // radians of arc made good east
  const double distance = std::hypot(dphi, east) * nmPerRadian;
  if (distance == 0) return {0, 0};
  return {distance, wrap360(std::atan2(east, dphi) * degPerRad)};
}

}  // namespace tarnwell

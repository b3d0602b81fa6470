#include "quantities/AltitudeAzimuth.h"

#include <cmath>
#include <utility>

#include "quantities/Angles.h"

namespace tarnwell {

namespace {

// Below this many degrees the multiple of a right angle is found by rounding the quotient (see
// reduceToQuadrant); above it, by std::remquo.
constexpr double quickReductionDegrees = 1048576;     // 2^20
constexpr double roundingShift = 6755399441055744.0;  // 1.5 x 2^52: x + it - it is x rounded half to even

// The angle less the nearest multiple n of 90 degrees (ties to the even one), exactly, and n: what
// std::remquo(x, 90, &n) gives (n in its low bits), without its general division. The quotient
// rounded may be one off beside a half; the remainder then lies beyond 45 (or is 45 with n odd)
// and the step back is exact, as every remainder here is a multiple of the angle's last place
// under 2^8.
double reduceToQuadrant(double x, int& quadrant) {
  if (!(std::fabs(x) < quickReductionDegrees)) return std::remquo(x, quarterTurn, &quadrant);
  const double n = (x / quarterTurn + roundingShift) - roundingShift;
  int k = static_cast<int>(n);
  double d = k == 0 ? x : x - n * quarterTurn;
  if (d > quarterTurn / 2 || (d == quarterTurn / 2 && (k & 1) != 0)) {
    d -= quarterTurn;
    ++k;
  } else if (d < -quarterTurn / 2 || (d == -quarterTurn / 2 && (k & 1) != 0)) {
    d += quarterTurn;
    --k;
  }
  quadrant = k;
  return d;
}

// GeographicLib's Math::sincosd (2.1), step for step: the angle reduced exactly to [-45, 45]
// about a multiple of 90 degrees, the sine and cosine of its radians, the signs of the quadrant,
// +0 for a cosine of zero and the angle's sign for a sine of zero (C99 F.10.1.12-13). The same
// bits as the library's (tests/quantities/AltitudeAzimuthTest.cpp holds them to it), in line.
void sinCos(double x, double& sinx, double& cosx) {
  int q = 0;
  const double r = reduceToQuadrant(x, q) * (pi / halfTurn);
  const double s = std::sin(r), c = std::cos(r);
  switch (static_cast<unsigned>(q) & 3U) {
    case 0U: sinx = s; cosx = c; break;
    case 1U: sinx = c; cosx = -s; break;
    case 2U: sinx = -s; cosx = -c; break;
    default: sinx = -c; cosx = s; break;
  }
  cosx += 0.0;
  if (sinx == 0) sinx = std::copysign(sinx, x);
}

}  // namespace

// GeographicLib's Math::atan2d (2.1), step for step: the arguments arranged so that atan2 falls in
// [-45, 45] degrees, then the quadrant put back, so that 45, 90 and 180 come out exact.
double atan2Degrees(double y, double x) {
  int q = 0;
  if (std::fabs(y) > std::fabs(x)) {
    std::swap(x, y);
    q = 2;
  }
  if (std::signbit(x)) {
    x = -x;
    ++q;
  }
  double angle = std::atan2(y, x) / (pi / halfTurn);
  switch (q) {
    case 1: angle = std::copysign(halfTurn, y) - angle; break;
    case 2: angle = quarterTurn - angle; break;
    case 3: angle = -quarterTurn + angle; break;
    default: break;
  }
  return angle;
}

SinCosDegrees sinCosDegrees(double degrees) {
  SinCosDegrees t;
  sinCos(degrees, t.sin, t.cos);
  return t;
}

MeridianView meridianView(double lon, double gha, SinCosDegrees dec) {
  MeridianView view;
  sinCos(gha + lon, view.lha.sin, view.lha.cos);
  view.dec = dec;
  return view;
}

AltitudeAzimuth altitudeAzimuth(const Position& place, double gha, double dec) {
  return altitudeAzimuth(sinCosDegrees(place.lat), place.lon, gha, sinCosDegrees(dec));
}

namespace {

// The body's direction in the observer's north, east and up (unit vector).
struct LocalDirection {
  double north, east, up;
};

LocalDirection localDirection(SinCosDegrees lat, const MeridianView& body) {
  const SinCosDegrees& dec = body.dec;
  const double sinLha = body.lha.sin, cosLha = body.lha.cos;
  return {lat.cos * dec.sin - lat.sin * dec.cos * cosLha, -dec.cos * sinLha,
          lat.sin * dec.sin + lat.cos * dec.cos * cosLha};
}

LocalDirection localDirection(SinCosDegrees lat, double lon, double gha, SinCosDegrees dec) {
  return localDirection(lat, meridianView(lon, gha, dec));
}

double altitudeOf(const LocalDirection& d) {
  return atan2Degrees(d.up, std::hypot(d.north, d.east));
}

}  // namespace

AltitudeAzimuth altitudeAzimuth(SinCosDegrees lat, double lon, double gha, SinCosDegrees dec) {
  const LocalDirection d = localDirection(lat, lon, gha, dec);
  AltitudeAzimuth a;
  a.hc = altitudeOf(d);
  a.zn = wrap360(atan2Degrees(d.east, d.north));
  return a;
}

double altitudeOnly(SinCosDegrees lat, double lon, double gha, SinCosDegrees dec) {
  return altitudeOf(localDirection(lat, lon, gha, dec));
}

double altitudeOnly(SinCosDegrees lat, const MeridianView& body) { return altitudeOf(localDirection(lat, body)); }

}  // namespace tarnwell

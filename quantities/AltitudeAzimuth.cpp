#include "quantities/AltitudeAzimuth.h"

#include <GeographicLib/Math.hpp>

#include <cmath>

#include "quantities/Angles.h"

namespace tarnwell {

SinCosDegrees sinCosDegrees(double degrees) {
  SinCosDegrees t;
  GeographicLib::Math::sincosd(degrees, t.sin, t.cos);
  return t;
}

MeridianView meridianView(double lon, double gha, SinCosDegrees dec) {
  MeridianView view;
  GeographicLib::Math::sincosd(gha + lon, view.lha.sin, view.lha.cos);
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
  return GeographicLib::Math::atan2d(d.up, std::hypot(d.north, d.east));
}

}  // namespace

AltitudeAzimuth altitudeAzimuth(SinCosDegrees lat, double lon, double gha, SinCosDegrees dec) {
  const LocalDirection d = localDirection(lat, lon, gha, dec);
  AltitudeAzimuth a;
  a.hc = altitudeOf(d);
  a.zn = wrap360(GeographicLib::Math::atan2d(d.east, d.north));
  return a;
}

double altitudeOnly(SinCosDegrees lat, double lon, double gha, SinCosDegrees dec) {
  return altitudeOf(localDirection(lat, lon, gha, dec));
}

double altitudeOnly(SinCosDegrees lat, const MeridianView& body) { return altitudeOf(localDirection(lat, body)); }

}  // namespace tarnwell

// The altitude and the azimuth of a body seen from a place: the fix's reduction, the planner's
// Hc and Zn, and the altitudes the event search (almanac/SkyEvents.h) finds its risings by.
//
// The body stands at its ground point (declination, Greenwich hour angle) on the navigator's
// sphere. Its direction from the place is taken apart into the place's north, east and up
//   north = cos Lat sin Dec - sin Lat cos Dec cos LHA
//   east  = - cos Dec sin LHA
//   up    = sin Lat sin Dec + cos Lat cos Dec cos LHA            (LHA = GHA + Lon)
// and Hc = atan2(up, hypot(north, east)), Zn = atan2(east, north): the altitude-azimuth
// transformation of spherical astronomy (Smart, Textbook on Spherical Astronomy, 6th ed., ch. II;
// The Nautical Almanac's "sight reduction procedures", where sin Hc and the azimuth are the same
// two components). Unlike sin Hc taken alone or cos Z from the law of cosines, both atan2 forms
// keep their accuracy at every altitude: near the zenith, where the result screen's solver clamps
// sin Hc and cos Z (and so caps Hc at 89 59.95'), and near the horizon alike. The sines and
// cosines of degrees are GeographicLib's Math::sincosd (its steps, worked in line), exact in their
// reduction to a quadrant (cos 90 = 0, sin 180 = 0, so that a place at a pole gives Hc = +-Dec
// exactly).
#pragma once

#include "quantities/Position.h"

namespace tarnwell {

struct AltitudeAzimuth {
  double hc = 0;  // computed altitude, degrees, [-90, 90]
  double zn = 0;  // true azimuth, degrees, [0, 360); 0 for a body at the zenith or the nadir
};

// The body at (gha, dec) seen from place.
//   Input: place.lat in [-90, 90], place.lon and gha any finite degrees (only gha + lon matters,
//   reduced to a turn exactly), dec in [-90, 90].
//   Output: hc in [-90, 90]; zn in [0, 360), measured from north through east. At a pole, where
//   north is no direction, zn is taken from the meridian of place.lon as it leaves the pole (the
//   limit of zn along that meridian): at the north pole a body on the meridian LHA = 0 bears 180.
//   Accuracy: against an independent long-double rotation of the body's direction into the
//   place's horizon (tests/quantities/AltitudeAzimuthTest.cpp), over 20,000 random sights at every
//   altitude, hc agrees within 6e-14 degrees (5.1e-14 seen) and zn within 2e-13 degrees divided
//   by the cosine of hc (7.2e-14 seen: the azimuth of a body d degrees from the zenith is defined
//   only to some 1e-16 / d radians); within a minute of the zenith hc is within 1e-13 degrees of
//   90 - d, and at the zenith itself it is 90 exactly.
AltitudeAzimuth altitudeAzimuth(const Position& place, double gha, double dec);

// The sine and cosine of an angle in degrees (any finite value), as altitudeAzimuth takes them:
// GeographicLib's Math::sincosd to the bit, worked in line: the angle reduced exactly to within
// 45 degrees of a multiple of 90 first, so that sin 180 and cos 90 are exactly 0 and sin 90
// exactly 1; each within an ulp or so of the true value.
struct SinCosDegrees {
  double sin = 0;
  double cos = 1;
};
SinCosDegrees sinCosDegrees(double degrees);

// atan2(y, x) in degrees, (-180, 180]: GeographicLib's Math::atan2d to the bit, worked in line.
double atan2Degrees(double y, double x);

// The same, to the last bit, from the sines and cosines of the place's latitude and of the
// declination taken before: for a reduction of many sights from one place, or of one body from
// many places (the fix's iterations), each taken once.
AltitudeAzimuth altitudeAzimuth(SinCosDegrees lat, double lon, double gha, SinCosDegrees dec);

// The altitude alone, degrees, to the last bit the hc of altitudeAzimuth (the same terms; the
// azimuth's arctangent not taken): for a search that asks for an altitude many times.
double altitudeOnly(SinCosDegrees lat, double lon, double gha, SinCosDegrees dec);

// A body seen from one meridian at one instant: the sines and cosines of its local hour angle
// (gha + lon, as altitudeAzimuth reduces it) and of its declination, taken once for its altitude
// from many latitudes of that meridian (the daily page's 31).
struct MeridianView {
  SinCosDegrees lha;
  SinCosDegrees dec;
};
MeridianView meridianView(double lon, double gha, SinCosDegrees dec);

// The altitude from latitude lat, to the last bit altitudeOnly(lat, lon, gha, dec) of the
// view's lon, gha and dec.
double altitudeOnly(SinCosDegrees lat, const MeridianView& body);

}  // namespace tarnwell

// The amplitude of a body on the horizon: its bearing at rising or setting counted from east or
// west towards north or south, as navigators check a compass by it (Bowditch, The American
// Practical Navigator, Pub. No. 9 (2019), ch. 17 "Azimuth by amplitude"; its Table 22 is the
// amplitude of a body whose centre is on the celestial horizon).
//
// At the place's latitude Lat, a body of declination Dec whose centre stands at the altitude h
// bears Z from north with cos Z = (sin Dec - sin Lat sin h) / (cos Lat cos h) (the navigational
// triangle's cosine rule for the side from the pole to the body); the amplitude is 90 - Z, so
//   sin A = (sin Dec - sin Lat sin h) / (cos Lat cos h),
// which for h = 0 is Table 22's sin A = sin Dec / cos Lat. The altitude a navigator takes it at
// is the almanac's rising and setting altitude (almanac/SkyEvents.h): the Sun's centre at
// -(34' + SD), its upper limb on the horizon with the standard refraction; the Moon's upper limb
// likewise, with its parallax; a star's or a planet's centre at -34'.
#pragma once

#include <optional>
#include <string>

#include "almanac/Almanac.h"

namespace tarnwell {

enum class HorizonSide { rising, setting };

// The amplitude, degrees, north positive (a northern body rises north of east), in [-90, 90],
// of a body of declination dec (degrees, [-90, 90]) whose centre stands at altitude h (degrees,
// within a few degrees of 0) seen from latitude lat (degrees, |lat| < 90). None when the body
// never stands at that altitude there (|sin A| > 1: it is circumpolar or never rises). Accuracy:
// the formula's, to a few 1e-14 degrees away from the limits |sin A| = 1.
std::optional<double> amplitudeAt(double lat, double dec, double h);

// The altitude of the body's centre at which the almanac has it rise and set (see above),
// degrees, for its place at the time (its SD and HP): eventAltitude's, exact to one or two
// roundings.
double amplitudeAltitude(const Body& body, const BodyPlace& place);

// The amplitude named as navigators name it: "E 19.6 S" (rising, south of east), "W 31.2 N";
// one decimal of a degree.
std::string amplitudeText(double amplitude, HorizonSide side);

}  // namespace tarnwell

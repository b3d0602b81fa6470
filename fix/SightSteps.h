// Every step of one sight's reduction as the almanac's sight-reduction form sets it out: the
// altitude from Hs to Ho, the GHA and Dec from the almanac's hour and its interpolation tables,
// the LHA from the DR, and Hc, Zn and the intercept. The one record of a sight's steps: the
// worked form, the JSON and any listing of the steps read it.
//
// Angles in decimal degrees, corrections signed as they are added; distances in nautical miles.
#pragma once

#include <cstddef>
#include <string>

#include "almanac/Almanac.h"
#include "quantities/UtcTime.h"
#include "corrections/AltitudeCorrection.h"
#include "quantities/Position.h"

namespace tarnwell {

// The rates of the almanac's "Increments and Corrections" tables (The Nautical Almanac, the
// tinted pages ii-xxxi), degrees an hour: the Sun and the planets 15 deg exactly, the Moon
// 14 deg 19.0', Aries the sidereal rate 15 deg 02.464' (360.9856473662862 deg in a day of UT1,
// IERS Conventions 2010, eq. 5.15). The v correction is what a body's own rate adds beyond its
// column of the table.
inline constexpr double sunPlanetIncrementPerHour = 15;
inline constexpr double moonIncrementPerHour = 14 + 19.0 / 60;
inline constexpr double ariesIncrementPerHour = 360.9856473662862 / hoursPerDay;

// From Hs to Ho. The main correction is the entry of the almanac's altitude-correction tables:
// the mean refraction at 10 C and 1010 hPa, the semi-diameter as the observer sees it and the
// parallax (the Moon's parts with HP among them); the additional correction is the refraction's
// change for the temperature and pressure (the almanac's table A4). ha + main + additional = ho
// to rounding.
struct AltitudeSteps {
  double hs = 0;          // as read
  double ie = 0;          // index correction: minus the index error
  double dip = 0;         // minus the dip; 0 off the sea horizon
  double ha = 0;          // apparent altitude (an artificial horizon's reading halved)
  double refraction = 0;  // minus the mean refraction at ha, 10 C and 1010 hPa
  double sd = 0;          // + lower limb, - upper limb, 0 for a centre
  double parallax = 0;    // parallax in altitude (the Moon's on the Earth's spheroid)
  double main = 0;        // refraction + sd + parallax
  double additional = 0;  // the refraction's change for the temperature and pressure
  double ho = 0;
};

// The GHA and Dec from the almanac's whole hour. For a star the hour's GHA is Aries's and the
// star's SHA is added: ghaHour + increment + v (+ sha) = gha modulo 360, and decHour + d = dec,
// both to rounding. A star's v is what the table's Aries rate leaves of the sidereal time's own
// change in the hour (under 0.001').
struct AlmanacSteps {
  UtcTime hour;           // the whole hour of UTC at or before the sight
  bool star = false;
  double ghaHour = 0;     // [0, 360): the body's GHA at the hour, Aries's for a star
  double increment = 0;   // [0, 15.05): the minutes and seconds past the hour at the table's rate
  double v = 0;           // the v correction, signed
  double sha = 0;         // a star's SHA at the sight, [0, 360); 0 for the others
  double gha = 0;         // [0, 360) at the sight
  double decHour = 0;     // [-90, 90] at the hour
  double d = 0;           // the d correction, signed: dec - decHour
  double dec = 0;         // [-90, 90] at the sight
  double hp = 0;          // horizontal parallax at the sight (the Sun, the Moon, Venus, Mars)
};

// What the corrections and the almanac gave one sight, kept for its steps.
struct SightEntries {
  AltitudeSteps altitude;
  AlmanacSteps almanac;
};

// The whole worked sight.
struct SightSteps {
  UtcTime time;
  std::string body;        // the almanac's spelling
  Limb limb = Limb::centre;
  AltitudeSteps altitude;
  AlmanacSteps almanac;
  Position dr;               // the DR at the sight's time: the assumed position
  double lha = 0;          // [0, 360): GHA + DR longitude
  double hc = 0;           // computed altitude
  double zn = 0;           // true azimuth [0, 360)
  double interceptNm = 0;  // |Ho - Hc| in nautical miles (minutes of arc)
  bool toward = false;     // Ho > Hc: toward the body
};

// The steps of a correction, its refraction split into the mean and the weather's part.
AltitudeSteps altitudeSteps(const AltitudeCorrection& corrected);

// The hour's figures for a body whose place at `time` is atSight; the hour's place is asked of
// hourAlmanac, the almanac at wholeHour(time) (a caller keeps one for each hour of a log).
AlmanacSteps almanacSteps(const Body& body, const UtcTime& time, const BodyPlace& atSight,
                          const AlmanacInstant& hourAlmanac);
// The same from the body's place at the hour and the GHA of Aries then, asked of that almanac
// once for all the sights of a body in the hour.
AlmanacSteps almanacSteps(const Body& body, const UtcTime& time, const BodyPlace& atSight, const BodyPlace& atHour,
                          double ghaAriesAtHour);

// The whole hour of UTC at or before time (23:59:60 falls in the hour 23).
UtcTime wholeHour(const UtcTime& time);

struct FixReport;

// The steps of the report's sight i (i < report.entries.size()), its fix worked out: Hc, Zn and
// the intercept are from the DR at the sight's time, as the form reduces them.
SightSteps sightSteps(const FixReport& report, std::size_t i);

}  // namespace tarnwell

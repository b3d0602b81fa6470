// The steps of the altitude correction, each on its own, as the Nautical Almanac gives them.
// Angles in decimal degrees unless the name says minutes; lengths in metres.
#pragma once

#include "quantities/Angles.h"

#include <optional>

namespace tarnwell {
inline constexpr double metresPerFoot = 0.3048;       // the international foot, exactly
inline constexpr double dipMinutesPerRootMetre = 1.76;  // dip = 1.76' sqrt(h), h in metres
inline constexpr double sunHpMinutes = 0.15;          // the Sun's horizontal parallax the tables use
inline constexpr double earthFlattening = 1 / 298.257223563;  // WGS 84

// Feet to metres. Exact.
double feetToMetres(double feet);

// The index correction: minus the index error. ieMinutes positive when the index error is on the
// arc (the sextant reads too high). Degrees. Exact up to rounding; no index error is +0, not -0.
double indexCorrection(double ieMinutes);

// The dip of the sea horizon below the horizontal, degrees (positive; the correction is minus
// this): 1.76' sqrt(h) for the height of eye h in metres, h >= 0 (a negative h is taken as 0).
// The Nautical Almanac's formula for a standard terrestrial refraction, evaluated to within an ulp
// or two (one square root, one product, one division); the real dip varies by a minute or more
// with the air over the water.
double dipDegrees(double heightOfEyeMetres);

// The lowest apparent altitude, degrees, at which the refraction formula is taken as holding (the
// almanac's tables begin there); below it refraction is extrapolated and a sight is warned.
inline constexpr double lowestRefractionAltitude = 0;
// Below this apparent altitude, degrees, the almanac's formula would turn back (its maximum is at
// -4.32 + sqrt(7.32) = -1.61445 degrees), so the refraction is held at its value there: 52.59' at
// 10 C and 1010 hPa. The formula's pole, at -4.32 degrees, is never reached.
inline constexpr double refractionHoldAltitude = -1.6144501483062634;

// What the printed almanac's tables add to the almanac's formula for the mean refraction,
// minutes (the refraction is R0 plus this), at the apparent altitude ha in degrees, any value:
// a cubic Hermite curve through sixteen knots from 0 to 30 degrees, fitted by least squares to the
// printed 0-10 degree table and to the boundaries of the 10-90 degree critical tables. Between
// -0.085' and +0.075'; held at its value at 0 degrees below the horizon and 0 from 30 degrees up,
// both joined with a level tangent, so the refraction has neither a step nor a kink. The knots
// follow the printed table's own unevenness (some hundredths of a minute about any smooth law), which
// is the table's and not the air's. Exact evaluation of the curve.
double printedTableRefractionOffsetMinutes(double ha);

// The mean refraction at 10 C and 1010 hPa, degrees (positive; the correction is minus this), for
// the apparent altitude ha in degrees [-90, 90]:
//   R0 = 0.0167 / tan(ha + 7.32 / (ha + 4.32)) + printedTableRefractionOffsetMinutes(ha) / 60,
// the almanac's formula brought onto its printed tables below 30 degrees. With the factor f the
// altitude correction is within 0.085' of every entry of the printed 0-10 degree table (the formula
// alone: 0.13') and within 0.05' of the 10-90 degree critical tables at the middles of their
// intervals (the formula alone: 0.09'); above 30 degrees it is the formula, within 0.05'. The real
// refraction below 5 degrees varies by a minute or more with the weather, far more than either.
// Below refractionHoldAltitude the value there is given (the offset is constant below 0 degrees);
// near the zenith the formula passes through 0 (at 89.92 degrees) and the refraction is taken as 0
// above that. Always finite and never negative; it falls as ha rises from refractionHoldAltitude,
// so Ho rises with Hs everywhere.
double meanRefractionDegrees(double ha);

// The factor for the temperature t (Celsius, above -273) and pressure p (hPa, >= 0):
// f = 0.28 p / (t + 273), the Nautical Almanac's (its constants as it writes them, 273 for
// 273.15). 0.99929 at 10 C and 1010 hPa (the almanac rounds it to 1.0); two roundings. Dimensionless.
double refractionFactor(double temperatureC, double pressureHpa);

// The refraction for the conditions, degrees (positive; the correction is minus this): f R0, for
// ha, t and p in the ranges above; meanRefractionDegrees's accuracy scaled by f, one rounding more.
double refractionDegrees(double ha, double temperatureC, double pressureHpa);

// The ratio of the topocentric to the geocentric distance of a body whose horizontal parallax is
// hp (degrees, [0, 2]) seen at the topocentric altitude h (degrees, [-90, 90]), for a spherical
// Earth. 1 - sin hp sin h to first order. Exact up to rounding.
double topocentricDistanceRatio(double h, double hp);

// The semi-diameter as seen by the observer (augmented), degrees: the geocentric semi-diameter sd
// (degrees, [0, 1]) divided by topocentricDistanceRatio(h, hp). For the Moon it grows by up to
// 0.3' towards the zenith. Accurate to 1e-6' for sd below 1 degree.
double augmentedSemiDiameter(double sd, double hp, double h);

// The parallax in altitude, degrees: asin(sin hp cos h) for a spherical Earth (the almanac's
// PA = HP cos H to within 0.002' for the Moon), h the topocentric altitude of the body's centre
// (degrees, [-90, 90]), hp (degrees, [0, 2]).
double parallaxInAltitude(double h, double hp);

// The Moon's (or any body's) geocentric altitude from its topocentric altitude h, with the
// observer on the WGS 84 spheroid at the geodetic latitude lat (degrees, [-90, 90]): the
// observer's distance from the centre is less than the equatorial radius (HP is reduced by up to
// 0.2'), and the centre lies off the vertical towards the equator (the almanac's OB term, up to
// 0.2' for the Moon; it needs the azimuth zn in degrees, and is left out without it). hp is the
// equatorial horizontal parallax, degrees [0, 2]. Exact vector geometry; reduces to the almanac's
// PA + OB to first order.
double geocentricAltitude(double h, double hp, double lat, std::optional<double> zn);

}  // namespace tarnwell

#include "corrections/CorrectionSteps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "quantities/Angles.h"

namespace tarnwell {

namespace {

constexpr double refractionMinutesCoefficient = 0.0167;  // degrees, the almanac's R0 numerator
constexpr double refractionTermA = 7.32, refractionTermB = 4.32;
constexpr double refractionFactorCoefficient = 0.28;  // f = 0.28 P / (T + 273)
constexpr double celsiusOffset = 273;                 // as the almanac writes it

// The printed almanac's mean refraction less the formula's, minutes, at these apparent altitudes
// (degrees): a least-squares fit to the almanac's 0-10 degree table (its five columns, each rounded
// to 0.1', read together: the Sun's semi-diameters and parallax taken out) and to the boundaries of
// its 10-90 degree critical tables (where the correction is an entry less 0.05'). Nought from the
// last altitude up, with a level tangent at both ends.
struct RefractionKnot {
  double ha, minutes;
};
constexpr RefractionKnot printedTableKnots[] = {
    {0, -0.023}, {0.5, -0.055}, {1, 0.003},   {1.5, 0.028},  {2, 0.069},   {3, 0.043},   {4, 0.018},   {5, -0.016},
    {6, 0.002},  {7, -0.051},   {8, -0.038},  {10, -0.074},  {15, -0.074}, {20, -0.060}, {25, -0.058}, {30, 0},
};
constexpr std::size_t knotCount = std::size(printedTableKnots);

double asinDeg(double x) { return std::asin(std::clamp(x, -1.0, 1.0)) * degPerRad; }

}  // namespace

double feetToMetres(double feet) { return feet * metresPerFoot; }

double indexCorrection(double ieMinutes) { return 0.0 - ieMinutes / minutesPerDegree; }

double dipDegrees(double heightOfEyeMetres) {
  return dipMinutesPerRootMetre * std::sqrt(std::max(heightOfEyeMetres, 0.0)) / minutesPerDegree;
}

namespace {

// The slope at knot k, minutes per degree: the weighted mean of the slopes of the two intervals
// either side (exact for a quadratic through the three knots); level at the two ends.
double knotSlope(std::size_t k) {
  if (k == 0 || k + 1 == knotCount) return 0;
  const RefractionKnot& a = printedTableKnots[k - 1];
  const RefractionKnot& b = printedTableKnots[k];
  const RefractionKnot& c = printedTableKnots[k + 1];
  const double before = b.ha - a.ha, after = c.ha - b.ha;
  return (after * (b.minutes - a.minutes) / before + before * (c.minutes - b.minutes) / after) / (before + after);
}

}  // namespace

double printedTableRefractionOffsetMinutes(double ha) {
  if (!(ha > printedTableKnots[0].ha)) return printedTableKnots[0].minutes;  // below the horizon: held
  if (ha >= printedTableKnots[knotCount - 1].ha) return printedTableKnots[knotCount - 1].minutes;
  std::size_t k = 0;
  while (printedTableKnots[k + 1].ha <= ha) ++k;
  const RefractionKnot& a = printedTableKnots[k];
  const RefractionKnot& b = printedTableKnots[k + 1];
  const double width = b.ha - a.ha;
  const double t = (ha - a.ha) / width;
  // The cubic Hermite basis on the interval.
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * a.minutes + (t3 - 2 * t2 + t) * width * knotSlope(k) + (3 * t2 - 2 * t3) * b.minutes +
         (t3 - t2) * width * knotSlope(k + 1);
}

double meanRefractionDegrees(double ha) {
  const double h = std::max(ha, refractionHoldAltitude);
  const double argument = h + refractionTermA / (h + refractionTermB);
  // Past the zenith the tangent changes sign; the refraction there is nil.
  if (argument >= quarterTurn) return 0;
  return refractionMinutesCoefficient / std::tan(argument / degPerRad) +
         printedTableRefractionOffsetMinutes(ha) / minutesPerDegree;
}

double refractionFactor(double temperatureC, double pressureHpa) {
  return refractionFactorCoefficient * pressureHpa / (temperatureC + celsiusOffset);
}

double refractionDegrees(double ha, double temperatureC, double pressureHpa) {
  return refractionFactor(temperatureC, pressureHpa) * meanRefractionDegrees(ha);
}

double topocentricDistanceRatio(double h, double hp) {
  // The triangle of the Earth's centre, the observer and the body: with s = sin hp the observer's
  // distance from the centre in units of the body's, the body's distance from the observer x
  // solves x^2 + 2 s x sin h + s^2 = 1.
  const double s = sinDeg(hp);
  const double sinH = sinDeg(h);
  const double cosH = cosDeg(h);
  return -s * sinH + std::sqrt(1 - s * s * cosH * cosH);
}

double augmentedSemiDiameter(double sd, double hp, double h) {
  return asinDeg(sinDeg(sd) / topocentricDistanceRatio(h, hp));
}

double parallaxInAltitude(double h, double hp) { return asinDeg(sinDeg(hp) * cosDeg(h)); }

double geocentricAltitude(double h, double hp, double lat, std::optional<double> zn) {
  if (hp == 0) return h;
  // The observer on the spheroid, in units of the equatorial radius: distance rho from the centre
  // and the angle v between the vertical and the direction from the centre (towards the equator).
  const double e2 = earthFlattening * (2 - earthFlattening);
  const double sinLat = sinDeg(lat), cosLat = cosDeg(lat);
  const double n = 1 / std::sqrt(1 - e2 * sinLat * sinLat);
  const double x = n * cosLat, z = n * (1 - e2) * sinLat;
  const double rho = std::hypot(x, z);
  const double v = zn ? lat - std::atan2(z, x) * degPerRad : 0;

  // In the observer's east, north, up frame, lengths in units of the body's geocentric distance:
  // the centre-to-observer vector r, and the unit vector d towards the body.
  const double s = sinDeg(hp) * rho;
  const double rNorth = -s * sinDeg(v), rUp = s * cosDeg(v);
  const double az = zn.value_or(0);
  const double dEast = cosDeg(h) * sinDeg(az), dNorth = cosDeg(h) * cosDeg(az), dUp = sinDeg(h);
  // The body is at r + t d with |r + t d| = 1.
  const double rd = rNorth * dNorth + rUp * dUp;
  const double t = -rd + std::sqrt(rd * rd - s * s + 1);
  const double gEast = t * dEast, gNorth = rNorth + t * dNorth, gUp = rUp + t * dUp;
  return asinDeg(gUp / std::sqrt(gEast * gEast + gNorth * gNorth + gUp * gUp));
}

}  // namespace tarnwell

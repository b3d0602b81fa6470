#include "corrections/AltitudeCorrection.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>

#include "corrections/CorrectionSteps.h"
#include "quantities/Angles.h"
#include "quantities/MoonRadius.h"

namespace tarnwell {

namespace {

constexpr double largestSd = 1, largestHp = 2;
constexpr double lowestHo = -5;
constexpr double hsTolerance = 1e-9;  // degrees
constexpr int largestIterations = 60;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The refusal of a value outside lowest..highest (or not a number), naming it; passed within.
Checked checkWithin(double value, double lowest, double highest, const char* what, const char* unit) {
  if (std::isfinite(value) && value >= lowest && value <= highest) return passed;
  return refused(std::string(what) + " " + number(value) + unit + ": outside " + number(lowest) + " to " +
                 number(highest));
}

// The refusal of the first condition, body or place value out of range, in this order; passed when
// all are in range.
Checked checkConditions(const BodyAppearance& body, const ObservingConditions& conditions, const ObserverPlace& place) {
  for (const Checked& check :
       {checkWithin(conditions.ieMinutes, -largestIndexErrorMinutes, largestIndexErrorMinutes, "index error", "'"),
        checkWithin(conditions.heightOfEyeMetres, 0, highestEyeMetres, "height of eye", " m"),
        checkWithin(conditions.temperatureC, lowestTemperatureC, highestTemperatureC, "temperature", " C"),
        checkWithin(conditions.pressureHpa, 0, highestPressureHpa, "pressure", " hPa"),
        checkWithin(body.sd, 0, largestSd, "semi-diameter", " deg"),
        checkWithin(body.hp, 0, largestHp, "horizontal parallax", " deg"),
        checkWithin(place.lat, -quarterTurn, quarterTurn, "latitude", " deg")}) {
    if (!check) return check;
  }
  if (place.zn && !std::isfinite(*place.zn)) return refused("azimuth " + number(*place.zn) + ": not a number");
  return passed;
}

// The steps, for an Hs already known to be in range; refused for an apparent altitude above 90.
Result<AltitudeCorrection> correct(double hs, Limb limb, const BodyAppearance& body, const ObservingConditions& conditions,
                           const ObserverPlace& place) {
  AltitudeCorrection c;
  c.hs = hs;
  c.ie = indexCorrection(conditions.ieMinutes);
  switch (conditions.horizon) {
    case Horizon::sea:
      c.dip = 0.0 - dipDegrees(conditions.heightOfEyeMetres);  // no dip is +0, as the other steps' nothing
      c.ha = hs + c.ie + c.dip;
      break;
    case Horizon::bubble:
      c.ha = hs + c.ie;
      break;
    case Horizon::artificial:
      // The sextant measures the angle between the body and its reflection: twice the altitude.
      c.ha = (hs + c.ie) / 2;
      break;
  }
  if (c.ha > quarterTurn) return refused("apparent altitude " + number(c.ha) + " deg: above 90");
  if (c.ha < lowestRefractionAltitude) c.warnings.push_back(CorrectionWarning::belowRefractionRange);
  c.refraction = 0.0 - refractionDegrees(c.ha, conditions.temperatureC, conditions.pressureHpa);
  const double limbAltitude = c.ha + c.refraction;  // topocentric, of the edge or centre observed

  double sd = body.sd;
  if (sd == 0 && body.kind == BodyKind::moon) {
    sd = std::asin(moonRadiusInEarthRadii * std::sin(body.hp / degPerRad)) * degPerRad;
  }
  double hp = body.hp;
  if (hp == 0 && body.kind == BodyKind::sun) hp = sunHpMinutes / minutesPerDegree;

  if (limb != Limb::centre) {
    if (sd > 0) {
      const double seen = augmentedSemiDiameter(sd, hp, limbAltitude);
      c.sd = limb == Limb::lower ? seen : -seen;
    } else {
      c.warnings.push_back(CorrectionWarning::limbWithoutSemiDiameter);
    }
  }
  const double centreAltitude = limbAltitude + c.sd;
  c.ho = geocentricAltitude(centreAltitude, hp, place.lat, place.zn);
  c.parallax = c.ho - centreAltitude;
  return c;
}

}  // namespace

std::string_view warningText(CorrectionWarning warning) {
  switch (warning) {
    case CorrectionWarning::belowRefractionRange:
      return "apparent altitude below 0 degrees: refraction extrapolated, uncertain by several minutes";
    case CorrectionWarning::limbWithoutSemiDiameter:
      return "a limb given for a body without a semi-diameter: taken as the centre";
  }
  return "";
}

Result<AltitudeCorrection> correctAltitude(const SextantSight& sight, const BodyAppearance& body,
                                           const ObservingConditions& conditions, const ObserverPlace& place) {
  const HsRange range = hsRange(conditions.horizon);
  if (Checked hs = checkWithin(sight.hs, range.lowest, range.highest, "sextant altitude", " deg"); !hs)
    return std::move(hs).why();
  if (Checked given = checkConditions(body, conditions, place); !given) return std::move(given).why();
  return correct(sight.hs, sight.limb, body, conditions, place);
}

Result<double> hsFromHo(double ho, Limb limb, const BodyAppearance& body, const ObservingConditions& conditions,
                        const ObserverPlace& place) {
  if (Checked observed = checkWithin(ho, lowestHo, quarterTurn, "observed altitude", " deg"); !observed)
    return std::move(observed).why();
  if (Checked given = checkConditions(body, conditions, place); !given) return std::move(given).why();
  const bool artificial = conditions.horizon == Horizon::artificial;
  const double lowest = hsRange(conditions.horizon).lowest;
  const double highest = hsRange(conditions.horizon).highest;
  // Ho grows with Hs at a slope near 1 (1/2 for an artificial horizon): a first step on that
  // slope, then secant steps.
  const auto miss = [&](double hs) {
    const Result<AltitudeCorrection> c = correct(hs, limb, body, conditions, place);
    return c ? c->ho - ho : quarterTurn;  // an apparent altitude above 90: far too high
  };
  const double slope = artificial ? 0.5 : 1;
  double x0 = std::clamp(artificial ? 2 * ho : ho, lowest, highest);
  double f0 = miss(x0);
  double x1 = std::clamp(x0 - f0 / slope, lowest, highest);
  for (int i = 0; i < largestIterations; ++i) {
    const double f1 = miss(x1);
    if (std::fabs(x1 - x0) < hsTolerance && std::fabs(f1) < hsTolerance) return x1;
    const double step = f1 == f0 ? f1 / slope : f1 * (x1 - x0) / (f1 - f0);
    x0 = x1;
    f0 = f1;
    x1 = std::clamp(x1 - step, lowest, highest);
  }
  return refused("observed altitude " + number(ho) + " deg: no sextant altitude in range gives it");
}

}  // namespace tarnwell

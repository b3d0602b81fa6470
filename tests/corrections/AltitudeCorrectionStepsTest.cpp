// The steps of the correction one by one: the index error's sign, the three horizons, refraction
// at low and negative altitudes, the semi-diameter by limb with the Moon's augmentation, parallax
// on the spheroid, the warnings, the refused arguments, and the inverse.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "corrections/AltitudeCorrection.h"
#include "corrections/CorrectionSteps.h"
#include "quantities/Angles.h"
#include "quantities/MoonRadius.h"

namespace tarnwell {
namespace {

constexpr double arcMinute = 1 / minutesPerDegree;
const BodyAppearance star{BodyKind::star, 0, 0};

double minutes(double degrees) { return degrees * minutesPerDegree; }

ObservingConditions conditionsWith(double ieMinutes, double heightMetres, Horizon horizon) {
  ObservingConditions c;
  c.ieMinutes = ieMinutes;
  c.heightOfEyeMetres = heightMetres;
  c.horizon = horizon;
  return c;
}

struct HorizonCase {
  const char* name;
  double hs, ieMinutes, heightMetres;
  Horizon horizon;
  double ieCorrection, dip, ha;  // degrees
};

TEST(ApparentAltitude, IndexErrorDipAndHorizon) {
  const HorizonCase cases[] = {
      // On the arc the sextant reads too high: the error is taken off; off the arc it is added.
      {"2.1' on the arc", 40, 2.1, 0, Horizon::bubble, -2.1 * arcMinute, 0, 40 - 2.1 * arcMinute},
      {"1.5' off the arc", 40, -1.5, 0, Horizon::bubble, 1.5 * arcMinute, 0, 40 + 1.5 * arcMinute},
      // The sea horizon lies below the horizontal by the dip, 1.76' sqrt(h).
      {"sea, 9 m", 40, 0, 9, Horizon::sea, 0, -5.28 * arcMinute, 40 - 5.28 * arcMinute},
      {"sea, 4 m and 2' off", 40, -2, 4, Horizon::sea, 2 * arcMinute, -3.52 * arcMinute, 40 - 1.52 * arcMinute},
      // Off the sea the height of eye does not count.
      {"bubble, 9 m", 40, 0, 9, Horizon::bubble, 0, 0, 40},
      // No index error and no height of eye: corrections of nothing, +0 (a JSON or CSV writes 0).
      {"sea, 0 m, no error", 40, 0, 0, Horizon::sea, 0, 0, 40},
      // An artificial horizon: the sextant reads twice the altitude; the index error comes off first.
      {"artificial, 2' on", 80, 2, 9, Horizon::artificial, -2 * arcMinute, 0, 40 - arcMinute},
  };
  for (const HorizonCase& h : cases) {
    SCOPED_TRACE(h.name);
    const AltitudeCorrection c =
        *correctAltitude(SextantSight{h.hs, Limb::centre}, star, conditionsWith(h.ieMinutes, h.heightMetres, h.horizon));
    EXPECT_NEAR(c.ie, h.ieCorrection, 1e-12);
    EXPECT_NEAR(c.dip, h.dip, 1e-12);
    EXPECT_NEAR(c.ha, h.ha, 1e-12);
    EXPECT_DOUBLE_EQ(c.ho, c.ha + c.refraction + c.sd + c.parallax);
    if (h.ieCorrection == 0) {
      EXPECT_FALSE(std::signbit(c.ie));
    }
    if (h.dip == 0) {
      EXPECT_FALSE(std::signbit(c.dip));
    }
  }
  // Near the zenith the refraction is nothing, +0 too.
  const AltitudeCorrection zenith = *correctAltitude(SextantSight{89.99, Limb::centre}, star, conditionsWith(0, 0, Horizon::bubble));
  EXPECT_EQ(zenith.refraction, 0);
  EXPECT_FALSE(std::signbit(zenith.refraction));
}

TEST(Refraction, ScalesWithTheDensityOfTheAir) {
  // The almanac's standard atmosphere gives the formula's own value.
  EXPECT_NEAR(refractionFactor(standardTemperatureC, standardPressureHpa), 1.0, 1e-3);
  const double r0 = meanRefractionDegrees(5);
  EXPECT_GT(refractionDegrees(5, -20, 1040), r0 * 1.1);  // cold, high pressure: more
  EXPECT_LT(refractionDegrees(5, 35, 980), r0 * 0.95);   // hot, low pressure: less
  EXPECT_EQ(refractionDegrees(5, 10, 0), 0);             // no air, no refraction
}

// Refraction at every apparent altitude from far below the horizon to the zenith: finite, never
// negative, no larger than its held maximum, continuous where the formula is held, and Ho always
// rising with Hs, so that the inverse has one answer.
TEST(Refraction, SoundAtLowAndNegativeAltitudes) {
  const double largest = meanRefractionDegrees(refractionHoldAltitude);
  EXPECT_NEAR(minutes(largest), 52.6, 0.05);
  double previousHo = -1e9;
  for (double hs = -10; hs <= 90; hs += 0.005) {
    const double r = meanRefractionDegrees(hs);
    ASSERT_TRUE(std::isfinite(r)) << hs;
    ASSERT_GE(r, 0) << hs;
    ASSERT_LE(r, largest) << hs;
    const AltitudeCorrection c = *correctAltitude(SextantSight{hs, Limb::centre}, star, ObservingConditions{});
    ASSERT_GT(c.ho, previousHo) << hs;
    previousHo = c.ho;
  }
  EXPECT_NEAR(meanRefractionDegrees(refractionHoldAltitude - 1e-9), meanRefractionDegrees(refractionHoldAltitude + 1e-9),
              1e-9);
  EXPECT_EQ(meanRefractionDegrees(-4.32), largest);  // the formula's pole is never reached
  EXPECT_EQ(meanRefractionDegrees(90), 0);
}

// The printed tables' offset is a smooth curve on the formula: no step and no kink where it joins
// the held value below the horizon, the formula from 30 degrees up, or at any knot between, and it
// stays a few hundredths of a minute.
TEST(Refraction, PrintedTableOffsetJoinsWithoutAStepOrAKink) {
  const double joins[] = {0, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 25, 30};
  constexpr double e = 1e-4;  // degrees
  const auto slope = [](double from, double to) {
    return minutes(meanRefractionDegrees(to) - meanRefractionDegrees(from)) / (to - from);  // minutes per degree
  };
  for (const double h : joins) {
    SCOPED_TRACE("apparent altitude " + std::to_string(h));
    EXPECT_NEAR(minutes(meanRefractionDegrees(h - 1e-9)), minutes(meanRefractionDegrees(h + 1e-9)), 1e-6);
    // A kink in the offset would be some 0.05' per degree; the formula's own curvature over 2e-4
    // degrees is below 0.005'.
    EXPECT_NEAR(slope(h - e, h), slope(h, h + e), 0.005);
  }
  EXPECT_EQ(printedTableRefractionOffsetMinutes(-5), printedTableRefractionOffsetMinutes(0));
  EXPECT_EQ(printedTableRefractionOffsetMinutes(30), 0);
  EXPECT_EQ(printedTableRefractionOffsetMinutes(60), 0);
  for (double h = -2; h <= 31; h += 0.01) {
    ASSERT_LT(std::fabs(printedTableRefractionOffsetMinutes(h)), 0.1) << h;
  }
}

TEST(Refraction, WarnsBelowTheHorizon) {
  const struct {
    double hs, heightMetres;
    bool warned;
  } cases[] = {{0.5, 0, false}, {0.0, 0, false}, {-0.01, 0, true}, {0.1, 25, true}, {0.2, 25, false}, {-3, 0, true}};
  for (const auto& w : cases) {
    SCOPED_TRACE(std::to_string(w.hs) + " deg from " + std::to_string(w.heightMetres) + " m");
    const AltitudeCorrection c =
        *correctAltitude(SextantSight{w.hs, Limb::centre}, star, conditionsWith(0, w.heightMetres, Horizon::sea));
    const std::vector<CorrectionWarning> expected =
        w.warned ? std::vector{CorrectionWarning::belowRefractionRange} : std::vector<CorrectionWarning>{};
    EXPECT_EQ(c.warnings, expected);
  }
  EXPECT_EQ(warningText(CorrectionWarning::belowRefractionRange),
            "apparent altitude below 0 degrees: refraction extrapolated, uncertain by several minutes");
}

TEST(SemiDiameter, ByLimbAndOnlyWhereThereIsOne) {
  const BodyAppearance sun{BodyKind::sun, 16.0 * arcMinute, 0};
  const AltitudeCorrection lower = *correctAltitude(SextantSight{30, Limb::lower}, sun, ObservingConditions{});
  const AltitudeCorrection upper = *correctAltitude(SextantSight{30, Limb::upper}, sun, ObservingConditions{});
  EXPECT_NEAR(minutes(lower.sd), 16.0, 0.001);
  EXPECT_NEAR(minutes(upper.sd), -16.0, 0.001);
  // The Sun without an HP has the 0.15' the tables use.
  EXPECT_NEAR(minutes(lower.parallax), 0.15 * std::cos(30.26 / degPerRad), 0.001);
  EXPECT_TRUE(lower.warnings.empty());

  // A limb of a body without a semi-diameter is taken as its centre, with a warning.
  const AltitudeCorrection starLimb = *correctAltitude(SextantSight{30, Limb::lower}, star, ObservingConditions{});
  EXPECT_EQ(starLimb.sd, 0);
  EXPECT_EQ(starLimb.warnings, std::vector{CorrectionWarning::limbWithoutSemiDiameter});
  EXPECT_EQ(starLimb.ho, correctAltitude(SextantSight{30, Limb::centre}, star, ObservingConditions{})->ho);
}

TEST(SemiDiameter, TheMoonsFromItsParallaxAndAugmented) {
  const double hp = 61.5 * arcMinute;
  const BodyAppearance moon{BodyKind::moon, 0, hp};
  const AltitudeCorrection low = *correctAltitude(SextantSight{0.5, Limb::lower}, moon, ObservingConditions{});
  // Near the horizon the observer is as far from the Moon as the Earth's centre: sd = asin(k sin HP), k the IAU's 0.2725076.
  EXPECT_NEAR(minutes(low.sd), moonRadiusInEarthRadii * 61.5, 0.005);
  // Towards the zenith the Moon is nearer by one Earth radius: 0.3' more (at 88 degrees and HP
  // 61.5', the figure quoted in navlist.net, "Moon corrections: how computation order affects the
  // result", E. Fernandez, August 2020).
  EXPECT_NEAR(minutes(augmentedSemiDiameter(moonRadiusInEarthRadii * hp, hp, 88)) - moonRadiusInEarthRadii * 61.5, 0.30, 0.01);
  // The augmentation and the parallax of the Moon's centre rather than of its limb cancel to
  // first order: the whole correction at Ha 88 degrees is the 18.87' computed there without either.
  const AltitudeCorrection high = *correctAltitude(SextantSight{88, Limb::lower}, moon, ObservingConditions{});
  EXPECT_NEAR(minutes(high.ho - high.ha), 18.87, 0.02);
}

TEST(Parallax, InAltitudeFromTheHorizontalParallax) {
  const struct {
    const char* name;
    BodyKind kind;
    double hpMinutes, h;
  } cases[] = {{"Moon low", BodyKind::moon, 54.0, 5},   {"Moon high", BodyKind::moon, 61.4, 70},
               {"Venus", BodyKind::planet, 0.5, 20},   {"Mars", BodyKind::planet, 0.3, 45},
               {"Sun", BodyKind::sun, 0.1466, 60}};
  for (const auto& p : cases) {
    SCOPED_TRACE(p.name);
    // The almanac's PA = HP cos H to a few thousandths of a minute.
    EXPECT_NEAR(minutes(parallaxInAltitude(p.h, p.hpMinutes * arcMinute)), p.hpMinutes * std::cos(p.h / degPerRad),
                0.003);
    const BodyAppearance body{p.kind, 0, p.hpMinutes * arcMinute};
    const AltitudeCorrection c = *correctAltitude(SextantSight{p.h, Limb::centre}, body, conditionsWith(0, 0, Horizon::bubble));
    EXPECT_NEAR(minutes(c.parallax), minutes(parallaxInAltitude(c.ha + c.refraction, body.hp)), 1e-6);
  }
  EXPECT_EQ(correctAltitude(SextantSight{30, Limb::centre}, star, ObservingConditions{})->parallax, 0);
}

// The Moon's parallax on the spheroid against the almanac's own first-order term,
// OB = -0.0032 sin^2(lat) cos H + 0.0032 sin(2 lat) cos Z sin H degrees, for the HP whose
// flattening term is that 0.0032 degrees.
TEST(Parallax, TheMoonsOnTheSpheroidAgreesWithTheAlmanacsTerm) {
  const double hp = 0.0032 / earthFlattening;
  const struct {
    double lat, h;
    std::optional<double> zn;
  } cases[] = {{0, 30, 0},    {45, 30, 0},     {45, 30, 180},  {-45, 30, 0},   {45, 60, 90},
               {60, 10, 0},   {-30, 75, 200},  {89, 40, 300},  {45, 30, std::nullopt}, {-60, 50, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE("lat " + std::to_string(c.lat) + " H " + std::to_string(c.h) +
                 (c.zn ? " Z " + std::to_string(*c.zn) : " no Z"));
    const double sphere = c.h + parallaxInAltitude(c.h, hp);
    const double spheroid = geocentricAltitude(c.h, hp, c.lat, c.zn);
    const double s = std::sin(c.lat / degPerRad);
    double ob = -0.0032 * s * s * std::cos(c.h / degPerRad);
    if (c.zn) ob += 0.0032 * std::sin(2 * c.lat / degPerRad) * std::cos(*c.zn / degPerRad) * std::sin(c.h / degPerRad);
    EXPECT_NEAR(minutes(spheroid - sphere), minutes(ob), 0.005);
  }
}

struct BadInput {
  const char* name;
  SextantSight sight;
  BodyAppearance body;
  ObservingConditions conditions;
  ObserverPlace place;
  const char* message;
};

ObservingConditions withTemperature(double t) {
  ObservingConditions c;
  c.temperatureC = t;
  return c;
}
ObservingConditions withPressure(double p) {
  ObservingConditions c;
  c.pressureHpa = p;
  return c;
}

TEST(CorrectAltitude, RefusesArgumentsOutOfRange) {
  const BadInput cases[] = {
      {"hs", {95, Limb::centre}, star, {}, {}, "sextant altitude 95 deg: outside -10 to 90"},
      {"hs artificial", {181, Limb::centre}, star, conditionsWith(0, 0, Horizon::artificial), {},
       "sextant altitude 181 deg: outside 0 to 180"},
      {"hs NaN", {std::nan(""), Limb::centre}, star, {}, {}, "sextant altitude nan deg: outside -10 to 90"},
      {"ie", {30, Limb::centre}, star, conditionsWith(61, 0, Horizon::sea), {}, "index error 61': outside -60 to 60"},
      {"height", {30, Limb::centre}, star, conditionsWith(0, -2, Horizon::sea), {},
       "height of eye -2 m: outside 0 to 2000"},
      {"temperature", {30, Limb::centre}, star, withTemperature(-300), {}, "temperature -300 C: outside -90 to 60"},
      {"pressure", {30, Limb::centre}, star, withPressure(-1), {}, "pressure -1 hPa: outside 0 to 1100"},
      {"sd", {30, Limb::lower}, {BodyKind::sun, -0.1, 0}, {}, {}, "semi-diameter -0.1 deg: outside 0 to 1"},
      {"hp", {30, Limb::lower}, {BodyKind::moon, 0, 3}, {}, {}, "horizontal parallax 3 deg: outside 0 to 2"},
      {"lat", {30, Limb::centre}, star, {}, {91, std::nullopt}, "latitude 91 deg: outside -90 to 90"},
      {"zn", {30, Limb::centre}, star, {}, {10, INFINITY}, "azimuth inf: not a number"},
      {"ha above 90", {90, Limb::centre}, star, conditionsWith(-5, 0, Horizon::bubble), {},
       "apparent altitude 90.0833 deg: above 90"},
  };
  for (const BadInput& b : cases) {
    SCOPED_TRACE(b.name);
    const Result<AltitudeCorrection> refused = correctAltitude(b.sight, b.body, b.conditions, b.place);
    ASSERT_FALSE(refused) << "accepted";
    EXPECT_EQ(refused.why().message, b.message);
  }
}

struct InverseCase {
  const char* name;
  double ho;
  Limb limb;
  BodyAppearance body;
  ObservingConditions conditions;
  ObserverPlace place;
};

ObservingConditions everything(double ie, double height, Horizon horizon, double t, double p) {
  ObservingConditions c = conditionsWith(ie, height, horizon);
  c.temperatureC = t;
  c.pressureHpa = p;
  return c;
}

TEST(HsFromHo, GivesTheHsThatCorrectsToHo) {
  const BodyAppearance sun{BodyKind::sun, 16.1 * arcMinute, 0.1466 * arcMinute};
  const BodyAppearance moon{BodyKind::moon, 15.5 * arcMinute, 57 * arcMinute};
  const BodyAppearance venus{BodyKind::planet, 0, 0.4 * arcMinute};
  const InverseCase cases[] = {
      {"star", 35.2, Limb::centre, star, {}, {}},
      {"star, sea, cold", 12.25, Limb::centre, star, everything(1.2, 12, Horizon::sea, -15, 1030), {}},
      {"star below the horizon", -0.8, Limb::centre, star, everything(0, 30, Horizon::sea, 10, 1010), {}},
      {"Sun lower", 0.3, Limb::lower, sun, everything(-2, 3, Horizon::sea, 25, 1000), {}},
      {"Sun upper high", 87.9, Limb::upper, sun, {}, {}},
      {"Sun artificial", 41, Limb::lower, sun, everything(0.5, 0, Horizon::artificial, 10, 1010), {}},
      {"Moon lower", 25, Limb::lower, moon, everything(-1, 2.5, Horizon::sea, 10, 1010), {52, 120}},
      {"Moon upper", 3, Limb::upper, moon, {}, {-40, std::nullopt}},
      {"Moon bubble", 60, Limb::centre, moon, conditionsWith(0, 0, Horizon::bubble), {10, 300}},
      {"Venus", 18.5, Limb::centre, venus, {}, {}},
      {"zenith", 89.99, Limb::centre, star, {}, {}},
  };
  for (const InverseCase& k : cases) {
    SCOPED_TRACE(k.name);
    const double hs = *hsFromHo(k.ho, k.limb, k.body, k.conditions, k.place);
    const AltitudeCorrection c = *correctAltitude(SextantSight{hs, k.limb}, k.body, k.conditions, k.place);
    EXPECT_NEAR(c.ho, k.ho, 1e-9);
  }
}

TEST(HsFromHo, RefusesAnHoNoSightGives) {
  const BodyAppearance sun{BodyKind::sun, 16 * arcMinute, 0};
  const struct {
    const char* name;
    double ho;
    Limb limb;
    BodyAppearance body;
    const char* message;
  } cases[] = {
      {"below range", -6, Limb::centre, star, "observed altitude -6 deg: outside -5 to 90"},
      {"above range", 90.5, Limb::centre, star, "observed altitude 90.5 deg: outside -5 to 90"},
      // The Sun's centre 16' below the zenith cannot be brought there by its upper limb.
      {"upper limb at the zenith", 89.9, Limb::upper, sun,
       "observed altitude 89.9 deg: no sextant altitude in range gives it"},
  };
  for (const auto& b : cases) {
    SCOPED_TRACE(b.name);
    const Result<double> refused = hsFromHo(b.ho, b.limb, b.body, ObservingConditions{});
    ASSERT_FALSE(refused) << "accepted";
    EXPECT_EQ(refused.why().message, b.message);
  }
}

}  // namespace
}  // namespace tarnwell

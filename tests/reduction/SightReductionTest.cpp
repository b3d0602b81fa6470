// The solver against the worked examples, its folds and clamps, its faults, and an independent
// formulation over random sights.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>

#include "reduction/AngleConstants.h"
#include "reduction/SightReduction.h"

namespace tarnwell {
namespace {

constexpr double minutesPerDegree = 60;
constexpr double tenDecimals = 0.5e-10;

Reduction reduce(double lat, double dec, double ho, double gha, double lon) {
  Reduction r;
  reduceSight(Sight{lat, dec, ho, gha, lon}, r);
  return r;
}

TEST(AngleConstants, AreTheDoublesOfTheirDecimals) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(pi), 0x400921FB54442D18u);
  EXPECT_EQ(degPerRad, 57.29577951308232);
  EXPECT_EQ(degPerRad, 180 / pi);
}

TEST(SightReduction, StartUpDefaultsMatchTheWorkedExample) {
  const Reduction r = reduce(30, 15, 50, 110, -150);
  const struct {
    const char* name;
    double value, expected;
  } fields[] = {
      {"lha", r.lha, 320},
      {"term1", r.term1, 0.6408086661},
      {"term2", r.term2, 0.1294095226},
      {"term3", r.term3, 0.7702181886},
      {"hc", r.hc, 50.3734860430},
      {"term4", r.term4, 0.2588190451},
      {"term5", r.term5, 0.3851090943},
      {"term6", r.term6, -0.1262900492},
      {"term7", r.term7, 0.5523340986},
      {"term8", r.term8, -0.2286479316},
      {"zc", r.zc, 103.2174828972},
      {"z", r.z, 103.2174828972},
      {"zn", r.zn, 103.2174828972},
      {"intercept", r.intercept, 0.3734860430},
      {"epLat", r.epLat, 30.0853968112},
      {"epLon", r.epLon, -150.4198399837},
      {"lopError", r.lopError, -0.0001533439},
  };
  for (const auto& f : fields) EXPECT_NEAR(f.value, f.expected, tenDecimals) << f.name;
  EXPECT_EQ(r.zcSide, "E");
  EXPECT_EQ(r.zPole, "N");
  EXPECT_EQ(r.towardAway, "Away  Ho<Hc");
  EXPECT_EQ(r.epLatSide, "N");
  EXPECT_EQ(r.epLonSide, "W");
  // The internal quantities of the EP and its check.
  EXPECT_EQ(r.znReverse, r.zn + 180);
  EXPECT_EQ(r.gpLat, 15);
  EXPECT_EQ(r.gpLon, -110);
  EXPECT_NEAR(r.epAltitude, 50 + 0.0001533439, tenDecimals);
  EXPECT_NEAR(r.dist, 90 - r.epAltitude, 1e-12);
  EXPECT_NEAR(r.cosDist, std::cos((90 - r.epAltitude) / degPerRad), 1e-12);
  EXPECT_NEAR(r.dLat, r.epLat - 30, 1e-12);
  EXPECT_NEAR(r.dLon, r.epLon + 150, 1e-12);
}

TEST(SightReduction, SouthLatitudeBodyWestMatchesTheSecondExample) {
  const Reduction r = reduce(-(35 + 20 / minutesPerDegree), 10 + 15 / minutesPerDegree, 40 + 10 / minutesPerDegree,
                             20 + 30 / minutesPerDegree, 15 + 45 / minutesPerDegree);
  // The figures the result screen shows for this sight, to the digits it shows them.
  EXPECT_NEAR(r.lha, 36.25, 1e-12);
  EXPECT_NEAR(r.term1, 0.64740, 0.5e-5);
  EXPECT_NEAR(r.term2, -0.10291, 0.5e-5);
  EXPECT_NEAR(r.term3, 0.54449, 0.5e-5);
  EXPECT_NEAR(r.term4, 0.17794, 0.5e-5);
  EXPECT_NEAR(r.term5, -0.31490, 0.5e-5);
  EXPECT_NEAR(r.term6, 0.49284, 0.5e-5);
  EXPECT_NEAR(r.term7, 0.68427, 0.5e-5);
  EXPECT_NEAR(r.term8, 0.72024, 0.5e-5);
  EXPECT_NEAR(r.hc, 32.98971, 0.5e-5);
  EXPECT_NEAR(r.zc, 43.9, 0.05);
  EXPECT_NEAR(r.z, 136.1, 0.05);
  EXPECT_NEAR(r.zn, 316.1, 0.05);
  EXPECT_NEAR(r.intercept, -7.17696, 0.5e-5);
  EXPECT_NEAR(r.lopError * 60, -5.8, 0.05);
  EXPECT_EQ(r.z, 180 - r.zc);
  EXPECT_EQ(r.zn, 360 - r.zc);
  EXPECT_EQ(r.zcSide, "W");
  EXPECT_EQ(r.zPole, "S");
  EXPECT_EQ(r.towardAway, "Toward  Ho>Hc");
  EXPECT_EQ(r.epLatSide, "S");
  EXPECT_EQ(r.epLonSide, "E");
}

TEST(SightReduction, LocalHourAngleIsCorrectedOnceEachWay) {
  const struct {
    double gha, lon, lha;
    const char* side;
  } cases[] = {
      {350, 10, 360, "E"}, {0, 0, 0, "W"}, {200, 170, 10, "W"}, {725, 0, 365, "E"},
      {180, 0, 180, "E"},  {30, -40, 350, "E"}, {10, -400, -30, "W"}, {179.9, 0, 179.9, "W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("gha " + std::to_string(c.gha) + " lon " + std::to_string(c.lon));
    const Reduction r = reduce(30, 15, 50, c.gha, c.lon);
    EXPECT_EQ(r.lha, c.lha);
    EXPECT_EQ(r.zcSide, c.side);
    EXPECT_EQ(r.zn, std::string(c.side) == "E" ? r.zc : 360 - r.zc);
  }
}

TEST(SightReduction, ZeroAndNegativeZeroLatitudeCountAsNorth) {
  for (double lat : {0.0, -0.0}) {
    const Reduction r = reduce(lat, 15, 50, 110, -150);
    EXPECT_EQ(r.zPole, "N");
    EXPECT_EQ(r.z, r.zc);
  }
  const Reduction south = reduce(-20, 15, 50, 110, -150);
  EXPECT_EQ(south.zPole, "S");
  EXPECT_EQ(south.z, 180 - south.zc);
}

TEST(SightReduction, HoEqualToHcIsAwayAndTheEpIsTheDr) {
  const double hc = reduce(30, 15, 50, 110, -150).hc;
  const Reduction r = reduce(30, 15, hc, 110, -150);
  EXPECT_EQ(r.towardAway, "Away  Ho<Hc");
  EXPECT_EQ(r.intercept, 0);
  EXPECT_EQ(r.epLat, 30);
  EXPECT_EQ(r.epLon, -150);
}

TEST(SightReduction, ClampsKeepHcAndZcInsideTheirRanges) {
  const struct {
    const char* name;
    double lat, dec, gha;
    double term3, hc;  // hc is checked to 7 decimals
    double term8, zc;
  } cases[] = {
      // The body at the zenith: sin Hc is exactly 1 and is clamped.
      {"zenith", 0, 0, 0, 0.9999999999, 89.9991897, 0, 90},
      {"nadir", 0, 0, 180, -0.9999999999, -89.9991897, 0, 90},
      // A body due north and due south on the meridian: cos Zc comes out at +-1 and is clamped.
      {"dueNorth", 0, 30, 0, std::sin(60 / degPerRad), 60, 0.9999999999, 0.0008103},
      {"dueSouth", 30, 15, 0, std::sin(75 / degPerRad), 75, -0.9999999999, 179.9991897},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reduction r = reduce(c.lat, c.dec, 50, c.gha, 0);
    EXPECT_NEAR(r.term3, c.term3, 1e-15);
    EXPECT_NEAR(r.hc, c.hc, 0.5e-7);
    EXPECT_NEAR(r.term8, c.term8, 1e-15);
    EXPECT_NEAR(r.zc, c.zc, 0.5e-7);
    EXPECT_TRUE(std::isfinite(r.lopError));
  }
}

TEST(SightReduction, EpLongitudeIsFoldedOnceAndKeepsTheHalfTurns) {
  // Latitude 0 and a body due east or west make dLon equal to the intercept (+-0.5 here).
  struct Case {
    const char* name;
    double gha, lon, ho;
    double epLon;
    const char* side;
  };
  const Reduction west = reduce(0, 0, 0, 270, 0);  // lha 270: due east, intercept hc - ho
  const double hcEast = west.hc;
  const Case cases[] = {
      {"pastWestAntimeridian", 270 + 179.9, -179.9, hcEast - 0.5, 179.6, "E"},
      {"pastEastAntimeridian", 90 - 179.9 + 360, 179.9, hcEast - 0.5, -179.6, "W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reduction r = reduce(0, 0, c.ho, c.gha, c.lon);
    EXPECT_NEAR(r.epLon, c.epLon, 1e-9);
    EXPECT_EQ(r.epLonSide, c.side);
  }
  // Exactly 180 and -180 stay as they are (an intercept of zero leaves the EP on the DR).
  for (double lon : {180.0, -180.0}) {
    const double hc = reduce(0, 15, 50, 100, lon).hc;
    const Reduction r = reduce(0, 15, hc, 100, lon);
    EXPECT_EQ(r.epLon, lon);
    EXPECT_EQ(r.epLonSide, lon > 0 ? "E" : "W");
    EXPECT_EQ(r.epLat, 0);
    EXPECT_EQ(r.epLatSide, "N");
  }
}

TEST(SightReduction, GroundPointLongitudeComesFromTheGha) {
  EXPECT_EQ(reduce(30, 15, 50, 180, -150).gpLon, 180);
  EXPECT_EQ(reduce(30, 15, 50, 0, -150).gpLon, 0);
  EXPECT_EQ(reduce(30, 15, 50, 200, -150).gpLon, 160);
  EXPECT_EQ(reduce(30, 15, 50, 110, 40).gpLon, -110);
}

TEST(SightReduction, ArithmeticFaultsNameTheirKindAndStep) {
  const struct {
    const char* name;
    Sight sight;
    SolverFaultKind kind;
    int step;
  } cases[] = {
      {"northPole", {90, 15, 50, 110, -150}, SolverFaultKind::IllegalFunctionCall, 22},
      {"southPole", {-90, 15, 50, 110, -150}, SolverFaultKind::IllegalFunctionCall, 22},
      {"hugeDeclination", {30, 2e11, 50, 110, -150}, SolverFaultKind::IllegalFunctionCall, 2},
      {"hugeLatitude", {2e11, 15, 50, 110, -150}, SolverFaultKind::IllegalFunctionCall, 2},
      {"ghaPlusLongitudeTooLarge", {30, 15, 50, 1e308, 1e308}, SolverFaultKind::Overflow, 1},
      {"hugeHoMakesEpLatitudeUseless", {30, 15, 1e300, 110, -150}, SolverFaultKind::IllegalFunctionCall, 22},
      {"dLonTooLarge", {30, 15, -1.7e308, 110, -150}, SolverFaultKind::Overflow, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reduction r;
    try {
      reduceSight(c.sight, r);
      ADD_FAILURE() << "no fault";
    } catch (const SolverFault& fault) {
      EXPECT_EQ(fault.kind, c.kind);
      EXPECT_EQ(fault.step, c.step);
    }
  }
}

TEST(SightReduction, ArgumentsUpTo2To31RadiansAreAccepted) {
  // 2^31 radians in degrees, just inside: the sine is taken without a report.
  const double inside = 2147483648.0 * degPerRad * (1 - 1e-15);
  Reduction r;
  EXPECT_NO_THROW(reduceSight(Sight{30, inside, 50, 110, -150}, r));
}

struct CountingObserver : StepObserver {
  void betweenSteps() override { ++calls; }
  int calls = 0;
};

TEST(SightReduction, ObserverIsCalledBetweenSteps) {
  CountingObserver observer;
  Reduction r;
  reduceSight(Sight{30, 15, 50, 110, -150}, r, &observer);
  EXPECT_GE(observer.calls, 20);
}

// Hc and Zn by an independent formulation: long double, atan2-based azimuth.
struct Independent {
  long double hc, zn;
};

Independent independent(long double lat, long double dec, long double lha) {
  const long double toRad = 3.14159265358979323846264338327950288L / 180;
  const long double la = lat * toRad, de = dec * toRad, h = lha * toRad;
  const long double sinHc = std::sin(la) * std::sin(de) + std::cos(la) * std::cos(de) * std::cos(h);
  const long double hc = std::asin(sinHc) / toRad;
  long double zn = std::atan2(-std::cos(de) * std::sin(h), std::cos(la) * std::sin(de) - std::sin(la) * std::cos(de) * std::cos(h)) / toRad;
  if (zn < 0) zn += 360;
  return {hc, zn};
}

TEST(SightReduction, AgreesWithAnIndependentFormulationAwayFromTheClamps) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> latitude(-80, 80), declination(-30, 30), angle(0, 360);
  double largestHc = 0, largestZn = 0;
  int compared = 0;
  for (int i = 0; i < 5000; ++i) {
    const double lat = latitude(random), dec = declination(random), gha = angle(random), lon = angle(random) - 180;
    const Reduction r = reduce(lat, dec, 20, gha, lon);
    if (std::fabs(r.hc) > 80 || r.zc < 0.5 || r.zc > 179.5) continue;  // near a clamp
    const Independent expected = independent(lat, dec, r.lha);
    largestHc = std::max(largestHc, static_cast<double>(std::fabs(expected.hc - r.hc)));
    long double dz = std::fabs(expected.zn - r.zn);
    if (dz > 180) dz = 360 - dz;
    largestZn = std::max(largestZn, static_cast<double>(dz));
    ++compared;
  }
  ASSERT_GT(compared, 4000);
  EXPECT_LT(largestHc, 1e-9);
  EXPECT_LT(largestZn, 1e-9);
  std::cout << "largest difference over " << compared << " sights: Hc " << largestHc << " Zn " << largestZn << " degrees\n";
  RecordProperty("largestHcDifference", std::to_string(largestHc));
  RecordProperty("largestZnDifference", std::to_string(largestZn));
}

}  // namespace
}  // namespace tarnwell

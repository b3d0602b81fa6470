// The noon predicted along the track, and a published noon worked again.
#include <gtest/gtest.h>

#include <cmath>

#include "almanac/Almanac.h"
#include "fix/PolarisLatitude.h"
#include "noon/NoonPrediction.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"

namespace tarnwell {
namespace {

double dm(int degrees, double minutes) { return degrees + minutes / 60; }

// A ship running west at 20 knots meets its noon later than a ship stopped at its morning place;
// at the predicted time the Sun stands on the DR's meridian (LHA 0) and due south of it.
TEST(NoonPrediction, TheSunOnTheDrsMeridianAtThePredictedTime) {
  const UtcTime morning{2026, 3, 20, 9, 0, 0};
  const Position dr{dm(45, 0), -dm(20, 0)};
  const Track running(dr, morning, 270, 20), stopped(dr, morning, 0, 0);
  const std::optional<NoonPrediction> west = predictNoon(running, morning).value(),
                                      still = predictNoon(stopped, morning).value();
  ASSERT_TRUE(west);
  ASSERT_TRUE(still);
  const BodyPlace sun = AlmanacInstant(west->passage).place(*findBody("Sun"));
  EXPECT_NEAR(wrap180(sun.gha + west->position.lon) * minutesPerDegree, 0, 0.05);
  EXPECT_NEAR((west->position.lon - running.at(west->passage).value().lon) * minutesPerDegree, 0, 1e-9);
  EXPECT_EQ(west->bearing, 180);
  EXPECT_NEAR(west->dec, sun.dec, 0.05 / minutesPerDegree);
  // Running west along the parallel, the ship's longitude falls by k degrees a second, k = 20 /
  // 3600 / 60 / cos 45; the Sun's hour angle grows 1/240 degree a second (the equation of time's
  // change over minutes aside), so noon comes L later than the stopped ship's T after the
  // morning: L / 240 = k (T + L).
  const double k = 20.0 / 3600 / minutesPerDegree / cosDeg(45);
  const double stoppedAfter = secondsBetween(morning, still->passage);
  const double expected = 240 * k * stoppedAfter / (1 - 240 * k);
  EXPECT_NEAR(secondsBetween(still->passage, west->passage), expected, 2);
  // After the day's noon has passed, the next day's.
  const std::optional<NoonPrediction> next = predictNoon(stopped, addSeconds(still->passage, 1)).value();
  ASSERT_TRUE(next);
  EXPECT_NEAR(secondsBetween(still->passage, next->passage), 86400, 60);
}

// A published noon (a U.S. Coast Guard license examination problem, worked in "Calculated
// Latitude - Sun", scribd.com/document/725524830): on 15 November 1981 the 0913 zone time fix is
// 22 30.0'N 068 28.0'W, the ship on 164 T at 13.5 knots; LAN comes at 1118 zone time (zone +5:
// 16:18 UT), the meridian altitude of the Sun's lower limb gives Ho 49 46.0', the Sun's
// declination at LAN is 18 34.7'S, and the latitude 21 39.3'N. The year is within the almanac's,
// so its own Sun is used: the predicted LAN along the track from the fix, the declination then,
// and the latitude on the meridian from that Ho.
TEST(NoonPrediction, APublishedNoonLatitude) {
  const UtcTime fix{1981, 11, 15, 14, 13, 0};
  const Track track({dm(22, 30.0), -dm(68, 28.0)}, fix, 164, 13.5);
  const std::optional<NoonPrediction> lan = predictNoon(track, fix).value();
  ASSERT_TRUE(lan);
  // LAN to the minute the example gives it, 16:18 UT.
  EXPECT_NEAR(secondsBetween(UtcTime{1981, 11, 15, 16, 18, 0}, lan->passage), 0, 60);
  EXPECT_EQ(declinationText(lan->dec), "S 18 34.7");
  const BodyPlace sun = AlmanacInstant(lan->passage).place(*findBody("Sun"));
  const std::optional<double> lat = latitudeOnMeridian(dm(49, 46.0), sun.gha, sun.dec, lan->position.lon, lan->position.lat);
  ASSERT_TRUE(lat);
  EXPECT_EQ(latitudeText(*lat), "21 39.3'N");
}

}  // namespace
}  // namespace tarnwell

// Published worked examples, reproduced from their own figures. Each sight is given as printed:
// the assumed position, Hc, Zn and Ho; the body is placed where it gives that Hc and Zn from the
// assumed position, so the line of position is the one the example plots.
//
// Both examples are from "Principles of Celestial Navigation" (The COMET Program, "A day in the
// life of a navigator", 17 July 2018), whose Hc and Zn come from the U.S. Naval Observatory's
// celestial navigation calculator and whose fixes are plotted by hand on a plotting sheet.
#include <gtest/gtest.h>

#include <cmath>

#include "SyntheticSights.h"
#include "fix/CelestialFix.h"
#include "quantities/Angles.h"

namespace tarnwell {
namespace {

using testing::dm;
using testing::printedSight;

// Minutes of latitude and of longitude (west positive) from a printed position.
struct MinutesApart {
  double lat, lon;
};
MinutesApart apart(const Position& got, const Position& printed) {
  return {(got.lat - printed.lat) * 60, (got.lon - printed.lon) * 60};
}

// Evening three-star fix at 23:10:25 UT from the DR 32 23.5'N 055 44.3'W:
//   Altair  Ho 21 23.3'  Hc 21 19.8'  Zn 092.9  3.5 T
//   Spica   Ho 39 56.4'  Hc 39 45.2'  Zn 214.1  11.2 T
//   Dubhe   Ho 41 28.8'  Hc 41 33.9'  Zn 326.1  5.1 A
// The printed fix, the middle of the triangle the three lines make: 32 13.6'N 055 44.6'W.
TEST(PublishedFix, EveningThreeStarFixIsTheMiddleOfItsCockedHat) {
  const FixResult r = *computeFix(testing::eveningThreeStars());
  ASSERT_EQ(r.status, FixStatus::fixed);
  const MinutesApart d = apart(r.fix->position, {dm(32, 13.6), -dm(55, 44.6)});
  EXPECT_LE(std::fabs(d.lat), 0.05);
  EXPECT_LE(std::fabs(d.lon), 0.05);
  // The triangle is wide (its lines miss the fix by about 3'), so the ellipse is drawn from that
  // scatter rather than from the stated 1'.
  EXPECT_TRUE(r.fix->sigmaFromResiduals);
}

// Sun-run-sun running fix at 19:35:58 UT on course 318 at 6 knots:
//   11:46:15  Sun  DR 31 55'N 054 25'W   Ho 36 10.3'  Hc 36 25.6'  Zn 086.1  15.3 A
//   15:45:05  Sun at noon: latitude 32 05.3'N
//   19:35:58  Sun  DR 32 21.5'N 055 18'W  Zn 272.4  3.2 A
// The printed running fix: 32 21.3'N 055 16'W. Ours is 32 22.2'N 055 16.9'W, 1.2 nm from it, and
// the difference is the plot's: the morning and afternoon lines (Zn 086.1 and 272.4) run within
// 6.3 degrees of each other, so they fix the longitude only weakly and the least-squares point
// lies midway between them; and the noon line, advanced 23.1 nm on 318 (17.2' of latitude),
// stands at 32 22.5'N, which the printed fix is 1.2' south of. Ours keeps to the advanced noon
// line within 0.3' and sits midway between the two Sun lines.
TEST(PublishedFix, SunRunSunRunningFixDiffersFromThePlotAsExplained) {
  const UtcTime morning{2018, 7, 17, 11, 46, 15}, noon{2018, 7, 17, 15, 45, 5}, afternoon{2018, 7, 17, 19, 35, 58};
  const Position drAfternoon{dm(32, 21.5), -dm(55, 18)};
  FixInput in;
  in.track = Track(drAfternoon, afternoon, 318, 6);
  in.sights.push_back(printedSight(morning, {dm(31, 55), -dm(54, 25)}, dm(36, 25.6), 86.1, dm(36, 10.3)));
  // The noon sight as its latitude line: the Sun (dec 21 17'N) on the meridian of the noon DR.
  const Position drNoon = in.track.at(noon).value();
  const double sunDec = dm(21, 17);
  FixSight lan;
  lan.time = noon;
  lan.dec = sunDec;
  lan.gha = std::fmod(360 - drNoon.lon, 360);
  lan.ho = 90 - (dm(32, 5.3) - sunDec);
  in.sights.push_back(lan);
  // The afternoon Hc is not printed; any altitude gives the same line near the DR (38 degrees is
  // the Sun's altitude there at that time, near enough).
  in.sights.push_back(printedSight(afternoon, drAfternoon, 38.1, 272.4, 38.1 - 3.2 / 60));
  const FixResult r = *computeFix(in);
  ASSERT_EQ(r.status, FixStatus::fixed);
  const double advancedNoonLatitude = dm(32, 5.3) + 6 * (secondsBetween(noon, afternoon) / 3600) * std::cos(318 / degPerRad) / 60;
  EXPECT_NEAR((advancedNoonLatitude - 32) * 60, 22.46, 0.01);
  EXPECT_LT(std::fabs(r.fix->position.lat - advancedNoonLatitude) * 60, 0.3);
  // Midway between the two Sun lines, which face opposite ways: equal residuals.
  EXPECT_NEAR(r.fix->residuals[0], r.fix->residuals[2], 0.1);
  EXPECT_GT(std::fabs(r.fix->residuals[0]), 2);
  const MinutesApart d = apart(r.fix->position, {dm(32, 21.3), -dm(55, 16)});
  EXPECT_NEAR(d.lat, 0.9, 0.05);
  EXPECT_NEAR(d.lon, -0.85, 0.05);
}

}  // namespace
}  // namespace tarnwell

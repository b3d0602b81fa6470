// The ship's track: the DR carried along its rhumb lines, leg by leg, with a current or without.
#include <gtest/gtest.h>

#include <cmath>

#include "SyntheticSights.h"
#include "fix/Track.h"

namespace tarnwell {
namespace {

using testing::at;
using testing::mercatorSailing;

TEST(RunAlongRhumb, IsTheRhumbLine) {
  const Result<Position> got = runAlongRhumb({32.75, -15.5}, 318, 72);
  const Position want = *rhumbDirect({32.75, -15.5}, 318, 72);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->lat, want.lat);
  EXPECT_EQ(got->lon, want.lon);
}

// A rhumb line has no longitude at a pole: each way of reaching one is refused in the same words,
// whether the run is asked for itself, of the track at an instant (on past the last leg's start,
// or back before the first's) or of a place carried between two instants.
TEST(Track, ReachingAPoleIsRefused) {
  const std::string pole = "the track reaches a pole, where a rhumb line has no longitude";
  const Track north({89, 0}, at(12, 0), 0, 10);  // 60' from the pole at 10 kn
  const Track tacks({-89, 30},
                    {TrackLeg{at(6, 0), 0, 12, 0, 0}, TrackLeg{at(8, 0), 90, 6, 0, 0}});  // 72' back by 00:00
  const struct Case {
    const char* name;
    Result<Position> got;
  } refusals[] = {
      {"a run north over the pole", runAlongRhumb({89, 0}, 0, 120)},
      {"a run back over the south pole", runAlongRhumb({-89.5, 0}, 170, 60)},
      {"the last leg run on past the pole", north.at(at(18, 1))},
      {"the first leg run back before its start", tacks.at(at(0, 0))},
      {"a place carried on over the pole", north.carry({89.9, 0}, at(12, 0), at(13, 0))},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.got);
    EXPECT_EQ(c.got.why().message, pole);
  }
  // Short of the pole the same tracks are sailed: whether one is reached depends on the instant.
  EXPECT_TRUE(north.at(at(17, 59)));
  EXPECT_TRUE(tacks.at(at(2, 0)));
  EXPECT_TRUE(tacks.at(at(23, 0)));
  EXPECT_TRUE(north.carry({89.9, 0}, at(12, 0), at(12, 30)));
}

TEST(Track, CarriesTheDrForwardAndBackAtTheSpeed) {
  const Track track({30, -40}, at(12, 0), 318, 12);
  EXPECT_DOUBLE_EQ(track.runNm(at(6, 0), at(12, 0)), 72);
  EXPECT_DOUBLE_EQ(track.runNm(at(12, 0), at(11, 30)), -6);
  const Position later = track.at(at(18, 0)).value();
  const Position want = mercatorSailing({30, -40}, 318, 72);
  EXPECT_NEAR(testing::distanceNm(later, want), 0, 1e-7);
  const Position earlier = track.at(at(6, 0)).value();
  EXPECT_NEAR(testing::distanceNm(earlier, mercatorSailing({30, -40}, 318, -72)), 0, 1e-7);
  const Position same = track.at(at(12, 0)).value();
  EXPECT_EQ(same.lat, 30);
  EXPECT_EQ(same.lon, -40);
  const Track stopped({30, -40}, at(12, 0), 90, 0);
  EXPECT_EQ(stopped.at(at(18, 0)).value().lon, -40);
}

}  // namespace
}  // namespace tarnwell

namespace tarnwell {
namespace {

// A ship that tacks: three legs from 06:00, each with its own course and speed through the water,
// with or without a current, sailed by the tests' own Mercator sailing (testing::sailedTo).
using Leg = testing::SailedLeg;

Position truthAt(const Position& start, const std::vector<Leg>& legs, double hour) {
  return testing::sailedTo(start, legs, hour);
}

TEST(Track, ATackingShipsRunningFixGivesItsPositionBack) {
  const Position start{-33.5, 17.25};
  const struct Case {
    const char* name;
    std::vector<Leg> legs;
  } cases[] = {
      {"three legs", {{6, 40, 7, 0, 0}, {9, 130, 6, 0, 0}, {12, 35, 7.5, 0, 0}}},
      {"three legs in a current", {{6, 40, 7, 250, 1.5}, {9, 130, 6, 250, 1.5}, {12, 35, 7.5, 200, 0.8}}},
      // A leg an hour: the first sights are carried back across up to seven of them.
      {"eight legs, some in a current",
       {{6, 40, 7, 0, 0},
        {7, 130, 6, 250, 1.5},
        {8, 35, 7.5, 0, 0},
        {9, 200, 6, 0, 0},
        {10, 95, 8, 20, 0.7},
        {11, 310, 5, 0, 0},
        {12, 60, 7, 0, 0},
        {13, 150, 6.5, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TrackLeg> legs;
    for (const Leg& l : c.legs) legs.push_back(TrackLeg{at(l.startHour, 0), l.course, l.speed, l.set, l.drift});
    // The DR starts 4 nm from where the ship was: the sights must find it.
    const Track track(mercatorSailing(start, 300, 4), legs);
    const UtcTime fixTime = at(14, 30);
    const Position truth = truthAt(start, c.legs, 14.5);
    // Two sights on each leg, the bodies spread in azimuth, each from the ship's true place then.
    const struct {
      int hour, minute;
      double zn, altitude;
    } sights[] = {{7, 0, 80, 30}, {8, 30, 140, 45}, {9, 45, 200, 35}, {11, 15, 260, 50}, {12, 40, 320, 40}, {14, 30, 20, 25}};
    FixInput input;
    for (const auto& s : sights) {
      const double hour = s.hour + s.minute / 60.0;
      FixSight sight = testing::bodyAt(truthAt(start, c.legs, hour), s.zn, s.altitude);
      sight.time = at(s.hour, s.minute);
      input.sights.push_back(sight);
    }
    input.track = track;
    input.at = fixTime;
    const FixResult r = *computeFix(input);
    ASSERT_EQ(r.status, FixStatus::fixed);
    EXPECT_LT(testing::distanceNm(r.fix->position, truth), 0.01);
    for (const FixLine& line : r.lines) EXPECT_LT(std::fabs(line.residual), 0.01);
    // The DR at the fix time is the DR carried along every leg: 4 nm from the truth's own run.
    EXPECT_NEAR(testing::distanceNm(r.drAtFix, mercatorSailing(truth, 300, 4)), 0, 0.05);
  }
}

// The legs are sailed one after another, back as well as forward, and the run is their sum.
TEST(Track, LegsAreSailedInTurnForwardAndBack) {
  const Track track({10, -30}, {TrackLeg{at(6, 0), 90, 6, 0, 0}, TrackLeg{at(8, 0), 0, 10, 0, 0}});
  const std::vector<RhumbPiece> forward = track.pieces(at(7, 0), at(9, 30));
  ASSERT_EQ(forward.size(), 2u);
  EXPECT_DOUBLE_EQ(forward[0].course, 90);
  EXPECT_DOUBLE_EQ(forward[0].distanceNm, 6);
  EXPECT_DOUBLE_EQ(forward[1].course, 0);
  EXPECT_DOUBLE_EQ(forward[1].distanceNm, 15);
  const std::vector<RhumbPiece> back = track.pieces(at(9, 30), at(7, 0));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_DOUBLE_EQ(back[0].course, 0);
  EXPECT_DOUBLE_EQ(back[0].distanceNm, -15);
  EXPECT_DOUBLE_EQ(back[1].distanceNm, -6);
  EXPECT_DOUBLE_EQ(track.runNm(at(9, 30), at(7, 0)), -21);
  const Position there = track.carry({10, -30}, at(7, 0), at(9, 30)).value();
  EXPECT_LT(testing::distanceNm(track.carry(there, at(9, 30), at(7, 0)).value(), {10, -30}), 1e-9);
  // A current of 2 knots setting south against 6 knots north: 4 knots made good, on 000.
  const Track stemmed({10, -30}, {TrackLeg{at(6, 0), 0, 6, 180, 2}});
  EXPECT_NEAR(stemmed.runNm(at(6, 0), at(7, 0)), 4, 1e-12);
  EXPECT_NEAR(stemmed.course(), 0, 1e-12);
}

}  // namespace
}  // namespace tarnwell

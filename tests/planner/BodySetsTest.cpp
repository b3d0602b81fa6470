// The set score on made-up skies (where the best set is known) and on real ones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "planner/BodySets.h"

namespace tarnwell {
namespace {

SkyTable madeSky(const std::vector<std::array<double, 3>>& bodies) {  // zn, hc, magnitude
  SkyTable table;
  int index = 0;
  for (const auto& [zn, hc, magnitude] : bodies) {
    SkyBody b;
    b.body = Body{BodyKind::star, index++, "", 0};
    b.zn = zn;
    b.hc = hc;
    b.magnitude = magnitude;
    table.bodies.push_back(b);
  }
  return table;
}

TEST(BodySets, scoreIsTheMeanGapErrorPlusFaintnessPlusThePenalty) {
  const AltitudeLimits limits;
  const struct {
    const char* what;
    std::vector<std::array<double, 3>> sky;
    double score, spread;
  } cases[] = {
      {"three at 120 degrees, bright", {{10, 40, 0.5}, {130, 40, -1}, {250, 40, 1.5}}, 0, 120},
      {"one a magnitude fainter", {{10, 40, 0.5}, {130, 40, 2.5}, {250, 40, 1.0}}, 10.0 / 3, 120},
      {"gaps 90, 150, 120", {{0, 40, 1}, {90, 40, 1}, {240, 40, 1}}, 20, 90},
      {"across north", {{350, 40, 1}, {110, 40, 1}, {230, 40, 1}}, 0, 120},
      {"one below the limit", {{0, 10, 1}, {120, 40, 1}, {240, 40, 1}}, outsideLimitsPenalty, 120},
      {"four at 90", {{45, 30, 0}, {135, 30, 0}, {225, 30, 0}, {315, 30, 0}}, 0, 90},
      {"four bunched", {{0, 30, 0}, {10, 30, 0}, {20, 30, 0}, {30, 30, 0}}, (80 + 80 + 80 + 240) / 4.0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SkyTable table = madeSky(c.sky);
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < table.bodies.size(); ++i) all.push_back(i);
    const BodySet set = scoreSet(table, all, limits);
    EXPECT_NEAR(set.score, c.score, 1e-9);
    EXPECT_NEAR(set.spread, c.spread, 1e-9);
  }
}

TEST(BodySets, theBestSetsOfAMadeSkyAreFoundInOrder) {
  // A sky with one perfect triangle (0, 120, 240), a near one (5, 125, 235) and clutter.
  const SkyTable table = madeSky({{0, 40, 1}, {5, 40, 1}, {60, 40, 1}, {120, 40, 1}, {125, 40, 1}, {235, 40, 1},
                                  {240, 40, 1}, {300, 80, 0}, {180, 5, -1}});
  const std::vector<BodySet> sets = bestSets(table, 3, AltitudeLimits{});
  ASSERT_EQ(sets.size(), 1 + setAlternatives);
  EXPECT_EQ(sets[0].members, (std::vector<std::size_t>{0, 3, 6}));
  EXPECT_NEAR(sets[0].score, 0, 1e-9);
  for (std::size_t k = 1; k < sets.size(); ++k) EXPECT_LE(sets[k - 1].score, sets[k].score);
  // The bodies outside the limits (index 7 too high, 8 too low) are in none of them.
  for (const BodySet& s : sets)
    for (std::size_t m : s.members) EXPECT_LT(m, 7u);
  // Four: 0, 60, 120, 240 is not 90 apart; the best four have the least gap error there is.
  const std::vector<BodySet> fours = bestSets(table, 4, AltitudeLimits{});
  ASSERT_FALSE(fours.empty());
  EXPECT_EQ(fours[0].members.size(), 4u);
  // 0, 60, 125, 240: gaps 60, 65, 115, 120, errors 30, 25, 25, 30; none does better.
  EXPECT_NEAR(fours[0].score, 27.5, 1e-9);
}

TEST(BodySets, tooFewInsideTheLimitsBringsInTheOthers) {
  const SkyTable table = madeSky({{0, 40, 1}, {120, 40, 1}, {240, 5, 1}});
  const std::vector<BodySet> sets = bestSets(table, 3, AltitudeLimits{});
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_NEAR(sets[0].score, outsideLimitsPenalty, 1e-9);
  EXPECT_TRUE(bestSets(table, 4, AltitudeLimits{}).empty());
}

// Real skies: the chosen three are spread near 120 degrees, within the limits, bright.
TEST(BodySets, theChosenThreeOfRealSkiesAreNearTheOptimum) {
  const struct {
    const char* what;
    Position dr;
    UtcTime time;
  } skies[] = {
      {"tropics, evening twilight", {10.0, -150.0}, {2026, 11, 3, 5, 0, 0}},
      {"50N, summer evening twilight", {50.0, -4.0}, {2026, 6, 21, 21, 30, 0}},
      {"60S, morning twilight", {-60.0, 20.0}, {2026, 3, 10, 3, 15, 0}},
  };
  for (const auto& sky : skies) {
    SCOPED_TRACE(sky.what);
    const SkyTable table = skyTable(Track(sky.dr, sky.time, 0, 0), sky.time, SkySettings{}).value();
    const std::vector<BodySet> sets = bestSets(table, 3, AltitudeLimits{});
    ASSERT_FALSE(sets.empty());
    const BodySet& best = sets.front();
    EXPECT_LT(best.score, 15);
    EXPECT_GT(best.spread, 95);
    for (std::size_t m : best.members) {
      EXPECT_TRUE(table.bodies[m].withinLimits) << table.bodies[m].body.name;
      EXPECT_LE(table.bodies[m].magnitude, 3.0) << table.bodies[m].body.name;
    }
    const std::vector<BodySet> fours = bestSets(table, 4, AltitudeLimits{});
    ASSERT_FALSE(fours.empty());
    EXPECT_GT(fours.front().spread, 65);
    EXPECT_LT(fours.front().score, 20);
  }
}

}  // namespace
}  // namespace tarnwell

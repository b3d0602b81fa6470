// The zeros of a sampled function: plain changes of sign, and the grazing pairs between two
// samples that only the extremum between them shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "almanac/Crossings.h"

namespace tarnwell::testing {

namespace {

struct CrossingCase {
  std::string what;
  std::function<double(double)> f;
  std::vector<Crossing> expected;
};

}  // namespace

TEST(Crossings, FindsEveryZeroAndEachGrazingPairBetweenSamples) {
  const double pi = 3.14159265358979323846;
  const double graze = std::sqrt(0.1);  // the half-width of a parabola 0.1 above (below) zero
  const std::vector<CrossingCase> cases{
      // Its peak at pi / 2 stands out from samples above zero and its dip at 3 pi / 2 from samples
      // below: neither holds a pair.
      {"a plain rise and fall", [](double t) { return std::sin(t); }, {{pi, false}, {2 * pi, true}, {3 * pi, false}}},
      // Samples at 4, 5 and 6 all below zero; the peak at 5.4 stands 0.1 above it.
      {"a peak between samples below zero", [](double t) { return 0.1 - (t - 5.4) * (t - 5.4); },
       {{5.4 - graze, true}, {5.4 + graze, false}}},
      // Samples all above zero; the dip at 5.4 reaches 0.1 below it.
      {"a dip between samples above zero", [](double t) { return (t - 5.4) * (t - 5.4) - 0.1; },
       {{5.4 - graze, false}, {5.4 + graze, true}}},
      {"above zero throughout", [](double t) { return 2 + std::cos(t); }, {}},
      {"below zero throughout", [](double t) { return std::cos(t) - 2; }, {}},
  };
  for (const CrossingCase& c : cases) {
    const std::vector<Crossing> found = findCrossings(c.f, 0.3, 9.7, 1.0, 1e-9);
    ASSERT_EQ(found.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].t, c.expected[i].t, 1e-8) << c.what << ", zero " << i;
      EXPECT_EQ(found[i].rising, c.expected[i].rising) << c.what << ", zero " << i;
    }
  }
}

// Samples taken before give the very crossings of the search that takes its own: the same
// grid (its last sample at the end itself), the same refinements, to the bit.
TEST(Crossings, FromSamplesTakenBeforeTheSameToTheBit) {
  const std::vector<double> grid = sampleTimes(0.3, 9.7, 1.0);
  ASSERT_EQ(grid.size(), 11u);
  EXPECT_EQ(grid.front(), 0.3);
  EXPECT_EQ(grid[4], 0.3 + 4 * 1.0);
  EXPECT_EQ(grid.back(), 9.7);
  EXPECT_EQ(sampleTimes(2, 2, 1.0), (std::vector<double>{2, 2}));
  const std::vector<std::function<double(double)>> functions{
      [](double t) { return std::sin(t); },
      [](double t) { return 0.1 - (t - 5.4) * (t - 5.4); },  // a grazing pair between samples
      [](double t) { return (t - 5.4) * (t - 5.4) - 0.1; },
      [](double t) { return std::cos(3 * t) + 0.2 * t - 1; }};
  for (std::size_t k = 0; k < functions.size(); ++k) {
    const auto& f = functions[k];
    int calls = 0;
    const std::function<double(double)> counted = [&](double t) { return ++calls, f(t); };
    const std::vector<Crossing> own = findCrossings(counted, 0.3, 9.7, 1.0, 1e-9);
    const int ownCalls = calls;
    std::vector<double> fs;
    for (const double t : grid) fs.push_back(f(t));
    calls = 0;
    const std::vector<Crossing> fromSamples = findCrossings(counted, grid, fs, 1e-9);
    ASSERT_EQ(own.size(), fromSamples.size()) << k;
    EXPECT_FALSE(own.empty()) << k;
    for (std::size_t i = 0; i < own.size(); ++i) {
      EXPECT_EQ(own[i].t, fromSamples[i].t) << k << ", zero " << i;
      EXPECT_EQ(own[i].rising, fromSamples[i].rising) << k << ", zero " << i;
    }
    // The samples given are not taken again: only the refinements ask the function.
    EXPECT_EQ(ownCalls - calls, static_cast<int>(grid.size())) << k;
  }
}

}  // namespace tarnwell::testing

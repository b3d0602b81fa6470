// The almanac sampled every ten minutes and interpolated, against the almanac asked at each time.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "almanac/AlmanacSampler.h"
#include "quantities/UtcTime.h"

namespace tarnwell {
namespace {

TEST(AlmanacSampler, InterpolatesEveryBodyToTheAlmanacsOwnScatter) {
  // A dense log over a whole day: every 97 seconds, so that sights fall anywhere between samples.
  const UtcTime start{2026, 12, 24, 0, 3, 17.5};
  std::vector<UtcTime> times;
  for (int i = 0; i < 900; ++i) times.push_back(addSeconds(start, 97.0 * i));
  AlmanacSampler sampler(times);
  ASSERT_TRUE(sampler.sampling());
  double worstGha = 0, worstDec = 0, worstSd = 0, worstHp = 0;
  for (std::size_t i = 0; i < times.size(); i += 7) {
    for (const Body& body : allBodies()) {
      if (body.kind == BodyKind::star && body.index % 9 != 0) continue;  // a few stars suffice
      const BodyPlace want = AlmanacInstant(times[i]).place(body);
      const BodyPlace got = sampler.place(body, times[i]).value();
      worstGha = std::max(worstGha, std::fabs(std::remainder(got.gha - want.gha, 360.0)));
      worstDec = std::max(worstDec, std::fabs(got.dec - want.dec));
      worstSd = std::max(worstSd, std::fabs(got.sd - want.sd));
      worstHp = std::max(worstHp, std::fabs(got.hp - want.hp));
      ASSERT_GE(got.gha, 0);
      ASSERT_LT(got.gha, 360);
    }
  }
  EXPECT_LT(worstGha, 2e-8);
  EXPECT_LT(worstDec, 2e-8);
  EXPECT_LT(worstSd, 1e-9);
  EXPECT_LT(worstHp, 1e-9);
}

TEST(AlmanacSampler, AsksTheAlmanacAtEachTimeWhenSamplingWouldNotPay) {
  struct Case {
    const char* name;
    UtcTime start;
    int count;
    double spacing;
    bool sampling;
  };
  const Case cases[] = {
      {"ten sights in a quarter of an hour", {2026, 12, 24, 18, 0, 0}, 10, 90, true},
      {"three sights at one time", {2026, 12, 24, 18, 0, 0}, 3, 0, false},
      {"a sight an hour", {2026, 12, 24, 0, 0, 0}, 12, 3600, false},
      {"across the leap second of 2016, counted in the intervals", {2016, 12, 31, 23, 30, 0}, 60, 60, true},
      {"dense, a year later", {2017, 12, 31, 23, 30, 0}, 60, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UtcTime> times;
    for (int i = 0; i < c.count; ++i) times.push_back(addSeconds(c.start, c.spacing * i));
    AlmanacSampler sampler(times);
    EXPECT_EQ(sampler.sampling(), c.sampling);
    // Either way the places are the almanac's.
    const Body sun = *findBody("Sun");
    const BodyPlace want = AlmanacInstant(times.back()).place(sun);
    EXPECT_NEAR(std::remainder(sampler.place(sun, times.back()).value().gha - want.gha, 360.0), 0, 1e-9);
  }
}

// Unsampled, sights at one time share one instant: each place is the almanac's own at its time to
// the last bit, whichever body and time came before it (a time that changes only in its seconds,
// or goes back to one asked before).
TEST(AlmanacSampler, SightsAtOneTimeShareTheAlmanacsOwnPlaces) {
  const UtcTime a{2026, 12, 24, 18, 0, 0}, b{2026, 12, 24, 18, 0, 0.5}, c{2026, 12, 24, 21, 0, 0};
  const std::vector<UtcTime> times = {a, a, b, c, a, a};
  AlmanacSampler sampler(times);
  ASSERT_FALSE(sampler.sampling());
  const char* names[] = {"Sun", "Moon", "Vega", "Jupiter", "Sun", "Vega"};
  for (std::size_t i = 0; i < times.size(); ++i) {
    SCOPED_TRACE(std::string(names[i]) + " at sight " + std::to_string(i + 1));
    const Body body = *findBody(names[i]);
    const BodyPlace want = AlmanacInstant(times[i]).place(body);
    const BodyPlace got = sampler.place(body, times[i]).value();
    EXPECT_EQ(got.gha, want.gha);
    EXPECT_EQ(got.dec, want.dec);
    EXPECT_EQ(got.sd, want.sd);
    EXPECT_EQ(got.hp, want.hp);
  }
  // A time the almanac refuses is refused, and the next time asked for is served afresh.
  const Result<BodyPlace> refusedPlace = sampler.place(*findBody("Sun"), UtcTime{2300, 1, 1, 0, 0, 0});
  ASSERT_FALSE(refusedPlace);
  EXPECT_EQ(refusedPlace.why().message, "outside the almanac's years 1800 to 2200: 2300-01-01 00:00:00.000");
  EXPECT_EQ(sampler.place(*findBody("Sun"), a).value().gha, AlmanacInstant(a).place(*findBody("Sun")).gha);
}

}  // namespace
}  // namespace tarnwell

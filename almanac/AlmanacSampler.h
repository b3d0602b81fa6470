// The almanac's places for many sights. A new instant costs the almanac its precession,
// nutation and the Earth's place (about 0.1 ms); a log denser than one sight in ten minutes is
// served from the places at every tenth minute of UTC, interpolated to each sight's time by
// four-point Lagrange interpolation, as the printed almanac is interpolated from its hours. Over
// ten minutes the places are smooth enough (the Moon's GHA and Dec included) that the result is
// within 2e-8 degrees of the almanac asked at the sight's own time -- the almanac's own scatter
// from one instant to the next, the same with samples every five minutes -- against its accuracy of
// 0.02' (3e-4 degrees). A sparser log, or
// one whose span holds a leap second, asks the almanac at each sight's own time, once for each
// run of sights at one time (sights taken together, a log written from one instant): the same
// instant, and so the same places, as asked afresh.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "almanac/Almanac.h"

namespace tarnwell {

inline constexpr double almanacSampleSeconds = 600;

class AlmanacSampler {
 public:
  // The times of every sight that will be asked for; UT1 - UTC in seconds, |dut1| < 0.9.
  explicit AlmanacSampler(const std::vector<UtcTime>& times, double dut1Seconds = 0);

  // The body's place at the time (gha, dec, sd, hp; sha and distanceAu as the almanac gives them
  // at the nearest sample), or AlmanacInstant::at's refusal of the time.
  Result<BodyPlace> place(const Body& body, const UtcTime& time);

  bool sampling() const { return sampling_; }

 private:
  const BodyPlace& sample(const Body& body, long node);

  double dut1Seconds_ = 0;
  bool sampling_ = false;
  UtcTime anchor_;
  std::map<long, AlmanacInstant> instants_;
  // Unsampled: the instant of the last time asked for, and its time.
  std::optional<AlmanacInstant> lastInstant_;
  UtcTime lastTime_;
  std::map<std::pair<std::pair<int, int>, long>, BodyPlace> places_;
};

}  // namespace tarnwell

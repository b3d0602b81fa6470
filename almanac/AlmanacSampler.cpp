#include "almanac/AlmanacSampler.h"

#include <cmath>
#include <set>

#include "almanac/TimeScales.h"
#include "quantities/Angles.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

namespace {
constexpr double leapSecondTolerance = 0.5;  // seconds of TT not accounted for by the calendar
constexpr int sampleNodes = 4;               // nodes k - 1 .. k + 2 around the sight

long nodeBelow(const UtcTime& anchor, const UtcTime& time) {
  return static_cast<long>(std::floor(secondsBetween(anchor, time) / almanacSampleSeconds));
}

// The four Lagrange weights at u in [0, 1) for the nodes -1, 0, 1, 2.
void lagrangeWeights(double u, double w[sampleNodes]) {
  w[0] = -u * (u - 1) * (u - 2) / 6;
  w[1] = (u + 1) * (u - 1) * (u - 2) / 2;
  w[2] = -(u + 1) * u * (u - 2) / 2;
  w[3] = (u + 1) * u * (u - 1) / 6;
}

}  // namespace

AlmanacSampler::AlmanacSampler(const std::vector<UtcTime>& times, double dut1Seconds) : dut1Seconds_(dut1Seconds) {
  if (times.empty()) return;
  anchor_ = times.front();
  UtcTime last = times.front();
  for (const UtcTime& t : times) {
    if (secondsBetween(anchor_, t) < 0) anchor_ = t;
    if (secondsBetween(last, t) > 0) last = t;
  }
  // The anchor on a whole sample of its day, so that the nodes are the same for every log.
  anchor_ = addSeconds(anchor_, -std::fmod(secondsOfDay(anchor_), almanacSampleSeconds));
  std::set<long> nodes;
  std::set<double> distinct;
  for (const UtcTime& t : times) {
    const long k = nodeBelow(anchor_, t);
    for (long n = k - 1; n <= k + 2; ++n) nodes.insert(n);
    distinct.insert(secondsBetween(anchor_, t));
  }
  if (nodes.size() >= distinct.size()) return;
  // A leap second within the span would put a step into what is interpolated.
  const UtcTime first = addSeconds(anchor_, -almanacSampleSeconds);
  const UtcTime end = addSeconds(anchor_, (*nodes.rbegin()) * almanacSampleSeconds);
  const Result<TimeScales> a = timeScalesOf(first), b = timeScalesOf(end);
  if (!a || !b) return;  // the span reaches outside the almanac's years: each sight on its own
  const double ttSeconds = ((b->tt1 - a->tt1) + (b->tt2 - a->tt2)) * secondsPerDay;
  if (std::fabs(ttSeconds - secondsBetween(first, end)) > leapSecondTolerance) return;
  sampling_ = true;
}

const BodyPlace& AlmanacSampler::sample(const Body& body, long node) {
  const auto key = std::make_pair(std::make_pair(static_cast<int>(body.kind), body.index), node);
  auto found = places_.find(key);
  if (found != places_.end()) return found->second;
  auto instant = instants_.find(node);
  if (instant == instants_.end())
    instant = instants_.emplace(node, AlmanacInstant(addSeconds(anchor_, node * almanacSampleSeconds), dut1Seconds_)).first;
  return places_.emplace(key, instant->second.place(body)).first->second;
}

Result<BodyPlace> AlmanacSampler::place(const Body& body, const UtcTime& time) {
  if (!sampling_) {
    const UtcTime& t = lastTime_;
    if (!lastInstant_ || t.year != time.year || t.month != time.month || t.day != time.day || t.hour != time.hour ||
        t.minute != time.minute || t.second != time.second) {
      lastInstant_.reset();  // a time the almanac refuses leaves none
      Result<AlmanacInstant> instant = AlmanacInstant::at(time, dut1Seconds_);
      if (!instant) return instant.why();
      lastInstant_.emplace(std::move(instant).value());
      lastTime_ = time;
    }
    return lastInstant_->place(body);
  }
  const double x = secondsBetween(anchor_, time) / almanacSampleSeconds;
  const long k = static_cast<long>(std::floor(x));
  double w[sampleNodes];
  lagrangeWeights(x - static_cast<double>(k), w);
  const BodyPlace* p[sampleNodes];
  for (int i = 0; i < sampleNodes; ++i) p[i] = &sample(body, k - 1 + i);
  BodyPlace out = *p[1];
  // The GHA unwrapped across 360 from the node before the sight.
  double gha = 0, dec = 0, sd = 0, hp = 0;
  for (int i = 0; i < sampleNodes; ++i) {
    gha += w[i] * (p[i]->gha + fullTurn * std::round((p[1]->gha - p[i]->gha) / fullTurn));
    dec += w[i] * p[i]->dec;
    sd += w[i] * p[i]->sd;
    hp += w[i] * p[i]->hp;
  }
  out.gha = wrap360(gha);
  out.dec = dec;
  out.sd = sd;
  out.hp = hp;
  return out;
}

}  // namespace tarnwell

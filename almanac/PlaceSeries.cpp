#include "almanac/PlaceSeries.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "almanac/TimeScales.h"
#include "quantities/Angles.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

namespace {

constexpr int leastNodes = 3;                 // for any span
constexpr double hoursPerExtraNode = 24;      // and one more a day
constexpr double leastFittedSeconds = 3600;   // within the almanac's years
// Every hour angle gains about 15 degrees an hour (the Moon 14.5, a planet or star near 15.04):
// what is fitted is the hour angle less this steady turn, a few degrees an hour at most.
constexpr double hourAngleGainPerSecond = 15.0 / 3600.0;

}  // namespace

PlaceSeries::PlaceSeries(const UtcTime& anchor, double first, double last, std::vector<Body> bodies, double dut1Seconds)
    : anchor_(anchor), dut1Seconds_(dut1Seconds), bodies_(std::move(bodies)) {
  if (!(last >= first)) throw std::invalid_argument("a place series from a later time to an earlier one");
  // The part of the span within the almanac's years.
  const double firstAllowed = secondsBetween(anchor_, UtcTime{almanacFirstYear, 1, 1, 0, 0, 0});
  const double lastAllowed = secondsBetween(anchor_, UtcTime{almanacLastYear, 12, 31, 23, 59, 59});
  const double fitFirst = std::max(first, firstAllowed), fitLast = std::min(last, lastAllowed);
  if (!(fitLast - fitFirst >= leastFittedSeconds)) throw std::invalid_argument("a span outside the almanac's years 1800-2200");
  middle_ = (fitFirst + fitLast) / 2;
  const double half = (fitLast - fitFirst) / 2;
  const int nodes = leastNodes + static_cast<int>(std::ceil((fitLast - fitFirst) / secondsPerHour / hoursPerExtraNode));
  // The almanac at each node once, for every body; the fits then read their samples by node.
  std::vector<double> times(static_cast<std::size_t>(nodes));
  std::vector<std::vector<BodyPlace>> places(static_cast<std::size_t>(nodes));
  std::vector<double> aries(static_cast<std::size_t>(nodes));
  for (int k = 0; k < nodes; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    times[i] = middle_ + half * std::cos(pi * (k + 0.5) / nodes);
    const AlmanacInstant instant(addSeconds(anchor_, times[i]), dut1Seconds_);
    aries[i] = instant.ghaAries();
    for (const Body& body : bodies_) places[i].push_back(instant.place(body));
  }
  auto nodeOf = [&](double t) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < times.size(); ++i)
      if (std::fabs(times[i] - t) < std::fabs(times[nearest] - t)) nearest = i;
    return nearest;
  };
  // The values at the node nearest the middle, from which the hour angles are counted.
  const std::size_t centre = nodeOf(middle_);
  // An hour angle at a node less the steady turn from its value at the centre node: within half a
  // turn of it over any span of some days (the Moon falls behind by 0.5 degrees an hour).
  auto residual = [&](double gha, double atCentre, double t) {
    return angleDifference(gha, atCentre + hourAngleGainPerSecond * (t - times[centre]));
  };
  ariesAtMiddle_ = aries[centre];
  aries_.emplace(fitFirst, fitLast, nodes, [&](double t) {
    const std::size_t i = nodeOf(t);
    return std::array<double, 1>{residual(aries[i], ariesAtMiddle_, times[i])};
  });
  for (std::size_t b = 0; b < bodies_.size(); ++b) {
    ghaAtMiddle_.push_back(places[centre][b].gha);
    shaAtMiddle_.push_back(places[centre][b].sha);
    fits_.emplace_back(fitFirst, fitLast, nodes, [&](double t) {
      const std::size_t i = nodeOf(t);
      const BodyPlace& p = places[i][b];
      return std::array<double, 6>{
          residual(p.gha, ghaAtMiddle_[b], times[i]),
          p.dec,
          p.sd,
          p.hp,
          angleDifference(p.sha, shaAtMiddle_[b]),
          p.distanceAu};
    });
  }
  middle_ = times[centre];
}

BodyPlace PlaceSeries::place(std::size_t which, double t) const {
  const std::array<double, 6> v = fits_.at(which)(t);
  BodyPlace out;
  out.gha = wrap360(ghaAtMiddle_[which] + v[0] + hourAngleGainPerSecond * (t - middle_));
  out.dec = v[1];
  out.sd = v[2];
  out.hp = v[3];
  out.sha = wrap360(shaAtMiddle_[which] + v[4]);
  out.distanceAu = v[5];
  return out;
}

BodyPlace PlaceSeries::horizonPlace(std::size_t which, double t) const {
  const std::array<double, 4> v = fits_.at(which).leading<4>(t);
  BodyPlace out;
  out.gha = wrap360(ghaAtMiddle_[which] + v[0] + hourAngleGainPerSecond * (t - middle_));
  out.dec = v[1];
  out.sd = v[2];
  out.hp = v[3];
  out.sha = 0;
  out.distanceAu = 0;
  return out;
}

double PlaceSeries::ghaAries(double t) const {
  return wrap360(ariesAtMiddle_ + (*aries_)(t)[0] + hourAngleGainPerSecond * (t - middle_));
}

}  // namespace tarnwell

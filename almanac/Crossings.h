// Where a function of time crosses zero: the search under every rising, setting, twilight and
// meridian passage (the model is Skyfield's find_discrete, B. Rhodes: sample at a step that
// cannot miss a change, then refine each change found).
#pragma once

#include <functional>
#include <vector>

namespace tarnwell {

struct Crossing {
  double t = 0;         // where f is zero, in the unit of the search (seconds here)
  bool rising = false;  // f goes from negative to positive
};

// The zeros of f in [from, to], in order. f is sampled every `step`; a change of sign between two
// samples is refined by the Illinois variant of regula falsi (bracketed, so it never leaves the
// interval) until the bracket is under `tolerance`. Two zeros closer together than a step (a body
// that only grazes the horizon) are found too: at each sample that stands out from its neighbours
// (a local extremum of the samples, all three on one side of zero) that could reach across zero (a
// maximum of samples below zero, a minimum of samples above), the extremum itself is found by
// golden-section search and, when it lies across zero, each side is refined. This cannot miss a
// pair of zeros as long as f has at most one extremum in any two steps (so for an altitude, a step
// of an hour is safe: its extrema are the transits, about 12 hours apart). A zero at which f only
// touches 0 without changing sign is not reported. Accuracy: |t - root| <= tolerance for a root
// of f where f changes sign, f continuous.
std::vector<Crossing> findCrossings(const std::function<double(double)>& f, double from, double to,
                                    double step, double tolerance);

// The times at which findCrossings samples [from, to] every `step`: from, from + step, ..., and
// `to` itself last (at least the two ends).
std::vector<double> sampleTimes(double from, double to, double step);

// The same search from samples taken before: fs[i] = f(ts[i]) at ts = sampleTimes(from, to, step)
// (the same crossings, to the bit, as findCrossings with those arguments): for several searches
// of one grid whose samples share most of their work.
std::vector<Crossing> findCrossings(const std::function<double(double)>& f, const std::vector<double>& ts,
                                    const std::vector<double>& fs, double tolerance);

}  // namespace tarnwell

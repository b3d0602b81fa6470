// The places of a few bodies over a span of UTC, computed at regular nodes and interpolated
// between them, as the printed almanac is interpolated from its hours: what a search that asks
// for a body's place hundreds of times a day is served from.
#pragma once

#include <optional>
#include <vector>

#include "almanac/Almanac.h"
#include "almanac/ChebyshevFit.h"

namespace tarnwell {

// The places are sampled at the Chebyshev nodes of the span (almanac/ChebyshevFit.h): 3 nodes
// and one more for every 24 hours of the span (5 for a day and its margins, 9 for the five days
// of a daily page's right-hand side). The hour angles are fitted less a steady 15 degrees an hour,
// so that what is fitted is slow; the declination, SD, HP, SHA and distance as they are. The
// largest difference from the almanac asked at the time itself, over spans of a day, three and
// five days of 1900-2100 (tests/almanac/PlaceSeriesTest.cpp), is under 0.003' for the Moon and
// 0.001' for the others: against the almanac's own 0.02', and 0.01 s of a rising at the equator.
// Each node costs an instant of the almanac with the Sun and the Moon (about 0.14 ms).
class PlaceSeries {
 public:
  // The places of `bodies` from `first` to `last` seconds after `anchor` (UTC, SI seconds: the
  // places at a time t are those at addSeconds(anchor, t)). A span reaching outside the almanac's
  // years (1800-2200) is fitted over its part within them and extrapolated beyond (a margin of an
  // hour or so is served to about 0.01'). Throws std::invalid_argument when less than an hour of
  // it lies within them (SkySearch::over refuses such a span first) and for a span reversed.
  PlaceSeries(const UtcTime& anchor, double first, double last, std::vector<Body> bodies, double dut1Seconds = 0);

  // The place of bodies()[which] at t seconds after the anchor, every value fitted. t should lie
  // within the span; outside it the polynomial is extrapolated.
  BodyPlace place(std::size_t which, double t) const;
  // Only its gha, dec, sd and hp (to the bit those of place()), for a search of altitudes; its
  // sha and distanceAu are left 0.
  BodyPlace horizonPlace(std::size_t which, double t) const;
  // The GHA of Aries (Greenwich apparent sidereal time), likewise.
  double ghaAries(double t) const;

  const std::vector<Body>& bodies() const { return bodies_; }
  const UtcTime& anchor() const { return anchor_; }
  double dut1Seconds() const { return dut1Seconds_; }

 private:
  UtcTime anchor_;
  double middle_ = 0;  // seconds after the anchor: the middle of the fitted interval
  double dut1Seconds_ = 0;
  std::vector<Body> bodies_;
  // Each body's gha (less the steady turn from its value at the middle), dec, sd, hp, sha (less
  // its value at the middle) and distanceAu; Aries's GHA likewise.
  std::vector<ChebyshevFit<6>> fits_;
  std::vector<double> ghaAtMiddle_, shaAtMiddle_;
  std::optional<ChebyshevFit<1>> aries_;
  double ariesAtMiddle_ = 0;
};

}  // namespace tarnwell

#include "fix/Track.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "quantities/Angles.h"

namespace tarnwell {

namespace {

Result<Position> reached(const std::optional<Position>& to) {
  if (!to) return poleReached();
  return *to;
}

}  // namespace

Refusal poleReached() { return refused("the track reaches a pole, where a rhumb line has no longitude"); }

Result<Position> runAlongRhumb(const Position& from, double course, double distanceNm) {
  return reached(rhumbDirect(from, course, distanceNm));
}

Result<Position> runAlongRhumb(const Position& from, const RhumbHeading& heading, double distanceNm) {
  return reached(rhumbDirect(from, heading, distanceNm));
}

Track::Track(Position dr, std::vector<TrackLeg> legs) : dr_(dr), legs_(std::move(legs)) {
  if (legs_.empty()) legs_.push_back(TrackLeg{});
  overGround_.clear();
  for (const TrackLeg& leg : legs_) {
    if (leg.driftKnots == 0) {
      overGround_.push_back(OverGround{leg.course, leg.speedKnots});
      continue;
    }
    const double c = leg.course / degPerRad, s = leg.set / degPerRad;
    const double north = leg.speedKnots * std::cos(c) + leg.driftKnots * std::cos(s);
    const double east = leg.speedKnots * std::sin(c) + leg.driftKnots * std::sin(s);
    const double speed = std::hypot(north, east);
    overGround_.push_back(OverGround{speed == 0 ? 0 : wrap360(std::atan2(east, north) * degPerRad), speed});
  }
}

Track::Track(Position dr, UtcTime drTime, double course, double speedKnots) : dr_(dr) {
  legs_.front().start = drTime;
  legs_.front().course = course;
  legs_.front().speedKnots = speedKnots;
  overGround_.front() = OverGround{course, speedKnots};
}

std::size_t Track::legAt(const UtcTime& time) const {
  // The legs are in order of their starts: the first one after `time`, less one.
  const auto after = std::upper_bound(legs_.begin() + 1, legs_.end(), time, [](const UtcTime& t, const TrackLeg& leg) {
    return secondsBetween(leg.start, t) < 0;
  });
  return static_cast<std::size_t>(after - legs_.begin()) - 1;
}

std::vector<UtcTime> Track::turnsBetween(const UtcTime& from, const UtcTime& to) const {
  std::vector<UtcTime> turns;
  const bool forward = secondsBetween(from, to) >= 0;
  const UtcTime& early = forward ? from : to;
  const UtcTime& late = forward ? to : from;
  for (std::size_t k = legAt(early) + 1; k < legs_.size() && secondsBetween(legs_[k].start, late) > 0; ++k)
    if (secondsBetween(early, legs_[k].start) > 0) turns.push_back(legs_[k].start);
  if (!forward) std::reverse(turns.begin(), turns.end());
  return turns;
}

std::vector<RhumbPiece> Track::pieces(const UtcTime& from, const UtcTime& to) const {
  std::vector<RhumbPiece> out;
  const double total = secondsBetween(from, to);
  if (total == 0) return out;
  const auto add = [&](std::size_t k, double seconds) {
    if (seconds == 0) return;
    const double run = overGround_[k].speed * seconds / secondsPerHour;
    if (run != 0) out.push_back(RhumbPiece{overGround_[k].course, run});
  };
  std::size_t k = legAt(from);
  const std::size_t last = legAt(to);
  if (k == last) {
    add(k, total);
    return out;
  }
  if (total > 0) {
    add(k, secondsBetween(from, legs_[k + 1].start));
    for (++k; k < last; ++k) add(k, secondsBetween(legs_[k].start, legs_[k + 1].start));
    add(last, secondsBetween(legs_[last].start, to));
  } else {
    add(k, -secondsBetween(legs_[k].start, from));
    for (--k; k > last; --k) add(k, -secondsBetween(legs_[k].start, legs_[k + 1].start));
    add(last, -secondsBetween(to, legs_[last + 1].start));
  }
  return out;
}

double Track::runNm(const UtcTime& from, const UtcTime& to) const {
  double run = 0;
  for (const RhumbPiece& p : pieces(from, to)) run += p.distanceNm;
  return run;
}

Result<Position> Track::at(const UtcTime& time) const { return carry(dr_, drTime(), time); }

Result<Position> Track::carry(const Position& place, const UtcTime& from, const UtcTime& to) const {
  Position p = place;
  for (const RhumbPiece& piece : pieces(from, to)) {
    const Result<Position> next = runAlongRhumb(p, piece.course, piece.distanceNm);
    if (!next) return next;
    p = *next;
  }
  return p;
}

}  // namespace tarnwell

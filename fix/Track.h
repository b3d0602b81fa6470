// The ship's track: dead reckoning along rhumb lines, one leg after another, each at a steady
// course and speed through the water and with a current (its set, the direction it flows toward,
// and its drift) that carries the ship over the ground.
//
// Distances are measured on the navigator's sphere, on which one nautical mile is one minute of
// arc of a great circle (radius 1852 m x 60 x 180 / pi = 6,366,707 m). On it the miles of a run
// and the minutes of an intercept are the same unit, which is what lets a run carry a line of
// position: the circles of equal altitude the solver works with are circles of that sphere too.
//
// A leg's course and speed over the ground are the sum of the ship's and the current's velocities
// in the plane of the leg (the navigator's course and speed made good), kept along a rhumb line.
#pragma once

#include <vector>

#include "quantities/Position.h"
#include "quantities/Rhumb.h"
#include "quantities/UtcTime.h"
#include "runtime/Result.h"

namespace tarnwell {

// The refusal of a run or a track that would reach a pole: "the track reaches a pole, where a
// rhumb line has no longitude".
Refusal poleReached();

// rhumbDirect (quantities/Rhumb.h) for the fix: from a place in degrees, on a course in degrees
// true (any value), for distanceNm nautical miles (negative runs back along the line); the place
// reached with rhumbDirect's accuracy (within 1e-9 nm of GeographicLib's Rhumb on the navigator's
// sphere). Refused (poleReached) when the line would reach a pole, where a rhumb line has no
// longitude.
Result<Position> runAlongRhumb(const Position& from, double course, double distanceNm);
// The same on the heading of a course (quantities/Rhumb.h), for many runs on one course.
Result<Position> runAlongRhumb(const Position& from, const RhumbHeading& heading, double distanceNm);

// One leg of the track, from its start until the next leg's (the last one on, the first one also
// back before its start). Degrees true [0, 360), knots >= 0.
struct TrackLeg {
  UtcTime start;
  double course = 0;       // through the water
  double speedKnots = 0;
  double set = 0;          // the current flows toward this bearing
  double driftKnots = 0;   // the current's speed; 0 for none
};

// A run along one rhumb line: its course over the ground and its signed distance (negative back);
// for madeGood, the course and the speed in knots in place of the distance.
struct RhumbPiece {
  double course = 0;
  double distanceNm = 0;
};

// The DR position at any instant: the DR given at its time moved along the legs by the time
// between (backward for an earlier instant). Whether the track reaches a pole depends on the
// instant asked (the first leg runs back before its start and the last runs on without end), so
// at and carry refuse as runAlongRhumb does. The instants a place is carried to form one span
// about its own instant: one that reaches two instants reaches every instant between them.
class Track {
 public:
  Track() = default;
  // One leg without a current: course in degrees true [0, 360); speed over ground in knots, >= 0.
  Track(Position dr, UtcTime drTime, double course, double speedKnots);
  // The legs in order of their starts, at least one; the DR is at the first leg's start.
  Track(Position dr, std::vector<TrackLeg> legs);

  Result<Position> at(const UtcTime& time) const;
  // The run from one instant to another in nautical miles over the ground (negative backward).
  double runNm(const UtcTime& from, const UtcTime& to) const;
  // The rhumb lines from one instant to another, in the order they are sailed (from `to` back to
  // `from` when to is earlier, each distance then negative); none between equal instants.
  std::vector<RhumbPiece> pieces(const UtcTime& from, const UtcTime& to) const;
  // A place carried along the legs from `from` to `to`.
  Result<Position> carry(const Position& place, const UtcTime& from, const UtcTime& to) const;

  const Position& dr() const { return dr_; }
  const UtcTime& drTime() const { return legs_.front().start; }
  // The first leg's course and speed over the ground (a single leg's: the track's).
  double course() const { return overGround_.front().course; }
  double speedKnots() const { return overGround_.front().speed; }
  const std::vector<TrackLeg>& legs() const { return legs_; }
  // The leg an instant falls in: the last one started at or before it (the first one before all).
  std::size_t legAt(const UtcTime& time) const;
  // A leg's course (degrees true, [0, 360)) and speed (knots) over the ground: its own through the
  // water with its current's set and drift added.
  RhumbPiece madeGood(std::size_t leg) const { return RhumbPiece{overGround_[leg].course, overGround_[leg].speed}; }
  // The starts of the legs strictly between two instants, in the order they are sailed from
  // `from` to `to` (backward when to is earlier): where the track turns.
  std::vector<UtcTime> turnsBetween(const UtcTime& from, const UtcTime& to) const;
  // One leg with no current: what --course and --speed give.
  bool single() const { return legs_.size() == 1 && legs_.front().driftKnots == 0; }

 private:
  struct OverGround {
    double course = 0, speed = 0;
  };
  Position dr_;
  std::vector<TrackLeg> legs_ = std::vector<TrackLeg>(1);
  std::vector<OverGround> overGround_ = std::vector<OverGround>(1);
};

}  // namespace tarnwell

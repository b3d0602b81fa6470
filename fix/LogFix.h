// From a sight log as read to the fix: each row's body found in the almanac (Aries refused: it is
// a point of the sky, not a body), the row's own index error, height of eye, temperature and
// pressure taken over the run's, the sights worked through the almanac and the corrections, and
// the fix carried to one time along the track. Every problem of the log is placed at its line and
// column, so that one run names them all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quantities/UtcTime.h"
#include "corrections/AltitudeCorrection.h"
#include "fix/CelestialFix.h"
#include "fix/FixReport.h"
#include "runtime/Result.h"
#include "sightlog/SightLog.h"
#include "sightlog/TrackLog.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

// The limits of the run's settings, wherever they are typed (an option, a field of the sight
// book): the speed (largestSpeedKnots, sightlog/ValueParse.h, which a track log's legs are held to
// too); the sight error at most a degree; a run of sights minutes long, an hour apart being two
// sights.
inline constexpr double largestSigmaMinutes = 60;
inline constexpr double largestRunGapMinutes = 60;

// What the run gives besides the log.
struct LogFixOptions {
  Position dr;                     // the DR position
  // No DR (dr unused): the sights, taken from one place (no course or speed), fix it from their
  // circles alone; they are then worked, and reported, from the position found (the fix, or the
  // nearest or first of the places that fit), as from a DR there.
  bool withoutDr = false;
  std::optional<UtcTime> drTime;   // the DR's time; the fix time when empty
  std::optional<UtcTime> at;       // the fix time; the latest sight's when empty
  double course = 0;               // degrees true, [0, 360)
  double speedKnots = 0;           // >= 0
  // A track of legs (sightlog/TrackLog.h) in place of the one leg of course and speed: the DR is
  // at the first leg's start, or, with drTime, where the ship was then (carried back along the
  // legs to the start). Every sight, the DR's time and the fix time lie at or after that start.
  std::vector<LoggedLeg> track;
  double sigmaMinutes = defaultSigmaMinutes;  // the sight error assumed, arc minutes, > 0
  double dut1Seconds = 0;          // UT1 - UTC, seconds, |dut1| < 0.9, for the almanac
  // The watch's error, seconds, positive when it is fast: subtracted from every sight's time but
  // those whose row gives its own (watch_error). The DR's time and the fix time are UTC as given.
  double watchErrorSeconds = 0;
  // Runs of sights (fix/SightRuns.h): the largest gap within a run, minutes (> 0), and whether the
  // fix takes each run's mean sight in place of its sights (else every sight is its own line).
  double runGapMinutes = defaultRunGapMinutes;
  bool averageRuns = false;
  // The conditions of every sight whose row leaves its ie, height, temperature or pressure empty;
  // the horizon is the run's for every row (the log was read with it).
  ObservingConditions conditions;
};

// Why a log gave no fix: its problems, each at its line and column (in the log's order, capped as
// cappedLogErrors caps them; "no sights in the log" at line 0), or, when the log itself was
// good, the one reason the sights could not be worked into a fix.
struct LogRefusal {
  std::vector<LogError> problems;
  std::optional<std::string> reason;  // e.g. "sight 2 cannot be reduced from the DR"
};

// The fix from a log that was read (its readFailure empty): the report with its result worked
// out, or every problem found. The problems are the log's own (log.errors), each row whose body
// the almanac does not know or is Aries (at the body's field), and each sight the almanac or the
// corrections cannot take (at its time's field, at its hs's, or at the line for its conditions).
// Without any problem and without a sight: "no sights in the log". With a track, a sight before its
// first row is a problem at its time's field, and a DR time or a fix time before it the reason.
Result<FixReport, LogRefusal> fixFromLog(const SightLogResult& log, const LogFixOptions& options);

// The track of a track log's legs (at least one) with the DR `dr` at the first leg's start, or,
// given drTime (at or after that start), where the ship was then: carried back along the legs to
// the start. Refused when the legs would carry it through a pole.
Result<Track> trackOfLegs(const Position& dr, const std::optional<UtcTime>& drTime, const std::vector<LoggedLeg>& legs);

}  // namespace tarnwell

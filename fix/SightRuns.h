// Runs of sights: several sights of one body taken in quick succession, judged as a navigator
// judges them before using them.
//
// Consecutive sights of the log (in its order) of the same body and limb, each within the gap
// (runGapMinutes, 10 minutes unless stated) of the one before, form a run; a run has two sights
// or more. A run is judged against the altitude predicted along the track: Hc of the body from
// the DR moved along the track to each sight's time (the curve a sight analyser draws, its slope
// the body's own rise or fall as the ship moves, not a slope fitted freely to the sights). The
// observed altitudes should lie along that curve shifted by one constant, the intercept: the
// run's line is that curve shifted by the mean of Ho - Hc over the sights kept, and a sight's
// departure is its Ho - Hc less that mean, in minutes.
//
// The flag rule: with three sights or more, each sight is set against the line of the others;
// the one that lies furthest off is flagged when its departure from the line of the others
// exceeds wildFactor (3) standard deviations of that departure, sigma sqrt(1 + 1/(n - 1)) for n
// sights, sigma the stated sight error. Only that worst sight is flagged (a sight far off drags
// the line of the others towards it, so a second good sight must never be condemned by it); the
// line, the departures and the mean are then those of the others.
//
// The run's mean sight is one sight on the line: the mean time of the sights kept, and the Hs
// that lies on the line at that time (the mean of Hs - Hc, with Hc the predicted curve, plus the
// curve at the mean time), so that the curvature of the altitude over the run is not averaged
// into the sight. The body's GHA and Dec between two sights of a run are interpolated linearly:
// over a gap of minutes the largest departure of their change from a straight line (the Moon's
// GHA and Dec) is under 1e-6 arc minutes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "corrections/AltitudeCorrection.h"
#include "quantities/UtcTime.h"
#include "runtime/Result.h"

namespace tarnwell {

struct FixReport;

inline constexpr double defaultRunGapMinutes = 10;
inline constexpr std::size_t runFlagMinimumSights = 3;

struct RunMean {
  UtcTime time;
  double hs = 0;   // degrees, on the line at the mean time
  double ho = 0;   // degrees, the same as an observed altitude (Hc of the curve + the mean intercept)
  double gha = 0;  // degrees, the body's at the mean time
  double dec = 0;
};

struct SightRun {
  std::string body;                  // with its limb, as the table names it: "Sun LL"
  std::vector<std::size_t> sights;   // indices of the report's sights, in the log's order
  double slopeMinutesPerMinute = 0;  // the predicted curve's slope at the mean time
  std::vector<double> departures;    // minutes, one a sight of the run, from the line
  std::optional<std::size_t> flagged;  // the index (of the report's sights) of the sight flagged
  double flagLimitMinutes = 0;       // what the worst sight's departure was judged against (three sights or more)
  RunMean mean;
};

// The runs of the report's sights (its input, shown sights and track); gapMinutes > 0. Refused when
// the track does not reach a run's times (through a pole).
Result<std::vector<SightRun>> findRuns(const FixReport& report, double gapMinutes = defaultRunGapMinutes);

// The runs as the table's text has them under it: for each run its body, its sights (numbered as
// the table numbers the log's sights, from 1), the predicted slope, each sight's departure with the
// flagged one marked, and the mean sight; with the flag rule stated once. Empty without runs.
// averaged: the fix took each run's mean (said, the sights then being the log's). Every line within
// 79 columns.
std::string runsText(const std::vector<SightRun>& runs, bool averaged = false);

}  // namespace tarnwell

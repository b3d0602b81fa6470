// From what the navigator wrote down to the fix: each sight's time, body, limb and Hs, with the
// almanac's GHA and declination at that time and Ho from the altitude corrections, worked into
// the fix and its report.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "corrections/AltitudeCorrection.h"
#include "fix/FixReport.h"
#include "runtime/Result.h"

namespace tarnwell {

struct LoggedSight {
  UtcTime time;
  Body body;
  Limb limb = Limb::centre;
  double hs = 0;                    // degrees, as read
  ObservingConditions conditions;   // index error, height of eye, horizon, temperature, pressure
};

struct LoggedFixOptions {
  Track track;                 // the DR, its time, course and speed
  std::optional<UtcTime> at;   // the fix time; the latest sight's when empty
  double sigmaMinutes = defaultSigmaMinutes;
  double dut1Seconds = 0;      // UT1 - UTC, seconds, |dut1| < 0.9, for the almanac
};

// What of a sight as written a problem is about, so that it can be shown at its place.
enum class SightPart { time, hs, conditions };

// A sight the almanac or the corrections cannot take (a time outside the almanac's years or a
// leap second that was not, an altitude or a condition out of range).
struct SightError {
  std::size_t index = 0;  // into the sights given
  SightPart part = SightPart::time;
  std::string message;    // one line, e.g. "time: outside the almanac's years 1800 to 2200: ..."
};

// Each sight worked as far as its Ho: the report's input and shown sights and its warnings, and
// every sight that could not be taken (then left out of the input).
struct WorkedSights {
  FixReport report;  // its result not yet worked out
  std::vector<SightError> errors;
};

// Each sight's GHA and Dec from the almanac (through AlmanacSampler), its Ho from the corrections
// at the DR latitude of its time (the Moon's parallax with the azimuth from the DR). The report's
// warnings name each sight whose correction warned ("sight 2 (Sun): apparent altitude below 0
// ..."). Refused, as a whole, when the track does not reach a sight's time (through a pole) or a
// Moon sight cannot be reduced from the DR (at a pole).
Result<WorkedSights> workSights(const std::vector<LoggedSight>& sights, const LoggedFixOptions& options);

}  // namespace tarnwell

// When local apparent noon comes on the ship's track: the Sun's upper meridian passage at the
// place the ship will be then, found by the almanac's event search along the track
// (almanac/SkyEvents.h), so that the navigator knows when to be on deck with the sextant.
#pragma once

#include <optional>

#include "fix/Track.h"
#include "noon/NoonRefusal.h"
#include "runtime/Result.h"
#include "quantities/Position.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

// The search looks this far ahead of its start for the passage (a day and a half: a ship running
// west at speed lengthens its day).
inline constexpr double noonPredictionHoursAhead = 36;

struct NoonPrediction {
  UtcTime passage;              // UTC, to 0.01 s of the interpolated almanac
  Position position;            // the DR then
  double dec = 0;               // the Sun's declination then, degrees
  double meridianAltitude = 0;  // degrees, the Sun's geocentric altitude on the meridian from the DR
  double bearing = 0;           // 180 (the Sun south of the DR) or 0 (north of it)
};

// The Sun's first upper meridian passage at or after `from` along the track; none within
// noonPredictionHoursAhead only for a track that keeps pace with the Sun (an aircraft flying west
// at high latitude). Refused when the search runs outside the almanac's years (the time's part)
// and for a track through a pole (the track's).
Result<std::optional<NoonPrediction>, NoonRefusal> predictNoon(const Track& track, const UtcTime& from, double dut1Seconds = 0);

}  // namespace tarnwell

// The noon sight from a moving ship: a run of Sun sights through local apparent noon worked into
// the latitude at the meridian passage, and the longitude from the time of that passage.
//
// The navigator follows the Sun up to its highest point and down again. On a ship that moves,
// the altitudes are not those of one place: running north or south the ship climbs toward the
// Sun or away from it, so that the altitudes rise or fall by the run on top of the Sun's own
// curve, and the highest altitude comes before or after the meridian passage and is not the
// meridian altitude (with the curve's curvature a, in minutes a minute squared, and the run's
// rate of altitude b, minutes a minute, the top lies b / 2a minutes from the passage and b^2 / 4a
// minutes above the meridian altitude: at 15 knots and 40 N in summer, some 2 minutes of time and
// 0.2', and further at higher latitudes in winter).
//
// So the run is in the model. The unknown is the ship's place P at one instant (the sights' mean
// time); at each sight's time the ship is P carried along the track (fix/Track.h: its legs, course
// and speed), and the sight's altitude is computed from there with the sight's own GHA and Dec.
// Seen from the ship's noon place, with the run taken out, the altitudes lie on the Sun's curve
// for one place, symmetric about the meridian passage: P is the least-squares fit of that curve
// (Gauss-Newton with the azimuths as the slopes, the almanac's "position from intercept and
// azimuth by calculation", The Nautical Almanac, Explanation, section 11). The meridian passage
// is where the fitted track crosses the Sun's meridian (LHA 0), found by the almanac's event
// search along the fitted track (almanac/SkyEvents.h); the latitude and longitude are the
// ship's there, and the meridian altitude the altitude the Sun has on that meridian from that
// latitude (90 - |lat - dec|).
//
// How weak each is comes from the fit: the covariance sigma^2 (J^T J)^-1 of the two unknowns,
// sigma the larger of the stated sight error and the residuals' scatter sqrt(sum r^2 / (n - 2)),
// as the fix's ellipse takes it (fix/CelestialFix.h). Near noon the Sun stands nearly due south or
// north, so the latitude is strong and the longitude weak: it rests on the time of the curve's
// axis, where the altitude hardly changes. Both are given as 95% half-widths (1.96 sigma).
//
// Units: degrees and nautical miles (one minute of arc), minutes of arc for the sights'
// residuals, seconds for times. Accuracy: the fit settles to 0.0001' of the least-squares point;
// the passage is found to 0.01 s (almanac/SkyEvents.h), some 0.003' of longitude.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "fix/CelestialFix.h"
#include "fix/Track.h"
#include "noon/NoonRefusal.h"
#include "quantities/Position.h"
#include "quantities/UtcTime.h"
#include "runtime/Result.h"

namespace tarnwell {

inline constexpr std::size_t noonLeastSights = 3;        // two unknowns and a check
inline constexpr double noonHalfWidthSigmas = 1.96;      // a 95% half-width of one figure
inline constexpr double noonSettledMinutes = 0.0001;     // the fit stops below this step, arc minutes
inline constexpr int noonMostIterations = 50;

struct NoonOptions {
  double sigmaMinutes = defaultSigmaMinutes;  // the sight error assumed, arc minutes, > 0
  double dut1Seconds = 0;                     // UT1 - UTC for the almanac's event search
  // The ship's run along the track in the model (always, for a navigator); false takes the sights
  // as if from one place, which shows what leaving the run out costs.
  bool withRun = true;
};

struct NoonSight {
  UtcTime meridianPassage;       // UTC: the fitted track crosses the Sun's meridian
  Position position;             // the ship's there: the noon latitude and longitude
  double meridianAltitude = 0;   // degrees: the Sun's altitude (as Ho) on that meridian from that latitude
  double dec = 0;                // the Sun's declination at the passage, degrees
  double latitudeUncertaintyNm = 0;   // 95% half-width
  double longitudeUncertaintyNm = 0;  // 95% half-width, nautical miles east-west
  double passageUncertaintySeconds = 0;  // the same as a time, at the Sun's 15 degrees an hour
  // The top of the fitted curve of Ho along the track: not the meridian passage when the ship runs
  // north or south.
  UtcTime highestTime;
  double highestAltitude = 0;    // degrees
  std::size_t sights = 0;
  UtcTime first, last;           // the sights' span
  std::vector<double> residuals;  // arc minutes, Ho - Hc from the fitted track, one a sight
  double rmsResidualMinutes = 0;
  double sigmaMinutes = 0;       // the sight error the uncertainties were drawn with
  bool sigmaFromResiduals = false;
  int iterations = 0;
};

// The noon sight from the Sun sights given (each its time, GHA, Dec and Ho; in any order) on the
// track. Refused, with a line naming why: fewer than noonLeastSights sights; sights that do not
// span the meridian passage (the passage the fit finds lies outside their times); a fit that
// does not settle; a search for the passage that runs outside the almanac's years; a track through
// a pole (Track::carry's refusal).
Result<NoonSight, NoonRefusal> noonSight(const std::vector<FixSight>& sunSights, const Track& track,
                                         const NoonOptions& options = {});

}  // namespace tarnwell

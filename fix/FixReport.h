// The fix as the `fix` command reports it: the fix's input and result with each sight as it was
// written down (its body's name, its limb, its Hs), and the names its outputs share. The table
// for a person is FixReportText's, the JSON for programs FixReportJson's, the plotting sheet's
// contents FixSheet's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "corrections/AltitudeCorrection.h"
#include "fix/CelestialFix.h"
#include "fix/FixWarnings.h"
#include "fix/SightRuns.h"
#include "fix/SightSteps.h"

namespace tarnwell {

// What the table shows of a sight beside what the fix worked with.
struct ReportedSight {
  std::string body;  // the almanac's spelling, e.g. "Rigil Kentaurus"
  Limb limb = Limb::centre;  // the centre for a star or a planet
  double hs = 0;     // sextant altitude as read, degrees
};

// The limb as the table and the plotting sheet write it after the body: " LL", " UL", or nothing
// for the centre.
std::string limbSuffix(Limb limb);

// The body with its limb as the table and the plotting sheet name it: "Sun LL", "Moon UL", "Vega".
std::string bodyWithLimb(const ReportedSight& sight);

struct FixReport {
  FixInput input;                      // sights[i] belongs with shown[i]
  std::vector<ReportedSight> shown;
  std::vector<SightEntries> entries;   // entries[i] with sights[i]; empty when not worked from a log
  FixResult result;
  std::vector<SightRun> runs;          // the runs of the sights (fix/SightRuns.h), shown under the table
  // The fix took each run's mean sight in place of its sights: input, shown and entries are then
  // the log's sights with each run replaced by its mean, and the runs number the log's sights.
  bool runsAveraged = false;
  // The corrections' warnings (refraction, a limb ignored) and the plausibility warnings, each
  // printed under the table.
  std::vector<FixWarning> warnings;
  // The watch's error taken off the sights' times (seconds, positive when fast): the run's, and
  // whether some rows of the log gave their own.
  double watchErrorSeconds = 0;
  bool rowWatchErrors = false;
  // The run's settings, as the options gave them: what every row that leaves its ie, height,
  // temperature or pressure empty takes, the horizon of every row, and UT1 - UTC (seconds) for
  // the almanac. Printed under the title and in the JSON, to check a result against the paper.
  ObservingConditions conditions;
  double dut1Seconds = 0;
};

// The DR of the report's track at an instant between the DR's, the sights' and the fix's times:
// a worked fix reached each of those times (it is refused where the track does not), and a track
// that reaches two instants reaches every instant between them (fix/Track.h).
Position drAt(const FixReport& report, const UtcTime& time);

// The horizon as the text and the JSON name it: "sea", "bubble", "artificial".
std::string_view horizonName(Horizon horizon);

// What the sights gave, for a heading: "Fix from 3 sights", "Line of position from 1 sight", or
// "Lines of position from 2 sights" when they gave no fix.
std::string fixHeading(const FixResult& result);

}  // namespace tarnwell

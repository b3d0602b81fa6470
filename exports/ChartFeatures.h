// What a fix puts on a chart, as points and lines in degrees: the fix and the DR as marks, the
// DR's track, each line of position as a segment across the plotting sheet, and the 95% ellipse
// as a closed ring. The GPX and KML files are written from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quantities/UtcTime.h"
#include "fix/FixReport.h"
#include "fix/FixReportText.h"

namespace tarnwell {

// Points of the ellipse's ring (the first repeated at the end to close it).
inline constexpr int ellipseRingPoints = 72;
// The shortest half-length of a line of position drawn, nautical miles.
inline constexpr double shortestLineHalfNm = 5;

struct ChartMark {
  Position position;
  UtcTime time;
  std::string name;         // "Fix 23:10Z", "DR 23:10Z"
  std::string description;  // the ellipse's figures, the course and speed
};

struct ChartLine {
  std::string name;         // "LOP Altair 23:10:25Z", "Track", "95% ellipse"
  std::string description;
  std::vector<Position> points;
  std::vector<UtcTime> times;  // beside each point, for a track; empty for the others
};

struct ChartFeatures {
  std::string title;                   // "Fix from 3 sights"
  std::optional<ChartMark> fix;        // none: a single line, or lines that give no fix
  std::optional<ChartMark> withAll;
  ChartMark dr;                        // the DR at its own time
  ChartLine track;                     // the DR's rhumb line over the times of the DR, the sights and the fix
  std::vector<ChartLine> lines;        // one a sight, at the fix time (advanced for a running fix)
  std::optional<ChartLine> ellipse;    // closed: the last point is the first
};

// The features of a worked report. A line of position stands where it is at the fix time: square
// to the body's azimuth through the DR there moved by the intercept toward or away; it is drawn
// both ways from that point for the extent of the plotting sheet, the radius about the fix (the
// DR at the fix time without one) that takes in the DR, each intercept point and the ellipse,
// at least shortestLineHalfNm. The ellipse is traced on the local flat chart about the fix (its
// axes are a few miles: under 0.001' off the sphere). Refused when a line would reach a pole
// (runAlongRhumb's refusal).
Result<ChartFeatures> chartFeatures(const FixReport& report);

// "23:10Z": the hour and minute of UTC rounded to the minute (hourMinuteText), as a chart's mark
// is named.
std::string markTimeText(const UtcTime& time);

}  // namespace tarnwell

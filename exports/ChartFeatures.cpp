#include "exports/ChartFeatures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "exports/ExportText.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"

namespace tarnwell {

namespace {

// A point offset by north and east nautical miles on the local flat chart about `about`.
Position offset(const Position& about, double northNm, double eastNm) {
  const double lat = about.lat + northNm / nmPerDegree;
  return {lat, wrap180(about.lon + eastNm / (nmPerDegree * std::cos(about.lat / degPerRad)))};
}

double distanceNm(const Position& a, const Position& b) { return rhumbInverse(a, b).distanceNm; }

// The ring of the ellipse about centre.
std::vector<Position> ellipseRing(const Position& centre, const ErrorEllipse& e) {
  std::vector<Position> ring;
  const double bearing = e.majorAxisBearing / degPerRad;
  for (int k = 0; k <= ellipseRingPoints; ++k) {
    const double t = 2 * pi * (k % ellipseRingPoints) / ellipseRingPoints;
    const double along = e.semiMajorNm * std::cos(t), across = e.semiMinorNm * std::sin(t);
    ring.push_back(offset(centre, along * std::cos(bearing) - across * std::sin(bearing),
                          along * std::sin(bearing) + across * std::cos(bearing)));
  }
  return ring;
}

bool earlier(const UtcTime& a, const UtcTime& b) { return secondsBetween(a, b) > 0; }

}  // namespace

std::string markTimeText(const UtcTime& time) { return hourMinuteText(time) + "Z"; }

Result<ChartFeatures> chartFeatures(const FixReport& report) {
  const FixResult& r = report.result;
  const Track& track = report.input.track;
  ChartFeatures f;
  f.title = fixHeading(r);
  const Position centre = r.fix ? r.fix->position : r.drAtFix;

  f.dr = ChartMark{track.dr(), track.drTime(), "DR " + markTimeText(track.drTime()),
                   track.single() ? "DR, course " + wholeBearingText(track.course()) + ", speed " + fixedDecimal(track.speedKnots(), 1) + " kn"
                                  : "DR, a track of " + std::to_string(track.legs().size()) + " legs"};
  if (r.fix) {
    f.fix = ChartMark{r.fix->position, r.at, "Fix " + markTimeText(r.at), ellipseText(r.fix->ellipse)};
    f.ellipse = ChartLine{"95% ellipse", ellipseText(r.fix->ellipse), ellipseRing(r.fix->position, r.fix->ellipse), {}};
  }
  if (r.withAll)
    f.withAll = ChartMark{r.withAll->position, r.at, "Fix with wild " + markTimeText(r.at),
                              "the fix with every sight, the wild one too, " + ellipseText(r.withAll->ellipse)};

  // The track over every time the fix speaks of, in order.
  std::vector<UtcTime> times = {track.drTime(), r.at};
  for (const FixSight& s : report.input.sights) times.push_back(s.time);
  std::sort(times.begin(), times.end(), earlier);
  // Where the track turns between the first and the last of them.
  for (const UtcTime& turn : track.turnsBetween(times.front(), times.back())) times.push_back(turn);
  std::sort(times.begin(), times.end(), earlier);
  times.erase(std::unique(times.begin(), times.end(),
                          [](const UtcTime& a, const UtcTime& b) { return secondsBetween(a, b) == 0; }),
              times.end());
  f.track.name = "DR track";
  f.track.description = f.dr.description;
  for (const UtcTime& t : times) {
    f.track.points.push_back(drAt(report, t));
    f.track.times.push_back(t);
  }

  // The intercept points, and the sheet's extent about the centre.
  std::vector<Position> through;
  double extent = std::max(shortestLineHalfNm, distanceNm(centre, track.dr()));
  extent = std::max(extent, distanceNm(centre, r.drAtFix));
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const FixLine& line = r.lines[i];
    const bool toward = line.fromDr.toward;
    const double interceptNm = line.fromDr.interceptNm;
    const Result<Position> point =
        runAlongRhumb(r.drAtFix, toward ? line.fromDr.zn : line.fromDr.zn + halfTurn, interceptNm);
    if (!point) return point.why();
    through.push_back(*point);
    extent = std::max(extent, distanceNm(centre, *point));
  }
  if (r.fix) extent = std::max(extent, r.fix->ellipse.semiMajorNm);
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const FixLine& line = r.lines[i];
    const FixSight& s = report.input.sights[i];
    ChartLine lop;
    lop.name = "LOP " + bodyWithLimb(report.shown[i]) + " " + clockText(s.time) + "Z";
    lop.description = "Zn " + wholeBearingText(line.fromDr.zn) + ", intercept " + fixedDecimal(line.fromDr.interceptNm, 1) + " nm " +
                      (line.fromDr.toward ? "toward" : "away") +
                      (line.runNm != 0 ? ", advanced to " + clockText(r.at) + "Z" : std::string()) +
                      (line.wild ? ", wild" : "");
    const Result<Position> oneWay = runAlongRhumb(through[i], line.fromDr.zn - quarterTurn, extent);
    if (!oneWay) return oneWay.why();
    const Result<Position> otherWay = runAlongRhumb(through[i], line.fromDr.zn + quarterTurn, extent);
    if (!otherWay) return otherWay.why();
    lop.points = {*oneWay, *otherWay};
    f.lines.push_back(lop);
  }
  return f;
}

}  // namespace tarnwell

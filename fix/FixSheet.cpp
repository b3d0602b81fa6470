#include "fix/FixSheet.h"

#include <cstddef>

#include "fix/FixReportText.h"
#include "fix/SightRuns.h"
#include "quantities/Angles.h"
#include "quantities/UtcTime.h"

namespace tarnwell {

PlotSheet plotSheetOf(const FixReport& report) {
  const FixResult& r = report.result;
  const Track& track = report.input.track;
  PlotSheet sheet;
  sheet.title = fixHeading(r);
  sheet.dateText = dateText(r.at);
  PlotDeadReckoning dr;
  dr.position = track.dr();
  dr.timeText = clockText(track.drTime());
  dr.course = track.course();
  dr.speed = track.speedKnots();
  dr.hoursToFix = secondsBetween(track.drTime(), r.at) / secondsPerHour;
  if (!track.single()) {
    // The track leg by leg, each piece at its course and speed made good (backward, when the fix
    // is before the DR, the reverse of the course).
    UtcTime from = track.drTime();
    std::vector<UtcTime> ends = track.turnsBetween(track.drTime(), r.at);
    ends.push_back(r.at);
    for (const UtcTime& to : ends) {
      if (secondsBetween(from, to) == 0) continue;
      const bool forward = secondsBetween(from, to) > 0;
      const RhumbPiece made = track.madeGood(track.legAt(forward ? from : to));
      dr.legs.push_back(PlotDeadReckoning::Leg{
          drAt(report, to), forward ? made.course : wrap360(made.course + halfTurn), made.distanceNm});
      from = to;
    }
  }
  // Without a DR the lines are worked from the fix: the sheet shows no DR and no track.
  if (!report.input.withoutDr) sheet.dr = dr;
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const FixLine& line = r.lines[i];
    const FixSight& s = report.input.sights[i];
    PlotSight p;
    p.body = bodyWithLimb(report.shown[i]);
    p.timeText = clockText(s.time);
    // Every assumed position lies on the track, so each carried to the fix time is the DR there.
    p.assumed = r.drAtFix;
    p.zn = line.fromDr.zn;
    p.intercept = line.fromDr.interceptNm;
    p.toward = line.fromDr.toward;
    if (line.runNm != 0) p.advancedFrom = clockText(s.time);
    p.wild = line.wild;
    sheet.sights.push_back(p);
  }
  if (r.fix) {
    PlotFix fix;
    fix.position = r.fix->position;
    fix.timeText = clockText(r.at);
    fix.ellipse = PlotEllipse{r.fix->ellipse.semiMajorNm, r.fix->ellipse.semiMinorNm, r.fix->ellipse.majorAxisBearing};
    sheet.fix = fix;
  }
  if (r.withAll) sheet.fixWithAll = r.withAll->position;
  // The runs' graphs, time across: the times are the log's sights', which the report's sights are
  // unless the runs were averaged into one sight each (then the sheet draws no graph).
  for (const SightRun& run : report.runsAveraged ? std::vector<SightRun>{} : report.runs) {
    PlotRun p;
    p.body = run.body;
    const UtcTime first = report.input.sights[run.sights.front()].time;
    for (std::size_t k = 0; k < run.sights.size(); ++k) {
      p.minutes.push_back(secondsBetween(first, report.input.sights[run.sights[k]].time) / secondsPerMinute);
      p.departures.push_back(run.departures[k]);
      if (run.flagged == run.sights[k]) p.flagged = k;
    }
    sheet.runs.push_back(p);
  }
  return sheet;
}

}  // namespace tarnwell

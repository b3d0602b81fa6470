#include "fix/LogFix.h"

#include <algorithm>
#include <string>
#include <utility>

#include "almanac/Almanac.h"
#include "fix/LoggedSights.h"
#include "runtime/VisibleText.h"

namespace tarnwell {

namespace {

// The body a row names, or why it is not one to take a sight of.
Result<Body> bodyOfRow(const LogSight& row) {
  const Result<Body> body = findBody(row.body);
  if (!body) return refused("body: " + body.why().message);
  if (body->kind == BodyKind::aries) return refused("body: Aries is a point of the sky, not a body to take a sight of");
  return *body;
}

// The row's conditions: its own fields where it has them, the run's elsewhere.
ObservingConditions conditionsOfRow(const LogSight& row, const ObservingConditions& run) {
  ObservingConditions c = run;
  c.ieMinutes = row.ieMinutes.value_or(run.ieMinutes);
  c.heightOfEyeMetres = row.heightOfEyeMetres.value_or(run.heightOfEyeMetres);
  c.temperatureC = row.temperatureC.value_or(run.temperatureC);
  c.pressureHpa = row.pressureHpa.value_or(run.pressureHpa);
  return c;
}

// Where in its row a problem of a sight is shown.
int columnOf(const LogSight& row, SightPart part) {
  switch (part) {
    case SightPart::time: return row.timePlace.column;
    case SightPart::hs: return row.hsPlace.column;
    case SightPart::conditions: return 0;
  }
  return 0;
}

// The fix time when none is given: the latest sight's.
UtcTime latestTime(const std::vector<LoggedSight>& sights) {
  UtcTime latest = sights.front().time;
  for (const LoggedSight& s : sights)
    if (secondsBetween(latest, s.time) > 0) latest = s.time;
  return latest;
}

// The report with its fix worked from its input, or the fix's refusal.
Result<FixReport, LogRefusal> withFix(FixReport report) {
  Result<FixResult> fix = computeFix(report.input);
  if (!fix) return LogRefusal{{}, visibleText(fix.why().message)};
  report.result = std::move(fix).value();
  return report;
}

// The sights worked again into a report (without its fix), refused as workSights refuses.
Result<FixReport, LogRefusal> reworked(const std::vector<LoggedSight>& sights, const LoggedFixOptions& options) {
  Result<WorkedSights> again = workSights(sights, options);
  if (!again) return LogRefusal{{}, visibleText(again.why().message)};
  return std::move(again->report);
}

}  // namespace

Result<Track> trackOfLegs(const Position& dr, const std::optional<UtcTime>& drTime,
                          const std::vector<LoggedLeg>& logged) {
  std::vector<TrackLeg> legs;
  for (const LoggedLeg& l : logged) legs.push_back(TrackLeg{l.start, l.course, l.speedKnots, l.set, l.driftKnots});
  if (!drTime) return Track(dr, std::move(legs));
  // The DR given at its own time is where the ship was then: the track starts from it carried back.
  const Track fromGiven(dr, legs);
  const Result<Position> atStart = fromGiven.carry(dr, *drTime, legs.front().start);
  if (!atStart) return atStart.why();
  return Track(*atStart, std::move(legs));
}

Result<FixReport, LogRefusal> fixFromLog(const SightLogResult& log, const LogFixOptions& options) {
  std::vector<LogError> problems = log.errors;
  std::vector<LoggedSight> sights;
  std::vector<const LogSight*> rowOf;  // the log's row of each sight
  bool rowWatchErrors = false;         // some row gave its own watch error
  sights.reserve(log.sights.size());
  rowOf.reserve(log.sights.size());
  for (const LogSight& row : log.sights) {
    const Result<Body> body = bodyOfRow(row);
    if (!body) {
      problems.push_back(LogError{row.bodyPlace.line, row.bodyPlace.column, body.why().message});
      continue;
    }
    if ((body->kind == BodyKind::sun || body->kind == BodyKind::moon) && !row.limbWritten) {
      // An empty limb taken as the centre puts the Sun's line 16' out: the limb is asked for.
      const FieldPlace at = row.limbPlace.column != 0 ? row.limbPlace : row.bodyPlace;
      problems.push_back(LogError{row.line, at.column,
                                  "limb: the " + std::string(body->name) +
                                      " needs its limb: lower (LL), upper (UL), or centre if the centre was observed"});
      continue;
    }
    // A fast watch gave a time too late: its error is taken off.
    const double watchError = row.watchErrorSeconds.value_or(options.watchErrorSeconds);
    if (row.watchErrorSeconds) rowWatchErrors = true;
    const UtcTime time = watchError == 0 ? row.time : addSeconds(row.time, -watchError);
    sights.push_back(LoggedSight{time, *body, row.limb, row.hs, conditionsOfRow(row, options.conditions)});
    rowOf.push_back(&row);
  }

  LoggedFixOptions worked;
  worked.at = options.at;
  worked.sigmaMinutes = options.sigmaMinutes;
  worked.dut1Seconds = options.dut1Seconds;
  if (!options.track.empty()) {
    const UtcTime& start = options.track.front().start;
    const std::string startText = isoTimeText(start);
    for (std::size_t k = 0; k < sights.size(); ++k) {
      if (secondsBetween(start, sights[k].time) >= 0) continue;
      problems.push_back(LogError{rowOf[k]->line, rowOf[k]->timePlace.column,
                                  "time: before the track's first row (" + startText +
                                      "): the track does not cover this sight"});
    }
    for (const auto& [name, time] : {std::pair{"--dr-time", options.drTime}, std::pair{"--at", options.at}}) {
      if (time && secondsBetween(start, *time) < 0)
        return LogRefusal{{}, std::string(name) + ": " + isoTimeText(*time) + " is before the track's first row (" +
                                  startText + "): the track does not cover it"};
    }
    Result<Track> track = trackOfLegs(options.dr, options.drTime, options.track);
    if (!track) return LogRefusal{{}, visibleText(track.why().message)};
    worked.track = std::move(track).value();
  } else if (!sights.empty()) {
    const UtcTime drTime = options.drTime.value_or(options.at.value_or(latestTime(sights)));
    worked.track = Track(options.dr, drTime, options.course, options.speedKnots);
  }
  // The almanac and the corrections look at every sight the log gave, so that one run names every
  // problem of the log; a sight that cannot be reduced at all matters only to a log without them.
  FixReport report;
  Result<WorkedSights> w = workSights(sights, worked);
  if (w) {
    for (const SightError& e : w->errors) {
      const LogSight& row = *rowOf[e.index];
      problems.push_back(LogError{row.line, columnOf(row, e.part), visibleText(e.message)});
    }
    report = std::move(w->report);
  } else if (problems.empty()) {
    return LogRefusal{{}, visibleText(w.why().message)};
  }
  if (problems.empty() && sights.empty()) problems.push_back(LogError{0, 0, "no sights in the log"});
  if (!problems.empty()) return LogRefusal{cappedLogErrors(std::move(problems)), std::nullopt};
  report.input.withoutDr = options.withoutDr;
  Result<FixReport, LogRefusal> fixed = withFix(std::move(report));
  if (!fixed) return fixed;
  if (options.withoutDr) {
    const FixResult& first = fixed->result;
    const std::optional<Position> found = first.fix ? std::optional<Position>(first.fix->position) : first.nearest;
    if (found) {
      worked.track = Track(*found, worked.track.drTime(), 0, 0);
      Result<FixReport, LogRefusal> again = reworked(sights, worked);
      if (!again) return again;
      again->input.withoutDr = true;
      fixed = withFix(std::move(again).value());
      if (!fixed) return fixed;
    }
  }
  Result<std::vector<SightRun>> foundRuns = findRuns(*fixed, options.runGapMinutes);
  if (!foundRuns) return LogRefusal{{}, visibleText(foundRuns.why().message)};
  fixed->runs = std::move(foundRuns).value();
  if (options.averageRuns && !fixed->runs.empty()) {
    // The log again with each run's mean sight (its first sight's conditions) in its place.
    std::vector<LoggedSight> averaged;
    std::size_t next = 0;
    for (const SightRun& run : fixed->runs) {
      for (; next < run.sights.front(); ++next) averaged.push_back(sights[next]);
      LoggedSight mean = sights[run.sights.front()];
      mean.time = run.mean.time;
      mean.hs = run.mean.hs;
      averaged.push_back(mean);
      next = run.sights.back() + 1;
    }
    for (; next < sights.size(); ++next) averaged.push_back(sights[next]);
    std::vector<SightRun> runs = std::move(fixed->runs);
    const bool withoutDr = fixed->input.withoutDr;
    worked.track = fixed->input.track;
    Result<FixReport, LogRefusal> again = reworked(averaged, worked);
    if (!again) return again;
    again->input.withoutDr = withoutDr;
    fixed = withFix(std::move(again).value());
    if (!fixed) return fixed;
    fixed->runs = std::move(runs);
    fixed->runsAveraged = true;
  }
  report = std::move(fixed).value();
  report.watchErrorSeconds = options.watchErrorSeconds;
  report.rowWatchErrors = rowWatchErrors;
  for (FixWarning& w : plausibilityWarnings(report)) report.warnings.push_back(std::move(w));
  // Sight by sight, then the fix's.
  std::stable_sort(report.warnings.begin(), report.warnings.end(), [&report](const FixWarning& x, const FixWarning& y) {
    return x.sight.value_or(report.input.sights.size()) < y.sight.value_or(report.input.sights.size());
  });
  report.conditions = options.conditions;
  report.dut1Seconds = options.dut1Seconds;
  return report;
}

}  // namespace tarnwell

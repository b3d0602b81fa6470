#include "fix/SightRuns.h"

#include <cmath>
#include <cstdio>

#include "fix/FixReport.h"
#include "quantities/DegMin.h"

#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"

namespace tarnwell {

namespace {

constexpr double slopeStepSeconds = 30;  // half the interval the curve's slope is taken over

struct RunPoint {
  double t = 0;    // seconds after the run's first sight
  double gha = 0, dec = 0;
};

// The body's place at t within the run, by linear interpolation between the sights around t.
RunPoint placeAt(const std::vector<RunPoint>& points, double t) {
  std::size_t k = 0;
  while (k + 2 < points.size() && points[k + 1].t < t) ++k;
  const RunPoint& a = points[k];
  const RunPoint& b = points[std::min(k + 1, points.size() - 1)];
  const double span = b.t - a.t;
  const double f = span > 0 ? (t - a.t) / span : 0;
  return RunPoint{t, wrap360(a.gha + f * angleDifference(b.gha, a.gha)), a.dec + f * (b.dec - a.dec)};
}

}  // namespace

Result<std::vector<SightRun>> findRuns(const FixReport& report, double gapMinutes) {
  const std::vector<FixSight>& sights = report.input.sights;
  const Track& track = report.input.track;
  const double sigma = report.input.sigmaMinutes;
  std::vector<SightRun> runs;
  std::size_t first = 0;
  while (first < sights.size()) {
    std::size_t last = first;
    while (last + 1 < sights.size() && report.shown[last + 1].body == report.shown[first].body &&
           report.shown[last + 1].limb == report.shown[first].limb) {
      const double gap = secondsBetween(sights[last].time, sights[last + 1].time);
      if (!(gap >= 0 && gap <= gapMinutes * secondsPerMinute)) break;
      ++last;
    }
    if (last == first) {
      ++first;
      continue;
    }
    SightRun run;
    run.body = bodyWithLimb(report.shown[first]);
    std::vector<RunPoint> points;
    std::vector<double> r;   // Ho - Hc of the predicted curve, minutes
    std::vector<double> hc;  // the predicted curve, degrees
    for (std::size_t i = first; i <= last; ++i) {
      run.sights.push_back(i);
      points.push_back(RunPoint{secondsBetween(sights[first].time, sights[i].time), sights[i].gha, sights[i].dec});
      const Result<Position> dr = track.at(sights[i].time);
      if (!dr) return dr.why();
      hc.push_back(altitudeAzimuth(*dr, sights[i].gha, sights[i].dec).hc);
      r.push_back((sights[i].ho - hc.back()) * minutesPerDegree);
    }
    const std::size_t n = r.size();
    std::optional<std::size_t> flaggedAt;  // within the run
    if (n >= runFlagMinimumSights) {
      double total = 0;
      for (double v : r) total += v;
      double worst = -1;
      std::size_t worstAt = 0;
      for (std::size_t k = 0; k < n; ++k) {
        const double fromOthers = std::fabs(r[k] - (total - r[k]) / static_cast<double>(n - 1));
        if (fromOthers > worst) {
          worst = fromOthers;
          worstAt = k;
        }
      }
      run.flagLimitMinutes = wildFactor * sigma * std::sqrt(1 + 1 / static_cast<double>(n - 1));
      if (worst > run.flagLimitMinutes) flaggedAt = worstAt;
    }
    double intercept = 0, meanT = 0, hsLessHc = 0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (flaggedAt == k) continue;
      intercept += r[k];
      meanT += points[k].t;
      hsLessHc += report.shown[first + k].hs - hc[k];
      ++kept;
    }
    intercept /= static_cast<double>(kept);
    meanT /= static_cast<double>(kept);
    hsLessHc /= static_cast<double>(kept);
    for (std::size_t k = 0; k < n; ++k) run.departures.push_back(r[k] - intercept);
    if (flaggedAt) run.flagged = first + *flaggedAt;

    const UtcTime meanTime = addSeconds(sights[first].time, meanT);
    const RunPoint middle = placeAt(points, meanT);
    const Result<Position> drAtMean = track.at(meanTime);
    if (!drAtMean) return drAtMean.why();
    const double hcMean = altitudeAzimuth(*drAtMean, middle.gha, middle.dec).hc;
    auto curveAt = [&](double t) -> Result<double> {
      const RunPoint p = placeAt(points, t);
      const Result<Position> dr = track.at(addSeconds(sights[first].time, t));
      if (!dr) return dr.why();
      return altitudeAzimuth(*dr, p.gha, p.dec).hc;
    };
    const Result<double> later = curveAt(meanT + slopeStepSeconds), earlier = curveAt(meanT - slopeStepSeconds);
    if (!later) return later.why();
    if (!earlier) return earlier.why();
    run.slopeMinutesPerMinute = (*later - *earlier) * minutesPerDegree / (2 * slopeStepSeconds / secondsPerMinute);
    run.mean = RunMean{meanTime, hcMean + hsLessHc, hcMean + intercept / minutesPerDegree, middle.gha, middle.dec};
    runs.push_back(std::move(run));
    first = last + 1;
  }
  return runs;
}

std::string runsText(const std::vector<SightRun>& runs, bool averaged) {
  if (runs.empty()) return "";
  std::string text = "Runs: Ho - Hc against the curve predicted along the track from the DR; the\n"
                     "sight furthest off flagged (!) beyond 3 sight errors of the line of the others.\n";
  if (averaged) text += "The fix takes each run's mean sight; the runs number the sights of the log.\n";
  char line[128];
  for (const SightRun& run : runs) {
    std::snprintf(line, sizeof line, "  %s, sights %zu-%zu: slope %+.2f'/min, mean %s Hs %s\n", run.body.c_str(),
                  run.sights.front() + 1, run.sights.back() + 1, run.slopeMinutesPerMinute,
                  clockText(run.mean.time).c_str(), altitudeText(run.mean.hs, 0).c_str());
    text += line;
    std::string departures = "    departures:";
    for (std::size_t k = 0; k < run.sights.size(); ++k) {
      std::snprintf(line, sizeof line, " %zu %+.1f'%s", run.sights[k] + 1, run.departures[k],
                    run.flagged == run.sights[k] ? "!" : "");
      if (departures.size() + std::string(line).size() > 79) {
        text += departures + "\n";
        departures = "               ";
      }
      departures += line;
    }
    text += departures + "\n";
  }
  return text;
}

}  // namespace tarnwell

// Runs of sights: made from a known track with the almanac and the corrections in reverse (Ho the
// true altitude from the ship's place at each time plus an error of known size, Hs from Ho by
// hsFromHo), worked as a log's sights are (workSights), and judged by findRuns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "almanac/Almanac.h"
#include "corrections/AltitudeCorrection.h"
#include "fix/FixReportJson.h"
#include "fix/FixReportText.h"
#include "fix/FixSheet.h"
#include "fix/LogFix.h"
#include "fix/LoggedSights.h"
#include "sightlog/SightLog.h"
#include "fix/SightRuns.h"
#include "quantities/AltitudeAzimuth.h"
#include "quantities/Angles.h"

namespace tarnwell {
namespace {

const UtcTime start{2026, 3, 14, 15, 10, 0};
const Position dr{40.0, -30.0};
constexpr double course = 45, speed = 12;
// The ship is in fact 4' north and 3' east of its DR: the truth moves along the same track.
const Position truthAtDr{dr.lat + 4 / 60.0, dr.lon + 3 / 60.0 / std::cos(40.0 / degPerRad)};

struct MadeRun {
  FixReport report;
  std::vector<double> trueHo;  // degrees, the altitude from the true place at each sight's time
};

// n Sun lower-limb sights a minute apart from the true track, each with errors[k] minutes added,
// then worked from the DR as the log's would be.
MadeRun madeRun(const std::vector<double>& errors, double sigma, double stepSeconds = 60) {
  const Track truth(truthAtDr, start, course, speed);
  const Body sun = *findBody("Sun");
  ObservingConditions conditions;
  conditions.heightOfEyeMetres = 4;
  std::vector<LoggedSight> sights;
  MadeRun made;
  for (std::size_t k = 0; k < errors.size(); ++k) {
    const UtcTime t = addSeconds(start, stepSeconds * static_cast<double>(k));
    const BodyPlace p = AlmanacInstant(t).place(sun);
    const AltitudeAzimuth seen = altitudeAzimuth(truth.at(t).value(), p.gha, p.dec);
    made.trueHo.push_back(seen.hc);
    const double ho = seen.hc + errors[k] / minutesPerDegree;
    const Result<double> hs = hsFromHo(ho, Limb::lower, BodyAppearance{BodyKind::sun, p.sd, p.hp}, conditions,
                                       ObserverPlace{truth.at(t).value().lat, seen.zn});
    EXPECT_TRUE(hs);
    sights.push_back(LoggedSight{t, sun, Limb::lower, *hs, conditions});
  }
  LoggedFixOptions options;
  options.track = Track(dr, start, course, speed);
  options.sigmaMinutes = sigma;
  made.report = workSights(sights, options).value().report;
  return made;
}

// The fixed-seed table of trials: five sights with errors of 0.5', one of them (in turn each of
// the five) displaced by 3'.
TEST(SightRuns, TheDisplacedSightIsFlaggedAndNoGoodOne) {
  std::mt19937_64 random(26);
  std::normal_distribution<double> error(0, 0.5);
  constexpr int trials = 400;
  constexpr std::size_t n = 5;
  int displacedFlagged = 0, goodFlagged = 0, goodSights = 0, cleanRunsFlagged = 0;
  for (int trial = 0; trial < trials; ++trial) {
    std::vector<double> errors(n);
    for (double& e : errors) e = error(random);
    const std::size_t displaced = static_cast<std::size_t>(trial) % n;
    errors[displaced] += (trial % 2 ? 3 : -3);
    const std::vector<SightRun> runs = findRuns(madeRun(errors, 0.5).report).value();
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].sights.size(), n);
    if (runs[0].flagged == displaced) ++displacedFlagged;
    if (runs[0].flagged && *runs[0].flagged != displaced) ++goodFlagged;
    goodSights += n - 1;
    // The same run without the displacement: nothing to flag.
    errors[displaced] -= (trial % 2 ? 3 : -3);
    if (findRuns(madeRun(errors, 0.5).report).value()[0].flagged) ++cleanRunsFlagged;
  }
  const double flaggedShare = static_cast<double>(displacedFlagged) / trials;
  const double goodShare = static_cast<double>(goodFlagged) / goodSights;
  const double cleanShare = static_cast<double>(cleanRunsFlagged) / (trials * n);
  std::printf("displaced flagged %.4f, good sights flagged %.4f (clean runs, per sight %.4f)\n", flaggedShare,
              goodShare, cleanShare);
  EXPECT_GE(flaggedShare, 0.95);
  EXPECT_LE(goodShare, 0.02);
  EXPECT_LE(cleanShare, 0.02);
}

// The run's mean sight lies on the true line: the mean Ho at the mean time against the true
// altitude there, over trials with errors of 0.5'; and with no error at all it is on it to
// 0.01', the curvature of the altitude over six minutes not averaged in.
TEST(SightRuns, TheMeanSightLiesOnTheLine) {
  const Track truth(truthAtDr, start, course, speed);
  const Body sun = *findBody("Sun");
  auto trueAltitude = [&](const UtcTime& t) {
    const BodyPlace p = AlmanacInstant(t).place(sun);
    return altitudeAzimuth(truth.at(t).value(), p.gha, p.dec).hc;
  };
  {
    const std::vector<SightRun> runs = findRuns(madeRun({0, 0, 0, 0, 0, 0}, 0.5, 72).report).value();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR((runs[0].mean.ho - trueAltitude(runs[0].mean.time)) * minutesPerDegree, 0, 0.01);
  }
  std::mt19937_64 random(2026);
  std::normal_distribution<double> error(0, 0.5);
  constexpr int trials = 300;
  double sum = 0, sumSquares = 0;
  int within = 0;
  for (int trial = 0; trial < trials; ++trial) {
    std::vector<double> errors(5);
    for (double& e : errors) e = error(random);
    const SightRun run = findRuns(madeRun(errors, 0.5).report).value().at(0);
    const double off = (run.mean.ho - trueAltitude(run.mean.time)) * minutesPerDegree;
    sum += off;
    sumSquares += off * off;
    if (std::fabs(off) <= 0.2) ++within;
  }
  const double bias = sum / trials, rms = std::sqrt(sumSquares / trials);
  std::printf("mean sight: bias %.3f', rms %.3f', within 0.2' in %.3f\n", bias, rms,
              static_cast<double>(within) / trials);
  EXPECT_LT(std::fabs(bias), 0.05);
  EXPECT_LT(rms, 0.5 / std::sqrt(5.0) * 1.15);  // the mean of five: 0.22'
}

// The slope is the predicted curve's, from the DR along the track, not fitted to the sights: a
// sight displaced at the end of the run (which a free slope would absorb) is still flagged, and
// the slope is the altitude's own change along the track.
TEST(SightRuns, TheSlopeIsThePredictedCurvesNotAFreeOne) {
  const MadeRun made = madeRun({0, 0, 0, 0, 3.0}, 0.5);
  const std::vector<SightRun> runs = findRuns(made.report).value();
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].flagged);
  EXPECT_EQ(*runs[0].flagged, 4u);
  EXPECT_NEAR(runs[0].departures[4], 3.0, 0.05);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(runs[0].departures[k], 0, 0.05);
  // The true altitude's change over the minute about the mean time of the four kept (1.5 minutes
  // in; the DR and the truth are 5' apart, and their curves' slopes agree to about 0.01'/min).
  const double trueSlope = (made.trueHo[2] - made.trueHo[1]) * minutesPerDegree;
  EXPECT_NEAR(runs[0].slopeMinutesPerMinute, trueSlope, 0.02);
  EXPECT_GT(std::fabs(trueSlope), 1);  // the afternoon Sun falling fast enough for the test to tell
}

// Which sights make a run: consecutive, the same body and limb, each within the gap.
TEST(SightRuns, ConsecutiveSightsOfOneBodyAndLimbWithinTheGap) {
  FixReport report = madeRun({0, 0, 0, 0, 0, 0}, 1, 240).report;  // four minutes apart
  // A gap of 3 minutes parts every sight; of 5 joins them all.
  EXPECT_TRUE(findRuns(report, 3).value().empty());
  ASSERT_EQ(findRuns(report, 5).value().size(), 1u);
  // Another limb in the middle parts the run in two; a run of two is a run, but none is flagged.
  report.shown[2].limb = Limb::upper;
  const std::vector<SightRun> parted = findRuns(report, 5).value();
  ASSERT_EQ(parted.size(), 2u);
  EXPECT_EQ(parted[0].sights, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(parted[1].sights, (std::vector<std::size_t>{3, 4, 5}));
  EXPECT_EQ(parted[0].body, "Sun LL");
  report.input.sights[1].ho += 10 / minutesPerDegree;
  EXPECT_FALSE(findRuns(report, 5).value()[0].flagged);
}

// Through the log: a run of five Sun sights, the fourth displaced by 3', then one of Jupiter. The
// text shows the run under the table with the flagged sight marked, the JSON its "runs", and
// --runs average fixes from the run's mean: two lines in place of six.
TEST(SightRuns, ShownUnderTheTableInTheJsonAndAveragedOnAsking) {
  const MadeRun made = madeRun({0.2, -0.3, 0.1, 3.0, -0.1}, 0.5);
  std::string log = "time,body,limb,hs,height\n";
  char row[128];
  for (std::size_t k = 0; k < made.report.input.sights.size(); ++k) {
    std::snprintf(row, sizeof row, "%s,Sun,lower,%.9f,4\n", isoTimeText(made.report.input.sights[k].time).c_str(),
                  made.report.shown[k].hs);
    log += row;
  }
  log += "2026-03-14T15:20:00Z,Jupiter,,20.5,4\n";
  LogFixOptions options;
  options.dr = dr;
  options.drTime = start;
  options.course = course;
  options.speedKnots = speed;
  options.sigmaMinutes = 0.5;
  const Result<FixReport, LogRefusal> each = fixFromLog(parseSightLog(log, Horizon::sea), options);
  ASSERT_TRUE(each);
  ASSERT_EQ(each->runs.size(), 1u);
  EXPECT_EQ(each->input.sights.size(), 6u);
  EXPECT_EQ(each->runs[0].flagged, std::optional<std::size_t>(3));
  const std::string text = fixReportText(*each);
  EXPECT_NE(text.find("Runs: Ho - Hc against the curve predicted along the track from the DR"), std::string::npos) << text;
  EXPECT_NE(text.find("  Sun LL, sights 1-5: slope"), std::string::npos) << text;
  EXPECT_NE(text.find(" 4 +3.0'!"), std::string::npos) << text;
  const nlohmann::json j = nlohmann::json::parse(fixReportJson(*each));
  ASSERT_EQ(j["runs"].size(), 1u);
  EXPECT_EQ(j["runs"][0]["body"], "Sun LL");
  EXPECT_EQ(j["runs"][0]["sights"], nlohmann::json({1, 2, 3, 4, 5}));
  EXPECT_EQ(j["runs"][0]["flagged"], nlohmann::json({4}));
  EXPECT_NEAR(j["runs"][0]["departures"][3].get<double>(), 3.0, 0.05);
  EXPECT_NEAR(j["runs"][0]["mean"]["hs"].get<double>(), each->runs[0].mean.hs, 1e-12);
  EXPECT_DOUBLE_EQ(j["runs"][0]["slopeMinutesPerMinute"].get<double>(), each->runs[0].slopeMinutesPerMinute);
  // The plotting sheet's graph of the run: the sights a minute apart, their departures, the
  // fourth flagged.
  const PlotSheet sheet = plotSheetOf(*each);
  ASSERT_EQ(sheet.runs.size(), 1u);
  EXPECT_EQ(sheet.runs[0].body, "Sun LL");
  ASSERT_EQ(sheet.runs[0].minutes.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_NEAR(sheet.runs[0].minutes[k], static_cast<double>(k), 1e-6);
    EXPECT_EQ(sheet.runs[0].departures[k], each->runs[0].departures[k]);
  }
  EXPECT_EQ(sheet.runs[0].flagged, std::optional<std::size_t>(3));

  options.averageRuns = true;
  const Result<FixReport, LogRefusal> average = fixFromLog(parseSightLog(log, Horizon::sea), options);
  ASSERT_TRUE(average);
  ASSERT_EQ(average->input.sights.size(), 2u);
  EXPECT_TRUE(average->runsAveraged);
  EXPECT_EQ(average->runs.size(), 1u);
  // The mean sight is worked again through the almanac and the corrections: its Ho is the run's
  // mean Ho on the line to well under the 0.1' the mean is good to.
  EXPECT_NEAR((average->input.sights[0].ho - each->runs[0].mean.ho) * minutesPerDegree, 0, 0.01);
  EXPECT_NE(fixReportText(*average).find("The fix takes each run's mean sight"), std::string::npos);
  // Averaged, the report's sights are the means: the sheet draws no graph of the run.
  EXPECT_TRUE(plotSheetOf(*average).runs.empty());
}

}  // namespace
}  // namespace tarnwell

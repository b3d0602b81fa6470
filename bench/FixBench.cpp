// The fix from several sights: a fix of ten sights and of 10,000, first from GHA, Dec and Ho as
// given, then from the log's text with the almanac and the corrections, as the fix command works.
// The sights are made from a known position on a steady track.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "corrections/AltitudeCorrection.h"
#include "fix/CelestialFix.h"
#include "fix/FixReport.h"
#include "fix/FixReportJson.h"
#include "fix/FixReportText.h"
#include "fix/LogFix.h"
#include "fix/SightRuns.h"
#include "quantities/Angles.h"
#include "reduction/Sight.h"
#include "reduction/SightReduction.h"
#include "sightlog/SightLog.h"
#include "quantities/UtcTime.h"

namespace tarnwell {
namespace {

// Sights of a ship at (40N, 30W) at the last sight's time, on 045 at 12 knots, every `spacing`
// seconds, the bodies round the horizon at 20 to 70 degrees.
FixInput shipSights(int count, double spacingSeconds) {
  const UtcTime start{2026, 12, 24, 18, 0, 0};
  const UtcTime last = addSeconds(start, (count - 1) * spacingSeconds);
  const Track truth({40, -30}, last, 45, 12);
  FixInput in;
  for (int i = 0; i < count; ++i) {
    FixSight s;
    s.time = addSeconds(start, i * spacingSeconds);
    const Position ship = truth.at(s.time).value();
    const double zn = std::fmod(i * 137.508, 360) / degPerRad;
    const double altitude = (20 + (i * 7) % 50) / degPerRad;
    const double lat = ship.lat / degPerRad, dist = pi / 2 - altitude;
    const double gpLat = std::asin(std::sin(lat) * std::cos(dist) + std::cos(lat) * std::sin(dist) * std::cos(zn));
    const double dLon = std::atan2(std::sin(zn) * std::sin(dist) * std::cos(lat), std::cos(dist) - std::sin(lat) * std::sin(gpLat));
    s.dec = gpLat * degPerRad;
    s.gha = std::fmod(720 - (ship.lon + dLon * degPerRad), 360);
    s.ho = altitude * degPerRad;
    in.sights.push_back(s);
  }
  // The DR at the first sight, some 15 miles from the truth.
  const Position first = truth.at(start).value();
  in.track = Track(Position{first.lat + 0.2, first.lon - 0.2}, start, 45, 12);
  return in;
}

void BM_fixOfTenSights(benchmark::State& state) {
  const FixInput in = shipSights(10, 90);
  for (auto _ : state) benchmark::DoNotOptimize(computeFix(in));
}
BENCHMARK(BM_fixOfTenSights)->Unit(benchmark::kMicrosecond);

void BM_fixOfTenThousandSights(benchmark::State& state) {
  const FixInput in = shipSights(10000, 0.72);  // two hours of sights
  for (auto _ : state) benchmark::DoNotOptimize(computeFix(in));
}
BENCHMARK(BM_fixOfTenThousandSights)->Unit(benchmark::kMillisecond);

// The same ship's sights as the navigator logs them: stars well up, Hs made from the almanac's
// altitude by the corrections in reverse, as CSV text.
std::string shipLog(int count, double spacingSeconds, int runLength = 1) {
  const UtcTime start{2026, 3, 14, 19, 30, 0};
  const UtcTime last = addSeconds(start, (count - 1) * spacingSeconds);
  const Track truth({40, -30}, last, 45, 12);
  std::vector<Body> up;
  const AlmanacInstant dusk(start);
  const Position there = truth.at(start).value();
  for (const Body& b : allBodies()) {
    if (b.kind != BodyKind::star) continue;
    const BodyPlace p = dusk.place(b);
    Reduction r;
    reduceSight(Sight{there.lat, p.dec, 0, p.gha, there.lon}, r);
    if (r.hc > 20 && r.hc < 70) up.push_back(b);
  }
  ObservingConditions conditions;
  conditions.heightOfEyeMetres = 3;
  std::string text = "time,body,limb,hs\n";
  for (int i = 0; i < count; ++i) {
    const UtcTime t = addSeconds(start, i * spacingSeconds);
    const Body& body = up[static_cast<std::size_t>(i / runLength) % up.size()];
    const BodyPlace p = AlmanacInstant(t).place(body);
    const Position ship = truth.at(t).value();
    Reduction r;
    reduceSight(Sight{ship.lat, p.dec, 0, p.gha, ship.lon}, r);
    const double hs = *hsFromHo(r.hc, Limb::centre, BodyAppearance{body.kind, p.sd, p.hp}, conditions);
    char row[160];
    std::snprintf(row, sizeof row, "%s,%s,,%.6f\n", isoTimeText(t).c_str(), std::string(body.name).c_str(), hs);
    text += row;
  }
  return text;
}

// What the fix command does with a log once it is read: every row's body found, then the
// almanac, the corrections, the reductions and the fix.
FixReport workLog(const std::string& text) {
  const SightLogResult log = parseSightLog(text);
  LogFixOptions options;
  options.conditions.heightOfEyeMetres = 3;
  options.dr = {40.2, -30.3};
  options.drTime = log.sights.front().time;
  options.course = 45;
  options.speedKnots = 12;
  return *fixFromLog(log, options);
}

void BM_fixOfTenSightsWithTheAlmanac(benchmark::State& state) {
  const std::string text = shipLog(10, 90);
  for (auto _ : state) benchmark::DoNotOptimize(workLog(text));
}
BENCHMARK(BM_fixOfTenSightsWithTheAlmanac)->Unit(benchmark::kMicrosecond);

void BM_logOfTenThousandSights(benchmark::State& state) {
  const std::string text = shipLog(10000, 0.72);
  for (auto _ : state) benchmark::DoNotOptimize(workLog(text));
}
BENCHMARK(BM_logOfTenThousandSights)->Unit(benchmark::kMillisecond);

// The whole-process figures' log in process (tarnwell_fixlog N 0.3): the evening three-star fix
// of examples/three-star-fix.csv repeated, each altitude spread up to 0.3 degree either way, so
// that no position fits every sight and the fix also searches from the crossings of the circles;
// worked as the command works it from its DR, then its table and its JSON written to nowhere.
std::string spreadThreeStarLog(int count) {
  struct Star {
    const char* name;
    double hsDegrees;
  };
  constexpr Star stars[] = {{"Altair", 21 + 29.3 / 60}, {"Spica", 40 + 1.1 / 60}, {"Dubhe", 41 + 33.4 / 60}};
  constexpr int steps = 601;
  constexpr double spreadDegrees = 0.3;
  std::string text = "time,body,limb,hs\n";
  for (int i = 0; i < count; ++i) {
    const Star& star = stars[i % 3];
    const double offset = spreadDegrees * (2.0 * static_cast<double>((i / 3) % steps) / (steps - 1) - 1);
    char row[96];
    std::snprintf(row, sizeof row, "2018-07-17T23:10:25Z,%s,,%.4f\n", star.name, star.hsDegrees + offset);
    text += row;
  }
  return text;
}

FixReport workThreeStarLog(const std::string& text) {
  const SightLogResult log = parseSightLog(text);
  LogFixOptions options;
  options.conditions.ieMinutes = 0.4;
  options.conditions.heightOfEyeMetres = 3.1;
  options.dr = {32 + 23.5 / 60, -(55 + 44.3 / 60)};
  return *fixFromLog(log, options);
}

void BM_logOfTenThousandSightsNoPositionFits(benchmark::State& state) {
  const std::string text = spreadThreeStarLog(10000);
  for (auto _ : state) benchmark::DoNotOptimize(workThreeStarLog(text));
}
BENCHMARK(BM_logOfTenThousandSightsNoPositionFits)->Unit(benchmark::kMillisecond);

// A stream that takes every byte and keeps none.
class Nowhere : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

void BM_tableOfTenThousandSights(benchmark::State& state) {
  const FixReport report = workThreeStarLog(spreadThreeStarLog(10000));
  Nowhere nowhere;
  std::ostream out(&nowhere);
  for (auto _ : state) writeFixReportText(report, out);
}
BENCHMARK(BM_tableOfTenThousandSights)->Unit(benchmark::kMillisecond);

void BM_jsonOfTenThousandSights(benchmark::State& state) {
  const FixReport report = workThreeStarLog(spreadThreeStarLog(10000));
  Nowhere nowhere;
  std::ostream out(&nowhere);
  for (auto _ : state) writeFixReportJson(report, out);
}
BENCHMARK(BM_jsonOfTenThousandSights)->Unit(benchmark::kMillisecond);

// Runs: twenty sights taken as four runs of five stars a minute apart, worked from the log as the
// command works them (the runs found among the rest), beside the runs alone on the same report:
// the share of the fix's time the runs take.
void BM_fixOfFourRunsWithTheAlmanac(benchmark::State& state) {
  const std::string text = shipLog(20, 60, 5);
  for (auto _ : state) benchmark::DoNotOptimize(workLog(text));
}
BENCHMARK(BM_fixOfFourRunsWithTheAlmanac)->Unit(benchmark::kMicrosecond);

void BM_fourRunsAlone(benchmark::State& state) {
  const FixReport report = workLog(shipLog(20, 60, 5));
  if (report.runs.size() != 4) state.SkipWithError("the log should give four runs");
  for (auto _ : state) benchmark::DoNotOptimize(findRuns(report));
}
BENCHMARK(BM_fourRunsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwell

BENCHMARK_MAIN();

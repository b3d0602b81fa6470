// The event search's speed beside its peer: one day's events at one position (the Sun's risings,
// settings and three twilights, the Moon's rising and setting, the meridian passages of both) by
// the almanac's search and by the Swiss Ephemeris's swe_rise_trans for the same events; the daily
// page's right-hand side, and the same by the Swiss Ephemeris; the almanac's page of three days
// with it through the command; and a year of printed pages (the PDF's bytes, not written), one core.
//
// Each iteration takes another day (and latitude), so that no series result cached by libnova or
// the Swiss Ephemeris is given again.
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <CLI/CLI.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "SwissDayEvents.h"
#include "SwissPeer.h"
#include "almanac/DailyEvents.h"
#include "almanac/SkyEvents.h"
#include "commands/Command.h"
#include "plot/Drawings.h"
#include "quantities/Calendar.h"

namespace {

using namespace tarnwell;

constexpr int daysCycled = 365;

UtcTime dayNumber(int n) {
  int year = 0, month = 0, day = 0;
  civilFromDays(daysFromCivil(2027, 1, 1) + n % daysCycled, year, month, day);
  return UtcTime{year, month, day, 0, 0, 0};
}

Position positionNumber(int n) { return Position{-50.0 + (n * 37) % 110, -170.0 + (n * 53) % 340}; }

void BM_dayEventsAtOnePosition(benchmark::State& state) {
  int n = 0;
  std::size_t events = 0;
  for (auto _ : state) {
    const UtcTime day = dayNumber(n);
    const SkySearch search(day, UtcTime{day.year, day.month, day.day, 23, 59, 59.999});
    events += search.events(ObserverPath(positionNumber(n))).size();
    ++n;
  }
  state.counters["events_per_day"] = static_cast<double>(events) / static_cast<double>(n);
}
BENCHMARK(BM_dayEventsAtOnePosition)->Unit(benchmark::kMicrosecond);

// The same events by the peer: swe_rise_trans from 0 h for each, and kept when within the day.
void BM_swissDayEventsAtOnePosition(benchmark::State& state) {
  std::string reason;
  if (!testing::openSwissEphemeris(reason)) {
    state.SkipWithError(reason.c_str());
    return;
  }
  const int32 kinds[] = {SE_CALC_RISE,
                         SE_CALC_SET,
                         SE_CALC_RISE | SE_BIT_CIVIL_TWILIGHT,
                         SE_CALC_SET | SE_BIT_CIVIL_TWILIGHT,
                         SE_CALC_RISE | SE_BIT_NAUTIC_TWILIGHT,
                         SE_CALC_SET | SE_BIT_NAUTIC_TWILIGHT,
                         SE_CALC_RISE | SE_BIT_ASTRO_TWILIGHT,
                         SE_CALC_SET | SE_BIT_ASTRO_TWILIGHT,
                         SE_CALC_MTRANSIT};
  int n = 0;
  std::size_t events = 0;
  for (auto _ : state) {
    const UtcTime day = dayNumber(n);
    double jdTt = 0;
    const double jdUt = bench::swissJulianUt(day.year, day.month, day.day, 0, 0, 0, jdTt);
    const Position at = positionNumber(n);
    double geopos[3] = {at.lon, at.lat, 0};
    char error[AS_MAXCH] = "";
    for (const int32 kind : kinds) {
      double when = 0;
      if (swe_rise_trans(jdUt, SE_SUN, nullptr, SEFLG_SWIEPH, kind, geopos, 1013.25, 10, &when, error) == 0 &&
          when < jdUt + 1)
        ++events;
    }
    for (const int32 kind : {SE_CALC_RISE, SE_CALC_SET, SE_CALC_MTRANSIT}) {
      double when = 0;
      if (swe_rise_trans(jdUt, SE_MOON, nullptr, SEFLG_SWIEPH, kind, geopos, 1013.25, 10, &when, error) == 0 &&
          when < jdUt + 1)
        ++events;
    }
    ++n;
  }
  state.counters["events_per_day"] = static_cast<double>(events) / static_cast<double>(n);
}
BENCHMARK(BM_swissDayEventsAtOnePosition)->Unit(benchmark::kMicrosecond);

void BM_dailyEvents(benchmark::State& state) {
  int n = 1;
  for (auto _ : state) benchmark::DoNotOptimize(computeDailyEvents(dayNumber(n++)).latitudes.size());
}
BENCHMARK(BM_dailyEvents)->Unit(benchmark::kMillisecond);

// The same right-hand side by the peer's own functions (bench/SwissDayEvents.h), the same days.
void BM_swissDailyEvents(benchmark::State& state) {
  std::string reason;
  if (!testing::openSwissEphemeris(reason)) {
    state.SkipWithError(reason.c_str());
    return;
  }
  int n = 1;
  for (auto _ : state) {
    const UtcTime day = dayNumber(n++);
    benchmark::DoNotOptimize(bench::swissDailyEvents(day.year, day.month, day.day).latitudes.size());
  }
}
BENCHMARK(BM_swissDailyEvents)->Unit(benchmark::kMillisecond);

// "tarnwell ARGUMENTS..." through the command layer; the length of its output and its files.
std::size_t runCommand(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  CommandIo io{out, err};
  CLI::App app{"bench", "tarnwell"};
  addAlmanacCommand(app, io);
  arguments.insert(arguments.begin(), "tarnwell");
  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  app.parse(static_cast<int>(argv.size()), argv.data());
  if (io.status != exitCommandOk) throw std::runtime_error(err.str());
  std::size_t size = out.str().size();
  for (const PendingFile& file : io.pending) size += file.bytes.size();
  return size;
}

void BM_threeDayPageWithEvents(benchmark::State& state) {
  int n = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(runCommand({"almanac", "--day", dateText(dayNumber(n++)), "--days", "3"}));
}
BENCHMARK(BM_threeDayPageWithEvents)->Unit(benchmark::kMillisecond);

void BM_yearOfPrintedPages(benchmark::State& state) {
  int year = 2027;
  for (auto _ : state) {
    const std::string y = std::to_string(year++);
    benchmark::DoNotOptimize(runCommand({"almanac", "--pdf", "year.pdf", "--from", y + "-01-01", "--to", y + "-12-31"}));
  }
}
BENCHMARK(BM_yearOfPrintedPages)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// The printed pages draw with the drawings linked into this program (the real program loads them
// from the drawing module beside it).
int main(int argc, char** argv) {
  tarnwell::setDrawingsLoader(tarnwell::inProcessDrawings);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

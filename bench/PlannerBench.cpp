// The sight planner: a whole plan (the twilight window at the moving ship, three tables of every
// body, the sets and the selected stars) and one identification, in process, beside the floor
// they stand on: the almanac's places of every body at one instant.
#include <benchmark/benchmark.h>

#include "almanac/Almanac.h"
#include "planner/Identification.h"
#include "planner/SightPlan.h"

namespace tarnwell {
namespace {

PlanRequest eveningUnderWay(int day) {
  PlanRequest request;
  const UtcTime drTime{2026, 6, 1 + day % 28, 18, 0, 0};
  request.track = Track(Position{50.1, -5.3}, drTime, 250, 12);
  request.from = UtcTime{2026, 6, 1 + day % 28, 0, 0, 0};
  request.twilight = Twilight::evening;
  request.settings.heightOfEyeMetres = 4;
  return request;
}

void wholePlan(benchmark::State& state) {
  int day = 0;
  for (auto _ : state) {
    const SightPlan plan = planSights(eveningUnderWay(day++)).value();
    benchmark::DoNotOptimize(plan.threes.data());
  }
}
BENCHMARK(wholePlan)->Unit(benchmark::kMillisecond);

void oneIdentification(benchmark::State& state) {
  Observation o;
  o.position = Position{32.75, -15.5};
  o.hs = 37.205;
  o.zn = 160;
  o.heightOfEyeMetres = 3;
  int minute = 0;
  for (auto _ : state) {
    o.time = UtcTime{2026, 12, 24, 18, minute++ % 60, 5};
    const auto id = identifyBody(o);
    if (!id) state.SkipWithError(id.why().message.c_str());
    benchmark::DoNotOptimize(id->candidates.data());
  }
}
BENCHMARK(oneIdentification)->Unit(benchmark::kMicrosecond);

// The floor of an identification: one almanac instant and the place of every body.
void everyBodyAtOneInstant(benchmark::State& state) {
  int minute = 0;
  for (auto _ : state) {
    const AlmanacInstant instant(UtcTime{2026, 12, 24, 18, minute++ % 60, 5});
    double sum = 0;
    for (const Body& body : allBodies())
      if (body.kind != BodyKind::aries) sum += instant.place(body).gha;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(everyBodyAtOneInstant)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwell

BENCHMARK_MAIN();

#include "planner/SightPlan.h"

#include <utility>

namespace tarnwell {

Result<SightPlan, PlanRefusal> planSights(const PlanRequest& request) {
  SightPlan plan;
  plan.request = request;
  Result<TwilightWindow, PlanRefusal> window =
      twilightWindow(request.track, request.from, request.twilight, request.at, request.settings.dut1Seconds);
  if (!window) return std::move(window).why();
  plan.window = *window;
  for (auto [table, time] : {std::pair{&plan.planned, plan.window.planned}, std::pair{&plan.atStart, plan.window.start},
                             std::pair{&plan.atEnd, plan.window.end}}) {
    Result<SkyTable, PlanRefusal> sky = skyTable(request.track, time, request.settings);
    if (!sky) return std::move(sky).why();
    *table = std::move(sky).value();
  }
  plan.threes = bestSets(plan.planned, 3, request.settings.limits);
  plan.fours = bestSets(plan.planned, 4, request.settings.limits);
  plan.selected = selectedStars(plan.planned);
  return plan;
}

}  // namespace tarnwell

// The plan for a round of twilight sights: the window, the sky at its planned time with the sets
// to shoot and the selected stars, and the same sky at the window's start and end, so that a
// body that sets or fades meanwhile shows.
#pragma once

#include <optional>
#include <vector>

#include "planner/BodySets.h"
#include "planner/SelectedStars.h"
#include "planner/SkyTable.h"
#include "planner/TwilightWindow.h"

namespace tarnwell {

struct PlanRequest {
  Track track;                         // the DR, its time, course and speed
  UtcTime from;                        // the twilight looked for is the first after this
  std::optional<Twilight> twilight;    // morning or evening; whichever comes first when empty
  std::optional<UtcTime> at;           // the planned time; the middle of the window when empty
  SkySettings settings;                // height of eye, altitude limits, UT1 - UTC
};

struct SightPlan {
  PlanRequest request;
  TwilightWindow window;
  SkyTable planned, atStart, atEnd;
  std::vector<BodySet> threes, fours;  // the best and the next setAlternatives, best first
  std::vector<SelectedStar> selected;  // into planned.bodies
};

// Refused as twilightWindow and skyTable refuse.
Result<SightPlan, PlanRefusal> planSights(const PlanRequest& request);

}  // namespace tarnwell

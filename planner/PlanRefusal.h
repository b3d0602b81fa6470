// Why a plan, its twilight window or a table of its sky cannot be had, and which of the plan's
// inputs is at fault: the time (outside the almanac's years), the track (it runs through a pole)
// or the place and season (no twilight there then).
#pragma once

#include <string>
#include <utility>

namespace tarnwell {

struct PlanRefusal {
  enum class Part { time, track, twilight };
  Part part = Part::time;
  std::string message;  // one line, e.g. "the track reaches a pole, where a rhumb line has no longitude"

  static PlanRefusal ofTime(std::string message) { return PlanRefusal{Part::time, std::move(message)}; }
  static PlanRefusal ofTrack(std::string message) { return PlanRefusal{Part::track, std::move(message)}; }
};

}  // namespace tarnwell

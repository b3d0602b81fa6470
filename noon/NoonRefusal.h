// Why the noon command's work cannot be had, and which of its inputs is at fault.
#pragma once

#include <string>
#include <utility>

namespace tarnwell {

// Why there is no noon sight or no predicted noon: the Sun sights themselves (too few, not
// through noon, a fit that does not settle), the time (a search that runs outside the almanac's
// years) or the track (it reaches a pole).
struct NoonRefusal {
  enum class Part { sights, time, track };
  std::string message;  // one line
  Part part = Part::sights;
  static NoonRefusal ofSights(std::string message) { return NoonRefusal{std::move(message), Part::sights}; }
  static NoonRefusal ofTime(std::string message) { return NoonRefusal{std::move(message), Part::time}; }
  static NoonRefusal ofTrack(std::string message) { return NoonRefusal{std::move(message), Part::track}; }
};

}  // namespace tarnwell

// The twilight in which stars are shot: the Sun between 6 and 12 degrees below the horizon, when
// the horizon is still sharp and the brighter stars are out. Found by the event search
// (almanac/SkyEvents.h) where the ship is as it moves along its track.
//
// Evening: sunset, the end of civil twilight (the window opens) and of nautical twilight (it
// closes). Morning: the start of nautical twilight (it opens), of civil twilight (it closes) and
// sunrise. The planned time is the middle of the window unless one is asked for. Where the Sun
// never reaches 12 degrees below the horizon (high latitudes in summer) the window closes at its
// lowest, the lower meridian passage (the morning window opens there).
#pragma once

#include <optional>
#include <string>

#include "fix/Track.h"
#include "planner/PlanRefusal.h"
#include "quantities/UtcTime.h"
#include "runtime/Result.h"

namespace tarnwell {

enum class Twilight { morning, evening };

struct TwilightWindow {
  Twilight twilight = Twilight::evening;
  std::optional<UtcTime> sunEvent;  // sunset (evening) or sunrise (morning), when there is one
  UtcTime civil;                    // civil twilight ends (evening) or starts (morning)
  std::optional<UtcTime> nautical;  // nautical twilight ends or starts; none in a bright night
  UtcTime start, end;               // the window: civil to nautical (evening), nautical to civil (morning)
  UtcTime planned;                  // the middle of the window, or the time asked for
};

// The first twilight of the kind asked (or whichever comes first) after `from`, the ship on its
// track, looked for over the two days that follow. Refused for a search outside the almanac's
// years (the time's part), a track through a pole, and (the twilight's part) when the Sun
// does not cross 6 degrees below the horizon then, in one line: "no civil twilight at
// 78 13.0'N 015 38.0'E in the evenings of the two days from 2026-06-21: the Sun does not cross 6
// degrees below the horizon".
Result<TwilightWindow, PlanRefusal> twilightWindow(const Track& track, const UtcTime& from,
                                                   std::optional<Twilight> twilight,
                                                   std::optional<UtcTime> planned = std::nullopt,
                                                   double dut1Seconds = 0);

}  // namespace tarnwell

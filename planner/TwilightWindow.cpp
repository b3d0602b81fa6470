#include "planner/TwilightWindow.h"

#include <algorithm>
#include <vector>

#include "almanac/SkyEvents.h"
#include "fix/FixReportText.h"
#include "quantities/DegMin.h"

namespace tarnwell {

namespace {

constexpr double searchSeconds = 2 * secondsPerDay;  // after `from`
constexpr double leadSeconds = secondsPerDay / 2;    // before it, for a morning's nautical dawn

std::optional<UtcTime> firstOf(const std::vector<SkyEvent>& events, SkyEventKind kind, const UtcTime& after,
                               std::optional<UtcTime> before = std::nullopt) {
  for (const SkyEvent& e : events) {
    if (e.kind != kind || secondsBetween(after, e.time) < 0) continue;
    if (before && secondsBetween(e.time, *before) < 0) continue;
    return e.time;
  }
  return std::nullopt;
}

std::optional<UtcTime> lastOf(const std::vector<SkyEvent>& events, SkyEventKind kind, const UtcTime& after,
                              const UtcTime& before) {
  std::optional<UtcTime> found;
  for (const SkyEvent& e : events)
    if (e.kind == kind && secondsBetween(after, e.time) >= 0 && secondsBetween(e.time, before) >= 0) found = e.time;
  return found;
}

UtcTime middle(const UtcTime& a, const UtcTime& b) { return addSeconds(a, secondsBetween(a, b) / 2); }

}  // namespace

Result<TwilightWindow, PlanRefusal> twilightWindow(const Track& track, const UtcTime& from,
                                                   std::optional<Twilight> twilight, std::optional<UtcTime> planned,
                                                   double dut1Seconds) {
  const UtcTime to = addSeconds(from, searchSeconds);
  const Result<SkySearch> searched = SkySearch::over(addSeconds(from, -leadSeconds), to, dut1Seconds);
  if (!searched) return PlanRefusal::ofTime(searched.why().message);
  const SkySearch& search = *searched;
  // The track reaches every instant the search asks for when it reaches both ends.
  for (const UtcTime& end : {search.observedFrom(), search.observedTo()})
    if (const Result<Position> dr = track.at(end); !dr) return PlanRefusal::ofTrack(dr.why().message);
  const ObserverPath ship([&track](const UtcTime& t) { return track.at(t).value(); });
  // Only the Sun's crossings the window needs (not the Moon's, nor the passages unless the night
  // is bright).
  std::vector<SkyEvent> events;
  for (HorizonRule rule : {HorizonRule::sunUpperLimb, HorizonRule::civilTwilight, HorizonRule::nauticalTwilight}) {
    const std::vector<SkyEvent> crossings = search.horizonEvents(rule, ship);
    events.insert(events.end(), crossings.begin(), crossings.end());
  }
  const std::optional<UtcTime> dusk = firstOf(events, SkyEventKind::civilDusk, from);
  const std::optional<UtcTime> dawn = firstOf(events, SkyEventKind::civilDawn, from);
  if (!twilight) {
    if (!dusk && !dawn) twilight = Twilight::evening;  // for the message
    else if (!dusk) twilight = Twilight::morning;
    else if (!dawn) twilight = Twilight::evening;
    else twilight = secondsBetween(*dawn, *dusk) < 0 ? Twilight::evening : Twilight::morning;
  }
  TwilightWindow w;
  w.twilight = *twilight;
  const bool evening = w.twilight == Twilight::evening;
  const std::optional<UtcTime> civil = evening ? dusk : dawn;
  if (!civil)
    return PlanRefusal{PlanRefusal::Part::twilight, "no civil twilight at " + positionText(track.at(from).value()) +
                                                        " in the " + (evening ? "evening" : "morning") +
                                                        "s of the two days from " + dateText(from) +
                                                        ": the Sun does not cross 6 degrees below the horizon"};
  w.civil = *civil;
  const UtcTime dayBefore = addSeconds(w.civil, -secondsPerDay / 2);
  const UtcTime dayAfter = addSeconds(w.civil, secondsPerDay / 2);
  if (evening) {
    w.sunEvent = lastOf(events, SkyEventKind::sunset, dayBefore, w.civil);
    w.nautical = firstOf(events, SkyEventKind::nauticalDusk, w.civil, dayAfter);
    w.start = w.civil;
    if (w.nautical) {
      w.end = *w.nautical;
    } else {
      w.end = firstOf(search.passages(*findBody("Sun"), ship), SkyEventKind::lowerPassage, w.civil).value_or(dayAfter);
    }
  } else {
    w.sunEvent = firstOf(events, SkyEventKind::sunrise, w.civil, dayAfter);
    w.nautical = lastOf(events, SkyEventKind::nauticalDawn, dayBefore, w.civil);
    if (w.nautical) {
      w.start = *w.nautical;
    } else {
      w.start = lastOf(search.passages(*findBody("Sun"), ship), SkyEventKind::lowerPassage, dayBefore, w.civil).value_or(dayBefore);
    }
    w.end = w.civil;
  }
  w.planned = planned.value_or(middle(w.start, w.end));
  return w;
}

}  // namespace tarnwell

#include "planner/SkyPlotOf.h"

#include <algorithm>

#include "fix/FixReportText.h"
#include "planner/SkyText.h"
#include "quantities/DegMin.h"

namespace tarnwell {

namespace {

SkyMark markOf(BodyKind kind) {
  switch (kind) {
    case BodyKind::sun: return SkyMark::sun;
    case BodyKind::moon: return SkyMark::moon;
    case BodyKind::planet: return SkyMark::planet;
    default: return SkyMark::star;
  }
}

bool member(const std::vector<BodySet>& sets, std::size_t index) {
  return !sets.empty() && std::find(sets.front().members.begin(), sets.front().members.end(), index) != sets.front().members.end();
}

std::string namesOf(const SkyTable& table, const BodySet& set) {
  std::string names;
  for (std::size_t m : set.members) names += (names.empty() ? "" : ", ") + std::string(table.bodies[m].body.name);
  return names;
}

}  // namespace

SkyPlot skyPlotOf(const SightPlan& plan) {
  const TwilightWindow& w = plan.window;
  const bool evening = w.twilight == Twilight::evening;
  SkyPlot plot;
  plot.title = std::string(evening ? "Evening" : "Morning") + " twilight, " + dateText(w.civil);
  plot.subtitle = "planned " + hourMinuteText(w.planned) + " UTC at " + positionText(plan.planned.position);
  plot.lowestAltitude = plan.request.settings.limits.lowest;
  plot.highestAltitude = plan.request.settings.limits.highest;
  for (std::size_t i = 0; i < plan.planned.bodies.size(); ++i) {
    const SkyBody& b = plan.planned.bodies[i];
    SkyPlotBody p;
    p.name = std::string(b.body.name);
    p.hc = std::max(0.0, b.hc);
    p.zn = b.zn;
    p.magnitude = b.magnitude;
    p.mark = markOf(b.body.kind);
    p.withinLimits = b.withinLimits;
    p.inBestThree = member(plan.threes, i);
    p.inBestFour = member(plan.fours, i);
    plot.bodies.push_back(p);
  }
  const auto minutes = [&](const UtcTime& t) { return secondsBetween(w.start, t) / secondsPerMinute; };
  const auto event = [&](const char* label, const UtcTime& t) { plot.events.push_back({label, hourMinuteText(t), minutes(t)}); };
  if (evening) {
    if (w.sunEvent) event("sunset", *w.sunEvent);
    event("civil", w.civil);
    if (w.nautical) event("nautical", *w.nautical);
  } else {
    if (w.nautical) event("nautical", *w.nautical);
    event("civil", w.civil);
    if (w.sunEvent) event("sunrise", *w.sunEvent);
  }
  plot.windowStart = 0;
  plot.windowEnd = minutes(w.end);
  plot.planned = {"planned", hourMinuteText(w.planned), minutes(w.planned)};
  if (!plan.threes.empty())
    plot.notes.push_back("Ringed: the best three, " + namesOf(plan.planned, plan.threes.front()) +
                         formattedText(" (spread %.0f)", plan.threes.front().spread));
  if (!plan.fours.empty())
    plot.notes.push_back("Dashed rings: the best four, " + namesOf(plan.planned, plan.fours.front()) +
                         formattedText(" (spread %.0f)", plan.fours.front().spread));
  plot.notes.push_back(formattedText("Gray: outside the altitudes %.0f to %.0f (dashed circles). Diamonds: planets; open: the Moon.",
                                     plot.lowestAltitude, plot.highestAltitude));
  return plot;
}

}  // namespace tarnwell

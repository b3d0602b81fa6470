#include "planner/PlanReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "almanac/Almanac.h"
#include "fix/FixReportText.h"
#include "planner/SkyText.h"
#include "quantities/DegMin.h"

namespace tarnwell {

namespace {

// A time of the window as "21:13" or "--:--" when the night has none.
std::string windowTime(const std::optional<UtcTime>& t) { return t ? hourMinuteText(*t) : "--:--"; }

std::string bodyRows(const SkyTable& table) {
  std::string text = "  Body                Hc      Zn       Hs     Mag  Rate '/min\n";
  for (const SkyBody& b : table.bodies) {
    std::string name(b.body.name);
    if (b.limb == Limb::lower) name += " LL";
    text += formattedText("%c %-16.16s %s   %s  %s  %5.1f    %+5.1f\n", b.withinLimits ? ' ' : '*', name.c_str(),
                          altitudeText(b.hc).c_str(), wholeBearingText(b.zn).c_str(),
                          altitudeText(b.hs).c_str(), b.magnitude, b.rate);
  }
  return text;
}

std::string setRows(const SkyTable& table, const std::vector<BodySet>& sets) {
  std::string text;
  for (std::size_t k = 0; k < sets.size(); ++k) {
    std::string names;
    for (std::size_t m : sets[k].members) names += (names.empty() ? "" : ", ") + std::string(table.bodies[m].body.name);
    text += formattedText("  %s %zu  score %5.1f  spread %3.0f  %s\n", k == 0 ? "best" : "alt.", sets[k].members.size(),
                          sets[k].score, sets[k].spread, names.c_str());
  }
  return text;
}

nlohmann::json timeJson(const std::optional<UtcTime>& t) { return t ? nlohmann::json(isoTimeText(*t)) : nlohmann::json(nullptr); }

nlohmann::json bodiesJson(const SkyTable& table) {
  nlohmann::json bodies = nlohmann::json::array();
  for (const SkyBody& b : table.bodies)
    bodies.push_back({{"name", b.body.name}, {"kind", bodyKindName(b.body.kind)}, {"hc", b.hc}, {"zn", b.zn}, {"hs", b.hs},
                      {"limb", b.limb == Limb::lower ? "lower" : "centre"}, {"magnitude", b.magnitude}, {"rate", b.rate},
                      {"withinLimits", b.withinLimits}});
  return bodies;
}

nlohmann::json tableJson(const SkyTable& table) {
  return {{"time", isoTimeText(table.time)}, {"position", {{"lat", table.position.lat}, {"lon", table.position.lon}}},
          {"bodies", bodiesJson(table)}};
}

}  // namespace

std::string planText(const SightPlan& plan) {
  const TwilightWindow& w = plan.window;
  const bool evening = w.twilight == Twilight::evening;
  const SkySettings& s = plan.request.settings;
  std::string text = std::string(evening ? "Evening" : "Morning") + " twilight of " + dateText(w.civil) + ", planned " +
                     hourMinuteText(w.planned) + " UTC at " + positionText(plan.planned.position) + "\n";
  if (evening) {
    text += "Sunset " + windowTime(w.sunEvent) + ", civil twilight ends " + hourMinuteText(w.civil) + ", nautical " +
            windowTime(w.nautical) + " UTC\n";
  } else {
    text += "Nautical twilight starts " + windowTime(w.nautical) + ", civil " + hourMinuteText(w.civil) + ", sunrise " +
            windowTime(w.sunEvent) + " UTC\n";
  }
  if (!w.nautical) text += "The Sun stays above 12 degrees below the horizon: the window runs to its lowest.\n";
  const Track& track = plan.request.track;
  if (track.speedKnots() > 0) {
    text += formattedText("DR %s at %s %s, course %s, %.1f kn; height of eye %.1f m\n", positionText(track.dr()).c_str(),
                          dateText(track.drTime()).c_str(), clockText(track.drTime()).c_str(), wholeBearingText(track.course()).c_str(),
                          track.speedKnots(), s.heightOfEyeMetres);
  } else {
    text += formattedText("The ship stopped at %s; height of eye %.1f m\n", positionText(track.dr()).c_str(), s.heightOfEyeMetres);
  }
  text += formattedText("\nBodies at %s UTC by azimuth (* outside %.0f to %.0f degrees):\n", hourMinuteText(w.planned).c_str(),
                        s.limits.lowest, s.limits.highest);
  text += bodyRows(plan.planned);
  text += "\nSets (score: mean gap off 120 or 90 degrees + 10 a magnitude fainter than 1.5):\n";
  text += setRows(plan.planned, plan.threes) + setRows(plan.planned, plan.fours);
  text += "\nSelected stars (+ the three for a fix):\n";
  for (const SelectedStar& star : plan.selected) {
    const SkyBody& b = plan.planned.bodies[star.index];
    text += formattedText("%c %-16.16s %s   %s\n", star.best ? '+' : ' ', std::string(b.body.name).c_str(),
                          altitudeText(b.hc).c_str(), wholeBearingText(b.zn).c_str());
  }
  text += "\nAt the start of the window, " + hourMinuteText(w.start) + " UTC, at " + positionText(plan.atStart.position) + ":\n";
  text += bodyRows(plan.atStart);
  text += "\nAt the end of the window, " + hourMinuteText(w.end) + " UTC, at " + positionText(plan.atEnd.position) + ":\n";
  text += bodyRows(plan.atEnd);
  return text;
}

std::string planJson(const SightPlan& plan) {
  const TwilightWindow& w = plan.window;
  nlohmann::json j;
  j["position"] = {{"lat", plan.planned.position.lat}, {"lon", plan.planned.position.lon}};
  j["twilight"] = w.twilight == Twilight::evening ? "evening" : "morning";
  nlohmann::json window;
  window[w.twilight == Twilight::evening ? "sunset" : "sunrise"] = timeJson(w.sunEvent);
  window["civil"] = isoTimeText(w.civil);
  window["nautical"] = timeJson(w.nautical);
  window["start"] = isoTimeText(w.start);
  window["end"] = isoTimeText(w.end);
  window["planned"] = isoTimeText(w.planned);
  j["window"] = window;
  j["bodies"] = bodiesJson(plan.planned);
  nlohmann::json sets = nlohmann::json::array();
  for (const std::vector<BodySet>* group : {&plan.threes, &plan.fours})
    for (const BodySet& set : *group) {
      nlohmann::json names = nlohmann::json::array();
      for (std::size_t m : set.members) names.push_back(plan.planned.bodies[m].body.name);
      sets.push_back({{"bodies", names}, {"score", set.score}, {"spread", set.spread}});
    }
  j["sets"] = sets;
  nlohmann::json selected = nlohmann::json::array();
  for (const SelectedStar& star : plan.selected) {
    const SkyBody& b = plan.planned.bodies[star.index];
    selected.push_back({{"name", b.body.name}, {"hc", b.hc}, {"zn", b.zn}, {"best", star.best}});
  }
  j["selected"] = selected;
  j["atStart"] = tableJson(plan.atStart);
  j["atEnd"] = tableJson(plan.atEnd);
  return j.dump() + "\n";
}

}  // namespace tarnwell

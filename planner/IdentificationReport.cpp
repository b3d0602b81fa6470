#include "planner/IdentificationReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "almanac/Almanac.h"
#include "fix/FixReportText.h"
#include "planner/SkyText.h"
#include "quantities/DegMin.h"

namespace tarnwell {

std::string identificationText(const Observation& o, const Identification& id) {
  std::string text = "Identification at " + dateText(o.time) + " " + clockText(o.time) + " UTC from " +
                     positionText(o.position) + "\n";
  text += "Observed Hs " + altitudeText(o.hs, 0) + ", Ho " + altitudeText(id.observed.ho, 0) + " (as a star's), bearing " +
          wholeBearingText(o.zn) + "\n\n";
  text += "    Body                 Hc      Zn    Ho - Hc  Zn diff  Distance\n";
  for (std::size_t k = 0; k < id.candidates.size(); ++k) {
    const IdentifiedBody& c = id.candidates[k];
    std::string difference(1, c.altitudeDifference < 0 ? '-' : '+');
    difference += altitudeText(std::fabs(c.altitudeDifference), 0);
    text += formattedText("%2zu  %-16.16s %s   %s  %9s   %+6.1f    %6.1f\n", k + 1, std::string(c.body.name).c_str(),
                          altitudeText(c.hc).c_str(), bearingTenthsText(c.zn).c_str(), difference.c_str(),
                          c.bearingDifference, c.distance);
  }
  text += "\nObserved point: Dec " + declinationText(id.observed.dec) + ", SHA " + hourAngleText(id.observed.sha) + "\n";
  if (!id.matched)
    text += formattedText("Nothing catalogued within %.0f degrees of the observation: look the point up\n"
                          "by its Dec and SHA (as a star finder gives them).\n",
                          matchDistance);
  return text;
}

std::string identificationJson(const Observation& o, const Identification& id) {
  nlohmann::json j;
  j["time"] = isoTimeText(o.time);
  j["position"] = {{"lat", o.position.lat}, {"lon", o.position.lon}};
  j["hs"] = o.hs;
  j["zn"] = o.zn;
  j["ho"] = id.observed.ho;
  j["matched"] = id.matched;
  nlohmann::json candidates = nlohmann::json::array();
  for (const IdentifiedBody& c : id.candidates)
    candidates.push_back({{"name", c.body.name}, {"kind", bodyKindName(c.body.kind)}, {"hc", c.hc}, {"zn", c.zn}, {"ho", c.ho},
                          {"distance", c.distance}});
  j["candidates"] = candidates;
  j["observed"] = {{"dec", id.observed.dec}, {"sha", id.observed.sha}};
  return j.dump() + "\n";
}

}  // namespace tarnwell

#include "noon/NoonReport.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "quantities/Angles.h"
#include "quantities/DegMin.h"

namespace tarnwell {

namespace {

constexpr int jsonIndent = 2;

std::string row(const char* label, const std::string& value) {
  char text[160];
  std::snprintf(text, sizeof text, "  %-26s%s\n", label, value.c_str());
  return text;
}

std::string fixed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string utcClockText(const UtcTime& time) { return clockText(time) + " UTC"; }

// An interval of time as "1 min 48 s" or "12 s".
std::string intervalText(double seconds) {
  const long whole = std::lround(std::fabs(seconds));
  if (whole < 60) return std::to_string(whole) + " s";
  return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

std::string trackText(const Track& track) {
  // A track of legs (--track) has no one course: the legs are the fix's to list.
  if (track.legs().size() > 1) return "a track of " + std::to_string(track.legs().size()) + " legs";
  return azimuthText(track.course()) + " at " +
         fixed("%.1f", track.speedKnots()) + " knots";
}

nlohmann::ordered_json place(const Position& p) { return {{"lat", p.lat}, {"lon", p.lon}}; }

}  // namespace

std::string noonText(const NoonReport& report) {
  const NoonSight& n = report.noon;
  std::string text = "Noon sight from " + std::to_string(n.sights) + " Sun sights, " + dateTimeText(n.first, 0) +
                     " to " + utcClockText(n.last) + "\n";
  text += "the ship's run in the model: " + trackText(report.track);
  if (report.otherSights > 0)
    text += "; " + std::to_string(report.otherSights) + " sight" + (report.otherSights == 1 ? "" : "s") +
            " of other bodies left out";
  text += "\n\n";
  text += row("Meridian passage (LAN)", utcClockText(n.meridianPassage) + ", within " + intervalText(n.passageUncertaintySeconds));
  text += row("Latitude", latitudeText(n.position.lat) + ", within " + fixed("%.1f", n.latitudeUncertaintyNm) + " nm");
  text += row("Longitude", longitudeText(n.position.lon) + ", within " + fixed("%.1f", n.longitudeUncertaintyNm) + " nm");
  text += row("", "(weak: it rests on the time of the curve's axis,");
  text += row("", "where the altitude hardly changes)");
  text += row("Noon position", positionText(n.position));
  text += row("Meridian altitude", altitudeText(n.meridianAltitude, 0) + "' (Dec " + declinationText(n.dec) + ")");
  const double fromPassage = secondsBetween(n.meridianPassage, n.highestTime);
  text += row("Top of the fitted curve", altitudeText(n.highestAltitude, 0) + "' at " + utcClockText(n.highestTime));
  if (std::lround(std::fabs(fromPassage)) >= 1)
    text += row("", intervalText(fromPassage) + (fromPassage < 0 ? " before" : " after") +
                        " the passage, moved by the run");
  text += row("Scatter of the sights", "rms " + fixed("%.1f", n.rmsResidualMinutes) + "' (sight error " +
                                           fixed("%.1f", n.sigmaMinutes) + "', " +
                                           (n.sigmaFromResiduals ? "from the scatter)" : "stated)"));
  if (report.predicted)
    text += row("Predicted from the DR", utcClockText(report.predicted->passage) + " at " +
                                            positionText(report.predicted->position));
  text += "\nThe figures \"within\" are 95% (1.96 standard deviations of the fit).\n";
  return text;
}

std::string noonJson(const NoonReport& report) {
  const NoonSight& n = report.noon;
  nlohmann::ordered_json j;
  j["meridianPassage"] = isoTimeText(n.meridianPassage);
  j["latitude"] = n.position.lat;
  j["longitude"] = n.position.lon;
  j["longitudeUncertaintyNm"] = n.longitudeUncertaintyNm;
  j["meridianAltitude"] = n.meridianAltitude;
  j["position"] = place(n.position);
  j["latitudeUncertaintyNm"] = n.latitudeUncertaintyNm;
  j["passageUncertaintySeconds"] = n.passageUncertaintySeconds;
  j["dec"] = n.dec;
  j["highest"] = {{"time", isoTimeText(n.highestTime)}, {"altitude", n.highestAltitude}};
  j["sights"] = n.sights;
  j["rmsResidualMinutes"] = n.rmsResidualMinutes;
  j["sigmaMinutes"] = n.sigmaMinutes;
  j["predictedPassage"] = report.predicted ? nlohmann::ordered_json(isoTimeText(report.predicted->passage))
                                           : nlohmann::ordered_json(nullptr);
  return j.dump(jsonIndent) + "\n";
}

std::string noonPredictionText(const NoonPrediction& predicted, const Track& track) {
  std::string text = "Local apparent noon predicted along the track (" + trackText(track) + ")\n\n";
  text += row("Meridian passage (LAN)", dateTimeText(predicted.passage, 0) + " UTC");
  text += row("DR then", positionText(predicted.position));
  text += row("Sun's declination", declinationText(predicted.dec));
  text += row("Meridian altitude (Hc)", altitudeText(predicted.meridianAltitude, 0) + "', bearing " +
                                             wholeBearingText(predicted.bearing));
  return text;
}

std::string noonPredictionJson(const NoonPrediction& predicted) {
  nlohmann::ordered_json j;
  j["predictedPassage"] = isoTimeText(predicted.passage);
  j["position"] = place(predicted.position);
  j["dec"] = predicted.dec;
  j["meridianAltitude"] = predicted.meridianAltitude;
  j["bearing"] = predicted.bearing;
  return j.dump(jsonIndent) + "\n";
}

}  // namespace tarnwell

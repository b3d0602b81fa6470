#include "fix/FixForm.h"

#include <cmath>
#include <cstdio>

#include "fix/FixReportText.h"
#include "fix/SightSteps.h"
#include "quantities/DegMin.h"

namespace tarnwell {

namespace {

std::string degMinText(const DegMin& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld\u00B0%02ld.%ld'", d.degrees, d.minutes, d.tenths);
  return text;
}

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "10m 25s", "0m 05.5s": the minutes and seconds past the hour of the sight's almanac figures,
// a fraction rounded to a tenth of a second (half away from zero) and carried into the minutes,
// so that 59m 59.96s is "60m 00.0s" (the increment's whole hour), never "59m 60.0s".
std::string pastTheHour(const UtcTime& time) {
  char text[32];
  if (time.second == std::floor(time.second)) {
    std::snprintf(text, sizeof text, "%dm %02.0fs", time.minute, time.second);
    return text;
  }
  constexpr long long tenthsPerSecond = 10, tenthsPerMinute = 600;
  const long long tenths = time.minute * tenthsPerMinute + std::llround(time.second * tenthsPerSecond);
  std::snprintf(text, sizeof text, "%lldm %02lld.%llds", tenths / tenthsPerMinute, tenths % tenthsPerMinute / tenthsPerSecond,
                tenths % tenthsPerSecond);
  return text;
}

std::string timeOfDay(const UtcTime& time) { return dateText(time) + " " + clockText(time) + " UTC"; }

FormSight formSight(const FixReport& report, std::size_t i) {
  const SightSteps s = sightSteps(report, i);
  const AltitudeSteps& a = s.altitude;
  const AlmanacSteps& m = s.almanac;
  FormSight f;
  f.heading = std::to_string(i + 1) + "  " + bodyWithLimb(report.shown[i]);
  f.timeText = timeOfDay(s.time);
  const std::string hour = std::to_string(m.hour.hour) + "h";
  std::string parts = "R " + formMinutesText(a.refraction);
  if (a.sd != 0) parts += " SD " + formMinutesText(a.sd);
  if (a.parallax != 0) parts += " PA " + formMinutesText(a.parallax);
  if (s.body == "Moon") parts += " HP " + formatted("%.1f'", m.hp * minutesPerDegree);
  f.steps = {
      {"Hs sextant", formAngleText(a.hs), ""},
      {"IC index corr.", formMinutesText(a.ie), ""},
      {"Dip", formMinutesText(a.dip), ""},
      {"Ha apparent", formAngleText(a.ha), ""},
      {"Main correction", formMinutesText(a.main), parts},
      {"Additional corr.", formMinutesText(a.additional), "air temperature, pressure"},
      {"Ho observed", formAngleText(a.ho), ""},
      {std::string(m.star ? "GHA Aries " : "GHA ") + hour, formHourAngleText(m.ghaHour), ""},
      {"Increment", formHourAngleText(m.increment), pastTheHour(s.time) + " past the hour"},
  };
  if (m.star) {
    f.steps.push_back({"SHA", formHourAngleText(m.sha), ""});
  } else {
    f.steps.push_back({"v correction", formMinutesText(m.v), ""});
  }
  const std::vector<FormStep> rest = {
      {"GHA", formHourAngleText(m.gha), ""},
      {"Dec " + hour, formDeclinationText(m.decHour), ""},
      {"d correction", formMinutesText(m.d), ""},
      {"Dec", formDeclinationText(m.dec), ""},
      {"DR Lat", latitudeText(s.dr.lat, DegMinForm::degreeSign), ""},
      {"DR Lon", longitudeText(s.dr.lon, DegMinForm::degreeSign), ""},
      {"LHA", formHourAngleText(s.lha), ""},
      {"Hc computed", formAngleText(s.hc), ""},
      {"Zn azimuth", azimuthText(s.zn) + "\u00B0", ""},
      {"Intercept", formatted("%.1f nm", s.interceptNm), s.toward ? "toward" : "away"},
  };
  f.steps.insert(f.steps.end(), rest.begin(), rest.end());
  return f;
}

}  // namespace

std::string formAngleText(double degrees) {
  const DegMin d = roundDegMin(degrees, {MinuteStep::tenth, AngleRange::magnitude, StepProduct::oneProduct});
  std::string text = degrees < 0 && !d.isZero() ? "-" : "";
  text += degMinText(d);
  return text;
}

std::string formHourAngleText(double degrees) {
  return degMinText(roundDegMin(degrees, {MinuteStep::tenth, AngleRange::turn, StepProduct::oneProduct}));
}

std::string formMinutesText(double degrees) {
  const std::string text = formatted("%+.1f'", degrees * minutesPerDegree);
  return text == "+0.0'" || text == "-0.0'" ? "0.0'" : text;
}

std::string formDeclinationText(double degrees) {
  const DegMin d = roundDegMin(degrees, {MinuteStep::tenth, AngleRange::magnitude, StepProduct::oneProduct});
  std::string text = degrees < 0 && !d.isZero() ? "S " : "N ";
  text += degMinText(d);
  return text;
}

SightFormSheet sightFormOf(const FixReport& report, Paper paper) {
  const FixResult& r = report.result;
  const Track& track = report.input.track;
  SightFormSheet form;
  form.paper = paper;
  form.title = "Sight reduction: " + fixHeading(r) + ", " + dateText(r.at);
  form.subtitle = "DR " + positionText(track.dr(), DegMinForm::degreeSign) + " at " + timeOfDay(track.drTime()) +
                  (track.single() ? ", course " + wholeBearingText(track.course()) + formatted(", speed %.1f kn", track.speedKnots())
                                  : formatted(", a track of %zu legs", track.legs().size()));
  for (std::size_t i = 0; i < report.entries.size() && i < r.lines.size(); ++i) form.sights.push_back(formSight(report, i));
  if (r.fix) {
    form.result.push_back("Fix " + clockText(r.at) + " UTC  " + positionText(r.fix->position, DegMinForm::degreeSign));
    form.result.push_back(ellipseText(r.fix->ellipse) +
                          formatted(";  %.1f nm", r.fix->fromDr.distanceNm) +
                          " " + wholeBearingText(r.fix->fromDr.course) + " from the DR");
    if (r.withAll)
      form.result.push_back("The fix is without the wild sight " + std::to_string(*r.wildSight + 1) + "; with it: " +
                            positionText(r.withAll->position, DegMinForm::degreeSign));
  } else {
    form.result.push_back(fixHeading(r) + ": no fix");
  }
  return form;
}

}  // namespace tarnwell

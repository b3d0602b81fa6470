#include "fix/FixReportText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fix/PolarisLatitude.h"
#include "quantities/Angles.h"
#include "quantities/DecimalText.h"
#include "quantities/DegMin.h"
#include "quantities/MoonRadius.h"
#include "runtime/Ascii.h"

namespace tarnwell {

namespace {

constexpr long tenthsPerMinute = 10;
constexpr int bodyWidth = 10;     // when every altitude takes its usual 7 columns
constexpr int altitudeWidth = 7;  // "45 12.3"; one more for "-10 52.5" or an artificial horizon's "120 30.4"
constexpr int interceptWidth = 5;  // "910.6", "1781" (a wrong DR's), without its flag
constexpr int residualWidth = 4;   // "+5.6", "-12" (a wild sight's), without its flag
constexpr std::size_t textColumns = 79;  // of every line of the text
constexpr std::size_t wrapIndent = 2;    // of a wrapped line's continuation, beyond its own
constexpr std::size_t rowsPerBlock = 256;  // the table's rows handed to the stream at a time

std::string formatted(const char* format, auto... values) {
  const int size = std::snprintf(nullptr, 0, format, values...);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, values...);
  text.pop_back();
  return text;
}

// value in width columns: to 0.1 when it fits, else whole, else '#' all across (a figure no
// sight gives, kept from breaking the table).
std::string fitted(double value, int width, bool withSign) {
  std::string text = fixedText(value, 1, width, withSign);
  if (text.size() > static_cast<std::size_t>(width)) text = fixedText(value, 0, width, withSign);
  if (text.size() > static_cast<std::size_t>(width)) text.assign(static_cast<std::size_t>(width), '#');
  return text;
}

// printf's "%-*s": the text, then blanks to width columns (a negative width is its magnitude).
std::string leftAligned(std::string text, int width) {
  const std::size_t columns = static_cast<std::size_t>(width < 0 ? -static_cast<long>(width) : width);
  if (text.size() < columns) text.append(columns - text.size(), ' ');
  return text;
}

// Whether two instants are written with the same date (dateText): rounded to the second first,
// which moves the date only from 59.5 s of a day's last minute on.
bool sameDate(const UtcTime& a, const UtcTime& b) {
  constexpr double roundsUp = 59.5;
  const UtcTime ra = a.second < roundsUp ? a : roundedTime(a, 0), rb = b.second < roundsUp ? b : roundedTime(b, 0);
  return ra.year == rb.year && ra.month == rb.month && ra.day == rb.day;
}

// Each line of text within textColumns: a longer one is broken at blanks, its continuation lines
// indented two beyond its own indent ("sight 2 (Sun): ... /  uncertain by several minutes").
std::string wrapped(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view rest(text.data() + start, end - start);
    const std::size_t ownIndent = std::min(rest.find_first_not_of(' '), rest.size());
    const std::string continuation(ownIndent + wrapIndent, ' ');
    std::size_t lead = 0;  // the columns already taken on the current line (its indent)
    while (lead + rest.size() > textColumns) {
      const std::size_t room = textColumns - lead;
      std::size_t cut = rest.rfind(' ', room);
      if (cut == std::string_view::npos || cut == 0) cut = rest.find(' ', room);  // a word longer than the line
      if (cut == std::string_view::npos) break;
      out.append(rest.substr(0, cut)).append("\n").append(continuation);
      rest.remove_prefix(cut);
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      lead = continuation.size();
    }
    out.append(rest);
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

// The columns an altitude column needs for all of its values.
int altitudeColumnWidth(const std::vector<double>& values) {
  std::size_t width = altitudeWidth;
  for (const double v : values) width = std::max(width, altitudeText(v).size());
  return static_cast<int>(width);
}

// Rounded to 0.1, with no minus sign on a zero.
double tenthsOrZero(double value) {
  const double rounded = std::round(value * tenthsPerMinute) / tenthsPerMinute;
  return rounded == 0 ? 0.0 : rounded;
}

// The body with its limb ("Sun LL"), cut to the column with a full stop as the almanac cuts names.
std::string bodyText(const ReportedSight& s, int width) {
  const std::string suffix = limbSuffix(s.limb);
  std::string name = s.body;
  const std::size_t room = static_cast<std::size_t>(width) - suffix.size();
  if (name.size() > room) {
    name = name.substr(0, room - 1);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    name += ".";
  }
  return name + suffix;
}

// The direction of a line, both ways: "045-225".
std::string lineDirectionText(double direction) {
  long d = std::lround(direction) % static_cast<long>(halfTurn);
  return formatted("%03ld-%03ld", d, d + static_cast<long>(halfTurn));
}

std::string positionLines(const std::string& label, const FixPosition& f, double statedSigma, bool withDr) {
  std::string text = label + positionText(f.position) +
                     (withDr ? formatted(", %.1f nm %s from the DR\n", f.fromDr.distanceNm, wholeBearingText(f.fromDr.course).c_str())
                             : std::string("\n"));
  text += "  " + ellipseText(f.ellipse) + "\n";
  if (f.sigmaFromResiduals) {
    text += formatted("  sight error %.1f' from the residuals (stated %.1f'); ", f.sigmaMinutes, statedSigma);
  } else {
    text += formatted("  sight error %.1f' as stated; ", f.sigmaMinutes);
  }
  return text + formatted("residuals %.1f' rms\n", f.rmsResidualMinutes);
}

}  // namespace

std::string trackLegsText(const Track& track) {
  std::string text;
  const std::vector<TrackLeg>& legs = track.legs();
  for (std::size_t k = 0; k < legs.size(); ++k) {
    const TrackLeg& leg = legs[k];
    // The date when it is not the DR's.
    const std::string from = dateText(leg.start) == dateText(track.drTime()) ? clockText(leg.start)
                                                                              : dateText(leg.start) + " " + clockText(leg.start);
    text += formatted("  %s  course %s, speed %.1f kn", from.c_str(), wholeBearingText(leg.course).c_str(), leg.speedKnots);
    if (leg.driftKnots > 0) {
      const RhumbPiece made = track.madeGood(k);
      text += formatted(", current %s %.1f kn, made good %s %.1f kn", wholeBearingText(leg.set).c_str(), leg.driftKnots,
                        wholeBearingText(made.course).c_str(), made.distanceNm);
    }
    text += "\n";
  }
  return text;
}


std::string ellipseText(const ErrorEllipse& ellipse) {
  return formatted("95%% ellipse %.1f x %.1f nm, major axis ", ellipse.semiMajorNm, ellipse.semiMinorNm) +
         lineDirectionText(ellipse.majorAxisBearing);
}

std::string fixOutcomeLines(const FixReport& report) {
  const FixResult& r = report.result;
  std::string text;
  switch (r.status) {
    case FixStatus::fixed:
      text += positionLines("Fix " + clockText(r.at) + "  ", *r.fix, report.input.sigmaMinutes, !report.input.withoutDr);
      if (r.wildSight && r.withAll) {
        const std::size_t w = *r.wildSight;
        text += formatted("\n* Sight %zu (", w + 1) + report.shown[w].body +
                formatted(") is wild: %+.1f' from the fix of the others, more than %.0f\n", r.wildResidual, wildFactor) +
                formatted("  times its standard deviation there (%.1f'); the fix is without it.\n", r.wildDeviation);
        text += positionLines("With it       ", *r.withAll, report.input.sigmaMinutes, !report.input.withoutDr);
      }
      break;
    case FixStatus::singleLine:
      text += "One sight gives a line of position, not a fix: it runs " + lineDirectionText(r.lineDirection) +
              "\nthrough " + positionText(*r.linePoint) + ", the point of it nearest the DR.\n";
      break;
    case FixStatus::nearlyParallel:
      text += formatted("No fix: the lines cross at %.1f degrees, less than %.0f; their crossing is lost\n",
                        r.spreadDegrees, nearlyParallelDegrees) +
              "in the sight error. Take a sight of a body at another azimuth.\n";
      break;
    case FixStatus::unsettled:
      text += "No fix: the lines do not settle on one position (is a sight's time or body wrong?).\n";
      break;
    case FixStatus::inconsistent:
      text += formatted("No fix: no position fits every sight; the nearest leaves residuals of %.1f' rms,\n",
                        r.bestRmsMinutes) +
              "far beyond the sight error (is a sight's time or body wrong?).\n";
      break;
    case FixStatus::ambiguous:
      text += formatted("No fix: %zu positions fit every sight, and nothing tells them apart:\n", r.candidates.size());
      for (const Position& p : r.candidates) text += "  " + positionText(p) + "\n";
      text += "A DR near the ship, or a sight of another body, would.\n";
      break;
  }
  return text;
}

SightFigures sightFigures(const FixReport& report, std::size_t i) {
  const FixResult& r = report.result;
  const FixLine& line = r.lines[i];
  const FixSight& sight = report.input.sights[i];
  const Intercept& red = line.fromDr;
  SightFigures figures{altitudeText(sight.ho), hourAngleText(sight.gha), declinationText(sight.dec, false),
                       altitudeText(red.hc), azimuthText(red.zn),
                       fitted(red.interceptNm, interceptWidth, false) + (red.toward ? 'T' : 'A'), ""};
  if (r.fix) figures.residual = (line.wild ? '*' : ' ') + fitted(tenthsOrZero(line.residual), residualWidth, true);
  return figures;
}

std::string fixReportText(const FixReport& report, bool withSteps) {
  std::ostringstream out;
  writeFixReportText(report, out, withSteps);
  return std::move(out).str();
}

std::string settingsLines(const FixReport& report) {
  const ObservingConditions& c = report.conditions;
  std::string first;
  if (c.horizon == Horizon::sea) first = formatted("Height of eye %.1f m, ", c.heightOfEyeMetres);
  const double ie = tenthsOrZero(c.ieMinutes);
  first += ie == 0 ? std::string("index error 0.0'")
                   : formatted("index error %.1f' %s the arc", std::fabs(ie), ie > 0 ? "on" : "off");
  first += ", " + std::string(horizonName(c.horizon)) + " horizon";
  if (first.front() != 'H') first.front() = asciiUpper(first.front());
  return first + "\n" +
         formatted("%.1f C, %.1f hPa, sight error %.1f', DUT1 %+.2f s\n", c.temperatureC, c.pressureHpa,
                   report.input.sigmaMinutes, report.dut1Seconds);
}

std::string sightStepsLines(const SightSteps& steps) {
  const AltitudeSteps& a = steps.altitude;
  const AlmanacSteps& m = steps.almanac;
  const auto minutes = [](double degrees) { return formatted("%+.1f'", tenthsOrZero(degrees * minutesPerDegree)); };
  std::string first = "IE " + minutes(a.ie) + "  dip " + minutes(a.dip) + "  Ha " + altitudeText(a.ha, 0) + "  R " +
                      minutes(a.refraction);
  if (a.refraction != 0) first += formatted(" x%.2f", (a.refraction + a.additional) / a.refraction);
  std::string second;
  if (steps.limb != Limb::centre) second += "SD " + minutes(a.sd) + "  ";
  if (m.hp != 0 || a.parallax != 0)
    second += "par " + minutes(a.parallax) + formatted(" (HP %.1f')  ", m.hp * minutesPerDegree);
  if (steps.limb != Limb::centre && steps.body == "Moon") {
    const double geocentric = std::asin(moonRadiusInEarthRadii * std::sin(m.hp / degPerRad)) * degPerRad;
    second += "aug " + minutes(std::fabs(a.sd) - geocentric) + "  ";
  }
  second += "add " + minutes(a.additional) + "  Ho " + altitudeText(a.ho, 0);
  const std::string third =
      "GHA " + hourAngleText(m.gha) + "  Dec " + declinationText(m.dec, false) + "  LHA " + hourAngleText(steps.lha);
  const std::string indent(9, ' ');  // under the body's column
  return indent + first + "\n" + indent + second + "\n" + indent + third + "\n";
}

void writeFixReportText(const FixReport& report, std::ostream& out, bool withSteps) {
  const FixResult& r = report.result;
  const Track& track = report.input.track;
  std::string text = fixHeading(r) + " at " + dateText(r.at) + " " + clockText(r.at) + " UTC\n";
  if (report.input.withoutDr) {
    // The sights were worked from the position found, as from a DR there.
    const std::string from = r.fix                                  ? std::string("the fix")
                             : r.status == FixStatus::ambiguous     ? std::string("the first of the places below")
                             : r.status == FixStatus::inconsistent  ? "the nearest found, " + positionText(track.dr())
                                                                    : positionText(track.dr());
    text += "No DR: the fix from the circles of equal altitude alone; Hc, Zn and the\nintercepts from " + from + "\n";
  } else {
    text += "DR " + positionText(track.dr()) + " at " + dateText(track.drTime()) + " " + clockText(track.drTime());
    if (track.single()) {
      text += formatted(", course %s, speed %.1f kn\n", wholeBearingText(track.course()).c_str(), track.speedKnots());
    } else {
      text += formatted(", on a track of %zu leg%s:\n", track.legs().size(), track.legs().size() == 1 ? "" : "s") +
              trackLegsText(track);
    }
    if (secondsBetween(track.drTime(), r.at) != 0) text += "   " + positionText(r.drAtFix) + " at the fix time\n";
  }
  text += settingsLines(report);
  // The times of the table are UTC: the watch's error is off them.
  if (report.watchErrorSeconds != 0) {
    text += formatted("Watch error %+.1f s (%s) taken off the sights' times", report.watchErrorSeconds,
                      report.watchErrorSeconds > 0 ? "fast" : "slow") +
            (report.rowWatchErrors ? ", a row's own where it gives one\n" : "\n");
  } else if (report.rowWatchErrors) {
    text += "Watch errors of the log's rows taken off their sights' times\n";
  }
  text += "\n";
  // An altitude column wider than usual takes its room from the body's names, so that the table
  // keeps to its width whatever the altitudes.
  std::vector<double> hsValues, hoValues, hcValues;
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    hsValues.push_back(report.shown[i].hs);
    hoValues.push_back(report.input.sights[i].ho);
    hcValues.push_back(r.lines[i].fromDr.hc);
  }
  const int hsWidth = altitudeColumnWidth(hsValues), hoWidth = altitudeColumnWidth(hoValues),
            hcWidth = altitudeColumnWidth(hcValues);
  const int nameWidth = bodyWidth - (hsWidth + hoWidth + hcWidth - 3 * altitudeWidth);
  text += formatted("%-8s %-*s %-*s %-*s %-8s %-8s %-*s %-5s %6s", "Time", nameWidth, "Body", hsWidth, "Hs", hoWidth,
                    "Ho", "GHA", "Dec", hcWidth, "Hc", "Zn", "Int");
  text += r.fix ? formatted(" %4s\n", "Res") : "\n";
  // Sights of more than one UTC date: each date on a line of its own above its sights (the rows
  // have no room for it beside the time).
  bool severalDates = false;
  for (const FixSight& sight : report.input.sights)
    severalDates = severalDates || !sameDate(sight.time, report.input.sights.front().time);
  const UtcTime* shownDate = nullptr;
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const FixSight& sight = report.input.sights[i];
    const Intercept& red = r.lines[i].fromDr;
    if (severalDates && (shownDate == nullptr || !sameDate(sight.time, *shownDate))) {
      shownDate = &sight.time;
      text += dateText(sight.time) + "\n";
    }
    const SightFigures figures = sightFigures(report, i);
    std::string row = clockText(sight.time) + " " + leftAligned(bodyText(report.shown[i], nameWidth), nameWidth) +
                      " " + altitudeText(report.shown[i].hs, hsWidth) + " " + altitudeText(sight.ho, hoWidth) + " " +
                      figures.gha + " " + figures.dec + " " + altitudeText(red.hc, hcWidth) + " " + figures.zn + " " +
                      figures.intercept + figures.residual;
    text += row + "\n";
    if (withSteps && i < report.entries.size()) text += sightStepsLines(sightSteps(report, i));
    // Handed on a block of rows at a time, whole lines each, so that a long log's table is never
    // held whole; each line is wrapped on its own, so the blocks wrap as the whole text would.
    if ((i + 1) % rowsPerBlock == 0) {
      out << wrapped(text);
      text.clear();
    }
  }
  text += "\n";
  if (!report.runs.empty()) text += runsText(report.runs, report.runsAveraged) + "\n";
  // Polaris: beside its line, the latitude on it at the DR's longitude.
  bool polaris = false;
  for (std::size_t i = 0; i < report.shown.size(); ++i) {
    if (const std::optional<double> lat = polarisLatitude(report, i)) {
      text +=
          formatted("Polaris (sight %zu): latitude %s on its line at the DR's %s\n", i + 1, latitudeText(*lat).c_str(),
                    longitudeText(drAt(report, report.input.sights[i].time).lon).c_str());
      polaris = true;
    }
  }
  if (polaris) text += "\n";
  for (const FixWarning& w : report.warnings) text += warningLine(report, w) + "\n";
  if (!report.warnings.empty()) text += "\n";
  text += fixOutcomeLines(report);
  out << wrapped(text);
}

}  // namespace tarnwell

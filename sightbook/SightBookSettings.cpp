/*
 * Turns the texts of the settings form into the options a fix runs with, and refuses a bad text
 * with the field's label in front. checkSetting judges one text by itself and passes an empty one.
 * logFixOptions puts every text in force through that check first, then parses the same texts
 * again to fill the options, and adds the rules that span several fields. The second parsing
 * relies on the first: both trim a text the same way and use the same parsers, so a change to one
 * side must be made on the other.
 */
#include "sightbook/SightBookSettings.h"

#include "almanac/TimeScales.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"
#include "quantities/UtcTime.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

namespace {

// Indexed by the value of Setting, so the order here must be the enum's: Setting::height is 5 and
// finds "Height of eye". A new setting goes in the same place in both.
constexpr std::array<SettingName, settingCount> names = {{
    {"DR", "--dr"},
    {"DR time", "--dr-time"},
    {"Sight error", "--sigma"},
    {"Course", "--course"},
    {"Speed", "--speed"},
    {"Height of eye", "--height"},
    {"Index error", "--ie"},
    {"Horizon", "--horizon"},
    {"Temperature", "--temperature"},
    {"Pressure", "--pressure"},
}};

// Drops spaces only, not tabs. The result is a view into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

Refusal named(Setting setting, std::string message) {
  return refused(std::string(settingName(setting).label) + ": " + message);
}

// The setting's number within [lowest, highest) or [lowest, highest] (closed).
Result<double> numberWithin(std::string_view text, std::string_view kind, double lowest, double highest,
                            bool closed, std::string_view range) {
  const Result<double> n = parseDecimalNumber(text, kind);
  if (!n) return n;
  // Written as a negation so that a NaN, which fails every comparison, is refused too. With closed
  // false the upper end itself is refused, as for a course; with closed true it passes, as for a
  // speed.
  if (!(*n >= lowest && (closed ? *n <= highest : *n < highest))) return refused(std::string(range));
  return *n;
}

}  // namespace

SettingName settingName(Setting setting) { return names[static_cast<std::size_t>(setting)]; }

// The reference points into the settings object and holds only while that text is left alone.
const std::string& SightBookSettings::valueOf(Setting s) const {
  const std::size_t i = static_cast<std::size_t>(s);
  return typed[i].empty() ? defaults[i] : typed[i];
}

Checked checkSetting(Setting setting, std::string_view raw) {
  const std::string_view text = trimmed(raw);
  if (text.empty()) return passed;
  // Generic because the parsers return Results of different types; only success or the message
  // matters here, and the value is dropped.
  auto why = [&](const auto& result) -> Checked {
    if (result) return passed;
    return named(setting, result.why().message);
  };
  switch (setting) {
    case Setting::dr: return why(parsePosition(text));
    case Setting::drTime: {
      const Result<UtcTime> t = parseUtcTime(text);
      if (!t) return named(setting, t.why().message);
      // A time can be well formed and still have no time scales; asking here puts that refusal on
      // the DR time field.
      if (const Result<TimeScales> scales = timeScalesOf(*t); !scales) return named(setting, scales.why().message);
      return passed;
    }
    case Setting::sigma: {
      const Result<double> n = parseDecimalNumber(text, "a sight error in minutes");
      if (!n) return named(setting, n.why().message);
      // Zero is excluded here, which numberWithin cannot express, as its lower end always counts
      // as inside.
      if (!(*n > 0 && *n <= largestSigmaMinutes)) return named(setting, "the sight error must be above 0 and at most 60 minutes");
      return passed;
    }
    case Setting::course:
      return why(numberWithin(text, "a course in degrees", 0, fullTurn, false, "the course must be within 0 and 360 degrees"));
    case Setting::speed:
      return why(numberWithin(text, "a speed in knots", 0, largestSpeedKnots, true,
                              "the speed must be within 0 and 999 knots"));
    case Setting::height: return why(parseHeightOfEye(text));
    case Setting::ie: return why(parseIndexError(text));
    case Setting::temperature: return why(parseTemperature(text));
    case Setting::pressure: return why(parsePressure(text));
    case Setting::horizon:
      if (text == "sea" || text == "bubble" || text == "artificial") return passed;
    {
      std::string refusal = "'";  // built in steps: g++ 12 misreads the chained + as an overlapping copy
      refusal.append(text).append("': expected sea, bubble or artificial");
      return named(setting, refusal);
    }
  }
  return passed;
}

// Any text but the two tested gives sea, a misspelt one included, hence the need for a check
// beforehand.
Horizon settingsHorizon(const SightBookSettings& settings) {
  const std::string_view text = trimmed(settings.valueOf(Setting::horizon));
  return text == "bubble" ? Horizon::bubble : text == "artificial" ? Horizon::artificial : Horizon::sea;
}

Result<LogFixOptions> logFixOptions(const SightBookSettings& settings) {
  // Passing this loop is what allows the unguarded dereferences of parse results below. The first
  // refusal follows the enum's order, so a bad DR is reported before a bad speed.
  for (std::size_t i = 0; i < settingCount; ++i)
    if (Checked check = checkSetting(static_cast<Setting>(i), settings.valueOf(static_cast<Setting>(i))); !check)
      return std::move(check).why();
  auto text = [&](Setting s) { return trimmed(settings.valueOf(s)); };
  // An optional field left empty below keeps what base holds.
  LogFixOptions fix = settings.base;
  fix.withoutDr = text(Setting::dr).empty();
  if (fix.withoutDr && !text(Setting::drTime).empty()) return named(Setting::drTime, "a DR's time, with no DR");
  if (!fix.withoutDr) fix.dr = *parsePosition(text(Setting::dr));
  if (!text(Setting::drTime).empty()) fix.drTime = *parseUtcTime(text(Setting::drTime));
  // A track of legs (--track) gives the courses and speeds: the fields stay empty.
  for (const Setting s : {Setting::course, Setting::speed})
    if (!fix.track.empty() && !text(s).empty()) return named(s, "the track (--track) gives it: leave it empty");
  // The kind is left empty because it would only word a refusal, and this text has already parsed
  // once.
  if (!text(Setting::course).empty()) fix.course = *parseDecimalNumber(text(Setting::course), "");
  if (!text(Setting::speed).empty()) fix.speedKnots = *parseDecimalNumber(text(Setting::speed), "");
  if (!text(Setting::sigma).empty()) fix.sigmaMinutes = *parseDecimalNumber(text(Setting::sigma), "");
  ObservingConditions& c = fix.conditions;
  if (!text(Setting::height).empty()) c.heightOfEyeMetres = *parseHeightOfEye(text(Setting::height));
  if (!text(Setting::ie).empty()) c.ieMinutes = *parseIndexError(text(Setting::ie));
  if (!text(Setting::temperature).empty()) c.temperatureC = *parseTemperature(text(Setting::temperature));
  if (!text(Setting::pressure).empty()) c.pressureHpa = *parsePressure(text(Setting::pressure));
  // Set without a test for empty, unlike the conditions above: with no horizon given, sea replaces
  // whatever base held.
  c.horizon = settingsHorizon(settings);
  return fix;
}

}  // namespace tarnwell

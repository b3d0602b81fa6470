#include "commands/FixSettingsOptions.h"

#include <CLI/CLI.hpp>
#include <fstream>

#include "commands/Dut1Option.h"
#include "commands/OptionValue.h"
#include "runtime/VisibleText.h"
#include "sightlog/LogSettings.h"
#include "sightlog/SightLogReader.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

const std::array<FixSettingsOptions::Named, 16>& FixSettingsOptions::names() {
  static const std::array<Named, 16> list = {{
      {"--dr", &FixSettingsOptions::dr},
      {"--dr-time", &FixSettingsOptions::drTime},
      {"--track", &FixSettingsOptions::track},
      {"--course", &FixSettingsOptions::course},
      {"--speed", &FixSettingsOptions::speed},
      {"--at", &FixSettingsOptions::at},
      {"--watch-error", &FixSettingsOptions::watchError},
      {"--height", &FixSettingsOptions::height},
      {"--ie", &FixSettingsOptions::ie},
      {"--horizon", &FixSettingsOptions::horizon},
      {"--temperature", &FixSettingsOptions::temperature},
      {"--pressure", &FixSettingsOptions::pressure},
      {"--dut1", &FixSettingsOptions::dut1},
      {"--sigma", &FixSettingsOptions::sigma},
      {"--runs", &FixSettingsOptions::runs},
      {"--run-gap", &FixSettingsOptions::runGap},
  }};
  return list;
}

void addFixSettingsOptions(CLI::App& command, FixSettingsOptions& options) {
  command.add_option("--dr", options.dr, "DR position: \"32 45.0N 015 30.0W\", 32.75 -15.5")->option_text("POSITION");
  command.add_option("--dr-time", options.drTime, "the DR's time (default: the fix time)")->option_text("TIME");
  command.add_option("--track", options.track, "the legs: a CSV of time,course,speed[,set,drift]")->option_text("FILE");
  command.add_option("--course", options.course, "course over ground, degrees true (default 0)")->option_text("DEG");
  command.add_option("--speed", options.speed, "speed over ground (default 0)")->option_text("KNOTS");
  command.add_option("--at", options.at, "the fix time (default: the latest sight's)")->option_text("TIME");
  command.add_option("--watch-error", options.watchError, "the watch's error, + fast (subtracted from its times)")
      ->option_text("SECONDS");
  command.add_option("--height", options.height, "height of eye: 3.5, 3.5m, 12ft (default 0)")->option_text("HEIGHT");
  command.add_option("--ie", options.ie, "index error: \"2.1 on\", \"1.5 off\" (default 0)")->option_text("MINUTES");
  command.add_option("--horizon", options.horizon, "sea (default), bubble or artificial")->option_text("KIND");
  command.add_option("--temperature", options.temperature, "air temperature, Celsius (default 10)")->option_text("C");
  command.add_option("--pressure", options.pressure, "air pressure, hPa (default 1010)")->option_text("HPA");
  command.add_option("--dut1", options.dut1, "UT1 - UTC in seconds, under 0.9 (default 0)")->option_text("SECONDS");
  command.add_option("--sigma", options.sigma, "the sight error assumed, minutes (default 1)")->option_text("MINUTES");
  command.add_option("--runs", options.runs, "a line a sight (each, default) or a run's mean")
      ->option_text("each|average");
  command.add_option("--run-gap", options.runGap, "longest gap within a run of sights (default 10)")
      ->option_text("MINUTES");
}

void takeLogSettings(const std::string& path, FixSettingsOptions& options, std::set<std::string>& given) {
  if (path == "-") return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  for (const LogSetting& setting : leadingLogSettings(in)) {
    for (const FixSettingsOptions::Named& named : FixSettingsOptions::names()) {
      if (named.option != setting.option || given.contains(setting.option)) continue;
      options.*named.text = setting.value;
      given.insert(setting.option);
    }
  }
}

LogFixOptions readFixSettingsOptions(const FixSettingsOptions& options, OptionProblems& problems) {
  LogFixOptions fix;
  // Without a DR the sights are fixed from their circles alone.
  fix.withoutDr = !problems.given("--dr");
  if (fix.withoutDr && problems.given("--dr-time")) problems.add("--dr-time: a DR's time, with no --dr");
  if (!fix.withoutDr) {
    if (const std::optional<Position> dr = drOption(options.dr, problems)) fix.dr = *dr;
  }
  fix.drTime = timeOption("--dr-time", options.drTime, problems);
  fix.at = timeOption("--at", options.at, problems);
  const TrackOptions track = trackOptions(options.course, options.speed, problems);
  fix.course = track.course;
  fix.speedKnots = track.speedKnots;
  // A track of legs in place of the one leg: the two forms do not mix.
  const bool trackGiven = problems.given("--track");
  if (trackGiven) {
    if (options.track.empty()) problems.add(checkNotEmpty("--track", options.track).why().message);
    if (problems.given("--course") || problems.given("--speed"))
      problems.add("--track: the legs give the courses and speeds: leave out --course and --speed");
    if (fix.withoutDr) problems.add("--track: a track starts from a DR: give --dr");
  }
  fix.sigmaMinutes = defaultSigmaMinutes;
  if (const std::optional<double> sigma = numberOption("--sigma", options.sigma, "a sight error in minutes", problems)) {
    if (*sigma > 0 && *sigma <= largestSigmaMinutes) {
      fix.sigmaMinutes = *sigma;
    } else {
      problems.add("--sigma: the sight error must be above 0 and at most 60 minutes");
    }
  }
  if (const std::optional<std::string_view> runs = problems.value("--runs", options.runs)) {
    if (*runs == "average") {
      fix.averageRuns = true;
    } else if (*runs != "each") {
      problems.add("--runs: '" + visibleText(std::string(*runs), quotedTextLimit) + "': expected each or average");
    }
  }
  if (const std::optional<double> gap = numberOption("--run-gap", options.runGap, "a gap in minutes", problems)) {
    if (*gap > 0 && *gap <= largestRunGapMinutes) {
      fix.runGapMinutes = *gap;
    } else {
      problems.add("--run-gap: the gap must be above 0 and at most 60 minutes");
    }
  }
  ObservingConditions& conditions = fix.conditions;
  conditions.heightOfEyeMetres = valueOption("--height", options.height, parseHeightOfEye, problems).value_or(0);
  conditions.ieMinutes = valueOption("--ie", options.ie, parseIndexError, problems).value_or(0);
  conditions.temperatureC =
      valueOption("--temperature", options.temperature, parseTemperature, problems).value_or(standardTemperatureC);
  conditions.pressureHpa = valueOption("--pressure", options.pressure, parsePressure, problems).value_or(standardPressureHpa);
  conditions.horizon = Horizon::sea;
  if (const std::optional<std::string_view> horizon = problems.value("--horizon", options.horizon)) {
    if (*horizon == "sea") {
      conditions.horizon = Horizon::sea;
    } else if (*horizon == "bubble") {
      conditions.horizon = Horizon::bubble;
    } else if (*horizon == "artificial") {
      conditions.horizon = Horizon::artificial;
    } else {
      problems.add("--horizon: '" + visibleText(options.horizon, quotedTextLimit) + "': expected sea, bubble or artificial");
    }
  }
  fix.dut1Seconds = dut1Option(options.dut1, problems);
  fix.watchErrorSeconds = valueOption("--watch-error", options.watchError, parseWatchError, problems).value_or(0);
  if (trackGiven && !problems.any()) {
    const TrackLogResult legs = readTrackLogFile(options.track);
    if (legs.readFailure) {
      problems.add("--track: " + visibleText(*legs.readFailure), exitCommandFailure);
    } else {
      for (const LogError& e : cappedLogErrors(legs.errors)) problems.add(describeLogError(visibleText(options.track), e));
      fix.track = legs.legs;
    }
  }
  return fix;
}

}  // namespace tarnwell

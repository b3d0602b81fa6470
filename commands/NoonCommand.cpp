// tarnwell noon LOG [options]: the options read and checked, the log read and its sights worked
// as the fix works them (fix/LogFix.h), the Sun's sights reduced by noonSight (noon/NoonSight.h),
// the noon written as text or JSON; --predict: the time of noon along the DR's track.
#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "almanac/Almanac.h"
#include "commands/Command.h"
#include "commands/CommandNames.h"
#include "commands/FixSettingsOptions.h"
#include "commands/OptionProblems.h"
#include "fix/LogFix.h"
#include "noon/NoonPrediction.h"
#include "noon/NoonReport.h"
#include "noon/NoonSight.h"
#include "runtime/VisibleText.h"
#include "sightlog/SightLogReader.h"

namespace tarnwell {

namespace {

constexpr const char* commandName = "tarnwell noon";
constexpr double predictionLeadSeconds = 3600;  // the noon predicted for the sights: from an hour before the first

struct NoonOptionTexts {
  std::string log;
  FixSettingsOptions settings;  // the fix's own options: the DR, the track, the conditions, ...
  bool json = false, predict = false;
  std::set<std::string> given;
};

int runPredict(const NoonOptionTexts& options, const LogFixOptions& fix, OptionProblems& problems, CommandIo& io) {
  // The legs of --track when given (the DR's time within them), else the one leg.
  if (!fix.track.empty() && secondsBetween(fix.track.front().start, *fix.drTime) < 0) {
    problems.add("--dr-time: " + isoTimeText(*fix.drTime) + " is before the track's first row (" +
                 isoTimeText(fix.track.front().start) + "): the track does not cover it");
    return problems.reportTo(io.err);
  }
  const Result<Track> track = fix.track.empty() ? Track(fix.dr, *fix.drTime, fix.course, fix.speedKnots)
                                                : trackOfLegs(fix.dr, fix.drTime, fix.track);
  std::optional<NoonPrediction> predicted;
  if (!track) {
    problems.add("--dr: " + visibleText(track.why().message));
  } else {
    const Result<std::optional<NoonPrediction>, NoonRefusal> found = predictNoon(*track, *fix.drTime, fix.dut1Seconds);
    if (found)
      predicted = *found;
    else
      problems.add((found.why().part == NoonRefusal::Part::track ? "--dr: " : "--dr-time: ") +
                   visibleText(found.why().message));
  }
  if (!problems.any() && !predicted)
    problems.add("--predict: the track keeps pace with the Sun: no noon on it within 36 hours");
  if (problems.any()) return problems.reportTo(io.err);
  io.out << (options.json ? noonPredictionJson(*predicted) : noonPredictionText(*predicted, *track));
  return exitCommandOk;
}

int runNoon(const NoonOptionTexts& options, CommandIo& io) {
  OptionProblems problems(commandName, options.given);
  const bool logGiven = !options.log.empty() || problems.given("LOG");
  if (options.predict && logGiven) problems.add("--predict: give no LOG (noon is predicted from the DR, before the sights)");
  if (!options.predict && !logGiven) problems.add("LOG is needed: the sight log of the Sun through noon (or --predict)");
  if (!problems.given("--dr")) problems.add("--dr POSITION is needed (the DR, e.g. --dr \"40 10.0N 030 05.0W\")");
  if (options.predict && !problems.given("--dr-time"))
    problems.add("--dr-time TIME is needed with --predict (noon is searched for from it)");
  const LogFixOptions fix = readFixSettingsOptions(options.settings, problems);
  if (fix.averageRuns) problems.add("--runs average: the noon curve is fitted to every sight, not to a run's mean");
  if (problems.any()) return problems.reportTo(io.err);
  if (options.predict) return runPredict(options, fix, problems, io);

  const std::string logName = options.log == "-" ? "standard input" : visibleText(options.log);
  const SightLogResult log = options.log == "-" ? readStandardInputLog(fix.conditions.horizon)
                                                : readSightLogFile(options.log, fix.conditions.horizon);
  if (log.readFailure) {
    io.err << commandName << ": " << visibleText(*log.readFailure) << "\n";
    return exitCommandFailure;
  }
  const Result<FixReport, LogRefusal> worked = fixFromLog(log, fix);
  if (!worked) {
    const LogRefusal& refusal = worked.why();
    if (refusal.reason) problems.add(*refusal.reason);
    for (const LogError& e : refusal.problems) problems.add(describeLogError(logName, e));
    return problems.reportTo(io.err);
  }
  const FixReport& report = *worked;
  std::vector<FixSight> sun;
  for (std::size_t i = 0; i < report.shown.size(); ++i)
    if (report.shown[i].body == "Sun") sun.push_back(report.input.sights[i]);
  if (sun.empty()) {
    problems.add(logName + ": no Sun sights in the log: the noon sight is worked from the Sun");
    return problems.reportTo(io.err);
  }
  NoonOptions noonOptions;
  noonOptions.sigmaMinutes = fix.sigmaMinutes;
  noonOptions.dut1Seconds = fix.dut1Seconds;
  NoonReport noon;
  noon.track = report.input.track;
  noon.otherSights = report.shown.size() - sun.size();
  const Result<NoonSight, NoonRefusal> reduced = noonSight(sun, noon.track, noonOptions);
  if (!reduced) {
    // The sights' refusals name the log; a track through a pole is the track's.
    const NoonRefusal& why = reduced.why();
    problems.add(why.part == NoonRefusal::Part::track ? visibleText(why.message) : logName + ": " + why.message);
    return problems.reportTo(io.err);
  }
  noon.noon = *reduced;
  const Result<std::optional<NoonPrediction>, NoonRefusal> predicted =
      predictNoon(noon.track, addSeconds(noon.noon.first, -predictionLeadSeconds), fix.dut1Seconds);
  if (!predicted) {
    // The next noon is looked for along the track from the sights: a search past the almanac's
    // years is the log's.
    const NoonRefusal& why = predicted.why();
    problems.add(why.part == NoonRefusal::Part::track ? visibleText(why.message) : logName + ": " + why.message);
    return problems.reportTo(io.err);
  }
  noon.predicted = *predicted;
  io.out << (options.json ? noonJson(noon) : noonText(noon));
  return exitCommandOk;
}

}  // namespace

void addNoonCommand(CLI::App& app, CommandIo& io) {
  CLI::App* command = app.add_subcommand("noon", std::string(commandSummary("noon")));
  auto options = std::make_shared<NoonOptionTexts>();
  command->add_option("LOG", options->log, "the sight log (as fix's), or - for standard input")->option_text(" ");
  addFixSettingsOptions(*command, options->settings);
  command->add_flag("--predict", options->predict, "the time of noon along the track from the DR");
  command->add_flag("--json", options->json, "JSON with decimal degrees and nautical miles");
  command->footer(
      "Sun sights through local apparent noon (a log as for 'tarnwell fix'), the ship\n"
      "running on --course at --speed: the latitude at the meridian passage, with the\n"
      "ship's run in the model (the top of the Ho curve is not the meridian altitude\n"
      "when she runs north or south), and the longitude from the time of the passage,\n"
      "with how weak it is. Sights of other bodies are left out. Example:\n"
      "  tarnwell noon noon.csv --dr \"40 10.0N 030 05.0W\" --course 0 --speed 15 \\\n"
      "    --height 4m\n"
      "  tarnwell noon --predict --dr \"40 10.0N 030 05.0W\" \\\n"
      "    --dr-time 2026-06-21T09:00:00Z --course 0 --speed 15\n");
  command->callback([options, command, &io] {
    options->given = givenOptions(*command);
    if (!options->predict) takeLogSettings(options->log, options->settings, options->given);
    io.status = runNoon(*options, io);
  });
}

}  // namespace tarnwell

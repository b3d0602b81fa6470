// tarnwell plan: the twilight sight plan. The options read and checked, the plan made by
// planSights (planner/SightPlan.h), written as tables or as JSON, and the sky plot drawn.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "commands/ClockNow.h"
#include "commands/Command.h"
#include "commands/CommandNames.h"
#include "commands/DrawnFile.h"
#include "commands/OptionProblems.h"
#include "commands/OptionValue.h"
#include "planner/PlanReport.h"
#include "planner/SightPlan.h"
#include "planner/SkyPlotOf.h"
#include "plot/Drawings.h"
#include "plot/SkyPlot.h"
#include "quantities/Angles.h"
#include "quantities/Calendar.h"
#include "runtime/VisibleText.h"
#include "sightlog/ValueParse.h"

namespace tarnwell {

namespace {

constexpr const char* commandName = "tarnwell plan";
constexpr double poleLatitude = 90;
constexpr double degreesPerHour = 15;
constexpr double aroundPlannedSeconds = 6 * secondsPerHour;  // the window of --at is looked for from 6 h before it

struct PlanOptions {
  std::string dr, drTime, date, twilight, at, height, dut1, plot, course, speed, minAlt, maxAlt;
  bool json = false;
  std::set<std::string> given;  // the options given ("--speed")
};

int runPlan(const PlanOptions& options, CommandIo& io) {
  OptionProblems problems(commandName, options.given);
  PlanRequest request;
  Position dr;
  if (const std::optional<Position> p = drOption(options.dr, problems)) {
    if (std::fabs(p->lat) == poleLatitude) problems.add("--dr: a position at a pole has no azimuths to plan by");
    dr = *p;
  }
  const std::optional<UtcTime> drTime = timeOption("--dr-time", options.drTime, problems);
  const std::optional<UtcTime> at = timeOption("--at", options.at, problems);
  const TrackOptions track = trackOptions(options.course, options.speed, problems);
  if (track.speedKnots > 0 && !problems.given("--dr-time"))
    problems.add("--dr-time TIME is needed when the ship moves (--speed above 0)");
  std::optional<CalendarDate> date;
  if (const std::optional<std::string_view> text = problems.value("--date", options.date)) {
    if (const Result<CalendarDate> day = parseCalendarDate(*text)) {
      date = *day;
    } else {
      problems.add("--date: " + day.why().message);
    }
  }
  if (const std::optional<std::string_view> which = problems.value("--twilight", options.twilight)) {
    if (*which == "morning") {
      request.twilight = Twilight::morning;
    } else if (*which == "evening") {
      request.twilight = Twilight::evening;
    } else {
      problems.add("--twilight: '" + visibleText(options.twilight, quotedTextLimit) + "': expected morning or evening");
    }
  }
  const double lowest = numberOption("--min-alt", options.minAlt, "an altitude in degrees", problems).value_or(defaultLowestAltitude);
  const double highest = numberOption("--max-alt", options.maxAlt, "an altitude in degrees", problems).value_or(defaultHighestAltitude);
  if (!(lowest >= 0 && lowest <= quarterTurn) || !(highest >= 0 && highest <= quarterTurn) || !(lowest < highest))
    problems.add("--min-alt, --max-alt: the limits must be within 0 and 90 degrees, the lower below the higher");
  request.settings.limits = AltitudeLimits{lowest, highest};
  request.settings.heightOfEyeMetres = valueOption("--height", options.height, parseHeightOfEye, problems).value_or(0);
  request.settings.dut1Seconds = dut1Option(options.dut1, problems);
  const bool plotGiven = drawingFileOption("--plot", options.plot, problems);
  if (problems.any()) return problems.reportTo(io.err);

  // The twilight looked for: the first after local midnight of --date at the DR, or around the
  // planned time, or after the DR's time, or after now.
  if (date) {
    request.from = addSeconds(UtcTime{date->year, date->month, date->day, 0, 0, 0}, -dr.lon / degreesPerHour * secondsPerHour);
  } else if (at) {
    request.from = addSeconds(*at, -aroundPlannedSeconds);
  } else {
    request.from = drTime.value_or(clockNow());
  }
  request.track = Track(dr, drTime.value_or(request.from), track.course, track.speedKnots);
  request.at = at;
  const Result<SightPlan, PlanRefusal> worked = planSights(request);
  if (!worked) {
    // Each part of the plan's refusal is the option that gave it.
    const PlanRefusal& why = worked.why();
    const char* option = date ? "--date: " : at ? "--at: " : "--dr-time: ";
    switch (why.part) {
      case PlanRefusal::Part::time: problems.add(option + why.message); break;
      case PlanRefusal::Part::track: problems.add("--course: " + why.message); break;
      case PlanRefusal::Part::twilight: problems.add(why.message); break;
    }
    return problems.reportTo(io.err);
  }
  const SightPlan& plan = *worked;

  if (plotGiven) {
    // Drawn by the drawing module, loaded now (plot/Drawings.h).
    if (const std::optional<int> failed =
            drawToFile(io, commandName, options.plot, plotFileName(options.plot),
                       [&](const Drawings& d) { return d.skyPlot(skyPlotOf(plan), options.plot); }))
      return *failed;
  }
  io.out << (options.json ? planJson(plan) : planText(plan));
  return exitCommandOk;
}

}  // namespace

void addPlanCommand(CLI::App& app, CommandIo& io) {
  CLI::App* command = app.add_subcommand("plan", std::string(commandSummary("plan")));
  auto options = std::make_shared<PlanOptions>();
  command->add_option("--dr", options->dr, "DR position: \"32 45.0N 015 30.0W\", 32.75 -15.5")->option_text("POSITION");
  command->add_option("--dr-time", options->drTime, "the DR's time (needed under way)")->option_text("TIME");
  command->add_option("--course", options->course, "course over ground, degrees true (default 0)")->option_text("DEG");
  command->add_option("--speed", options->speed, "speed over ground (default 0)")->option_text("KNOTS");
  command->add_option("--date", options->date, "the day, at the ship (default: the next twilight)")->option_text("DATE");
  command->add_option("--twilight", options->twilight, "morning or evening (default: the next)")->option_text("WHICH");
  command->add_option("--at", options->at, "the planned time (default: mid-window)")->option_text("TIME");
  command->add_option("--height", options->height, "height of eye: 3.5, 3.5m, 12ft (default 0)")->option_text("HEIGHT");
  command->add_option("--min-alt", options->minAlt, "lowest altitude to shoot (default 15)")->option_text("DEG");
  command->add_option("--max-alt", options->maxAlt, "highest altitude to shoot (default 70)")->option_text("DEG");
  command->add_option("--dut1", options->dut1, "UT1 - UTC in seconds, under 0.9 (default 0)")->option_text("SECONDS");
  command->add_flag("--json", options->json, "JSON with decimal degrees");
  command->add_option("--plot", options->plot, "also draw the sky plot (.svg, .pdf, .png)")->option_text("FILE");
  command->footer(
      "The window runs from the end of civil to the end of nautical twilight in the\n"
      "evening (nautical to civil in the morning) where the ship is as it moves;\n"
      "every body above the horizon then, with Hc, Zn, the Hs to preset, magnitude\n"
      "and rate; the best three and four bodies; the seven selected stars. Example:\n"
      "  tarnwell plan --dr \"32 45.0N 015 30.0W\" --date 2026-12-24 --twilight evening\n");
  command->callback([options, command, &io] {
    options->given = givenOptions(*command);
    io.status = runPlan(*options, io);
  });
}

}  // namespace tarnwell

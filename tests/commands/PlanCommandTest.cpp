// The plan command: its tables as a golden text, its JSON read back against the planner, its sky
// plot read back against its JSON (each body at its Zn and Hc), and bad input through the real
// program (one line naming it, exit status 2).
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "tests/commands/InProcessCommand.h"
#include "planner/SightPlan.h"
#include "plot/SkyPlot.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SvgPaths.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

using testing::CommandRun;
using testing::runPlan;
using testing::golden;

constexpr double degree = 3.141592653589793 / 180;

const std::vector<std::string> evening = {"--dr", "32 45.0N 015 30.0W", "--date", "2026-12-24", "--twilight", "evening",
                                          "--height", "3"};

TEST(PlanCommand, tablesOfTheWindowTheBodiesTheSetsAndTheSelectedStars) {
  const CommandRun run = runPlan(evening);
  EXPECT_EQ(run.status, exitCommandOk);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, golden("plan-evening.txt"));
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

// The plan writes the Sun's events of its evening as the almanac's page of events writes them:
// the same instant rounded to the same minute (18:01:31 is 18:02 in both), read from the UT
// column.
TEST(PlanCommand, theTwilightTimesAreTheAlmanacEventsMinutes) {
  const CommandRun plan = runPlan(evening);
  const CommandRun events =
      testing::runAlmanac({"--events", "--at", "32 45.0N 015 30.0W", "--date", "2026-12-24", "--zone", "0"});
  ASSERT_EQ(plan.status, exitCommandOk);
  ASSERT_EQ(events.status, exitCommandOk);
  const auto eventMinute = [&](const std::string& name) {
    const std::size_t at = events.out.find(name);
    return at == std::string::npos ? std::string("missing") : events.out.substr(at + 37, 5);
  };
  const std::string windowLine = plan.out.substr(plan.out.find('\n') + 1, plan.out.find('\n', plan.out.find('\n') + 1) - plan.out.find('\n') - 1);
  EXPECT_EQ(windowLine, "Sunset " + eventMinute("Sunset  ") + ", civil twilight ends " + eventMinute("Civil twilight ends") +
                            ", nautical " + eventMinute("Nautical twilight ends") + " UTC");
}

TEST(PlanCommand, jsonIsThePlannersPlan) {
  std::vector<std::string> arguments = {"--dr", "50 06.0N 005 18.0W", "--dr-time", "2026-06-21T18:00Z", "--course", "250",
                                        "--speed", "12", "--date", "2026-06-21", "--twilight", "evening", "--json"};
  const CommandRun run = runPlan(arguments);
  ASSERT_EQ(run.status, exitCommandOk) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  PlanRequest request;
  request.track = Track(Position{50.1, -5.3}, UtcTime{2026, 6, 21, 18, 0, 0}, 250, 12);
  request.from = addSeconds(UtcTime{2026, 6, 21, 0, 0, 0}, 5.3 / 15 * 3600);
  request.twilight = Twilight::evening;
  const SightPlan plan = planSights(request).value();
  EXPECT_EQ(j["twilight"], "evening");
  EXPECT_EQ(j["window"]["planned"], isoTimeText(plan.window.planned));
  EXPECT_EQ(j["window"]["sunset"], isoTimeText(*plan.window.sunEvent));
  EXPECT_EQ(j["window"]["civil"], isoTimeText(plan.window.civil));
  EXPECT_EQ(j["window"]["nautical"], isoTimeText(*plan.window.nautical));
  EXPECT_DOUBLE_EQ(j["position"]["lat"].get<double>(), plan.planned.position.lat);
  ASSERT_EQ(j["bodies"].size(), plan.planned.bodies.size());
  for (std::size_t i = 0; i < plan.planned.bodies.size(); ++i) {
    const SkyBody& b = plan.planned.bodies[i];
    const nlohmann::json& o = j["bodies"][i];
    EXPECT_EQ(o["name"], std::string(b.body.name));
    EXPECT_DOUBLE_EQ(o["hc"].get<double>(), b.hc);
    EXPECT_DOUBLE_EQ(o["zn"].get<double>(), b.zn);
    EXPECT_DOUBLE_EQ(o["hs"].get<double>(), b.hs);
    EXPECT_DOUBLE_EQ(o["magnitude"].get<double>(), b.magnitude);
    EXPECT_DOUBLE_EQ(o["rate"].get<double>(), b.rate);
    EXPECT_EQ(o["withinLimits"].get<bool>(), b.withinLimits);
  }
  ASSERT_EQ(j["sets"].size(), plan.threes.size() + plan.fours.size());
  EXPECT_EQ(j["sets"][0]["bodies"].size(), 3u);
  EXPECT_DOUBLE_EQ(j["sets"][0]["score"].get<double>(), plan.threes[0].score);
  EXPECT_EQ(j["sets"][plan.threes.size()]["bodies"].size(), 4u);
  ASSERT_EQ(j["selected"].size(), plan.selected.size());
  int best = 0;
  for (const auto& s : j["selected"]) best += s["best"].get<bool>();
  EXPECT_EQ(best, 3);
  EXPECT_EQ(j["atStart"]["time"], isoTimeText(plan.window.start));
  EXPECT_EQ(j["atEnd"]["bodies"].size(), plan.atEnd.bodies.size());
}

// The real program's sky plot read back: a mark of each body of its JSON at its Zn and Hc (one
// below the celestial horizon on the rim), found by the outline width of its kind; the layout's
// centre and radius from the plot's header, the projection the test's own.
TEST(PlanCommand, theSkyPlotShowsEveryBodyAtItsAzimuthAndAltitude) {
  const testing::TempDirectory directory;
  const std::string svg = directory.file("sky.svg");
  std::vector<std::string> arguments = {"plan"};
  arguments.insert(arguments.end(), evening.begin(), evening.end());
  arguments.insert(arguments.end(), {"--json", "--plot", svg});
  const testing::ProgramResult run = testing::runProgram(arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const std::vector<testing::SvgPath> paths = testing::readSvgPaths(testing::readFile(svg));
  ASSERT_GT(j["bodies"].size(), 20u);
  for (const auto& b : j["bodies"]) {
    SCOPED_TRACE(b["name"].get<std::string>());
    const std::string kind = b["kind"];
    const double width = kind == "star" ? starMarkLine : kind == "planet" ? planetMarkLine : kind == "moon" ? moonMarkLine : sunMarkLine;
    const double hc = std::max(0.0, b["hc"].get<double>()), zn = b["zn"].get<double>();
    const double r = skyPlotRadius * (90 - hc) / 90;
    const double x = skyPlotCentreX + r * std::sin(zn * degree), y = skyPlotCentreY - r * std::cos(zn * degree);
    double nearest = 1e9;
    for (const testing::SvgPath& p : paths) {
      if (std::fabs(p.strokeWidth - width) > 1e-6) continue;
      double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
      for (const auto& s : p.segments)
        for (const PagePoint& q : s.points) {
          left = std::min(left, q.x);
          right = std::max(right, q.x);
          top = std::min(top, q.y);
          bottom = std::max(bottom, q.y);
        }
      nearest = std::min(nearest, std::hypot((left + right) / 2 - x, (top + bottom) / 2 - y));
    }
    EXPECT_LT(nearest, 0.01);
  }
}

TEST(PlanCommand, badInputIsOneLineNamingItAndStatusTwo) {
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    const char* line;
  } cases[] = {
      {"a position beyond the poles",
       {"--dr", "91 00.0S 015 30.0W", "--date", "2026-12-24"},
       "tarnwell plan: --dr: not a position: '91 00.0S 015 30.0W' (latitude -91: beyond 90)\n"},
      {"a position at a pole",
       {"--dr", "90S 15W", "--date", "2026-12-24"},
       "tarnwell plan: --dr: a position at a pole has no azimuths to plan by\n"},
      {"a date outside the almanac",
       {"--dr", "32N 15W", "--date", "2250-12-24"},
       "tarnwell plan: --date: a time outside the almanac's years 1800-2200: 2250\n"},
      {"a twilight of another name",
       {"--dr", "32N 15W", "--date", "2026-12-24", "--twilight", "noon"},
       "tarnwell plan: --twilight: 'noon': expected morning or evening\n"},
      {"limits the wrong way round",
       {"--dr", "32N 15W", "--date", "2026-12-24", "--min-alt", "60", "--max-alt", "20"},
       "tarnwell plan: --min-alt, --max-alt: the limits must be within 0 and 90 degrees, the lower below the higher\n"},
      {"under way without the DR's time",
       {"--dr", "32N 15W", "--date", "2026-12-24", "--speed", "10"},
       "tarnwell plan: --dr-time TIME is needed when the ship moves (--speed above 0)\n"},
      {"a midsummer night without twilight",
       {"--dr", "78N 15E", "--date", "2026-06-21", "--twilight", "evening"},
       "tarnwell plan: no civil twilight at 78 00.0'N 015 00.0'E in the evenings of the two days from 2026-06-20: "
       "the Sun does not cross 6 degrees below the horizon\n"},
      {"a window past the almanac's last day", {"--dr", "40N 0W", "--date", "2200-12-31"},
       "tarnwell plan: --date: a time outside the almanac's years 1800-2200: 2201\n"},
      {"a planned time on its last evening", {"--dr", "40N 0W", "--at", "2200-12-31T20:00:00Z"},
       "tarnwell plan: --at: a time outside the almanac's years 1800-2200: 2201\n"},
      {"a DR time on it", {"--dr", "40N 0W", "--dr-time", "2200-12-31T20:00:00Z"},
       "tarnwell plan: --dr-time: a time outside the almanac's years 1800-2200: 2201\n"},
      {"under way into the pole",
       {"--dr", "89 50.0N 015 30.0W", "--dr-time", "2026-12-24T12:00:00Z", "--course", "0", "--speed", "20"},
       "tarnwell plan: --course: the track reaches a pole, where a rhumb line has no longitude\n"},
      {"from the pole, run back into it",
       {"--dr", "89 50.0N 015 30.0W", "--date", "2026-12-24", "--course", "180", "--speed", "20", "--dr-time",
        "2026-12-24T12:00:00Z"},
       "tarnwell plan: --course: the track reaches a pole, where a rhumb line has no longitude\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments = {"plan"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const testing::ProgramResult run = testing::runProgram(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.line);
  }
}

}  // namespace
}  // namespace tarnwell

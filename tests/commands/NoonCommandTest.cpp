// The noon command: the example noon run worked as text and JSON (the figures the reduction
// gives, within 80 columns), the predicted noon, and its answers to bad input and to logs that
// cannot give a noon (one line naming each, exit status 2).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "quantities/Angles.h"
#include "quantities/DegMin.h"
#include "tests/commands/InProcessCommand.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

using testing::CommandRun;
using testing::runNoon;

const std::string example = std::string(TARNWELL_SOURCE_DIR) + "/examples/noon-run.csv";
// The example's track and conditions, as its comments give them; the ship was at 40 00.0'N
// 030 00.0'W at 14:00 UTC, so at its noon, 14:01:50, at 40 00.5'N.
const std::vector<std::string> track = {"--dr", "39 55.0N 030 08.0W", "--dr-time", "2026-06-21T14:00:00Z",
                                        "--course", "0", "--speed", "15", "--height", "4m"};

std::vector<std::string> with(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// A log file of the test's own, removed at the end.
// A log in a directory of its own, so that tests run side by side never share a file.
struct LogFile {
  explicit LogFile(const std::string& text) : path(directory.file("noon-log.csv")) { std::ofstream(path) << text; }
  testing::TempDirectory directory;
  std::string path;
};

TEST(NoonCommand, TheExampleRunGivesTheNoonWithinItsUncertainty) {
  const CommandRun json = runNoon(with({example, "--json"}, track));
  ASSERT_EQ(json.status, exitCommandOk) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_NEAR((j["latitude"].get<double>() - (40 + 0.5 / 60)) * minutesPerDegree, 0, 0.3);
  EXPECT_LE(std::fabs((j["longitude"].get<double>() + 30) * minutesPerDegree * cosDeg(40)),
            j["longitudeUncertaintyNm"].get<double>());
  EXPECT_EQ(j["position"]["lat"], j["latitude"]);
  EXPECT_EQ(j["position"]["lon"], j["longitude"]);
  EXPECT_EQ(j["meridianPassage"].get<std::string>().substr(0, 16), "2026-06-21T14:01");
  EXPECT_NEAR(j["meridianAltitude"].get<double>(), 90 - (j["latitude"].get<double>() - j["dec"].get<double>()), 1e-12);
  EXPECT_EQ(j["sights"], 21);
  // The top of the curve comes before the passage: the ship runs away from a Sun to the south.
  EXPECT_LT(j["highest"]["time"].get<std::string>(), j["meridianPassage"].get<std::string>());

  const CommandRun text = runNoon(with({example}, track));
  ASSERT_EQ(text.status, exitCommandOk) << text.err;
  EXPECT_EQ(text.err, "");
  const Position noon{j["latitude"].get<double>(), j["longitude"].get<double>()};
  EXPECT_NE(text.out.find("  Latitude                  " + latitudeText(noon.lat) + ", within "), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("  Noon position             " + positionText(noon) + "\n"), std::string::npos);
  EXPECT_NE(text.out.find("before the passage, moved by the run"), std::string::npos);
  EXPECT_NE(text.out.find("Predicted from the DR     14:02"), std::string::npos);
  std::istringstream lines(text.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(NoonCommand, PredictGivesTheTimeOfNoonAlongTheTrack) {
  const CommandRun run = runNoon({"--predict", "--dr", "39 55.0N 030 08.0W", "--dr-time", "2026-06-21T09:00:00Z",
                                  "--course", "0", "--speed", "15", "--json"});
  ASSERT_EQ(run.status, exitCommandOk) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["predictedPassage"].get<std::string>().substr(0, 16), "2026-06-21T14:02");
  // Five hours at 15 knots north of the DR.
  EXPECT_NEAR((j["position"]["lat"].get<double>() - (39 + 55 / 60.0)) * minutesPerDegree, 75.5, 1);
  EXPECT_EQ(j["bearing"], 180);
  const CommandRun text = runNoon({"--predict", "--dr", "39 55.0N 030 08.0W", "--dr-time", "2026-06-21T09:00:00Z"});
  ASSERT_EQ(text.status, exitCommandOk) << text.err;
  EXPECT_NE(text.out.find("Meridian passage (LAN)    2026-06-21 14:0"), std::string::npos) << text.out;
}

// Along a track of legs (--track) noon is predicted where the legs take the ship: north at 15
// knots until 11:00, then east at 15 knots; the DR at noon 30 nm north and the rest east of the
// DR, not 75 nm north as on the first leg alone.
TEST(NoonCommand, PredictFollowsATrackOfLegs) {
  const LogFile legs("time,course,speed\n2026-06-21T09:00:00Z,0,15\n2026-06-21T11:00:00Z,90,15\n");
  const CommandRun run = runNoon({"--predict", "--dr", "39 55.0N 030 08.0W", "--dr-time", "2026-06-21T09:00:00Z",
                                  "--track", legs.path, "--json"});
  ASSERT_EQ(run.status, exitCommandOk) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_NEAR((j["position"]["lat"].get<double>() - (39 + 55 / 60.0)) * minutesPerDegree, 30, 0.1);
  EXPECT_GT(j["position"]["lon"].get<double>(), -(30 + 8 / 60.0) + 0.5);
  const CommandRun early = runNoon({"--predict", "--dr", "39 55.0N 030 08.0W", "--dr-time", "2026-06-21T08:00:00Z",
                                    "--track", legs.path});
  EXPECT_EQ(early.status, exitCommandBadInput);
  EXPECT_EQ(early.err, "tarnwell noon: --dr-time: 2026-06-21T08:00:00Z is before the track's first row "
                       "(2026-06-21T09:00:00Z): the track does not cover it\n");
}

// A track that runs into the pole: the sights' DRs of the log, or the prediction's search, cannot
// be had; one line naming the track, exit status 2.
TEST(NoonCommand, ATrackIntoThePoleIsRefused) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    const char* err;
  } cases[] = {
      {"the log's sights",
       {example, "--dr", "89 55.0N 030 08.0W", "--dr-time", "2026-06-21T14:00:00Z", "--course", "0", "--speed", "15"},
       "tarnwell noon: the track reaches a pole, where a rhumb line has no longitude\n"},
      {"the prediction",
       {"--predict", "--dr", "89 50.0N 030 05.0W", "--dr-time", "2026-06-21T09:00:00Z", "--course", "0", "--speed",
        "15"},
       "tarnwell noon: --dr: the track reaches a pole, where a rhumb line has no longitude\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandRun run = runNoon(c.arguments);
    EXPECT_EQ(run.status, exitCommandBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

// Noon on the almanac's last day: the sights are worked, but the next noon is looked for past
// 2200 (from the log, the log is named; predicted, its --dr-time): one line, exit status 2, where
// the log's once ended the program.
TEST(NoonCommand, ASearchPastTheAlmanacsYearsIsRefused) {
  const LogFile late("time,body,limb,hs\n2200-12-31T11:50:00Z,Sun,LL,26 30.0\n2200-12-31T12:00:00Z,Sun,LL,26 35.0\n"
                     "2200-12-31T12:10:00Z,Sun,LL,26 30.0\n");
  const std::string past = "a time outside the almanac's years 1800-2200: 2201\n";
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {"the log's next noon", {late.path, "--dr", "40N 0W"}, "tarnwell noon: " + late.path + ": " + past},
      {"as JSON", {late.path, "--dr", "40N 0W", "--json"}, "tarnwell noon: " + late.path + ": " + past},
      {"predicted", {"--predict", "--dr", "40N 0W", "--dr-time", "2200-12-31T06:00:00Z"}, "tarnwell noon: --dr-time: " + past},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandRun run = runNoon(c.arguments);
    EXPECT_EQ(run.status, exitCommandBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(NoonCommand, BadInputAndLogsWithoutANoonAreNamed) {
  const LogFile stars("time,body,limb,hs\n2026-06-21T14:00:00Z,Vega,,45 00.0\n2026-06-21T14:05:00Z,Deneb,,40 00.0\n");
  const LogFile early("time,body,limb,hs\n2026-06-21T13:00:00Z,Sun,LL,70 10.0\n2026-06-21T13:05:00Z,Sun,LL,70 40.0\n"
                      "2026-06-21T13:10:00Z,Sun,LL,71 05.0\n2026-06-21T13:15:00Z,Sun,LL,71 30.0\n");
  const LogFile two("time,body,limb,hs\n2026-06-21T14:00:00Z,Sun,LL,73 13.0\n2026-06-21T14:05:00Z,Sun,LL,73 12.0\n");
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {"no Sun", with({stars.path}, track), "no Sun sights in the log: the noon sight is worked from the Sun"},
      {"not spanning", with({early.path}, track), "do not span the meridian passage"},
      {"too few", with({two.path}, track), "2 Sun sights: the noon curve needs at least 3"},
      {"no DR", {example}, "tarnwell noon: --dr POSITION is needed"},
      {"no log", {"--dr", "40N 30W"}, "tarnwell noon: LOG is needed"},
      {"predict with a log", with({example, "--predict"}, track), "--predict: give no LOG"},
      {"predict without a time", {"--predict", "--dr", "40N 30W"}, "--dr-time TIME is needed with --predict"},
      {"bad horizon", with({example, "--horizon", "deck"}, track), "--horizon: 'deck': expected sea, bubble or artificial"},
      {"bad sigma", with({example, "--sigma", "0"}, track), "--sigma: the sight error must be above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandRun run = runNoon(c.arguments);
    EXPECT_EQ(run.status, exitCommandBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("tarnwell noon: ", 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace tarnwell

// The almanac command's events: the daily page's right-hand side in its text and JSON, the page
// of three days, the day's events at a position or along a track, and the refusals of bad input.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/DailyEvents.h"
#include "almanac/SkyEvents.h"
#include "commands/AlmanacEvents.h"
#include "commands/Command.h"
#include "tests/commands/InProcessCommand.h"

namespace tarnwell {
namespace {

using testing::CommandRun;
using testing::runAlmanac;

std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

void expectWithin79Columns(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
}

TEST(AlmanacEventsCommand, TheDailyPagesJsonGainsItsRightHandSide) {
  const CommandRun run = runAlmanac({"--day", "2026-12-24", "--json"});
  ASSERT_EQ(run.status, exitCommandOk) << run.err;
  const auto document = nlohmann::ordered_json::parse(run.out);
  const auto& events = document["events"];
  EXPECT_EQ(keysOf(events),
            (std::vector<std::string>{"days", "latitudes", "sun", "moon", "planets", "ariesPassage"}));
  EXPECT_EQ(events["days"], nlohmann::ordered_json({"2026-12-23", "2026-12-24", "2026-12-25"}));
  ASSERT_EQ(events["latitudes"].size(), tabulatedLatitudes.size());
  const std::vector<std::string> rowKeys = {"lat", "nauticalTwilight", "civilTwilight", "sunrise", "sunset",
                                            "civilTwilightEnd", "nauticalTwilightEnd", "moonrise", "moonset",
                                            "sunAlwaysUp", "sunAlwaysDown", "civilTwilightAllNight",
                                            "nauticalTwilightAllNight", "moonAlwaysUp", "moonAlwaysDown"};
  const DailyEvents computed = computeDailyEvents({2026, 12, 24, 0, 0, 0});
  for (std::size_t i = 0; i < tabulatedLatitudes.size(); ++i) {
    const auto& row = events["latitudes"][i];
    SCOPED_TRACE(tabulatedLatitudes[i]);
    EXPECT_EQ(keysOf(row), rowKeys);
    EXPECT_EQ(row["lat"], tabulatedLatitudes[i]);
    EXPECT_EQ(row["moonrise"].size(), 3u);
    const LatitudeEvents& expected = computed.latitudes[i];
    if (expected.sunrise.kind == EventCell::Kind::time) {
      EXPECT_EQ(row["sunrise"], secondIso(expected.sunrise.time));
    } else {
      EXPECT_TRUE(row["sunrise"].is_null());
    }
  }
  // The polar night at 72 N; the southern summer's twilight all night at 60 S.
  EXPECT_EQ(events["latitudes"][0]["sunAlwaysDown"], true);
  EXPECT_TRUE(events["latitudes"][0]["sunset"].is_null());
  EXPECT_EQ(events["latitudes"].back()["nauticalTwilightAllNight"], true);
  EXPECT_TRUE(events["latitudes"].back()["nauticalTwilight"].is_null());
  EXPECT_EQ(keysOf(events["sun"]), (std::vector<std::string>{"eqtOfTime00", "eqtOfTime12", "meridianPassage"}));
  EXPECT_EQ(keysOf(events["moon"]),
            (std::vector<std::string>{"upperPassage", "lowerPassage", "ageDays", "illuminated"}));
  ASSERT_EQ(events["planets"].size(), 4u);
  EXPECT_EQ(keysOf(events["planets"][0]), (std::vector<std::string>{"name", "meridianPassage", "magnitude"}));
  EXPECT_EQ(events["planets"][0]["name"], "Venus");
  EXPECT_EQ(events["ariesPassage"], secondIso(computed.ariesPassage));
}

TEST(AlmanacEventsCommand, ThreeDaysAPageAsTheAlmanacPrintsThem) {
  const CommandRun text = runAlmanac({"--day", "2026-12-23", "--days", "3"});
  ASSERT_EQ(text.status, exitCommandOk) << text.err;
  expectWithin79Columns(text.out);
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = text.out.find(what); at != std::string::npos; at = text.out.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("SUN, MOON, ARIES"), 3);
  EXPECT_EQ(count("PLANETS"), 3);
  EXPECT_EQ(count("STARS AT 12 h"), 1);
  EXPECT_EQ(count("TWILIGHT, SUNRISE, MOONRISE"), 1);
  EXPECT_NE(text.out.find("2026 December 24, Thursday (UT)                     TWILIGHT"), std::string::npos)
      << "the right-hand side is the middle day's";
  const CommandRun json = runAlmanac({"--day", "2026-12-23", "--days", "3", "--json"});
  ASSERT_EQ(json.status, exitCommandOk) << json.err;
  const auto document = nlohmann::ordered_json::parse(json.out);
  ASSERT_EQ(document["days"].size(), 3u);
  for (std::size_t d = 0; d < 3; ++d) {
    EXPECT_EQ(document["days"][d]["date"], document["events"]["days"][d]);
    EXPECT_EQ(document["days"][d]["hours"].size(), 24u);
  }
  EXPECT_EQ(document["events"]["days"][1], "2026-12-24");
}

TEST(AlmanacEventsCommand, TheDaysEventsAtAPositionAndAlongATrack) {
  const CommandRun run = runAlmanac({"--events", "--at", "32 45.0N 015 30.0W", "--date", "2026-12-24", "--json"});
  ASSERT_EQ(run.status, exitCommandOk) << run.err;
  const auto document = nlohmann::ordered_json::parse(run.out);
  EXPECT_EQ(keysOf(document), (std::vector<std::string>{"position", "date", "zone", "sunAlwaysUp", "sunAlwaysDown",
                                                        "moonAlwaysUp", "moonAlwaysDown", "events"}));
  EXPECT_EQ(document["sunAlwaysDown"], false);
  EXPECT_EQ(document["zone"], -1);  // 15.5 W: ZT = UT - 1
  // The zone day: 01:00 UT on the 24th to 01:00 UT on the 25th, every event of the Sun and the
  // Moon once, in time order.
  const SkySearch search({2026, 12, 24, 1, 0, 0}, {2026, 12, 25, 1, 0, 0});
  const Position at{32.75, -15.5};
  std::vector<SkyEvent> expected;
  for (const SkyEvent& e : search.events(ObserverPath(at)))
    if (e.kind != SkyEventKind::lowerPassage) expected.push_back(e);
  ASSERT_EQ(document["events"].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& e = document["events"][i];
    EXPECT_EQ(keysOf(e), (std::vector<std::string>{"kind", "body", "time", "zoneTime", "azimuth", "position"}));
    EXPECT_EQ(e["kind"], skyEventKindName(expected[i].kind));
    EXPECT_EQ(e["time"], secondIso(expected[i].time));
    EXPECT_EQ(e["zoneTime"], minuteText(addSeconds(expected[i].time, -3600)));
  }
  // Along a track east at 20 knots the events come earlier in UT, each where the ship is then.
  const CommandRun moving = runAlmanac({"--events", "--at", "32 45.0N 015 30.0W", "--date", "2026-12-24", "--course",
                                        "90", "--speed", "20", "--json"});
  ASSERT_EQ(moving.status, exitCommandOk) << moving.err;
  const auto track = nlohmann::ordered_json::parse(moving.out);
  EXPECT_EQ(track["course"], 90.0);
  EXPECT_EQ(track["speed"], 20.0);
  for (const auto& e : track["events"]) {
    if (e["kind"] != "sunset") continue;
    EXPECT_GT(e["position"]["lon"].get<double>(), -15.5 + 5);  // some 17 hours at 20 knots east
    for (const auto& f : document["events"]) {
      if (f["kind"] == "sunset") {
        EXPECT_LT(e["time"].get<std::string>(), f["time"].get<std::string>());
      }
    }
  }
  const CommandRun text = runAlmanac({"--events", "--at", "32 45.0N 015 30.0W", "--date", "2026-12-24"});
  ASSERT_EQ(text.status, exitCommandOk) << text.err;
  expectWithin79Columns(text.out);
  EXPECT_NE(text.out.find("Sunrise                       Sun    08:02  07:02  118"), std::string::npos) << text.out;
}

// The polar night and the midnight Sun: no sunrise or sunset, and the listing says where the Sun
// stays; the twilights and the passages are still listed.
TEST(AlmanacEventsCommand, ThePolarDaysSayWhereTheSunStays) {
  const struct {
    const char* at;
    const char* date;
    bool up;
  } cases[] = {{"80 00.0N 010 00.0E", "2026-12-21", false}, {"70 00.0N 010 00.0E", "2026-06-21", true},
               {"75 00.0S 000 00.0E", "2026-06-21", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const CommandRun json = runAlmanac({"--events", "--at", c.at, "--date", c.date, "--json"});
    ASSERT_EQ(json.status, exitCommandOk) << json.err;
    const auto document = nlohmann::ordered_json::parse(json.out);
    EXPECT_EQ(document["sunAlwaysUp"], c.up);
    EXPECT_EQ(document["sunAlwaysDown"], !c.up);
    bool passage = false;
    for (const auto& e : document["events"]) {
      EXPECT_NE(e["kind"], "sunrise");
      EXPECT_NE(e["kind"], "sunset");
      passage = passage || (e["kind"] == "meridianPassage" && e["body"] == "Sun");
    }
    EXPECT_TRUE(passage);
    const CommandRun text = runAlmanac({"--events", "--at", c.at, "--date", c.date});
    EXPECT_NE(text.out.find(std::string("The Sun stays ") + (c.up ? "above" : "below") + " the horizon all day.\n"),
              std::string::npos)
        << text.out;
  }
}

TEST(AlmanacEventsCommand, BadInputIsOneLineNamingItWithStatusTwo) {
  const std::string at = "32 45.0N 015 30.0W";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--events", "--date", "2026-12-24"}, "--events needs --at POSITION"},
      {{"--events", "--at", at}, "--events needs --date DATE"},
      {{"--events", "--at", "91 00.0N 015 30.0W", "--date", "2026-12-24"}, "--at: "},
      {{"--events", "--at", at, "--date", "1799-12-31"}, "--date: 1799-12-31 is outside the almanac's years"},
      {{"--events", "--at", at, "--date", "2201-01-01"}, "--date: 2201-01-01 is outside the almanac's years"},
      {{"--events", "--at", at, "--date", "2026-02-30"}, "--date: not a date (YYYY-MM-DD): '2026-02-30' (day 30 of a month of 28 days)"},
      {{"--events", "--at", at, "--date", "2026-12-24", "--course", "90"}, "--course needs --speed"},
      {{"--events", "--at", at, "--date", "2026-12-24", "--course", "400", "--speed", "5"}, "--course: '400'"},
      {{"--events", "--at", at, "--date", "2026-12-24", "--course", "90", "--speed", "-3"}, "--speed: '-3'"},
      {{"--events", "--at", at, "--date", "2026-12-24", "--zone", "15"}, "--zone: '15'"},
      {{"--events", "--at", at, "--date", "2026-12-24", "--zone", "1.5"}, "--zone: '1.5'"},
      {{"--events", "--at", "89 50.0N 000 00.0E", "--date", "2026-12-24", "--course", "0", "--speed", "30"},
       "the track from --at reaches a pole"},
      // South from beside the pole: the search's hour before the day runs back over it.
      {{"--events", "--at", "89 50.0N 000 00.0E", "--date", "2026-12-24", "--course", "180", "--speed", "30"},
       "--course: the track from --at reaches a pole within the day"},
      {{"--day", "2026-12-24", "--days", "2"}, "--days: 1 or 3, not '2'"},
      {{"--day", "2026-12-24", "--days", " "}, "--days: an empty value"},
      {{"--day", "2200-12-30", "--days", "3"}, "outside the almanac's years 1800 to 2200: 2201-01-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CommandRun run = runAlmanac(c.arguments);
    EXPECT_EQ(run.status, exitCommandBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("tarnwell almanac: "), 0u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
}

}  // namespace
}  // namespace tarnwell

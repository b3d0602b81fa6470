// The fix command end to end: the real program on the example log (the published evening
// three-star fix, from the sextant altitudes as read), its errors, and what it writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

using Outcome = testing::ProgramResult;

class FixCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fix-command-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string file(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The fix command with these arguments; its standard input from the file named, or /dev/null.
  Outcome run(std::vector<std::string> args, const std::string& input = "/dev/null") {
    args.insert(args.begin(), "fix");
    return testing::runProgram(args, testing::OutputTarget::pipe, input);
  }

  std::string dir_;
};

const std::string example = std::string(TARNWELL_SOURCE_DIR) + "/examples/three-star-fix.csv";
const std::vector<std::string> exampleOptions{"--dr", "32 23.5N 055 44.3W", "--dr-time", "2018-07-17T23:10:25Z",
                                              "--ie", "0.4 on", "--height", "3.1m"};

std::vector<std::string> withExample(std::vector<std::string> more) {
  std::vector<std::string> args{example};
  args.insert(args.end(), exampleOptions.begin(), exampleOptions.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The published example gives Ho 21 23.3', 39 56.4', 41 28.8', Hc 21 19.8', 39 45.2', 41 33.9'
// (the U.S. Naval Observatory's) and the fix 32 13.6'N 055 44.6'W: all reproduced here.
TEST_F(FixCommand, ExampleLogAsText) {
  const Outcome r = run(withExample({}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Fix from 3 sights at 2018-07-17 23:10:25 UTC\n"
            "DR 32 23.5'N 055 44.3'W at 2018-07-17 23:10:25, course 000, speed 0.0 kn\n"
            "Height of eye 3.1 m, index error 0.4' on the arc, sea horizon\n"
            "10.0 C, 1010.0 hPa, sight error 1.0', DUT1 +0.00 s\n"
            "\n"
            "Time     Body       Hs      Ho      GHA      Dec      Hc      Zn       Int  Res\n"
            "23:10:25 Altair     21 29.3 21 23.3 345 24.0 N 8 55.2 21 19.8 092.9   3.5T +3.3\n"
            "23:10:25 Spica      40 01.1 39 56.4  81 47.1 S11 15.3 39 45.2 214.1  11.2T +2.8\n"
            "23:10:25 Dubhe      41 33.4 41 28.8 117 07.4 N61 39.4 41 33.9 326.1   5.1A +3.0\n"
            "\n"
            "Fix 23:10:25  32 13.6'N 055 44.6'W, 9.9 nm 181 from the DR\n"
            "  95% ellipse 11.0 x 10.1 nm, major axis 011-191\n"
            "  sight error 5.3' from the residuals (stated 1.0'); residuals 3.0' rms\n");
}

// Sights made from a known track, Hs rounded to 0.1': the track's 40 00.0'N 045 00.0'W comes back.
TEST_F(FixCommand, RunningFixExampleAsText) {
  const Outcome r = run({std::string(TARNWELL_SOURCE_DIR) + "/examples/running-fix.csv", "--dr", "39 00.0N 043 50.0W",
                         "--dr-time", "2026-05-02T12:00:00Z", "--course", "318", "--speed", "12", "--height", "2.5m",
                         "--ie", "1.2 off", "--temperature", "24", "--pressure", "1016"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Fix from 3 sights at 2026-05-02 18:00:00 UTC\n"
            "DR 39 00.0'N 043 50.0'W at 2026-05-02 12:00:00, course 318, speed 12.0 kn\n"
            "   39 53.5'N 044 52.4'W at the fix time\n"
            "Height of eye 2.5 m, index error 1.2' off the arc, sea horizon\n"
            "24.0 C, 1016.0 hPa, sight error 1.0', DUT1 +0.00 s\n"
            "\n"
            "Time     Body       Hs      Ho      GHA      Dec      Hc      Zn       Int  Res\n"
            "12:00:00 Sun LL     45 17.2 45 30.6   0 45.6 N15 28.0 45 38.3 109.7   7.7A +0.0\n"
            "15:02:10 Sun LL     65 39.6 65 53.5  46 18.3 N15 30.2 65 59.5 184.6   6.0A +0.0\n"
            "18:00:00 Sun LL     43 10.5 43 23.9  90 46.0 N15 32.4 43 20.3 252.0   3.5T +0.0\n"
            "\n"
            "Fix 18:00:00  40 00.0'N 045 00.0'W, 8.7 nm 318 from the DR\n"
            "  95% ellipse 2.2 x 1.8 nm, major axis 174-354\n"
            "  sight error 1.0' as stated; residuals 0.0' rms\n");
}

TEST_F(FixCommand, ExampleLogAsJson) {
  const Outcome r = run(withExample({"--json"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_NEAR(j["fix"]["lat"].get<double>(), 32 + 13.6 / 60, 0.05 / 60);
  EXPECT_NEAR(j["fix"]["lon"].get<double>(), -(55 + 44.6 / 60), 0.05 / 60);
  const double ho[] = {21 + 23.3 / 60, 39 + 56.4 / 60, 41 + 28.8 / 60};
  const double hc[] = {21 + 19.8 / 60, 39 + 45.2 / 60, 41 + 33.9 / 60};
  const double zn[] = {92.9, 214.1, 326.1};
  ASSERT_EQ(j["sights"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(j["sights"][i]["ho"].get<double>(), ho[i], 0.05 / 60);
    EXPECT_NEAR(j["sights"][i]["hc"].get<double>(), hc[i], 0.05 / 60);
    EXPECT_NEAR(j["sights"][i]["zn"].get<double>(), zn[i], 0.05);
  }
}

// Off the sea horizon there is no dip: a bubble horizon's Ho is the sea horizon's plus the dip
// of the height of eye, 1.76' sqrt(3.1) = 3.10' (less the 0.01' by which the refraction falls
// over those 3' of apparent altitude); an artificial horizon's sextant reads twice the
// altitude.
TEST_F(FixCommand, TheHorizonDecidesTheDipAndTheHalving) {
  const Outcome sea = run(withExample({"--json"}));
  const Outcome bubble = run(withExample({"--json", "--horizon", "bubble"}));
  const Outcome artificial = run(withExample({"--json", "--horizon", "artificial"}));
  ASSERT_EQ(sea.status, 0);
  ASSERT_EQ(bubble.status, 0) << bubble.err;
  ASSERT_EQ(artificial.status, 0) << artificial.err;
  const nlohmann::json s = nlohmann::json::parse(sea.out), b = nlohmann::json::parse(bubble.out),
                       a = nlohmann::json::parse(artificial.out);
  const double dipMinutes = 1.76 * std::sqrt(3.1);
  const double hs[] = {21 + 29.3 / 60, 40 + 1.1 / 60, 41 + 33.4 / 60};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR((b["sights"][i]["ho"].get<double>() - s["sights"][i]["ho"].get<double>()) * 60, dipMinutes, 0.01);
    // Half of Hs less the index error, less a refraction of 2' to 6' at 10 to 21 degrees.
    const double halfMinutes = ((hs[i] - 0.4 / 60) / 2) * 60;
    const double refraction = halfMinutes - a["sights"][i]["ho"].get<double>() * 60;
    EXPECT_GT(refraction, 2.0);
    EXPECT_LT(refraction, 6.0);
  }
}

TEST_F(FixCommand, BadLinesAreEachNamedWithLineAndColumnAndNothingIsPrinted) {
  const std::string log = file("bad.csv",
                               "# a log with one fault a line\n"
                               "time,body,limb,hs\n"
                               "2018-07-17T23:10:25Z,Altiar,,21 29.3\n"
                               "2018-07-17T25:10:25Z,Spica,,40 01.1\n"
                               "2018-07-17T23:10:25Z,Aries,,40 01.1\n"
                               "2018-07-17T23:10:25Z,Dubhe,side,41 33.4\n"
                               "2018-07-17T23:10:25Z,Dubhe,,41 73.4\n"
                               "2018-07-17T23:10:25Z,Vega\x1b[2J,,41 33.4\n"
                               "2018-07-17T23:10:25Z,Vega\x9b" "6n\xc2\x9d" "0;t\xc2\x9c,,41 33.4\n");
  const Outcome r = run({log, "--dr", "32 23.5N 055 44.3W"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  const std::string at = "tarnwell fix: " + log;
  EXPECT_EQ(r.err, at + ":3:22: body: not a body the almanac knows: 'Altiar'\n" +
                       at + ":4:1: time: not a time: '2018-07-17T25:10:25Z' (hour 25)\n" +
                       at + ":5:22: body: Aries is a point of the sky, not a body to take a sight of\n" +
                       at + ":6:28: limb: not a limb: 'side' (expected lower, upper, LL, UL or nothing)\n" +
                       at + ":7:32: hs: not an angle: '41 73.4' (minutes 73.4: 60 or more)\n" +
                       at + ":8:22: body: not a body the almanac knows: 'Vega?[2J'\n" +
                       at + ":9:22: body: not a body the almanac knows: 'Vega?6n?0;t?'\n");
}

// The parser's, the body names', the almanac's and the corrections' problems: each its own line
// with line and column, in the order of the log, all in one run.
TEST_F(FixCommand, EveryProblemOfTheLogIsNamedInOneRunInLineOrder) {
  const std::string log = file("sem.csv", "time,body,limb,hs\n"
                                          "1700-12-24T23:00:00Z,Vega,,45\n"
                                          "2026-12-24T23:00:00Z,Vega,,95\n"
                                          "2300-01-01T00:00:00Z,Vega,,45\n"
                                          "2026-12-24T23:00:00Z,Ve\x01ga,,45\n"
                                          "2026-12-24T23:59:60Z,Vega,,45\n"
                                          "2026-12-24T23:00:00Z,Pol" + std::string(1, '\0') + "aris,,45\n"
                                          "2026-12-24T23:00:00Z,Ve\tga,,45 75\n"
                                          "2026-12-24T23:00:00Z,Vega,,45\n");
  const std::string at = "tarnwell fix: " + log;
  struct Case {
    std::string horizon;
    std::string err;
  } cases[] = {
      {"sea", at + ":2:1: time: outside the almanac's years 1800 to 2200: 1700-12-24 23:00:00.000\n" +
                  at + ":3:28: hs: '95' outside -10 to 90 degrees\n" +
                  at + ":4:1: time: outside the almanac's years 1800 to 2200: 2300-01-01 00:00:00.000\n" +
                  at + ":5:22: body: not a body the almanac knows: 'Ve?ga'\n" +
                  at + ":6:1: time: no leap second at the end of that day: 2026-12-24 23:59:60.000\n" +
                  at + ":7:22: body: not a body the almanac knows: 'Pol?aris'\n" +
                  at + ":8:32: hs: not an angle: '45 75' (minutes 75: 60 or more)\n"},
      {"artificial", at + ":2:1: time: outside the almanac's years 1800 to 2200: 1700-12-24 23:00:00.000\n" +
                         at + ":4:1: time: outside the almanac's years 1800 to 2200: 2300-01-01 00:00:00.000\n" +
                         at + ":5:22: body: not a body the almanac knows: 'Ve?ga'\n" +
                         at + ":6:1: time: no leap second at the end of that day: 2026-12-24 23:59:60.000\n" +
                         at + ":7:22: body: not a body the almanac knows: 'Pol?aris'\n" +
                         at + ":8:32: hs: not an angle: '45 75' (minutes 75: 60 or more)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizon);
    const Outcome r = run({log, "--dr", "30 -40", "--horizon", c.horizon});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

// However the problems were found, at most fifty are named, then one line says there were more.
TEST_F(FixCommand, OneCapForEveryProblemOfALog) {
  const auto rows = [](const std::vector<std::string>& kinds, int count) {
    std::string text = "time,body,limb,hs\n";
    for (int i = 0; i < count; ++i) text += kinds[static_cast<std::size_t>(i) % kinds.size()] + "\n";
    return text;
  };
  const std::string vulcan = "2026-12-24T23:00:00Z,Vulcan,,45", badHs = "2026-12-24T23:00:00Z,Vega,,45 99",
                    oldTime = "1700-12-24T23:00:00Z,Vega,,45", good = "2026-12-24T23:00:00Z,Vega,,45";
  struct Case {
    const char* name;
    std::string log;
    int lastLine;  // of the fiftieth problem
  } cases[] = {
      {"unknown bodies", rows({vulcan}, 500), 51},
      {"bad hs", rows({badHs}, 500), 51},
      {"times outside the almanac", rows({oldTime}, 500), 51},
      {"all kinds, with good rows", rows({vulcan, good, badHs, oldTime}, 500), 68},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string log = file("many.csv", c.log);
    const Outcome r = run({log, "--dr", "30 -40"});
    EXPECT_EQ(r.status, 2);
    std::vector<std::string> lines;
    std::istringstream err(r.err);
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 51u) << r.err;
    EXPECT_EQ(lines.back(), "tarnwell fix: " + log + ":" + std::to_string(c.lastLine) +
                                ": too many errors: the rest of the log is not read");
    EXPECT_EQ(lines[49].rfind("tarnwell fix: " + log + ":" + std::to_string(c.lastLine) + ":", 0), 0u) << lines[49];
  }
}

TEST_F(FixCommand, BadOptionsAreEachNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string log = example;
  const Case cases[] = {
      {{log, "--dr-time", "2018-07-17T23:10:25Z"}, "tarnwell fix: --dr-time: a DR's time, with no --dr\n"},
      {{log, "--speed", "12"}, "tarnwell fix: without a DR the sights must be taken from one place: no course and speed\n"},
      {{log, "--dr", "99N 55W"}, "tarnwell fix: --dr: not a position: '99N 55W' (latitude 99: beyond 90)\n"},
      {{log, "--dr", "32N 55W", "--course", "400", "--sigma", "0"},
       "tarnwell fix: --course: the course must be within 0 and 360 degrees\n"
       "tarnwell fix: --sigma: the sight error must be above 0 and at most 60 minutes\n"},
      {{log, "--dr", "32N 55W", "--ie", "3 sideways"},
       "tarnwell fix: --ie: not an index error: '3 sideways' (expected on or off after the minutes)\n"},
      {{log, "--dr", "32N 55W", "--at", "noon"}, "tarnwell fix: --at: not a time: 'noon' (expected the year's four digits at character 1)\n"},
      {{log, "--dr", "32N 55W", "--speed", "1e300"},
       "tarnwell fix: --speed: not a speed in knots: '1e300' (expected a plain decimal number, e.g. 12.5)\n"},
      {{log, "--dr", "32N 55W", "--speed", "1000"}, "tarnwell fix: --speed: the speed must be within 0 and 999 knots\n"},
      {{log, "--dr", "32N 55W", "--horizon", "deck"},
       "tarnwell fix: --horizon: 'deck': expected sea, bubble or artificial\n"},
      {{log, "--dr", "32N 55W", "--plot", "sheet.txt"},
       "tarnwell fix: --plot: 'sheet.txt': the name must end in .svg, .pdf or .png\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

// One rule for every option's value: blanks around it are not part of it, an empty one (or one of
// blanks only) is refused and never taken as the default, and a number is a plain decimal number.
TEST_F(FixCommand, EveryOptionValueFollowsOneRule) {
  const Outcome plain = run(withExample({"--json"}));
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<std::string> options = {"--dr",       "--dr-time", "--course",   "--speed",
                                            "--at",       "--height",  "--ie",       "--temperature",
                                            "--pressure", "--sigma",   "--dut1",     "--horizon",
                                            "--plot"};
  for (const std::string& option : options) {
    for (const std::string& empty : {std::string(), std::string("  ")}) {
      if (option == "--plot" && !empty.empty()) continue;  // a file name is taken as written
      SCOPED_TRACE(option + " '" + empty + "'");
      std::vector<std::string> args = withExample({"--json"});
      const auto given = std::find(args.begin(), args.end(), option);
      if (given != args.end()) {
        given[1] = empty;
      } else {
        args.insert(args.end(), {option, empty});
      }
      const Outcome r = run(args);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "tarnwell fix: " + option + ": an empty value (leave the option out for its default)\n");
    }
  }
  // The same values with blanks around them give the same fix; other forms of number are refused.
  std::vector<std::string> blanks = withExample({"--json", "--course", " 0", "--speed", "0 ", "--sigma", " 1 ",
                                                 "--dut1", " 0 ", "--horizon", " sea", "--at", " 2018-07-17T23:10:25Z "});
  for (std::size_t i = 1; i < blanks.size(); ++i) {
    if (blanks[i - 1] == "--dr" || blanks[i - 1] == "--height") blanks[i] = " " + blanks[i] + " ";
  }
  const Outcome spaced = run(blanks);
  EXPECT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_EQ(spaced.out, plain.out);
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--course", "0x10"}, "--course: not a course in degrees: '0x10' (expected a plain decimal number, e.g. 12.5)"},
      {{"--sigma", "inf"}, "--sigma: not a sight error in minutes: 'inf' (expected a plain decimal number, e.g. 12.5)"},
      {{"--course", "1e1"}, "--course: not a course in degrees: '1e1' (expected a plain decimal number, e.g. 12.5)"},
      {{"--speed", "5 knots"}, "--speed: not a speed in knots: '5 knots' (expected a plain decimal number, e.g. 12.5)"},
  };
  for (const auto& [more, err] : refused) {
    SCOPED_TRACE(err);
    const Outcome r = run(withExample(more));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "tarnwell fix: " + err + "\n");
  }
}

// A time in an option is read as the log's time column is and held to the same rules: the text
// the log refuses, the option refuses, in the same words.
TEST_F(FixCommand, ATimeOptionIsHeldToTheRulesOfTheLogsTimes) {
  const std::string times[] = {"2017-06-30T23:59:60Z", "9999-12-31T23:59:60Z", "2300-01-01T00:00:00Z",
                               "1700-12-24T23:00:00Z"};
  for (const std::string& time : times) {
    SCOPED_TRACE(time);
    const std::string log = file("one.csv", "time,body,limb,hs\n" + time + ",Vega,,45\n");
    const Outcome fromLog = run({log, "--dr", "30 -40"});
    ASSERT_EQ(fromLog.status, 2);
    const std::string logPrefix = "tarnwell fix: " + log + ":2:1: time: ";
    ASSERT_EQ(fromLog.err.rfind(logPrefix, 0), 0u) << fromLog.err;
    for (const std::string option : {"--at", "--dr-time"}) {
      std::vector<std::string> args = withExample({});
      const auto given = std::find(args.begin(), args.end(), option);
      if (given != args.end()) {
        given[1] = time;
      } else {
        args.insert(args.end(), {option, time});
      }
      const Outcome fromOption = run(args);
      EXPECT_EQ(fromOption.status, 2);
      EXPECT_EQ(fromOption.out, "");
      EXPECT_EQ(fromOption.err, "tarnwell fix: " + option + ": " + fromLog.err.substr(logPrefix.size()));
    }
  }
  std::vector<std::string> args = withExample({"--at", "2016-12-31T23:59:60Z"});
  *(std::find(args.begin(), args.end(), "--dr-time") + 1) = "2016-12-31T23:59:60Z";
  const Outcome leap = run(args);
  EXPECT_EQ(leap.err.find("leap"), std::string::npos) << "a leap second that was: " << leap.err;
}

// Three stars and a DR 3,000 miles off: the least squares from the DR alone settled on a point
// 1,000 miles from the truth with residuals of 610' rms and called it a fix. The fix is the true
// position (21 51'S 027 49'W), found from the circles' crossings.
TEST_F(FixCommand, ADrFarOffGivesTheTrueFixOrNone) {
  const std::string log = file("far.csv", "time,body,limb,hs\n"
                                          "2026-06-17T03:00:00Z,Sabik,,65.96817\n"
                                          "2026-06-17T03:00:00Z,Menkent,,28.08301\n"
                                          "2026-06-17T03:00:00Z,Vega,,29.30516\n");
  const Outcome r = run({log, "--dr", "19.038 -58.817", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["status"], "fix");
  EXPECT_NEAR(j["fix"]["lat"].get<double>(), -(21 + 51.0 / 60), 1.0 / 60);
  EXPECT_NEAR(j["fix"]["lon"].get<double>(), -(27 + 49.0 / 60), 1.0 / 60);
  EXPECT_LT(j["rmsResidualNm"].get<double>(), 1);
}

// Without --dr, sights taken from one place are fixed from their circles alone: the published
// three stars give the fix they give from the DR, their lines worked from it; two stars give the
// two places their circles meet, and no fix.
TEST_F(FixCommand, WithoutADrTheCirclesAloneGiveTheFix) {
  const Outcome fromDr = run(withExample({"--json"}));
  ASSERT_EQ(fromDr.status, 0) << fromDr.err;
  const nlohmann::json withDr = nlohmann::json::parse(fromDr.out);
  const Outcome alone = run({example, "--ie", "0.4 on", "--height", "3.1m", "--json"});
  ASSERT_EQ(alone.status, 0) << alone.err;
  const nlohmann::json j = nlohmann::json::parse(alone.out);
  EXPECT_EQ(j["status"], "fix");
  EXPECT_EQ(j["drGiven"], false);
  EXPECT_TRUE(j["fromDr"].is_null());
  EXPECT_NEAR(j["fix"]["lat"].get<double>(), withDr["fix"]["lat"].get<double>(), 1e-6);
  EXPECT_NEAR(j["fix"]["lon"].get<double>(), withDr["fix"]["lon"].get<double>(), 1e-6);
  for (const auto& sight : j["sights"]) EXPECT_NEAR(sight["interceptNm"].get<double>(), std::fabs(sight["residualNm"].get<double>()), 1e-6);

  const std::string two = file("two.csv", "time,body,limb,hs\n2018-07-17T23:10:25Z,Altair,,21 29.3\n"
                                          "2018-07-17T23:10:25Z,Dubhe,,41 33.4\n");
  const Outcome pair = run({two, "--ie", "0.4 on", "--height", "3.1m", "--json"});
  ASSERT_EQ(pair.status, 0) << pair.err;
  const nlohmann::json p = nlohmann::json::parse(pair.out);
  EXPECT_EQ(p["status"], "ambiguous");
  EXPECT_TRUE(p["fix"].is_null());
  ASSERT_EQ(p["candidates"].size(), 2u);
  const Outcome pairFromDr = run({two, "--dr", "32 23.5N 055 44.3W", "--ie", "0.4 on", "--height", "3.1m", "--json"});
  const nlohmann::json chosen = nlohmann::json::parse(pairFromDr.out);
  ASSERT_EQ(chosen["status"], "fix") << "the crossing nearer the DR";
  bool among = false;
  for (const auto& c : p["candidates"])
    among = among || (std::fabs(c["lat"].get<double>() - chosen["fix"]["lat"].get<double>()) < 1e-6 &&
                      std::fabs(c["lon"].get<double>() - chosen["fix"]["lon"].get<double>()) < 1e-6);
  EXPECT_TRUE(among) << pair.out;
  const Outcome one = run({file("one.csv", "time,body,limb,hs\n2018-07-17T23:10:25Z,Altair,,21 29.3\n")});
  EXPECT_EQ(one.status, 2);
  EXPECT_EQ(one.err, "tarnwell fix: one sight gives a line of position, and without a DR no point of it\n");
}

TEST_F(FixCommand, AFileThatCannotBeReadOrWrittenIsAFailure) {
  const Outcome missing = run({dir_ + "/none.csv", "--dr", "32N 55W"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "tarnwell fix: cannot open '" + dir_ + "/none.csv': No such file or directory\n");
  const Outcome directory = run({dir_, "--dr", "32N 55W"});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.out, "");
  EXPECT_EQ(directory.err, "tarnwell fix: cannot read '" + dir_ + "': Is a directory\n");
  const Outcome unwritable = run(withExample({"--plot", dir_ + "/no/such/dir/sheet.svg"}));
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.out, "");
  EXPECT_NE(unwritable.err.find("sheet.svg"), std::string::npos) << unwritable.err;
}

TEST_F(FixCommand, DrawsThePlottingSheetBesideTheText) {
  const std::string sheet = dir_ + "/sheet.svg";
  const Outcome r = run(withExample({"--plot", sheet}));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Fix 23:10:25  32 13.6'N 055 44.6'W"), std::string::npos);
  const std::string svg = testing::readFile(sheet);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST_F(FixCommand, HelpFitsEightyColumnsAndShowsTheLogFormat) {
  const Outcome r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("the fix from a sight log: table, JSON, plotting sheet\nUsage: tarnwell fix [OPTIONS] LOG\n", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("  time,body,limb,hs\n"), std::string::npos);
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// A line over the limit ends the reading at once, a line that never ends (a device) too.
TEST_F(FixCommand, ALogLineOverTheLimitEndsTheReading) {
  const std::string huge = file("huge.csv", "time,body,limb,hs\n" + std::string(10u << 20, 'x') +
                                                "\n2018-07-17T23:10:25Z,Altair,,21 29.3\nbad\n");
  for (const std::string& log : {huge, std::string("/dev/zero")}) {
    SCOPED_TRACE(log);
    const Outcome r = run({log, "--dr", "30 -40"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tarnwell fix: " + log + (log == huge ? ":2" : ":1") + ": longer than 4096 bytes\n");
  }
  const Outcome fromInput = run({"-", "--dr", "30 -40"}, "/dev/zero");
  EXPECT_EQ(fromInput.status, 2);
  EXPECT_EQ(fromInput.err, "tarnwell fix: standard input:1: longer than 4096 bytes\n");
}

// The tacking example: a day's Sun sights by a ship on three legs in a current
// (examples/tacking-*.csv, made from the known track with the almanac and the corrections in
// reverse, Hs rounded to 0.1'): the legs under the DR, the fix the known place at 16:30, 39 21.6'N
// 027 19.8'W, the legs in the JSON, and the course and speed made good at the fix time in NMEA
// (the sheet's legs are FixSheet's: tests/fix/TrackLogFixTest.cpp).
const std::string tackingSights = std::string(TARNWELL_SOURCE_DIR) + "/examples/tacking-sights.csv";
const std::string tackingTrack = std::string(TARNWELL_SOURCE_DIR) + "/examples/tacking-track.csv";
const std::vector<std::string> tackingOptions{"--track", tackingTrack, "--dr", "38 53.0N 027 26.0W", "--height", "3m",
                                              "--ie", "0.8 on", "--temperature", "18", "--pressure", "1021"};

std::vector<std::string> tacking(std::vector<std::string> more) {
  std::vector<std::string> args{tackingSights};
  args.insert(args.end(), tackingOptions.begin(), tackingOptions.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST_F(FixCommand, ATrackOfLegsIsShownAndSailedInEveryOutput) {
  const Outcome text = run(tacking({}));
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  EXPECT_EQ(text.out,
            "Fix from 6 sights at 2026-05-02 16:30:00 UTC\n"
            "DR 38 53.0'N 027 26.0'W at 2026-05-02 08:00:00, on a track of 3 legs:\n"
            "  08:00:00  course 040, speed 6.5 kn, current 200 0.8 kn, made good 043 5.8 kn\n"
            "  11:00:00  course 310, speed 6.0 kn, current 200 0.8 kn, made good 303 5.8 kn\n"
            "  14:00:00  course 045, speed 6.5 kn, current 200 0.8 kn, made good 048 5.8 kn\n"
            "   39 24.6'N 027 15.8'W at the fix time\n"
            "Height of eye 3.0 m, index error 0.8' on the arc, sea horizon\n"
            "18.0 C, 1021.0 hPa, sight error 1.0', DUT1 +0.00 s\n"
            "\n"
            "Time     Body       Hs      Ho      GHA      Dec      Hc      Zn       Int  Res\n"
            "09:05:00 Sun LL     24 35.0 24 45.1 317 00.4 N15 25.8 24 48.2 089.8   3.1A +0.0\n"
            "10:30:00 Sun LL     41 01.0 41 12.0 338 15.5 N15 26.8 41 14.3 104.8   2.3A +0.0\n"
            "11:50:00 Sun LL     55 05.2 55 16.6 358 15.6 N15 27.8 55 17.4 124.8   0.8A +0.0\n"
            "13:40:00 Sun LL     66 03.5 66 15.1  25 45.7 N15 29.2 66 12.4 175.9   2.7T +0.0\n"
            "15:00:00 Sun LL     61 09.2 61 20.8  45 45.8 N15 30.2 61 16.5 219.2   4.3T +0.0\n"
            "16:30:00 Sun LL     46 54.6 47 05.8  68 15.9 N15 31.3 47 01.8 248.0   4.0T +0.0\n"
            "\n"
            "Fix 16:30:00  39 21.6'N 027 19.8'W, 4.3 nm 226 from the DR\n"
            "  95% ellipse 1.7 x 1.2 nm, major axis 178-358\n"
            "  sight error 1.0' as stated; residuals 0.0' rms\n");

  const Outcome json = run(tacking({"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  const nlohmann::json& legs = j.at("track").at("legs");
  ASSERT_EQ(legs.size(), 3u);
  const struct {
    const char* start;
    double course, speed;
  } want[] = {{"2026-05-02T08:00:00Z", 40, 6.5}, {"2026-05-02T11:00:00Z", 310, 6}, {"2026-05-02T14:00:00Z", 45, 6.5}};
  for (std::size_t k = 0; k < legs.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(legs[k].at("start"), want[k].start);
    EXPECT_EQ(legs[k].at("course").get<double>(), want[k].course);
    EXPECT_EQ(legs[k].at("speedKnots").get<double>(), want[k].speed);
    // The current written on the first row holds down the track.
    EXPECT_EQ(legs[k].at("set").get<double>(), 200);
    EXPECT_EQ(legs[k].at("driftKnots").get<double>(), 0.8);
    // Made good: the ship's velocity and the current's added.
    const double c = want[k].course * M_PI / 180, set = 200 * M_PI / 180;
    const double north = want[k].speed * std::cos(c) + 0.8 * std::cos(set);
    const double east = want[k].speed * std::sin(c) + 0.8 * std::sin(set);
    EXPECT_NEAR(legs[k].at("speedMadeGoodKnots").get<double>(), std::hypot(north, east), 1e-9);
    EXPECT_NEAR(legs[k].at("courseMadeGood").get<double>(), std::fmod(std::atan2(east, north) * 180 / M_PI + 360, 360),
                1e-9);
  }
  EXPECT_NEAR(j.at("fix").at("lat").get<double>(), 39 + 21.6 / 60, 0.1 / 60);
  EXPECT_NEAR(j.at("fix").at("lon").get<double>(), -(27 + 19.8 / 60), 0.1 / 60);

  // A chart plotter is sent the leg the ship is on at the fix time: 048.4 at 5.8 kn made good.
  const Outcome nmea = run(tacking({"--nmea", "-"}));
  ASSERT_EQ(nmea.status, 0) << nmea.err;
  EXPECT_EQ(nmea.out.rfind("$GPRMC,163000.00,A,3921.6360,N,02719.8115,W,5.8,48.4,020526,,,E*70\r\n", 0), 0u) << nmea.out;

}

// A track that is bad input: exit status 2 (1 for a file that cannot be read), one line each,
// and nothing on standard output.
TEST_F(FixCommand, ATrackThatIsBadInputIsRefused) {
  const std::string back = file("back.csv", "time,course,speed\n2026-05-02T10:00Z,40,6\n2026-05-02T09:00Z,40,6\n");
  const std::string late = file("late.csv", "time,course,speed\n2026-05-02T10:00Z,40,6\n");
  const std::string dr = "38 53.0N 027 26.0W";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{tackingSights, "--track", tackingTrack, "--dr", dr, "--course", "40"},
       2,
       "tarnwell fix: --track: the legs give the courses and speeds: leave out --course and --speed\n"},
      {{tackingSights, "--track", tackingTrack, "--dr", dr, "--speed", "6"},
       2,
       "tarnwell fix: --track: the legs give the courses and speeds: leave out --course and --speed\n"},
      {{tackingSights, "--track", tackingTrack}, 2, "tarnwell fix: --track: a track starts from a DR: give --dr\n"},
      {{tackingSights, "--track", "", "--dr", dr},
       2,
       "tarnwell fix: --track: an empty value (leave the option out for its default)\n"},
      {{tackingSights, "--track", dir_ + "/none.csv", "--dr", dr},
       1,
       "tarnwell fix: --track: cannot open '" + dir_ + "/none.csv': No such file or directory\n"},
      {{tackingSights, "--track", back, "--dr", dr},
       2,
       "tarnwell fix: " + back +
           ":3:1: time: 2026-05-02T09:00:00Z is not after the row above's 2026-05-02T10:00:00Z (line 2): the track's "
           "times go forward\n"},
      {{tackingSights, "--track", late, "--dr", dr},
       2,
       "tarnwell fix: " + tackingSights +
           ":11:1: time: before the track's first row (2026-05-02T10:00:00Z): the track does not cover this sight\n"},
      {{tackingSights, "--track", tackingTrack, "--dr", dr, "--at", "2026-05-02T07:00"},
       2,
       "tarnwell fix: --at: 2026-05-02T07:00:00Z is before the track's first row (2026-05-02T08:00:00Z): the track "
       "does not cover it\n"},
      {{tackingSights, "--track", tackingTrack, "--dr", dr, "--dr-time", "2026-05-02T07:59:59Z"},
       2,
       "tarnwell fix: --dr-time: 2026-05-02T07:59:59Z is before the track's first row (2026-05-02T08:00:00Z): the "
       "track does not cover it\n"},
      // A track that runs into a pole between the DR and a sight, and lines of position drawn
      // from a DR beside the pole that would cross it.
      {{std::string(TARNWELL_SOURCE_DIR) + "/examples/running-fix.csv", "--dr", "89 59.9N 043 50.0W", "--dr-time",
        "2026-05-02T12:00:00Z", "--course", "0", "--speed", "12"},
       2,
       "tarnwell fix: the track reaches a pole, where a rhumb line has no longitude\n"},
      {{example, "--dr", "89 59.0N 055 44.3W", "--gpx", dir_ + "/pole.gpx"},
       2,
       "tarnwell fix: cannot draw the lines for --gpx: the track reaches a pole, where a rhumb line has no "
       "longitude\n"},
      {{example, "--dr", "89 59.0N 055 44.3W", "--kml", dir_ + "/pole.kml"},
       2,
       "tarnwell fix: cannot draw the lines for --kml: the track reaches a pole, where a rhumb line has no "
       "longitude\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

// A watch 12 s fast: its error off every time of the table and a line that says so; the fix the
// one of the times in UTC (the published 32 13.6'N 055 44.6'W). Out of range: refused.
TEST_F(FixCommand, TheWatchErrorComesOffTheTimesAndIsSaid) {
  const std::string fast = file("fast.csv", "time,body,limb,hs\n2018-07-17T23:10:37Z,Altair,,21 29.3\n"
                                            "2018-07-17T23:10:37Z,Spica,,40 01.1\n2018-07-17T23:10:37Z,Dubhe,,41 33.4\n");
  std::vector<std::string> args{fast};
  args.insert(args.end(), exampleOptions.begin(), exampleOptions.end());
  args.insert(args.end(), {"--watch-error", "12"});
  const Outcome r = run(args);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected = run(withExample({})).out;
  expected.insert(expected.find("\n\n"), "\nWatch error +12.0 s (fast) taken off the sights' times");
  EXPECT_EQ(r.out, expected);
  args.push_back("--json");
  const Outcome json = run(args);
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j.at("settings").at("watchErrorSeconds").get<double>(), 12);
  EXPECT_EQ(j.at("sights").at(0).at("time"), "2018-07-17T23:10:25Z");
  const Outcome far = run(withExample({"--watch-error", "-3601"}));
  EXPECT_EQ(far.status, 2);
  EXPECT_EQ(far.err, "tarnwell fix: --watch-error: not a watch error: '-3601' (-3601 s: outside -3600 to 3600)\n");
}

// Sights that give no fix, with every kind of warning and altitudes from the horizon's lowest to
// its highest: headed as lines of position, and every line within 79 columns.
TEST_F(FixCommand, NoFixFromSightsWithWarningsFitsSeventyNineColumns) {
  const std::string log = file("wide.csv", "time,body,limb,hs\n"
                                           "2026-12-24T06:00:00Z,Rigil Kentaurus,upper,5 00.0\n"
                                           "2026-12-24T06:05:00Z,Kaus Australis,lower,-9 59.9\n"
                                           "2026-12-24T06:10:00Z,Zubenelgenubi,,89 59.9\n"
                                           "2026-12-24T06:15:00Z,Moon,upper,0 00.0\n"
                                           "2026-12-24T06:20:00Z,Sun,lower,-5\n");
  const Outcome r = run({log, "--dr", "30 -40"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Lines of position from 5 sights at 2026-12-24 06:20:00 UTC\n"
            "DR 30 00.0'N 040 00.0'W at 2026-12-24 06:20:00, course 000, speed 0.0 kn\n"
            "Height of eye 0.0 m, index error 0.0', sea horizon\n"
            "10.0 C, 1010.0 hPa, sight error 1.0', DUT1 +0.00 s\n"
            "\n"
            "Time     Body     Hs      Ho       GHA      Dec      Hc       Zn       Int\n"
            "06:00:00 Rigi. UL  5 00.0   4 50.1 322 25.6 S60 56.6 -20 16.6 149.6  1507T\n"
            "06:05:00 Kaus. LL -9 59.9 -10 52.5 267 33.1 S34 22.3 -49 52.9 109.1  2340T\n"
            "06:10:00 Zubenel. 89 59.9  89 59.9 322 12.0 S16 09.2   2 06.2 110.0  5274T\n"
            "06:15:00 Moon UL   0 00.0   0 10.8  90 37.4 N27 02.2  45 46.7 279.2  2736A\n"
            "06:20:00 Sun LL   -5 00.0  -5 36.1 275 08.5 S23 24.9 -40 45.7 096.2  2110T\n"
            "\n"
            "sight 1 (Rigil Kentaurus): a limb given for a body without a semi-diameter:\n"
            "  taken as the centre\n"
            "sight 1 (Rigil Kentaurus): below the horizon at the DR (Hc -20 16.6): a wrong\n"
            "  body, time or DR?\n"
            "sight 1 (Rigil Kentaurus): intercept 1506.8 nm, more than 30: a wrong DR, time,\n"
            "  body or limb?\n"
            "sight 2 (Kaus Australis): apparent altitude below 0 degrees: refraction\n"
            "  extrapolated, uncertain by several minutes\n"
            "sight 2 (Kaus Australis): a limb given for a body without a semi-diameter:\n"
            "  taken as the centre\n"
            "sight 2 (Kaus Australis): below the horizon at the DR (Hc -49 52.9): a wrong\n"
            "  body, time or DR?\n"
            "sight 2 (Kaus Australis): altitude -9 59.9 below 5 degrees: the refraction is\n"
            "  uncertain\n"
            "sight 2 (Kaus Australis): intercept 2340.5 nm, more than 30: a wrong DR, time,\n"
            "  body or limb?\n"
            "sight 3 (Zubenelgenubi): altitude 89 59.9 above 85 degrees: the azimuth is\n"
            "  uncertain\n"
            "sight 3 (Zubenelgenubi): intercept 5273.7 nm, more than 30: a wrong DR, time,\n"
            "  body or limb?\n"
            "sight 4 (Moon): altitude 0 00.0 below 5 degrees: the refraction is uncertain\n"
            "sight 4 (Moon): intercept 2735.9 nm, more than 30: a wrong DR, time, body or\n"
            "  limb?\n"
            "sight 5 (Sun): apparent altitude below 0 degrees: refraction extrapolated,\n"
            "  uncertain by several minutes\n"
            "sight 5 (Sun): below the horizon at the DR (Hc -40 45.7): a wrong body, time or\n"
            "  DR?\n"
            "sight 5 (Sun): altitude -5 00.0 below 5 degrees: the refraction is uncertain\n"
            "sight 5 (Sun): intercept 2109.5 nm, more than 30: a wrong DR, time, body or\n"
            "  limb?\n"
            "\n"
            "No fix: the lines do not settle on one position (is a sight's time or body\n"
            "  wrong?).\n");
}

// "-" reads the log from standard input: the same fix as from the file, its errors named
// "standard input".
TEST_F(FixCommand, ADashReadsTheLogFromStandardInput) {
  const Outcome fromFile = run(withExample({"--json"}));
  std::vector<std::string> args = withExample({"--json"});
  args[0] = "-";
  const Outcome fromInput = run(args, example);
  EXPECT_EQ(fromInput.status, 0);
  EXPECT_EQ(fromInput.err, "");
  EXPECT_EQ(fromInput.out, fromFile.out);
  const std::string bad = file("bad.csv", "time,body,hs\nnoon,Vega,30\n");
  const Outcome refused = run({"-", "--dr", "30 -40"}, bad);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "tarnwell fix: standard input:2:1: time: not a time: 'noon' (expected the year's four digits at character 1)\n");
  const Outcome unreadable = run({"-", "--dr", "30 -40"}, dir_);
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.err, "tarnwell fix: cannot read standard input: Is a directory\n");
}

// "-" reads the descriptor handed over as it is, as cat does, never a file reopened by a name: a
// file read from where the caller left its offset, a socket, a file the caller opened for a user
// who may not open it himself.
TEST_F(FixCommand, ADashReadsTheDescriptorHandedOver) {
  const Outcome fromFile = run(withExample({"--json"}));
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  std::vector<std::string> args = withExample({"--json"});
  args.insert(args.begin(), "fix");
  args[1] = "-";
  const std::string log = testing::readFile(example);
  const std::string junk = "this line was read by the caller before the program started\n";
  const std::string withJunk = file("junk-first.csv", junk + log);
  const std::string privateLog = file("private.csv", log);
  ASSERT_EQ(::chmod(privateLog.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);

  struct Case {
    const char* what;
    int fd;
    std::optional<uid_t> user;
  };
  const int offsetFd = ::open(withJunk.c_str(), O_RDONLY);
  ASSERT_EQ(::lseek(offsetFd, static_cast<off_t>(junk.size()), SEEK_SET), static_cast<off_t>(junk.size()));
  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  ASSERT_EQ(::write(sockets[0], log.data(), log.size()), static_cast<ssize_t>(log.size()));
  ::close(sockets[0]);
  std::vector<Case> cases = {{"a file at its offset", offsetFd, std::nullopt}, {"a socket", sockets[1], std::nullopt}};
  if (::geteuid() == 0) cases.push_back({"a private file, for another user", ::open(privateLog.c_str(), O_RDONLY), 54321});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::RunSetup setup;
    setup.inputFd = c.fd;
    setup.user = c.user;
    const Outcome fromInput = testing::runProgram(args, setup);
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_EQ(fromInput.err, "");
    EXPECT_EQ(fromInput.out, fromFile.out);
    ::close(c.fd);
  }
}

// --dut1 is UT1 - UTC for the almanac: each GHA moves with the Earth's turn, 360.9856 degrees a
// day of UT1 (15.04 seconds of arc a second), and
// only a plain decimal number under 0.9 is taken.
TEST_F(FixCommand, Dut1MovesEachGhaByTheEarthsTurn) {
  const auto ghas = [&](const std::string& dut1) {
    const Outcome r = run(withExample({"--json", "--dut1", dut1}));
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<double> out;
    const nlohmann::json document = nlohmann::json::parse(r.out);
    for (const auto& s : document["sights"]) out.push_back(s["gha"].get<double>());
    return out;
  };
  const double degreesPerSecond = 360.98564736629 / 86400;
  const std::vector<double> zero = ghas("0"), ahead = ghas("0.6"), behind = ghas("-.4");
  ASSERT_EQ(zero.size(), 3u);
  for (std::size_t i = 0; i < zero.size(); ++i) {
    EXPECT_NEAR(ahead[i] - zero[i], 0.6 * degreesPerSecond, 1e-7);
    EXPECT_NEAR(behind[i] - zero[i], -0.4 * degreesPerSecond, 1e-7);
  }
  for (const std::string& bad : {std::string(""), std::string("0x1p-2"), std::string("0.9")}) {
    SCOPED_TRACE(bad);
    const Outcome r = run(withExample({"--dut1", bad}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("tarnwell fix: --dut1", 0), 0u) << r.err;
  }
}

TEST_F(FixCommand, ALogOfOneSightGivesItsLine) {
  const std::string log = file("one.csv", "time,body,limb,hs\n2018-07-17T23:10:25Z,Altair,,21 29.3\n");
  const Outcome r = run({log, "--dr", "32 23.5N 055 44.3W", "--ie", "0.4 on", "--height", "3.1m"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("One sight gives a line of position, not a fix: it runs 003-183\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.rfind("Line of position from 1 sight at 2018-07-17 23:10:25 UTC\n", 0), 0u) << r.out;
}

// Degrees and minutes as the text writes them, "45 15.6" or "N15 28.0" (the sign from N or S).
double textDegrees(const std::string& text) {
  std::istringstream in(text);
  char hemisphere = 'N';
  if (!text.empty() && (text[0] == 'N' || text[0] == 'S')) in >> hemisphere;
  double degrees = 0, minutes = 0;
  in >> degrees >> minutes;
  return (hemisphere == 'S' ? -1 : 1) * (degrees + minutes / 60);
}

// The minutes after a label in a steps line, "dip -2.8'": NaN when the label is not there.
double stepMinutes(const std::string& line, const std::string& label) {
  const std::size_t at = line.find(label + " ");
  if (at == std::string::npos) return std::nan("");
  return std::stod(line.substr(at + label.size() + 1));
}

// The figure after a label up to two blanks or the end: "Ha 45 15.6" gives "45 15.6".
std::string stepText(const std::string& line, const std::string& label) {
  const std::size_t at = line.find(label + " ");
  if (at == std::string::npos) return "";
  const std::size_t from = at + label.size() + 1;
  return line.substr(from, line.find("  ", from) - from);
}

// --steps: under each sight's row its corrections, each added as the strip form adds them, so
// that Hs + IE + dip is Ha and Ha + R + SD + parallax + additional is the row's Ho (to the
// rounding of their tenths), and its GHA and Dec the row's, the LHA the GHA with the DR's
// longitude; the Moon's augmentation a fraction of a minute; every line within 79 columns.
TEST_F(FixCommand, StepsUnderEachSightAddUpToItsHo) {
  const std::string log = file("steps.csv", "time,body,limb,hs\n"
                                            "2026-08-15T09:30:00Z,Moon,lower,37 02.1\n"
                                            "2026-08-15T09:30:40Z,Venus,,20 02.1\n"
                                            "2026-08-15T09:31:00Z,Sun,upper,30 12.5\n"
                                            "2026-08-15T09:32:00Z,Vega,,30 02.1\n");
  const std::vector<std::string> options{log, "--dr", "40 00.0N 020 30.0W", "--height", "4m", "--ie", "1.5 off",
                                         "--temperature", "-10", "--pressure", "1030"};
  std::vector<std::string> withSteps = options;
  withSteps.push_back("--steps");
  const Outcome plain = run(options);
  const Outcome r = run(withSteps);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    EXPECT_LE(line.size(), 79u) << line;
    lines.push_back(line);
  }
  std::size_t rows = 0;
  for (std::size_t k = 0; k + 3 < lines.size(); ++k) {
    const std::string& row = lines[k];
    if (row.size() < 9 || row[2] != ':' || row[5] != ':') continue;
    ++rows;
    SCOPED_TRACE(row);
    const std::string &first = lines[k + 1], &second = lines[k + 2], &third = lines[k + 3];
    ASSERT_EQ(first.rfind("         IE ", 0), 0u) << first;
    // The row: time, body (and limb), Hs, Ho, GHA, Dec as the table sets them in its columns.
    const std::size_t hsAt = row.find_first_of("0123456789", 19);
    const double hs = textDegrees(row.substr(hsAt, 7)), ho = textDegrees(row.substr(hsAt + 8, 7));
    const std::string gha = row.substr(hsAt + 16, 8), dec = row.substr(hsAt + 25, 8);
    const double ha = textDegrees(stepText(first, "Ha"));
    EXPECT_NEAR(hs * 60 + stepMinutes(first, "IE") + stepMinutes(first, "dip"), ha * 60, 0.15);
    double sum = ha * 60 + stepMinutes(first, "R") + stepMinutes(second, "add");
    for (const char* part : {"SD", "par"})
      if (!std::isnan(stepMinutes(second, part))) sum += stepMinutes(second, part);
    EXPECT_NEAR(sum, ho * 60, 0.3);
    EXPECT_EQ(stepText(second, "Ho"), row.substr(hsAt + 8, 7));
    EXPECT_EQ(stepText(third, "GHA"), gha);
    EXPECT_EQ(stepText(third, "Dec"), dec);
    const double lha = textDegrees(stepText(third, "LHA"));
    EXPECT_NEAR(std::remainder(textDegrees(gha) - (20 + 30.0 / 60) - lha, 360) * 60, 0, 0.15);
    // The cold, heavy air refracts more than the table's mean: a factor above 1.
    EXPECT_GT(std::stod(first.substr(first.find(" x") + 2)), 1.0) << first;
    const bool moon = row.find("Moon") != std::string::npos, limb = row.find(" LL ") != std::string::npos ||
                                                                    row.find(" UL ") != std::string::npos;
    EXPECT_EQ(!std::isnan(stepMinutes(second, "SD")), limb) << second;
    EXPECT_EQ(!std::isnan(stepMinutes(second, "aug")), moon) << second;
    if (moon) {
      EXPECT_GT(stepMinutes(second, "aug"), 0);
      EXPECT_LT(stepMinutes(second, "aug"), 0.5);
    }
  }
  EXPECT_EQ(rows, 4u);
  // Without --steps, the same text without them.
  std::string without;
  for (const std::string& line : lines)
    if (line.rfind("         ", 0) != 0) without += line + "\n";
  EXPECT_EQ(plain.out, without);
}

// The JSON always carries each sight's steps: the corrections that add up from its Hs to its Ho
// (ha = hs + ie + dip, ho = ha + refraction + sd + parallax, to the last bits), the worked form's
// own figures under another grouping, and its LHA, the GHA with the DR's longitude.
TEST_F(FixCommand, JsonStepsAddUpFromHsToHo) {
  const std::string log = file("steps.csv", "time,body,limb,hs\n"
                                            "2026-08-15T09:30:00Z,Moon,lower,37 02.1\n"
                                            "2026-08-15T09:31:00Z,Sun,upper,30 12.5\n"
                                            "2026-08-15T09:32:00Z,Vega,,30 02.1\n");
  const Outcome r = run({log, "--dr", "40 00.0N 020 30.0W", "--height", "4m", "--ie", "1.5 off", "--temperature",
                         "-10", "--pressure", "1030", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["sights"].size(), 3u);
  for (const nlohmann::json& s : j["sights"]) {
    SCOPED_TRACE(s["body"].get<std::string>());
    const nlohmann::json& steps = s.at("steps");
    const nlohmann::json& form = s.at("form").at("altitude");
    const auto at = [&](const char* key) { return steps.at(key).get<double>(); };
    EXPECT_NEAR(s["hs"].get<double>() + at("ie") + at("dip"), at("ha"), 1e-12);
    EXPECT_NEAR(at("ha") + at("refraction") + at("sd") + at("parallax"), at("ho"), 1e-12);
    EXPECT_EQ(at("ho"), s["ho"].get<double>());
    EXPECT_NEAR(at("refraction"), form["refraction"].get<double>() + form["additional"].get<double>(), 1e-15);
    // The cold, heavy air refracts more than the table's mean.
    EXPECT_LT(at("refraction"), form["refraction"].get<double>());
    EXPECT_EQ(s.at("lha").get<double>(), s["form"]["lha"].get<double>());
    EXPECT_NEAR(std::remainder(s["gha"].get<double>() - (20 + 30.0 / 60) - s["lha"].get<double>(), 360), 0, 1e-9);
  }
}

// --steps is the text's: with another output it would be left unread.
TEST_F(FixCommand, StepsWithAnotherOutputAreRefused) {
  const struct {
    std::vector<std::string> more;
    std::string error;
  } cases[] = {
      {{"--steps", "--json"}, "tarnwell fix: --steps: only with the text, not with --json (each sight's \"steps\" are in it)\n"},
      {{"--csv", "--steps"}, "tarnwell fix: --steps: only with the text, not with --csv\n"},
      {{"--steps", "--nmea", "-"}, "tarnwell fix: --steps: only with the text, not with --nmea -\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const Outcome r = run(withExample(c.more));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.error);
  }
}

// The settings in the JSON, as the options gave them.
TEST_F(FixCommand, JsonCarriesTheSettingsUsed) {
  const Outcome r = run(withExample({"--json", "--temperature", "24", "--pressure", "1016", "--sigma", "2",
                                     "--dut1", "0.3", "--horizon", "sea"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  const nlohmann::json& settings = j["settings"];
  EXPECT_DOUBLE_EQ(settings["heightOfEyeMetres"].get<double>(), 3.1);
  EXPECT_DOUBLE_EQ(settings["ieMinutes"].get<double>(), 0.4);
  EXPECT_EQ(settings["horizon"], "sea");
  EXPECT_DOUBLE_EQ(settings["temperatureC"].get<double>(), 24);
  EXPECT_DOUBLE_EQ(settings["pressureHpa"].get<double>(), 1016);
  EXPECT_DOUBLE_EQ(settings["sigmaMinutes"].get<double>(), 2);
  EXPECT_DOUBLE_EQ(settings["dut1Seconds"].get<double>(), 0.3);
  const Outcome bubble = run({example, "--json", "--horizon", "bubble", "--ie", "1.5 off"});
  ASSERT_EQ(bubble.status, 0) << bubble.err;
  const nlohmann::json b = nlohmann::json::parse(bubble.out)["settings"];
  EXPECT_EQ(b["horizon"], "bubble");
  EXPECT_DOUBLE_EQ(b["ieMinutes"].get<double>(), -1.5);
  EXPECT_DOUBLE_EQ(b["temperatureC"].get<double>(), 10);
  EXPECT_DOUBLE_EQ(b["pressureHpa"].get<double>(), 1010);
}

}  // namespace
}  // namespace tarnwell

// The sight book (tarnwell sights) on a real terminal, read back through libvterm: the published
// three-star example typed in and the screen compared with its golden screen, the log saved and
// compared with the example; the terminal given back however the run ends (Ctrl+C, a break, each
// terminating signal, a hang-up), a terminal made too small and then big enough again, and a run
// killed while saving, which leaves the log as it was.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/PtyHarness.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell {
namespace {

using namespace std::chrono_literals;
using testing::PtyHarness;
using testing::PtyOptions;

const std::string enter = "\r";
const std::string ctrlC = "\x03", ctrlS = "\x13";
const std::string breakKey = std::string(1, '\0');  // Ctrl+Space
const std::string example = std::string(TARNWELL_SOURCE_DIR) + "/examples/three-star-fix.csv";
const std::vector<std::string> threeStarOptions = {"--dr", "32 23.5N 055 44.3W", "--dr-time", "2018-07-17T23:10:25Z",
                                                   "--ie", "0.4 on", "--height", "3.1m"};
constexpr int statusRow = 23, firstSightRow = 7, fixRow = 17;

std::vector<std::string> screenRows(const PtyHarness& run, int first, int last) {
  std::vector<std::string> texts;
  for (int row = first; row <= last; ++row) texts.push_back(run.rowText(row));
  return texts;
}

// The rows of a log: its lines that are neither comments nor blank.
std::string rowsOf(const std::string& log) {
  std::istringstream in(log);
  std::string rows;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() != '#') rows += line + "\n";
  return rows;
}

PtyOptions book(const std::string& log, std::vector<std::string> options = {}) {
  std::vector<std::string> arguments = {"sights", log};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return PtyOptions().withArguments(arguments);
}

// Types each field and Enter, one field at a time, each once the cursor has left the last.
void fields(PtyHarness& run, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    const testing::ScreenPosition before = run.cursor();
    run.send(text + enter);
    ASSERT_TRUE(run.waitFor([&] { return run.cursor() != before; })) << text << "\n" << run.screenDump();
  }
}

TEST(SightBookTerminal, threeStarExampleTypedInIsTheGoldenScreenAndSavesTheExamplesLog) {
  testing::TempDirectory dir;
  const std::string log = dir.file("day.csv");
  PtyHarness run(book(log));
  ASSERT_TRUE(run.waitForText("TARNWELL SIGHT BOOK")) << run.screenDump();
  fields(run, {"32 23.5N 055 44.3W", "2018-07-17T23:10:25Z", "", "", "", "3.1m", "0.4 on", "", "", ""});
  fields(run, {"23:10:25", "Alt", "", "21 29.3", "23:10:25", "Spica", "", "40 01.1", "23:10:25", "dub", "", "41 33.4"});
  const std::vector<std::string> golden = {
#include "tests/sightbook/ThreeStarScreen.golden"
  };
  ASSERT_TRUE(run.waitFor([&] { return screenRows(run, 1, 24) == golden; })) << run.screenDump();
  EXPECT_EQ(run.cursor(), (testing::ScreenPosition{firstSightRow + 3, 1}));
  run.send(ctrlS);
  ASSERT_TRUE(run.waitFor([&] { return run.rowText(statusRow) == "Saved " + log; })) << run.screenDump();
  const std::string saved = testing::readFile(log);
  EXPECT_EQ(rowsOf(saved), rowsOf(testing::readFile(example)));
  EXPECT_NE(saved.find("# --dr \"32 23.5N 055 44.3W\"\n# --dr-time \"2018-07-17T23:10:25Z\"\n"), std::string::npos)
      << saved;
  run.send(ctrlC);
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(testing::describeModeChanges(run.modesAtStart(), run.modesNow()), "");
  EXPECT_EQ(testing::readFile(log), saved);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"day.csv"}));
}

struct EndCase {
  const char* name;
  void (*end)(PtyHarness&);
  int status;
  bool modesReadable;  // a hung-up terminal has none to read
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class SightBookEnd : public ::testing::TestWithParam<EndCase> {};

// However the run ends, the terminal is given back and the row typed is in the log.
TEST_P(SightBookEnd, givesTheTerminalBackAndKeepsTheRowTyped) {
  testing::TempDirectory dir;
  const std::string log = dir.file("day.csv");
  PtyHarness run(book(log, threeStarOptions));
  ASSERT_TRUE(run.waitForText("TARNWELL SIGHT BOOK")) << run.screenDump();
  fields(run, {"23:10:25", "Alt", "", "21 29.3"});
  // The update done: the fix drawn, the cursor on the new row and every byte read (the terminal
  // keeps reading, so a write still under way finishes and the row is saved all the same).
  ASSERT_TRUE(run.waitFor([&] {
    return run.rowText(fixRow).starts_with("Line of position") &&
           run.cursor() == testing::ScreenPosition{firstSightRow + 1, 1} && run.unreadOutput() == 0;
  })) << run.screenDump();
  GetParam().end(run);
  EXPECT_EQ(run.waitForExit(), GetParam().status);
  if (GetParam().modesReadable) {
    EXPECT_EQ(testing::describeModeChanges(run.modesAtStart(), run.modesNow()), "");
  }
  EXPECT_EQ(rowsOf(testing::readFile(log)), "time,body,limb,hs\n2018-07-17T23:10:25Z,Altair,,21 29.3\n");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"day.csv"}));
}

INSTANTIATE_TEST_SUITE_P(
    SightBookTerminal, SightBookEnd,
    ::testing::Values(EndCase{"CtrlC", [](PtyHarness& run) { run.send(ctrlC); }, 0, true},
                      EndCase{"BreakKey", [](PtyHarness& run) { run.send(breakKey); }, 0, true},
                      EndCase{"KillInt", [](PtyHarness& run) { run.signal(SIGINT); }, 0, true},
                      EndCase{"Term", [](PtyHarness& run) { run.signal(SIGTERM); }, 143, true},
                      EndCase{"Hup", [](PtyHarness& run) { run.signal(SIGHUP); }, 129, true},
                      EndCase{"Quit", [](PtyHarness& run) { run.signal(SIGQUIT); }, 131, true},
                      EndCase{"HungUp", [](PtyHarness& run) { run.hangUp(); }, 129, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A terminating signal that comes while an update goes out to a terminal that reads it (its
// bytes shown, the write not yet returned, as a process preempted at the end of the call on a
// loaded machine has it) still saves the row typed: only a write that has stopped ends the run
// unsaved.
TEST(SightBookTerminal, aSignalWhileAnUpdateGoesOutStillKeepsTheRowTyped) {
  testing::TempDirectory dir;
  const std::string log = dir.file("day.csv");
  const char* asan = std::getenv("ASAN_OPTIONS");
  PtyHarness run(book(log, threeStarOptions)
                     .withEnvironment("LD_PRELOAD", SLOW_TERMINAL_WRITES)
                     .withEnvironment("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                                          ":verify_asan_link_order=0"));
  ASSERT_TRUE(run.waitForText("TARNWELL SIGHT BOOK")) << run.screenDump();
  fields(run, {"23:10:25", "Alt", "", "21 29.3"});
  ASSERT_TRUE(run.waitFor([&] { return run.rowText(fixRow).starts_with("Line of position"); }, testing::defaultWait,
                          1ms))
      << run.screenDump();
  run.signal(SIGTERM);
  EXPECT_EQ(run.waitForExit(), 128 + SIGTERM);
  EXPECT_EQ(testing::describeModeChanges(run.modesAtStart(), run.modesNow()), "");
  EXPECT_EQ(rowsOf(testing::readFile(log)), "time,body,limb,hs\n2018-07-17T23:10:25Z,Altair,,21 29.3\n");
}

TEST(SightBookTerminal, aTerminalTooSmallIsRefusedAtTheStartAndWhileTheBookRuns) {
  testing::TempDirectory dir;
  {
    PtyHarness small(book(dir.file("day.csv")).withSize(24, 80));
    EXPECT_EQ(small.waitForExit(), 3);
    EXPECT_EQ(small.output(), "tarnwell needs a terminal of at least 80x25; this one is 80x24\r\n");
    EXPECT_EQ(testing::describeModeChanges(small.modesAtStart(), small.modesNow()), "");
  }
  PtyHarness run(book(dir.file("day.csv"), threeStarOptions));
  ASSERT_TRUE(run.waitForText("TARNWELL SIGHT BOOK")) << run.screenDump();
  fields(run, {"23:10:25"});
  run.resize(25, 79);
  ASSERT_TRUE(run.waitForText("tarnwell needs a terminal of at least 80x25")) << run.screenDump();
  EXPECT_FALSE(run.terminal().showsText("TARNWELL SIGHT BOOK")) << run.screenDump();
  run.resize(25, 80);
  ASSERT_TRUE(run.waitForText("TARNWELL SIGHT BOOK")) << run.screenDump();
  EXPECT_FALSE(run.terminal().showsText("needs a terminal")) << run.screenDump();
  // Back in the body's field, where the typing was.
  EXPECT_TRUE(run.waitFor([&] { return run.cursor() == testing::ScreenPosition{firstSightRow, 10}; }))
      << run.cursor().row << "," << run.cursor().column << "\n" << run.screenDump();
  fields(run, {"Spica", "", "40 01.1"});
  ASSERT_TRUE(run.waitFor([&] { return run.rowText(firstSightRow).starts_with("23:10:25 Spica       40 01.1 39 56.4"); }))
      << run.screenDump();
  run.send(ctrlC);
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(testing::describeModeChanges(run.modesAtStart(), run.modesNow()), "");
}

// Killed outright in the middle of saving (after the new log is written, before it is put in
// place), the run leaves the log it had, whole; only the hidden temporary file beside it tells.
TEST(SightBookTerminal, aRunKilledWhileSavingLeavesThePreviousLogWhole) {
  testing::TempDirectory dir;
  const std::string log = dir.file("day.csv");
  const std::string before = testing::readFile(example);
  {
    std::ofstream out(log, std::ios::binary);
    out << before;
  }
  PtyOptions options = book(log, threeStarOptions).withEnvironment("LD_PRELOAD", KILL_ON_SYNC);
#if defined(__SANITIZE_ADDRESS__)
  // The stand-in fsync is preloaded ahead of the sanitizer's runtime, which then refuses to start
  // unless told that it need not come first.
  const char* given = std::getenv("ASAN_OPTIONS");
  const std::string asan = given != nullptr && *given != '\0' ? std::string(given) + ":" : std::string();
  options.withEnvironment("ASAN_OPTIONS", asan + "verify_asan_link_order=0");
#endif
  PtyHarness run(options);
  ASSERT_TRUE(run.waitForText("TARNWELL SIGHT BOOK")) << run.screenDump();
  ASSERT_TRUE(run.waitFor([&] { return run.rowText(firstSightRow + 2).starts_with("23:10:25 Dubhe"); }))
      << run.screenDump();
  fields(run, {"23:20:00", "Vega", "", "49 52.0"});
  run.send(ctrlS);
  EXPECT_EQ(run.waitForExit(), 128 + SIGKILL);
  EXPECT_EQ(testing::readFile(log), before);
  const std::vector<std::string> names = dir.names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], ".day.csv.tmp" + std::to_string(run.pid()) + "-0") << names[0];
  EXPECT_EQ(names[1], "day.csv");
}

}  // namespace
}  // namespace tarnwell

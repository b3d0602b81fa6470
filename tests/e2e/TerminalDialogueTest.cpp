// The real program on a terminal: what the screen shows, what the terminal is sent, how the
// signals and the size of the terminal are handled, and what is left behind at the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Version.h"
#include "tests/e2e/PtyHarness.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell::testing {
namespace {

constexpr const char* prompts[] = {
    "ENTER DR LATITUDE (DEG)",  "ENTER DR LATITUDE (MIN)",  "ENTER DR LATITUDE SIGN (N/S)",
    "ENTER DECLINATION (DEG)",  "ENTER DECLINATION (MIN)",  "ENTER DECLINATION SIGN (N/S)",
    "ENTER Ho (DEG)",           "ENTER Ho (MIN)",           "ENTER Ho SIGN (+/-)",
    "ENTER GHA (DEG)",          "ENTER GHA (MIN)",          "ENTER DR LONGITUDE (DEG)",
    "ENTER DR LONGITUDE (MIN)", "ENTER DR LONGITUDE SIGN (W/E)",
};
constexpr int promptCount = static_cast<int>(std::size(prompts));
constexpr const char* doAgain = "DO AGAIN (Y/N)";
constexpr const char* backspace = "\x7f";
constexpr const char* insertKey = "\x1b[2~";
constexpr const char* ctrlT = "\x14";

// The prompt is on the cursor's row and the cursor waits behind its "? ".
// Enter at the prompts from first to last (0-based, last exclusive).
void keepDefaults(PtyHarness& run, int first, int last) {
  for (int i = first; i < last; ++i) {
    ASSERT_TRUE(waitForPrompt(run, prompts[i])) << prompts[i] << "\n" << run.screenDump();
    run.send("\r");
  }
}

// The answer typed at a prompt as the screen shows it (the rows after the prompt's row included),
// and whether the cursor stands right behind it.
struct ShownAnswer {
  std::string text;
  bool cursorBehind = false;
};

ShownAnswer shownAnswer(const PtyHarness& run, const std::string& prompt) {
  ShownAnswer shown;
  for (int row = 1; row <= 24; ++row) {
    const std::string text = run.rowText(row);
    const std::size_t at = text.find(prompt);
    if (at == std::string::npos) continue;
    const std::size_t start = text.find("] ?", at) + 4;  // after "[ default ] ? "
    shown.text = text.size() > start ? text.substr(start) : "";
    for (int next = row + 1; next <= 24; ++next) shown.text += run.rowText(next);
    const int offset = static_cast<int>(start + shown.text.size());
    ScreenPosition expected{row + offset / 80, offset % 80 + 1};
    if (offset % 80 == 0) expected = ScreenPosition{row + offset / 80 - 1, 80};
    shown.cursorBehind = run.cursor() == expected;
    return shown;
  }
  return shown;
}

bool waitForAnswer(PtyHarness& run, const std::string& prompt, const std::string& answer) {
  return run.waitFor([&] {
    const ShownAnswer shown = shownAnswer(run, prompt);
    return shown.text == answer && shown.cursorBehind;
  });
}

// Sends a key until the run ends: the key prompt drops the keys typed in its first moment.
std::optional<int> pressKeysUntilExit(PtyHarness& run) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    run.send("x");
    if (auto status = run.waitForExit(100ms)) return status;
  }
  return std::nullopt;
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// ---------------------------------------------------------------------------------------------

TEST(TerminalDialogue, NormalEndLeavesTheLastScreenAndTheShellBelowIt) {
  PtyHarness run;
  keepDefaults(run, 0, promptCount);
  ASSERT_TRUE(waitForDoAgain(run)) << run.screenDump();
  const int doAgainRow = run.cursor().row;
  const std::string rowAbove = run.rowText(doAgainRow - 2);
  run.send("N");
  ASSERT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
  EXPECT_EQ(run.rowText(doAgainRow), doAgain) << run.screenDump();
  EXPECT_EQ(run.cursor(), (ScreenPosition{doAgainRow + 1, 1})) << run.screenDump();
  // The terminal's own cursor shape is asked for again (libvterm shows it as a blinking block).
  EXPECT_EQ(run.terminal().cursorShape(), VTERM_PROP_CURSORSHAPE_BLOCK);
  EXPECT_TRUE(run.terminal().cursorBlinks());
  EXPECT_TRUE(run.terminal().cursorVisible());
  EXPECT_NE(run.output().find("\x1b[?1036h"), std::string::npos);
  // The user's Alt+key setting saved before the mode is set, and brought back last.
  EXPECT_EQ(run.output().find("\x1b[?1036s\x1b[?1036h"), run.output().find("\x1b[?1036"));
  EXPECT_EQ(run.output().rfind("\x1b[?1036r"), run.output().size() - 8);
  EXPECT_EQ(run.output().find("\x1b[?1036l"), std::string::npos);

  // The whole screen scrolls again: an LF on the last row moves every row up, the last text too.
  run.scribble("\x1b[25;1H\n");
  EXPECT_EQ(run.rowText(doAgainRow - 1), doAgain) << run.screenDump();
  EXPECT_EQ(run.rowText(doAgainRow - 3), rowAbove) << run.screenDump();
}

// Before the first prompt the scroll region is set and the screen cleared once, by the first update.
TEST(TerminalDialogue, ScreenIsClearedOnceBeforeTheFirstPrompt) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  const std::string start = run.output();
  EXPECT_EQ(countOf(start, "\x1b[2J"), 1u);
  EXPECT_EQ(countOf(start, "\x1b[1;24r"), 1u);
  EXPECT_LT(start.find("\x1b[?1036h"), start.find("\x1b[2J"));
  EXPECT_LT(start.find("\x1b[2J"), start.find("TARNWELL"));
}

TEST(TerminalDialogue, SigtermAtAPromptEndsWith143AndGivesTheTerminalBack) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  run.send("12");
  ASSERT_TRUE(run.waitForText("? 12")) << run.screenDump();
  const int promptRow = run.cursor().row;
  run.signal(SIGTERM);
  ASSERT_EQ(run.waitForExit(), 143);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
  EXPECT_EQ(run.cursor(), (ScreenPosition{promptRow + 1, 1})) << run.screenDump();
}

TEST(TerminalDialogue, FatalSignalGivesTheTerminalBackAndKeepsItsStatus) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  run.signal(SIGSEGV);
  ASSERT_EQ(run.waitForExit(), 128 + SIGSEGV);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
  EXPECT_TRUE(run.terminal().cursorVisible());
}

// kill -INT from outside is a break behind the keys typed, as Ctrl+C would be.
TEST(TerminalDialogue, KillIntIsABreakAndTheKeyPromptEndsTheRun) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  run.send("7");
  ASSERT_TRUE(run.waitForText("? 7")) << run.screenDump();
  run.signal(SIGINT);
  ASSERT_TRUE(run.waitForText("Hit any key to return to system")) << run.screenDump();
  EXPECT_TRUE(run.terminal().showsText("? 7*Break*")) << run.screenDump();
  EXPECT_EQ(pressKeysUntilExit(run), 0);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
}

TEST(TerminalDialogue, CursorIsAnUnderlineInOvertypeAndABlockInInsertMode) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  EXPECT_EQ(run.terminal().cursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
  EXPECT_FALSE(run.terminal().cursorBlinks());
  run.send(insertKey);
  EXPECT_TRUE(run.waitFor([&] { return run.terminal().cursorShape() == VTERM_PROP_CURSORSHAPE_BLOCK; }));
  EXPECT_FALSE(run.terminal().cursorBlinks());
  run.send(insertKey);
  EXPECT_TRUE(run.waitFor([&] { return run.terminal().cursorShape() == VTERM_PROP_CURSORSHAPE_UNDERLINE; }));
}

TEST(TerminalDialogue, BellRingsForAKeyWithoutUse) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  const int before = run.terminal().bells();
  run.send("\x1b[A");  // Up
  EXPECT_TRUE(run.waitFor([&] { return run.terminal().bells() == before + 1; })) << run.screenDump();
}

// A paste arrives in one read; every key of it must reach the answer, in order.
TEST(TerminalDialogue, PastedKeysAllArriveInOrder) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  std::string pasted;
  for (int i = 0; i < 200; ++i) pasted += static_cast<char>('a' + i % 26);
  run.send(pasted);
  EXPECT_TRUE(waitForAnswer(run, prompts[0], pasted)) << run.screenDump();

  // A lone Esc (no byte after it) erases the whole answer.
  run.send("\x1b");
  EXPECT_TRUE(waitForAnswer(run, prompts[0], "")) << run.screenDump();
}

// What the program writes for one key, and for the result screen. Printed for the record.
TEST(TerminalDialogue, BytesPerKeyStayWithinTheirBudgets) {
  constexpr std::size_t typedBudget = 8;
  constexpr std::size_t backspaceBudget = 16;
  constexpr std::size_t reportBudget = 1600;
  constexpr int answerLength = 250;  // crosses several row ends; at the last prompt the window scrolls

  PtyHarness run;
  std::size_t firstTyped = 0;
  std::size_t firstBackspace = 0;
  std::size_t worstTyped = 0;
  std::size_t worstBackspace = 0;
  std::string answer;
  // Each key is done when the screen shows the answer it makes, with the cursor behind it.
  const auto typeAndMeasure = [&](const char* prompt, char typed) {
    const std::size_t mark = run.outputMark();
    if (typed != 0) {
      answer.push_back(typed);
      run.send(std::string(1, typed));
    } else {
      answer.pop_back();
      run.send(backspace);
    }
    EXPECT_TRUE(waitForAnswer(run, prompt, answer)) << answer.size() << "\n" << run.screenDump();
    const std::size_t bytes = run.outputSince(mark).size();
    std::size_t& worst = typed != 0 ? worstTyped : worstBackspace;
    worst = std::max(worst, bytes);
    return bytes;
  };

  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  firstTyped = typeAndMeasure(prompts[0], '4');
  firstBackspace = typeAndMeasure(prompts[0], 0);
  run.send("\r");
  keepDefaults(run, 1, promptCount - 1);
  const char* last = prompts[promptCount - 1];
  ASSERT_TRUE(waitForPrompt(run, last)) << run.screenDump();
  ASSERT_EQ(run.cursor().row, 24) << "the last prompt is on the window's bottom row\n" << run.screenDump();
  for (int i = 0; i < answerLength; ++i) typeAndMeasure(last, static_cast<char>('A' + i % 26));
  for (int i = 0; i < answerLength; ++i) typeAndMeasure(last, 0);

  run.send("W");
  ASSERT_TRUE(run.waitForText("? W")) << run.screenDump();
  const std::size_t mark = run.outputMark();
  run.send("\r");
  ASSERT_TRUE(waitForDoAgain(run)) << run.screenDump();
  const std::size_t reportBytes = run.outputSince(mark).size();

  std::cout << "[ bytes    ] typed character " << firstTyped << " (worst over " << answerLength << ": " << worstTyped
            << "), Backspace " << firstBackspace << " (worst " << worstBackspace
            << "), result screen with DO AGAIN " << reportBytes << "\n";
  EXPECT_LE(worstTyped, typedBudget);
  EXPECT_LE(worstBackspace, backspaceBudget);
  EXPECT_LE(reportBytes, reportBudget);
  EXPECT_GE(reportBytes, 22u * 20u) << "the result screen cannot take fewer bytes than its text";
}

struct LocaleCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> environment;
  char32_t degreeGlyph;             // how the degree sign shows
  std::vector<std::string> sent;    // sequences the terminal must receive
  std::vector<std::string> unsent;  // and must not
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class TerminalKind : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(TerminalKind, DegreeSignAndCursorShapeFitTheTerminal) {
  const LocaleCase& c = GetParam();
  PtyOptions options;
  options.environment = c.environment;
  PtyHarness run(options);
  keepDefaults(run, 0, promptCount);
  ASSERT_TRUE(waitForDoAgain(run)) << run.screenDump();
  int latRow = 0;
  for (int row = 1; row <= 24; ++row) {
    if (run.rowText(row).rfind(" LAT =", 0) == 0) latRow = row;
  }
  ASSERT_NE(latRow, 0) << run.screenDump();
  const std::string lat = run.rowText(latRow);
  const std::size_t at = lat.find("30.00000");
  ASSERT_NE(at, std::string::npos) << lat;
  EXPECT_EQ(run.terminal().cell(latRow, static_cast<int>(at) + 9), c.degreeGlyph) << lat;
  run.send("N");
  ASSERT_EQ(run.waitForExit(), 0);
  for (const std::string& bytes : c.sent) EXPECT_NE(run.output().find(bytes), std::string::npos) << bytes.substr(1);
  for (const std::string& bytes : c.unsent) EXPECT_EQ(run.output().find(bytes), std::string::npos) << bytes.substr(1);
  // No control byte of a cell reaches the terminal: only ESC, CR, LF, BS (and BEL) are sent.
  for (char byte : run.output()) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 32) {
      EXPECT_TRUE(b == 27 || b == '\r' || b == '\n' || b == '\b' || b == '\a') << int(b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, TerminalKind,
    ::testing::Values(
        LocaleCase{"Utf8", {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}}, U'\u00b0', {"\xc2\xb0", "\x1b[4 q"}, {"\x1b[?2c"}},
        LocaleCase{"PlainC", {{"TERM", "xterm"}, {"LANG", "C"}}, U'?', {"\x1b[4 q"}, {"\xc2\xb0"}},
        LocaleCase{"LinuxConsole", {{"TERM", "linux"}, {"LANG", "en_GB.UTF-8"}}, U'\u00b0', {"\x1b[?2c", "\x1b[?0c"}, {"\x1b[4 q", "\x1b[0 q"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A key typed while the size notice hides the screen cannot be seen: it is dropped. Once the
// terminal is big again, the screen comes back and the keys count again.
// The bytes a process has read so far, from /proc/PID/io ("rchar"); -1 when it cannot be read.
long bytesReadBy(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string key; io >> key;) {
    long value = 0;
    if (!(io >> value)) break;
    if (key == "rchar:") return value;
  }
  return -1;
}

TEST(TerminalDialogue, ShrinkingBelowTheMinimumDropsTheKeysTypedMeanwhile) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  const int row = run.cursor().row;
  const std::string promptRow = run.rowText(row);
  run.resize(25, 79);
  ASSERT_TRUE(run.waitForText("tarnwell needs a terminal of at least 80x25")) << run.screenDump();
  EXPECT_FALSE(run.terminal().showsText("TARNWELL v" + std::string(programVersion))) << run.screenDump();
  // The key has been read when the program's count of bytes read has grown by it: an empty input
  // queue alone can be the moment before the key arrives in it.
  const long readBefore = bytesReadBy(run.pid());
  run.send("7");
  ASSERT_TRUE(run.waitFor([&] { return bytesReadBy(run.pid()) > readBefore && run.unreadInput() == 0; },
                          defaultWait, 5ms));
  run.resize(25, 80);
  ASSERT_TRUE(run.waitForText("TARNWELL v" + std::string(programVersion))) << run.screenDump();
  EXPECT_FALSE(run.terminal().showsText("needs a terminal")) << run.screenDump();
  run.send("8");
  ASSERT_TRUE(run.waitFor([&] { return run.rowText(row) == promptRow + " 8"; })) << run.screenDump();
}

TEST(TerminalDialogue, ATallerTerminalPutsTheKeyLabelsOnItsLastRow) {
  PtyHarness run(PtyOptions().withSize(30, 100));
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  EXPECT_NE(run.output().find("\x1b[1;29r"), std::string::npos);
  run.send(ctrlT);
  const std::string labels = "1       2       3       4       5       6       7       8       9       10";
  EXPECT_TRUE(run.waitFor([&] { return run.rowText(30) == labels; })) << run.screenDump();
  EXPECT_EQ(run.rowText(25), "");

  // Growing further moves them to the new last row; the scroll region follows.
  const std::size_t mark = run.outputMark();
  run.resize(34, 100);
  EXPECT_TRUE(run.waitFor([&] { return run.rowText(34) == labels; })) << run.screenDump();
  EXPECT_NE(run.outputSince(mark).find("\x1b[1;33r"), std::string::npos);
  EXPECT_TRUE(run.terminal().showsText("TARNWELL v" + std::string(programVersion))) << run.screenDump();
}

TEST(TerminalDialogue, KeyLabelsAreBlankedAtTheEnd) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  run.send(ctrlT);
  ASSERT_TRUE(run.waitFor([&] { return run.rowText(25).rfind("1       2", 0) == 0; })) << run.screenDump();
  run.signal(SIGTERM);
  ASSERT_EQ(run.waitForExit(), 143);
  EXPECT_EQ(run.rowText(25), "") << run.screenDump();
}

// A terminating signal that comes once the terminal shows an update but before the write of it
// has returned is handled with the write in progress: the restore in the handler must already
// know of the labels that update put on the last row.
TEST(TerminalDialogue, KeyLabelsAreBlankedWhenTheSignalComesDuringTheirWrite) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  PtyHarness run(PtyOptions()
                     .withEnvironment("LD_PRELOAD", SLOW_TERMINAL_WRITES)
                     .withEnvironment("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                                          ":verify_asan_link_order=0"));
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  run.send(ctrlT);
  ASSERT_TRUE(run.waitFor([&] { return run.rowText(25).rfind("1       2", 0) == 0; }, defaultWait, 1ms))
      << run.screenDump();
  run.signal(SIGTERM);
  ASSERT_EQ(run.waitForExit(), 143);
  EXPECT_EQ(run.rowText(25), "") << run.screenDump();
}

// Another program drew over the screen while tarnwell was stopped; SIGCONT brings its screen back.
TEST(TerminalDialogue, ContinueAfterAStopRepaintsTheScreen) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  run.send("5");
  ASSERT_TRUE(run.waitForText("? 5")) << run.screenDump();
  const std::string before = run.screenDump();
  run.scribble("\x1b[H\x1b[2Jsomething else");
  run.signal(SIGCONT);
  EXPECT_TRUE(run.waitFor([&] { return run.screenDump() == before; })) << run.screenDump();
}

// SIGTSTP gives the terminal back and stops; a child leading its own session is never stopped
// (its process group is orphaned), so here the program goes straight on: raw mode and the
// screen are taken back at once.
TEST(TerminalDialogue, StopRequestGivesTheTerminalBackAndTakesItAgainOnReturn) {
  PtyHarness run;
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  const std::string before = run.screenDump();
  const std::size_t mark = run.outputMark();
  run.scribble("\x1b[H\x1b[2J");
  run.signal(SIGTSTP);
  EXPECT_TRUE(run.waitFor([&] { return run.screenDump() == before; })) << run.screenDump();
  // The restore went out before the repaint.
  const std::string sent = run.outputSince(mark);
  EXPECT_LT(sent.find("\x1b[?1036r"), sent.find("\x1b[?1036s\x1b[?1036h")) << sent.size();
  run.send("6");
  EXPECT_TRUE(run.waitForText("? 6")) << run.screenDump();
  const struct termios modes = run.modesNow();
  EXPECT_EQ(modes.c_lflag & (ECHO | ICANON | ISIG), 0u);
}

// Keys from the terminal, output to a file: the file gets the console's bytes, the terminal
// nothing.
TEST(TerminalDialogue, RedirectedOutputGetsTheBytesAndTheTerminalNothing) {
  char path[] = "/tmp/tarnwell-output-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  PtyHarness run(PtyOptions().withOutputFile(path));
  // A prompt is ready for keys once its "? " is written (keys typed before are dropped).
  for (std::size_t i = 1; i <= promptCount; ++i) {
    ASSERT_TRUE(run.waitFor([&] { return countOf(readFile(path), "] ? ") == i; }, defaultWait, 10ms))
        << i << "\n" << readFile(path);
    run.send("\r");
  }
  ASSERT_TRUE(run.waitFor([&] { return readFile(path).find(doAgain) != std::string::npos; }, defaultWait, 10ms));
  run.send("N");
  ASSERT_EQ(run.waitForExit(), 0);
  const std::string file = readFile(path);
  EXPECT_EQ(file.rfind("\r\n TARNWELL v" + std::string(programVersion) + "\r\n", 0), 0u) << file.substr(0, 40);
  EXPECT_EQ(file.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.output(), "");
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
  std::remove(path);
}

// Answers from a pipe, the screen on the terminal.
TEST(TerminalDialogue, PipedInputIsEchoedOnTheScreenAndItsEndEndsTheRun) {
  PtyHarness run(PtyOptions().withInputPipe());
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  run.sendInput("45\r\n");
  ASSERT_TRUE(waitForPrompt(run, prompts[1])) << run.screenDump();
  EXPECT_TRUE(run.terminal().showsText("ENTER DR LATITUDE (DEG)  [ 30 ] ? 45")) << run.screenDump();
  run.closeInput();
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
}

TEST(TerminalDialogue, KillIntWakesAWaitForAPipedLine) {
  PtyHarness run(PtyOptions().withInputPipe());
  ASSERT_TRUE(waitForPrompt(run, prompts[0])) << run.screenDump();
  run.signal(SIGINT);
  ASSERT_TRUE(run.waitForText("*Break*")) << run.screenDump();
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_FALSE(run.terminal().showsText("Hit any key")) << run.screenDump();
}

}  // namespace
}  // namespace tarnwell::testing

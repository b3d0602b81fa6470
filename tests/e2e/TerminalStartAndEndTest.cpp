// The terminal taken and given back: refusals before anything is drawn, the raw modes that let
// every control key through, and the modes restored on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <iterator>
#include <sstream>
#include <string>

#include "runtime/Version.h"
#include "tests/e2e/PtyHarness.h"
#include "tests/e2e/StreamRun.h"
#include "tests/support/TempDirectory.h"

namespace tarnwell::testing {
namespace {

constexpr char escape = '\x1b';

struct SizeCase {
  const char* name;
  int rows;
  int columns;
  std::string refusal;  // one line that fits the terminal's width
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class TooSmallTerminal : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TooSmallTerminal, IsRefusedWithOneLineAndNothingDrawn) {
  const SizeCase& size = GetParam();
  PtyHarness run(PtyOptions().withSize(size.rows, size.columns));
  EXPECT_EQ(run.waitForExit(), 3);
  EXPECT_EQ(run.output(), size.refusal + "\r\n");
  EXPECT_LT(size.refusal.size(), static_cast<std::size_t>(size.columns) + 1);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, TooSmallTerminal,
    ::testing::Values(SizeCase{"OneColumnShort", 25, 79, "tarnwell needs a terminal of at least 80x25; this one is 79x25"},
                      SizeCase{"OneRowShort", 24, 80, "tarnwell needs a terminal of at least 80x25; this one is 80x24"},
                      SizeCase{"Tiny", 10, 40, "tarnwell needs 80x25, not 40x10"},
                      SizeCase{"Narrow", 25, 20, "tarnwell needs 80x25"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArgumentCase {
  const char* name;
  std::string argument;
  std::string error;  // all of standard error
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class UnknownArgument : public ::testing::TestWithParam<ArgumentCase> {};

// The refusal names the argument, its control bytes shown as '?' and a long one cut short.
TEST_P(UnknownArgument, IsNamedInOneLineAndExitsTwo) {
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const int pid = startProgram(-1, output[1], errors[1], {GetParam().argument});
  close(errors[1]);
  close(output[1]);
  EXPECT_EQ(waitForProgram(pid), std::optional<int>(2));
  EXPECT_EQ(readToEnd(errors[0]), GetParam().error);
  EXPECT_EQ(readToEnd(output[0]), "");
  close(errors[0]);
  close(output[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, UnknownArgument,
    ::testing::Values(
        ArgumentCase{"Option", "--frobnicate", "tarnwell: unknown argument '--frobnicate' (try 'tarnwell --help')\n"},
        ArgumentCase{"ControlBytes", "-x\x1b]0;t\x07", "tarnwell: unknown argument '-x?]0;t?' (try 'tarnwell --help')\n"},
        ArgumentCase{"Long", std::string(100, 'a'),
                     "tarnwell: unknown argument '" + std::string(32, 'a') + "...' (try 'tarnwell --help')\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct InfoCase {
  const char* argument;
  std::string firstLine;
};

void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.argument; }

class InformationOption : public ::testing::TestWithParam<InfoCase> {};

const std::string usageLine = "Usage: tarnwell [-h | --help | -V | --version | --keycodes]\r\n";

TEST_P(InformationOption, PrintsAndExitsWithoutTouchingTheTerminal) {
  PtyHarness run(PtyOptions().withArguments({GetParam().argument}));
  ASSERT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(run.output().rfind(GetParam().firstLine, 0), 0u) << run.output();
  EXPECT_EQ(run.output().find(escape), std::string::npos);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
}

INSTANTIATE_TEST_SUITE_P(Terminal, InformationOption,
                         ::testing::Values(InfoCase{"--help", usageLine}, InfoCase{"-h", usageLine},
                                           InfoCase{"help", usageLine},
                                           InfoCase{"--version", "tarnwell " + std::string(programVersion) + "\r\n"},
                                           InfoCase{"-V", "tarnwell " + std::string(programVersion) + "\r\n"}),
                         [](const auto& info) {
                           // "--help" is help, "-h" h, and the word help the word's own.
                           std::string name = info.param.argument[0] == '-' ? "" : "word";
                           for (const char* c = info.param.argument; *c != '\0'; ++c)
                             if (*c != '-') name += *c;
                           return name;
                         });

// The manual page is configured from the same project version the program prints.
TEST(Terminal, ManualPageNamesTheProgramsVersion) {
  std::ifstream page(TARNWELL_MANUAL_PAGE);
  ASSERT_TRUE(page) << TARNWELL_MANUAL_PAGE;
  std::string firstLine;
  std::getline(page, firstLine);
  EXPECT_EQ(firstLine, ".TH TARNWELL 1 \"December 2026\" \"tarnwell " + std::string(programVersion) + "\" \"User Commands\"");
}

// --keycodes shows each key as the console reads it. Every control key must arrive as a key: no
// signal from Ctrl+C, Ctrl+Z or Ctrl+\, no flow control from Ctrl+S and Ctrl+Q, no literal-next
// from Ctrl+V, no CR/LF translation.
TEST(Terminal, RawModeLetsEveryControlKeyThroughAndNormalEndRestoresModes) {
  struct KeyCase {
    const char* name;
    std::string bytes;
    std::string line;  // how the key's line starts
  };
  const KeyCase keys[] = {
      {"Ctrl+C", "\x03", "3 "},       {"Ctrl+Z", "\x1a", "26 "},   {"Ctrl+\\", "\x1c", "28 "},
      {"Ctrl+S", "\x13", "19 "},      {"Ctrl+Q", "\x11", "17 "},   {"Ctrl+V", "\x16", "22 "},
      {"Ctrl+O", "\x0f", "15 "},      {"Enter", "\r", "13 "},      {"Ctrl+J", "\n", "10 "},
      {"Up", "\x1b[A", "0+72 "},      {"F1", "\x1bOP", "0+59 "},   {"Alt+x", "\x1bx", "0+45 "},
      {"Ctrl+Space", std::string(1, '\0'), "break key "},
  };
  PtyHarness run(PtyOptions().withArguments({"--keycodes"}));
  ASSERT_TRUE(run.waitForText("q twice")) << run.screenDump();
  for (const KeyCase& key : keys) {
    SCOPED_TRACE(key.name);
    run.send(key.bytes);
    const bool shown = run.waitFor([&] {
      const int row = run.cursor().row - 1;
      return run.rowText(row).rfind(key.line, 0) == 0;
    });
    EXPECT_TRUE(shown) << run.screenDump();
  }
  run.send("qq");
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
}

TEST(Terminal, KeyCodesShowsTheBytesBehindAKey) {
  PtyHarness run(PtyOptions().withArguments({"--keycodes"}));
  ASSERT_TRUE(run.waitForText("q twice")) << run.screenDump();
  run.send("\x1b[5;5~");  // Ctrl+PgUp
  EXPECT_TRUE(run.waitForText("1b 5b 35 3b 35 7e")) << run.screenDump();
  EXPECT_TRUE(run.terminal().showsText("0+132")) << run.screenDump();
}

TEST(Terminal, QOnlyEndsKeyCodesTwiceInARow) {
  PtyHarness run(PtyOptions().withArguments({"--keycodes"}));
  ASSERT_TRUE(run.waitForText("q twice")) << run.screenDump();
  run.send("qaq");
  ASSERT_TRUE(run.waitFor([&] { return run.rowText(run.cursor().row - 1).rfind("113 'q'", 0) == 0 &&
                                        run.rowText(run.cursor().row - 2).rfind("97 'a'", 0) == 0; }))
      << run.screenDump();
  EXPECT_FALSE(run.waitForExit(200ms).has_value());
  run.send("q");
  EXPECT_EQ(run.waitForExit(), 0);
}

struct SignalCase {
  const char* name;
  int signo;
  int status;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, RestoresTheModesAndEndsWithItsStatus) {
  PtyHarness run(PtyOptions().withArguments({"--keycodes"}));
  ASSERT_TRUE(run.waitForText("q twice")) << run.screenDump();
  run.signal(GetParam().signo);
  EXPECT_EQ(run.waitForExit(), GetParam().status);
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
}

INSTANTIATE_TEST_SUITE_P(Terminal, EndingSignal,
                         ::testing::Values(SignalCase{"Term", SIGTERM, 143}, SignalCase{"Quit", SIGQUIT, 131},
                                           SignalCase{"Hup", SIGHUP, 129},
                                           // fatal signals are raised again: the status is the signal's own
                                           SignalCase{"Segv", SIGSEGV, 128 + SIGSEGV},
                                           SignalCase{"Abort", SIGABRT, 128 + SIGABRT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Terminal, KeyCodesNeedsATerminalForItsOutput) {
  char path[] = "/tmp/tarnwell-keycodes-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  PtyHarness run(PtyOptions().withArguments({"--keycodes"}).withOutputFile(path));
  EXPECT_EQ(run.waitForExit(), 2);
  EXPECT_NE(run.output().find("needs a terminal"), std::string::npos) << run.output();
  EXPECT_EQ(describeModeChanges(run.modesAtStart(), run.modesNow()), "");
  EXPECT_EQ(readFile(path), "");
  std::remove(path);
}

// A reader that goes away ends the run in order (no death by SIGPIPE) and without a word.
TEST(Terminal, ClosedOutputEndsTheRunQuietly) {
  std::string sights;
  for (int i = 0; i < 2000; ++i) sights += std::string(14, '\n') + "Y\n";
  const int input = inputFile(sights);

  int output[2];
  int errors[2];
  ASSERT_EQ(pipe(output), 0);
  ASSERT_EQ(pipe(errors), 0);
  const int child = startProgram(input, output[1], errors[1]);
  close(input);
  close(output[0]);  // nobody reads what the program writes
  close(output[1]);
  close(errors[1]);
  const std::string said = readToEnd(errors[0]);
  close(errors[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGPIPE);
  EXPECT_EQ(said, "");
}

}  // namespace
// The interactive program starts without the almanac, fix and plotting libraries: the commands
// run in a program of their own. Read from the running program's memory map at its first prompt.
TEST(Terminal, TheDialogueLoadsNoneOfTheCommandLibraries) {
  PtyHarness run;
  ASSERT_TRUE(run.waitForText("ENTER DR LATITUDE")) << run.screenDump();
  std::ifstream maps("/proc/" + std::to_string(run.pid()) + "/maps");
  ASSERT_TRUE(maps.good());
  std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  ASSERT_NE(all.find("tarnwell"), std::string::npos);  // the map is the program's
  for (const char* library : {"libcairo", "liberfa", "libnova", "GeographicLib", "libpng", "libfontconfig",
                              "tarnwell-commands.so", "tarnwell-drawing.so"}) {
    EXPECT_EQ(all.find(library), std::string::npos) << library;
  }
}

}  // namespace tarnwell::testing

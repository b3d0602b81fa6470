// Job control through a real shell: bash runs the program as a job in a pseudo-terminal, and the
// test stops it from outside, continues it in the background and brings it back with fg. (A
// program started straight in a pseudo-terminal leads its own session and is never stopped.)
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <termios.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "tests/e2e/PtyHarness.h"

namespace tarnwell::testing {
namespace {

constexpr const char* firstPrompt = "ENTER DR LATITUDE (DEG)";
constexpr const char* shellPrompt = "shell> ";

bool waitForFirstPrompt(PtyHarness& run) { return waitForPrompt(run, firstPrompt); }

bool waitForShellPrompt(PtyHarness& run) {
  return run.waitFor([&] { return run.rowText(run.cursor().row) == "shell>"; });
}

// The shell's one child, the job.
std::optional<int> jobOf(int shell) {
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children");
  int pid = 0;
  if (children >> pid) return pid;
  return std::nullopt;
}

char processState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t afterName = line.rfind(')');
  return afterName == std::string::npos || afterName + 2 >= line.size() ? '?' : line[afterName + 2];
}

// The number of the system call the process is in (or stopped in); -1 when it cannot be read, as
// while the process runs.
long systemCallOf(int pid) {
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  call >> number;
  return number;
}

// Stopped by the terminal in the mode change that asks for it (SIGTTOU, sent to a process in the
// background): the system call is read between two reads of the state, and a number is there only
// once the stopped process is off the processor, past the notice of the stop to its parent. (A
// state alone can be one read just before a continue, the process running by the time the call
// is read.)
bool stoppedAskingForTheTerminal(int pid, std::string& seen) {
  const char state = processState(pid);
  const long call = systemCallOf(pid);
  seen = std::string(1, state) + " in system call " + std::to_string(call);
  return state == 'T' && call == SYS_ioctl && processState(pid) == 'T';
}

// A command run at the shell on a cleared screen, waited for until the shell has run it and shown
// its prompt again: the line it prints last is one that the echo of the typed command cannot show
// (the shell's notices of jobs may follow it).
bool runAtShell(PtyHarness& run, const std::string& command) {
  run.scribble("\x1b[H\x1b[2J");
  run.send(command + "; echo ran-$((40 + 2))\r");
  return run.waitFor([&] {
    const int row = run.cursor().row;
    if (run.rowText(row) != "shell>") return false;
    for (int above = 0; above < row; ++above)
      if (run.rowText(above) == "ran-42") return true;
    return false;
  });
}

// The job brought back with fg, its first prompt shown again. The shell learns of a stop from
// SIGCHLD, and under load it can miss the one for a job that it continued itself (bg, kill -CONT,
// or a job started with &): it lists the job as running although the process is stopped, and its
// fg then gives the job the terminal without a continue and reports it stopped once more. Only
// then, with the shell's listing to show for it, is a second fg sent; a job the shell lists as
// stopped must come back with the first.
bool bringBackWithFg(PtyHarness& run, std::string& failure) {
  if (!runAtShell(run, "jobs")) return failure = "jobs did not finish\n" + run.screenDump(), false;
  const std::string listing = run.screenDump();
  const bool listedRunning = listing.find("Running") != std::string::npos;
  if (!listedRunning && listing.find("Stopped") == std::string::npos)
    return failure = "jobs lists no job\n" + listing, false;
  run.scribble("\x1b[H\x1b[2J");
  run.send("fg\r");
  const auto stoppedAgain = [&] {
    return run.rowText(run.cursor().row) == "shell>" && run.screenDump().find("Stopped") != std::string::npos;
  };
  if (!run.waitFor([&] { return promptShown(run, firstPrompt) || stoppedAgain(); }))
    return failure = listing + "after fg\n" + run.screenDump(), false;
  if (promptShown(run, firstPrompt)) return true;
  if (!listedRunning) return failure = listing + "stopped again after fg\n" + run.screenDump(), false;
  run.scribble("\x1b[H\x1b[2J");
  run.send("fg\r");
  if (waitForFirstPrompt(run)) return true;
  return failure = listing + "stopped again after the second fg\n" + run.screenDump(), false;
}

PtyOptions shellOptions() {
  PtyOptions options;
  options.program = "/bin/bash";
  options.arguments = {"--norc", "--noprofile", "-i"};
  options.withEnvironment("PS1", shellPrompt).withEnvironment("HISTFILE", "/dev/null");
  return options;
}

struct ContinueCase {
  const char* name;
  const char* command;  // typed at the shell after the stop, before fg
};

void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class StoppedThenContinuedInTheBackground : public ::testing::TestWithParam<ContinueCase> {};

// Continued in the background, the program stops again on its own (SIGTTOU) instead of running
// without the terminal; fg then continues it in the foreground: raw mode, the screen repainted,
// the keys its own.
TEST_P(StoppedThenContinuedInTheBackground, FgGivesItTheTerminalAndTheScreenAgain) {
  PtyHarness run(shellOptions());
  ASSERT_TRUE(waitForShellPrompt(run)) << run.screenDump();
  run.send(PtyOptions::defaultProgram() + "\r");
  ASSERT_TRUE(waitForFirstPrompt(run)) << run.screenDump();
  const std::optional<int> job = jobOf(run.pid());
  ASSERT_TRUE(job);

  kill(*job, SIGTSTP);
  ASSERT_TRUE(waitForShellPrompt(run)) << run.screenDump();
  ASSERT_TRUE(runAtShell(run, GetParam().command)) << run.screenDump();
  // Continued in the background, it ends up stopped again, waiting for fg.
  std::string seen;
  ASSERT_TRUE(run.waitFor([&] { return stoppedAskingForTheTerminal(*job, seen); }, defaultWait, 10ms)) << seen;

  std::string failure;
  ASSERT_TRUE(bringBackWithFg(run, failure)) << failure;
  run.send("12");
  EXPECT_TRUE(run.waitForText("? 12")) << run.screenDump();
  const struct termios modes = run.modesNow();
  EXPECT_EQ(modes.c_lflag & (ECHO | ICANON | ISIG), 0u);

  kill(*job, SIGTERM);
  ASSERT_TRUE(waitForShellPrompt(run)) << run.screenDump();
  run.send("exit 0\r");
  EXPECT_EQ(run.waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(JobControl, StoppedThenContinuedInTheBackground,
                         ::testing::Values(ContinueCase{"KillCont", "kill -CONT %1"}, ContinueCase{"Bg", "bg"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started in the background (tarnwell &), it waits stopped for fg, and then runs as usual.
TEST(JobControl, StartedInTheBackgroundWaitsForFg) {
  PtyHarness run(shellOptions());
  ASSERT_TRUE(waitForShellPrompt(run)) << run.screenDump();
  run.send(PtyOptions::defaultProgram() + " &\r");
  ASSERT_TRUE(waitForShellPrompt(run)) << run.screenDump();
  std::optional<int> job;
  std::string seen;
  ASSERT_TRUE(run.waitFor([&] { return (job = jobOf(run.pid())) && stoppedAskingForTheTerminal(*job, seen); },
                          defaultWait, 10ms))
      << seen;
  std::string failure;
  ASSERT_TRUE(bringBackWithFg(run, failure)) << failure;
  run.send("7");
  EXPECT_TRUE(run.waitForText("? 7")) << run.screenDump();
  kill(*job, SIGTERM);
  ASSERT_TRUE(waitForShellPrompt(run)) << run.screenDump();
  run.send("exit 0\r");
  EXPECT_EQ(run.waitForExit(), 0);
}

}  // namespace
}  // namespace tarnwell::testing

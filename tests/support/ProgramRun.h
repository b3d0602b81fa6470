// Runs the real program with arguments, its standard input from a file (/dev/null unless told),
// its standard output on a pipe, on /dev/full, on a file or closed, and collects what it wrote on
// each stream and its exit status. A program still running after two minutes is ended by SIGALRM,
// so that one that spins fails its test rather than hanging the suite.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::testing {

enum class OutputTarget { pipe, deviceFull, closed, file };

struct ProgramResult {
  int status = -1;  // exit status, or 128 + signal when a signal ended it
  std::string out;  // standard output (empty unless it was a pipe)
  std::string err;  // standard error
};

// How the program is started, beyond its arguments.
struct RunSetup {
  OutputTarget output = OutputTarget::pipe;
  std::string input = "/dev/null";
  int inputFd = -1;                       // when set: standard input is this descriptor as it is
  std::string outputFile;                 // for OutputTarget::file: made or emptied, 0644
  std::optional<uid_t> user;              // run as this user id (its group id the same; root only)
  std::optional<unsigned long long> fileSizeLimit;     // bytes (ulimit -f)
  std::optional<unsigned long long> addressSpaceLimit; // bytes (ulimit -v)
  std::vector<std::pair<std::string, std::string>> environment;  // variables set for it
};

ProgramResult runProgram(const std::vector<std::string>& arguments, OutputTarget target = OutputTarget::pipe,
                         const std::string& input = "/dev/null");
ProgramResult runProgram(const std::vector<std::string>& arguments, const RunSetup& setup);

// A program started and not yet waited for: its standard output's pipe is not read until
// finishProgram, so that the program blocks once the pipe is full.
struct StartedProgram {
  pid_t pid = -1;
  int outFd = -1;  // the read end of its standard output (OutputTarget::pipe), -1 once closed
  int errFd = -1;
};
StartedProgram startProgram(const std::vector<std::string>& arguments, const RunSetup& setup = {});
// Waits until the program's standard output pipe is full (it is then blocked writing); false when
// the program ended first or timeoutMs passed.
bool waitUntilOutputBlocked(const StartedProgram& program, int timeoutMs);
// Reads what is left and waits for the program's end.
ProgramResult finishProgram(StartedProgram& program);

// The standard output of a shell command that reads what the program wrote (pdftotext, pdfinfo,
// gpsbabel, xmllint): the test fails, naming the command, unless it ends with status 0.
std::string shellOutput(const std::string& command);

}  // namespace tarnwell::testing

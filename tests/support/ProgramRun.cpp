#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace tarnwell::testing {

namespace {

constexpr int signalStatusBase = 128;
constexpr unsigned runLimitSeconds = 120;
constexpr int exitNotStarted = 127;

// Reads both pipes to their ends, side by side, so that neither can fill up and block the child.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* into[2] = {&out, &err};
  int open = (outFd >= 0) + (errFd >= 0);
  if (outFd < 0) fds[0].fd = -1;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

void limit(int resource, const std::optional<unsigned long long>& bytes) {
  if (!bytes) return;
  const rlimit value{static_cast<rlim_t>(*bytes), static_cast<rlim_t>(*bytes)};
  if (::setrlimit(resource, &value) != 0) ::_exit(exitNotStarted);
}

}  // namespace

StartedProgram startProgram(const std::vector<std::string>& arguments, const RunSetup& setup) {
  int outPipe[2] = {-1, -1}, errPipe[2];
  if (setup.output == OutputTarget::pipe && ::pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (::pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> words = {TARNWELL_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = setup.inputFd >= 0 ? setup.inputFd : ::open(setup.input.c_str(), O_RDONLY);
    if (in < 0) ::_exit(exitNotStarted);
    if (in != STDIN_FILENO) ::dup2(in, STDIN_FILENO);
    if (setup.output == OutputTarget::pipe) {
      ::dup2(outPipe[1], STDOUT_FILENO);
    } else if (setup.output == OutputTarget::deviceFull) {
      ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
    } else if (setup.output == OutputTarget::file) {
      ::dup2(::open(setup.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    } else {
      ::close(STDOUT_FILENO);
    }
    ::dup2(errPipe[1], STDERR_FILENO);
    ::closefrom(STDERR_FILENO + 1);
    limit(RLIMIT_FSIZE, setup.fileSizeLimit);
    limit(RLIMIT_AS, setup.addressSpaceLimit);
    for (const auto& [name, value] : setup.environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (setup.user && (::setgroups(0, nullptr) != 0 || ::setgid(*setup.user) != 0 || ::setuid(*setup.user) != 0))
      ::_exit(exitNotStarted);
    ::alarm(runLimitSeconds);
    ::execv(argv[0], argv.data());
    ::_exit(exitNotStarted);
  }
  if (outPipe[1] >= 0) ::close(outPipe[1]);
  ::close(errPipe[1]);
  return StartedProgram{pid, outPipe[0], errPipe[0]};
}

bool waitUntilOutputBlocked(const StartedProgram& program, int timeoutMs) {
  const int capacity = ::fcntl(program.outFd, F_GETPIPE_SZ);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < until) {
    int queued = 0;
    if (::ioctl(program.outFd, FIONREAD, &queued) == 0 && queued >= capacity) return true;
    siginfo_t ended{};
    if (::waitid(P_PID, static_cast<id_t>(program.pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

ProgramResult finishProgram(StartedProgram& program) {
  ProgramResult result;
  drain(program.outFd, program.errFd, result.out, result.err);
  program.outFd = program.errFd = -1;
  int status = 0;
  while (::waitpid(program.pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : signalStatusBase + WTERMSIG(status);
  return result;
}

ProgramResult runProgram(const std::vector<std::string>& arguments, const RunSetup& setup) {
  StartedProgram program = startProgram(arguments, setup);
  return finishProgram(program);
}

ProgramResult runProgram(const std::vector<std::string>& arguments, OutputTarget target, const std::string& input) {
  RunSetup setup;
  setup.output = target;
  setup.input = input;
  return runProgram(arguments, setup);
}

std::string shellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

}  // namespace tarnwell::testing

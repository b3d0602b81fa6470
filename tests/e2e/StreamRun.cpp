#include "tests/e2e/StreamRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tarnwell::testing {

StreamRunResult runWithInput(const std::string& input, const std::vector<std::string>& arguments) {
  char inputPath[] = "/tmp/tarnwell-input-XXXXXX";
  const int inputFd = mkstemp(inputPath);
  if (inputFd < 0) throw std::runtime_error("mkstemp");
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t n = write(inputFd, input.data() + done, input.size() - done);
    if (n <= 0) throw std::runtime_error("write");
    done += static_cast<std::size_t>(n);
  }
  lseek(inputFd, 0, SEEK_SET);
  unlink(inputPath);

  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  const pid_t child = fork();
  if (child == 0) {
    dup2(inputFd, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    close(inputFd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TARNWELL_BINARY));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TARNWELL_BINARY, argv.data());
    _exit(127);
  }
  close(out[1]);
  close(inputFd);
  StreamRunResult result;
  char buffer[65536];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace tarnwell::testing

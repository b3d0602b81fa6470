#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/SessionParts.h"

namespace tarnwell {

namespace session {

// The requests that reach the main flow asynchronously: the user's break (the break key, kill
// -INT) and a terminating signal. Set from the signal handler and the terminal keyboard, read and
// cleared only by the main flow through the keyboards. Lock-free, safe to set from a handler.
std::atomic<bool> breakRequested{false};
std::atomic<int> terminationSignal{0};  // 0 when none
// Set with the first of either and never cleared: while it reads false the main flow has nothing
// to look at, which one relaxed load tells (the solver's break poll between its steps).
std::atomic<bool> requestRaised{false};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// ---------------------------------------------------------------------------------------------
// Signals.

// The redirected output while a run uses it (-1: none), and whether its reader has gone away.
std::atomic<int> watchedOutput{-1};
std::atomic<bool> outputGone{false};
// The descriptor of the main flow's write in progress that waits without limit for a full output
// (-1: none).
std::atomic<int> blockingWriteFd{-1};
std::atomic<bool> resizePending{false};
std::atomic<bool> stopPending{false};
std::atomic<bool> continuePending{false};
int wakePipe[2] = {-1, -1};

bool writeHasStopped() noexcept {
  const int fd = blockingWriteFd.load();
  if (fd < 0) return false;
  pollfd ready{fd, POLLOUT, 0};
  int count;
  do {
    count = ::poll(&ready, 1, outputStallMs);
  } while (count < 0 && errno == EINTR);
  // Ready (room for bytes, or an error or hang-up that the write returns with): it goes on.
  return count <= 0;
}

void onSignal(int signo) {
  const int savedErrno = errno;
  switch (signo) {
    case SIGINT: requestBreak(); break;
    case SIGTERM:
    case SIGHUP:
    case SIGQUIT: {
      int none = 0;
      terminationSignal.compare_exchange_strong(none, signo);
      requestRaised.store(true, std::memory_order_relaxed);
      // The main flow is inside a write that has stopped and may never return (a pipe nobody
      // reads, a terminal that stopped reading): the run ends here, without it. A write that is
      // merely under way (the bytes going out, or gone and the call not yet returned) finishes,
      // and the main flow then ends the run as at any other time, the log saved.
      if (writeHasStopped()) {
        restoreTerminal(true);
        ::_exit(exitSignalBase + terminationSignal.load());
      }
      break;
    }
    case SIGWINCH: resizePending.store(true); break;
    case SIGTSTP: stopPending.store(true); break;
    case SIGCONT: continuePending.store(true); break;
    default: break;
  }
  if (wakePipe[1] >= 0) {
    const char byte = 0;
    const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    (void)ignored;
  }
  errno = savedErrno;
}

void onFatalSignal(int signo) {
  // At once when the main flow is inside a write (which may have stopped: the output taking no
  // more bytes); otherwise a full output is waited for, as at any other end, up to outputStallMs.
  restoreTerminal(blockingWriteFd.load() >= 0);
  // The handler was reset to the default on entry: the signal, blocked until this handler
  // returns, then ends the process with its true status (and core dump).
  ::raise(signo);
}


bool isOtherEndingSignal(int signo) {
  for (int flag : flagSignals)
    if (flag == signo) return false;
  for (int fault : faultSignals)
    if (fault == signo) return false;
  for (int kept : notEnding)
    if (kept == signo) return false;
  return signo != SIGPIPE;
}

alignas(16) char alternateStack[alternateStackSize];

struct sigaction flagAction() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  return action;
}

void installFlagHandler(int signo) {
  const struct sigaction action = flagAction();
  ::sigaction(signo, &action, nullptr);
}

void drainWakePipe() {
  char sink[64];
  while (::read(wakePipe[0], sink, sizeof sink) > 0) {}
}

}  // namespace session

using namespace session;

bool writeFully(int fd, const char* data, std::size_t size, int stallMs) noexcept {
  // Marked for the handlers; a handler's own writes never wait without limit, so this one is the
  // only one in progress.
  struct Marked {
    bool marked;
    Marked(int fd, bool m) : marked(m) {
      if (marked) blockingWriteFd.store(fd);
    }
    ~Marked() {
      if (marked) blockingWriteFd.store(-1);
    }
  } marked(fd, stallMs == waitForever);
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, stallMs) <= 0 && stallMs >= 0) return false;
        continue;
      }
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void printRefusal(const std::string& line) {
  const std::string text = line + "\n";
  writeFully(STDERR_FILENO, text.data(), text.size(), waitForever);
}

bool mainFlowNeeded() {
  return breakRequested.load(std::memory_order_relaxed) || terminationSignal.load(std::memory_order_relaxed) != 0;
}

bool breakRequestPending() { return breakRequested.load(std::memory_order_relaxed); }

bool takeBreakRequest() {
  // With none raised, a load.
  return breakRequested.load(std::memory_order_relaxed) && breakRequested.exchange(false, std::memory_order_relaxed);
}

void requestBreak() {
  breakRequested.store(true, std::memory_order_relaxed);
  requestRaised.store(true, std::memory_order_relaxed);
}

const std::atomic<bool>& requestRaisedFlag() { return requestRaised; }

std::optional<int> terminationStatus() {
  const int signo = terminationSignal.load(std::memory_order_relaxed);
  if (signo == 0) return std::nullopt;
  return exitSignalBase + signo;
}

Wake waitFor(int fd, int timeoutMs) {
  // The redirected output is watched too (for nothing but its errors): a reader that goes away
  // while a key or a line is awaited ends the run now.
  pollfd fds[3] = {{fd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}, {watchedOutput.load(), 0, 0}};
  const int count = ::poll(fds, 3, timeoutMs);
  if (count < 0) return errno == EINTR ? Wake::Signal : Wake::Ready;  // a failing poll: let read tell
  if (count == 0) return Wake::Timeout;
  if (fds[2].revents != 0) {
    outputGone.store(true);
    watchedOutput.store(-1);
    return Wake::Signal;
  }
  if (fds[1].revents != 0) {
    drainWakePipe();
    return Wake::Signal;
  }
  return Wake::Ready;
}

bool inputEnded(ssize_t count) {
  return count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK);
}

int millisecondsSince(Clock::time_point then) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - then).count());
}

}  // namespace tarnwell

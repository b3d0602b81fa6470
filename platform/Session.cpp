#include "platform/Session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/SessionParts.h"

namespace tarnwell {

using namespace session;

// The session.

// Takes the terminal over. 0, or the exit status of a refusal (already explained on stderr).
int Session::open(bool checkSize, std::string_view restoreTail) {
  restoreTail_ = restoreTail;
  if (outputIsTerminal_ && checkSize) {
    if (auto size = windowSize(outputFd)) {
      if (isTooSmall(*size)) {
        printRefusal(tooSmallMessage(*size));
        return exitStartupRefused;
      }
      rows_ = size->rows;
    }
  }
  installSignals();
  // Started in the background (tarnwell &): stopped until the shell's fg. (Where no job control
  // can stop it, it goes on as it is.)
  if (ownsTerminal()) waitForForeground();
  if (inputIsTerminal_) {
    if (::tcgetattr(inputFd, &restoreState.savedModes) != 0) {
      printRefusal(std::string("tarnwell cannot read the terminal's modes: ") + std::strerror(errno));
      return exitStartupRefused;
    }
    rawModes_ = rawModesFrom(restoreState.savedModes);
    restoreState.modesFd.store(inputFd);
    restoreState.haveModes.store(true);
    restoreState.done.store(false);
    if (!setModes(inputFd, rawModes_)) {
      const int error = errno;
      restoreTerminal();
      printRefusal(std::string("tarnwell cannot put the terminal into raw mode: ") + std::strerror(error));
      return exitStartupRefused;
    }
  }
  outputGone.store(false);
  if (!outputIsTerminal_) watchedOutput.store(outputFd);
  if (outputIsTerminal_) {
    restoreState.screenFd.store(outputFd);
    setRestoreBytes(restoreTail_);
    write(altSendsEscapeOn);
  }
  restoreState.done.store(false);
  static bool atExitRegistered = false;
  if (!atExitRegistered) atExitRegistered = std::atexit(restoreTerminal) == 0;
  active_ = true;
  return 0;
}

// Gives everything back; safe to call more than once.
void Session::close() {
  watchedOutput.store(-1);
  restoreTerminal();
  active_ = false;
  uninstallSignals();
}

// The screen: set up by the first update, then brought up to date after each operation.
void Session::attachScreen(Console& console, ScreenRenderer& renderer) {
  console_ = &console;
  renderer_ = &renderer;
}

// The restore bytes are made ready before the update goes out: a signal that ends the run in the
// handler during the write (a terminating one once the write has stopped, any other ending one),
// even once the terminal has shown the update, gives the terminal back with the bytes as they
// stand, and they must undo the new screen (the key-label row blanked if either screen shows it).
void Session::show(const Console& console) {
  if (renderer_ == nullptr) return;
  const bool shown = active_ && !tooSmall_;
  const bool labelsOn = console.keyLabelsOn();
  const bool blankLabelRow = labelsOn || (shown && labelRowShown_);
  setRestoreBytes(renderer_->leaveBytes(console, blankLabelRow) + std::string(restoreTail_));
  if (!shown) return;
  write(renderer_->render(console));
  labelRowShown_ = labelsOn;
  // The labels went off with this update: the row no longer needs blanking.
  if (blankLabelRow != labelsOn) setRestoreBytes(renderer_->leaveBytes(console) + std::string(restoreTail_));
}

void Session::bell() {
  if (active_ && !tooSmall_) write(bellByte);
}

// A redirected output that can take no more: the run ends quietly with this status.
void Session::outputFailed(int status) {
  if (!outputEnd_) outputEnd_ = status;
}

namespace {

// A flag is read before it is taken: with no signal come, a load and no locked exchange.
bool takePending(std::atomic<bool>& pending) {
  return pending.load(std::memory_order_relaxed) && pending.exchange(false);
}

}  // namespace

std::optional<int> Session::outputEnd() const {
  if (!outputEnd_ && outputGone.load()) return closedOutputStatus;
  return outputEnd_;
}

// Acts on the signals that the main flow need not see: a resize, a stop, a continue.

void Session::serviceSignals() {
  if (takePending(stopPending)) stopForShell();
  if (takePending(continuePending)) takeTerminalBack();
  if (takePending(resizePending)) resized();
}

// A pause that a terminating signal cuts short.
void Session::pause(int milliseconds) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    serviceSignals();
    if (terminationSignal.load() != 0) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    pollfd wake{wakePipe[0], POLLIN, 0};
    if (::poll(&wake, 1, static_cast<int>(left)) > 0) drainWakePipe();
  }
}

void Session::installSignals() {
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  // Every signal held off meanwhile, so that each handler is set in the same call that reads the
  // action it replaces, and an action that is to stay (a signal ignored at the start, a host's
  // handler) is put back before any signal can meet ours: one call a signal, not a read and a set.
  sigset_t all, before;
  sigfillset(&all);
  ::sigprocmask(SIG_SETMASK, &all, &before);
  const auto replace = [this](int signo, const struct sigaction& action) {
    saved_.saved[signo] = ::sigaction(signo, &action, &saved_.actions[signo]) == 0;
    return saved_.saved[signo];
  };
  const auto putBack = [this](int signo) { ::sigaction(signo, &saved_.actions[signo], nullptr); };

  const struct sigaction flag = flagAction();
  for (int signo : flagSignals) {
    if (!replace(signo, flag)) continue;
    bool ignored = false;
    for (int kept : keepIgnored) ignored = ignored || (kept == signo && saved_.actions[signo].sa_handler == SIG_IGN);
    if (ignored) putBack(signo);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaddset(&ignore.sa_mask, SIGPIPE);
  ignore.sa_flags = SA_RESTART;
  replace(SIGPIPE, ignore);

  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = alternateStackSize;
  stack.ss_flags = 0;
  ::sigaltstack(&stack, nullptr);
  struct sigaction fatal {};
  fatal.sa_handler = onFatalSignal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (int signo : faultSignals) replace(signo, fatal);
  for (int signo = 1; signo < NSIG; ++signo) {
    if (!isOtherEndingSignal(signo)) continue;
    // Fails for the numbers the C library keeps for itself: those are left alone.
    if (!replace(signo, fatal)) continue;
    // Only a signal left at its default is taken over: one ignored at the start stays ignored,
    // and a handler of a host that runs the program in its own process stays that host's.
    const struct sigaction& replaced = saved_.actions[signo];
    if ((replaced.sa_flags & SA_SIGINFO) != 0 || replaced.sa_handler != SIG_DFL) putBack(signo);
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  installed_ = true;
}

void Session::uninstallSignals() {
  if (!installed_) return;
  installed_ = false;
  for (int signo = 1; signo < NSIG; ++signo) {
    if (saved_.saved[signo]) ::sigaction(signo, &saved_.actions[signo], nullptr);
    saved_.saved[signo] = false;
  }
}

// SIGTSTP from outside (Ctrl+Z is a key): the terminal goes back to the shell, the process
// stops; when it continues the terminal is taken again.
void Session::stopForShell() {
  restoreTerminal();
  active_ = false;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTSTP, &action, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Continued.
  installFlagHandler(SIGTSTP);
  continuePending.store(false);
  takeTerminalBack();
}

bool Session::waitForForeground() {
  const int fd = terminalFd();
  for (;;) {
    const pid_t foreground = ::tcgetpgrp(fd);
    // Not the controlling terminal (no job control applies to it), or the foreground already.
    if (foreground < 0 || foreground == ::getpgrp()) return true;
    if (terminationSignal.load() != 0) return false;
    // A mode change from the background stops the process with SIGTTOU (the default action, as
    // for any full-screen program); the shell's fg continues it, and the change, interrupted by
    // the continue, is looked at again. Should the change go through from the background (SIGTTOU
    // ignored: no job control) or fail (an orphaned process group), it stays in the background.
    struct termios now {};
    if (::tcgetattr(fd, &now) != 0) return false;
    if (::tcsetattr(fd, TCSANOW, &now) == 0 || errno != EINTR) return false;
  }
}

// After SIGCONT (or the return from a stop): raw mode again and a full repaint, once the
// process is in the terminal's foreground (stopped until then).
void Session::takeTerminalBack() {
  if (!ownsTerminal()) return;
  if (!waitForForeground()) return;
  continuePending.store(false);  // the continue that brought it to the foreground is served here
  if (inputIsTerminal_) setModes(inputFd, rawModes_);
  restoreState.done.store(false);
  active_ = true;
  if (!outputIsTerminal_) return;
  write(altSendsEscapeOn);
  resized();
}

void Session::resized() {
  if (!outputIsTerminal_ || !active_ || renderer_ == nullptr) return;
  const auto size = windowSize(outputFd);
  renderer_->invalidate();
  if (size && isTooSmall(*size)) {
    tooSmall_ = true;
    write(std::string(tooSmallScreenStart) + tooSmallMessage(*size));
    return;
  }
  tooSmall_ = false;
  const int rows = size ? size->rows : console_->rows();
  if (rows != console_->rows()) {
    console_->setRows(rows);
  } else {
    console_->repaint();
  }
}

}  // namespace tarnwell